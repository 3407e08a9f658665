// quorvel-segments: a text turned into what MAX7219 drivers need to show it.
//
//   $ quorvel-segments "12.5 HELP"
//   0x67, 0x0E, 0x4F, 0x37, 0x00, 0x5B, 0xED, 0x30
//
//   stdin (fd 0) ──InputBuffer──▶ RunSegments ──▶ stdout, stderr
#include "segments_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// Standard input, read from descriptor 0 itself. std::cin takes a read that
// fails (standard input is a directory: EISDIR; it was closed: EBADF) for
// the end of the input; this buffer throws it, with its errno, so that
// `show -` says so instead of showing a blank display.
class InputBuffer : public std::streambuf {
protected:
    int_type underflow() override
    {
        for (;;) {
            const ssize_t got = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
            if (got > 0) {
                setg(buffer_, buffer_, buffer_ + got);
                return traits_type::to_int_type(buffer_[0]);
            }
            if (got == 0)
                return traits_type::eof();
            if (errno != EINTR)
                throw std::system_error(errno, std::generic_category());
        }
    }

private:
    char buffer_[64 * 1024];
};

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    InputBuffer input;
    std::istream in(&input);
    const int code = quorvel::RunSegments(args, in, std::cout, std::cerr);
    // Output that never arrived (a full disk, a closed pipe) is a failure,
    // and the message says why: the errno of the write that failed.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int why = errno;
        const std::string reason = why ? std::string(": ") + std::strerror(why) : "";
        std::fputs(("quorvel-segments: cannot write the output" + reason + "\n").c_str(), stderr);
        return quorvel::kExitUsage;
    }
    return code;
}
