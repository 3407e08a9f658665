#include "files/regular_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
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

// Everything `fd` gives until its end, when that is no more than `limit` bytes.
std::optional<std::string> ReadAll(int fd, std::size_t limit, FileFailure* failure)
{
    const auto fail = [failure](FileFailure::Kind kind, int error = 0) -> std::optional<std::string> {
        if (failure)
            *failure = {kind, error};
        return std::nullopt;
    };
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(FileFailure::Kind::System, errno);
        if (got == 0)
            return content;
        if (static_cast<std::size_t>(got) > limit - content.size())
            return fail(FileFailure::Kind::TooLarge);
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit, FileFailure* failure)
{
    const auto fail = [failure](FileFailure::Kind kind, int error = 0) -> std::optional<std::string> {
        if (failure)
            *failure = {kind, error};
        return std::nullopt;
    };
    // Looked at before it is opened, so that opening a FIFO or a device has
    // no effect, and again after, in case it was swapped in between.
    struct stat before{};
    if (::stat(path.c_str(), &before) != 0)
        return fail(FileFailure::Kind::System, errno);
    if (!S_ISREG(before.st_mode))
        return fail(FileFailure::Kind::NotRegular);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return fail(FileFailure::Kind::System, errno);
    struct stat opened{};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return fail(FileFailure::Kind::NotRegular);

    return ReadAll(file.get(), limit, failure);
}

bool NamesShellDescriptor(std::string_view path)
{
    return path.starts_with("/dev/fd/") || path.starts_with("/proc/self/fd/") || path == "/dev/stdin";
}

std::optional<std::string> ReadRegularFileOrShellDescriptor(const std::string& path, std::size_t limit,
                                                            FileFailure* failure)
{
    if (!NamesShellDescriptor(path))
        return ReadRegularFile(path, limit, failure);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (failure)
            *failure = {FileFailure::Kind::System, errno};
        return std::nullopt;
    }
    return ReadAll(file.get(), limit, failure);
}

bool ReplaceFile(const std::string& path, std::string_view content, FileFailure* failure)
{
    const auto fail = [failure](FileFailure::Kind kind, int error = 0) {
        if (failure)
            *failure = {kind, error};
        return false;
    };
    // What is there now: nothing, or a regular file (through any links).
    std::string target = path;
    struct stat old{};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return fail(FileFailure::Kind::NotRegular);
        if (::access(path.c_str(), W_OK) != 0)
            return fail(FileFailure::Kind::System, errno);
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved))
            return fail(FileFailure::Kind::System, errno);
        target = resolved;
    } else {
        const int missing = errno;
        struct stat link{};
        if (missing != ENOENT)
            return fail(FileFailure::Kind::System, missing);
        if (::lstat(path.c_str(), &link) == 0)  // a link to nothing
            return fail(FileFailure::Kind::NotRegular);
    }

    std::string temporary = target + ".XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return fail(FileFailure::Kind::System, errno);
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Only root may give a file away; an owner may still keep its group.
        if (::fchown(file.get(), old.st_uid, old.st_gid) != 0)
            (void)::fchown(file.get(), static_cast<uid_t>(-1), old.st_gid);
    }
    const bool written = ::fchmod(file.get(), mode) == 0 && WriteAll(file.get(), content) &&
                         ::fdatasync(file.get()) == 0 && file.close() &&
                         ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(FileFailure::Kind::System, error);
    }
    return true;
}

}  // namespace quorvel
