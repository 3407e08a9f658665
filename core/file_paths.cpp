/*
 * Joins directory and name with "/" unconditionally, so an empty directory yields "/a.ini".
 */
#include "file_paths.h"

namespace quorvel {

std::string FileInDirectory(std::string_view directory, std::string_view fileName)
{
    std::string path;
    path.reserve(directory.size() + 1 + fileName.size());
    path.append(directory).append("/").append(fileName);
    return path;
}

}  // namespace quorvel
