#include "files/file_paths.h"

#include <filesystem>
#include <system_error>

namespace quorvel {

std::string FileInDirectory(std::string_view directory, std::string_view fileName)
{
    std::string path;
    path.reserve(directory.size() + 1 + fileName.size());
    path.append(directory).append("/").append(fileName);
    return path;
}

WorkingDirectory CurrentDirectory()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    if (!error && !path.empty())
        return {path.native(), true};

    // A removed directory has no path any more; the kernel still tells the
    // one it had, marked " (deleted)".
    std::string had = std::filesystem::read_symlink("/proc/self/cwd", error).native();
    constexpr std::string_view kDeleted = " (deleted)";
    if (error || had.empty())
        return {".", false};
    if (had.ends_with(kDeleted))
        had.resize(had.size() - kDeleted.size());
    return {had, false};
}

}  // namespace quorvel
