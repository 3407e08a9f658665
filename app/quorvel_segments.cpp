// quorvel-segments: a text turned into what MAX7219 drivers need to show it.
//
//   $ quorvel-segments "12.5 HELP"
//   0x67, 0x0E, 0x4F, 0x37, 0x00, 0x5B, 0xED, 0x30
#include "segments_command.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = quorvel::RunSegments(args, std::cin, std::cout, std::cerr);
    // Output that never arrived (a full disk, a closed pipe) is a failure.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("quorvel-segments: cannot write the output\n", stderr);
        return quorvel::kExitUsage;
    }
    return code;
}
