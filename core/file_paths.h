// Where the program's files are looked for.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The file's path in `directory`: the directory, a separator, the name. A
// directory that already ends in a separator (the root) keeps it, so two
// stand in a row: "/" and "a.ini" give "//a.ini", which names the same file.
std::string FileInDirectory(std::string_view directory, std::string_view fileName);

}  // namespace quorvel
