// Reading and replacing the program's files (settings, designs, exported
// code), named by their paths' own bytes, so a directory whose name is not
// valid UTF-8 works like any other.
//
//   ReadRegularFile ─▶ only a regular file (or a link to one), never more
//                      than a limit: a FIFO or a device is refused at once,
//                      without blocking, and /dev/zero is never read; the
//                      command line also reads what the shell opened for it
//   ReplaceFile     ─▶ written beside, then renamed over: the old file stays
//                      whole until the new one is complete, and keeps its
//                      owner, group and permissions where the process may
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Why a file could not be read or replaced.
struct FileFailure {
    enum class Kind {
        NotRegular,  // a directory, a FIFO, a device, a link to nothing
        TooLarge,    // more bytes than the reader's limit
        System,      // the system said no: `error` is the errno (ENOSPC, EACCES, ...)
    };
    Kind kind = Kind::System;
    int error = 0;
};

// The file's whole content, when it is a regular file of at most `limit`
// bytes; otherwise nothing, and why in `failure` when it is given.
std::optional<std::string> ReadRegularFile(const std::string& path,
                                           std::size_t limit = std::numeric_limits<std::size_t>::max(),
                                           FileFailure* failure = nullptr);

// Whether a path names a descriptor the shell opened for the program, as
// `--design=<(command)` gives: /dev/fd/63, /proc/self/fd/63; and standard
// input by its other name, /dev/stdin.
bool NamesShellDescriptor(std::string_view path);

// As ReadRegularFile, but a descriptor the shell opened for the program is
// read whatever it is open on (a pipe, most often), up to the same limit.
std::optional<std::string> ReadRegularFileOrShellDescriptor(const std::string& path,
                                                            std::size_t limit = std::numeric_limits<std::size_t>::max(),
                                                            FileFailure* failure = nullptr);

// Replaces the file at `path` by `content`. The content is written beside
// the file and renamed over it, so the old file stays whole until the new
// one is complete. A symbolic link is followed and its target replaced. The
// new file keeps the old one's permissions, and its owner and group where
// the process may set them (root may, so that one run as root does not take
// the file away from its owner); a new file gets the usual 0666 less the
// umask. Gives false, with the old file untouched and why in `failure`, when
// the file is not writable, when what is there is not a regular file or a
// link to one, or when any step fails (a full disk: ENOSPC).
bool ReplaceFile(const std::string& path, std::string_view content, FileFailure* failure = nullptr);

}  // namespace quorvel
