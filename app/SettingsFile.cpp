#include "SettingsFile.h"

#include "files/file_paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int get() const { return fd_; }
    // Closes now; false when the close reports an error (a late write error).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The process's umask, read without changing it (umask() would change it
// for a moment for every thread, the browser engine's included).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path)
{
    // Looked at before it is opened, so that opening a FIFO or a device has
    // no effect, and again after, in case it was swapped in between.
    struct stat before{};
    if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode))
        return std::nullopt;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened{};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return std::nullopt;

    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

bool ReplaceFile(const std::string& path, std::string_view content)
{
    // What is there now: nothing, or a regular file (through any links).
    std::string target = path;
    struct stat old{};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode) || ::access(path.c_str(), W_OK) != 0)
            return false;
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved))
            return false;
        target = resolved;
    } else {
        struct stat link{};
        if (errno != ENOENT || ::lstat(path.c_str(), &link) == 0)  // a link to nothing
            return false;
    }

    std::string temporary = target + ".XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return false;
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Only root may give a file away; an owner may still keep its group.
        if (::fchown(file.get(), old.st_uid, old.st_gid) != 0)
            (void)::fchown(file.get(), static_cast<uid_t>(-1), old.st_gid);
    }
    const bool written = ::fchmod(file.get(), mode) == 0 && WriteAll(file.get(), content) &&
                         ::fdatasync(file.get()) == 0 && file.close() &&
                         ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written)
        ::unlink(temporary.c_str());
    return written;
}

ProgramSettings ReadProgramSettings()
{
    const WorkingDirectory directory = CurrentDirectory();
    ProgramSettings settings;
    settings.path = FileInDirectory(directory.path, "installation.ini");
    settings.directoryPresent = directory.present;
    if (directory.present)
        settings.content = ReadRegularFile(settings.path).value_or(std::string());
    return settings;
}

void WriteProgramSettings(const ProgramSettings& settings, std::string_view content)
{
    if (!settings.directoryPresent || !ReplaceFile(settings.path, content))
        throw std::runtime_error("Unable to write to " + settings.path);
}

}  // namespace quorvel
