// quorvel-segments as a function: arguments in, text out, an exit code back.
// The program's main() is a call to it; the tests call it directly.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quorvel {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;     // wrong options or arguments, or the output could not be written
inline constexpr int kExitCannotShow = 2;  // the text cannot be shown on the display

// `args` without the program's name. `in` is read only for `show -`.
int RunSegments(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace quorvel
