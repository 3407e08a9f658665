// Where the program's files are looked for. Paths are the system's own
// bytes: a directory name that is not valid UTF-8 works like any other.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The file's path in `directory`: the directory, a separator, the name. A
// directory that already ends in a separator (the root) keeps it, so two
// stand in a row: "/" and "a.ini" give "//a.ini", which names the same file.
std::string FileInDirectory(std::string_view directory, std::string_view fileName);

// The process's current directory.
struct WorkingDirectory {
    // Its path, byte for byte as the system gives it.
    std::string path;
    // False when the directory has been removed since the process entered
    // it: then no file may be looked for or written, and `path` is only the
    // name it had (for messages), or "." when even that is unknown.
    bool present = false;
};

WorkingDirectory CurrentDirectory();

}  // namespace quorvel
