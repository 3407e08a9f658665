// quorvel-segments as a function: arguments in, text out, an exit code back.
// The program's main() is a call to it; the tests call it directly.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace quorvel {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;     // wrong options or arguments, or the output could not be written
inline constexpr int kExitCannotShow = 2;  // the text cannot be shown on the display

// The longest line `show -` takes as a load. The longest load a chain has
// use for, 128 bytes for 64 drivers, is 768 characters written "0xFF, ";
// the rest is room for spaces. A longer line is refused before it is read
// whole.
inline constexpr std::size_t kMaxLoadLineBytes = 4096;

// `args` without the program's name. `in` is read only for `show -`.
int RunSegments(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace quorvel
