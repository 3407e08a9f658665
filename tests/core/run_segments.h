// quorvel-segments run in the test's process, as the shell would run it:
// its arguments, what it reads on standard input, and what it prints.
#pragma once

#include "segments_command.h"

#include <sstream>
#include <string>
#include <vector>

namespace quorvel {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

inline Outcome Segments(const std::vector<std::string>& args, const std::string& input = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunSegments(args, in, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace quorvel
