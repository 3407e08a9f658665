// A stand-in for a Linux SPI device, loaded with LD_PRELOAD: the process
// that opens the path in QUORVEL_FAKE_SPIDEV gets /dev/null instead, and
// every setting and transfer on it is written, one line each, to the file
// in QUORVEL_FAKE_SPIDEV_LOG:
//   open | mode 0 | bits 8 | speed 1000000 | message 1 |
//   transfer 1000000 Hz 8 bits: 0F 00 0F 00 | close
// QUORVEL_FAKE_SPIDEV_OPEN_ERROR=EACCES or ENOENT makes the open fail so;
// QUORVEL_FAKE_SPIDEV_FAIL_AT=N makes the Nth transfer since the open
// fail with EIO. Every other path and descriptor goes to the C library.
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/spi/spidev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The descriptor that stands for the device, or -1 while none is open. One number is kept, so the
// latest open of the fake path is the one that counts.
int fakeFd = -1;
int transfers = 0;

template <typename Function>
Function Real(const char* name)
{
    // RTLD_NEXT finds the next definition after this library, normally the C library's. Calling
    // the function by its plain name would come back here and recurse without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Opens and closes the log for each line, so what was written stays there even if the process
// dies. With no log named, or one that can't be opened, the line is dropped and the caller carries
// on.
void Record(const char* format, ...)
{
    const char* path = std::getenv("QUORVEL_FAKE_SPIDEV_LOG");
    if (!path)
        return;
    std::FILE* log = std::fopen(path, "a");
    if (!log)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(log, format, args);
    va_end(args);
    std::fputc('\n', log);
    std::fclose(log);
}

using OpenFunction = int (*)(const char*, int, ...);

// Shared by open and open64, each passing its own real function. The path must match as text;
// another spelling of the same device goes to the C library.
int Open(OpenFunction real, const char* path, int flags, mode_t mode)
{
    const char* fake = std::getenv("QUORVEL_FAKE_SPIDEV");
    if (!fake || std::strcmp(path, fake) != 0)
        return real(path, flags, mode);
    if (const char* error = std::getenv("QUORVEL_FAKE_SPIDEV_OPEN_ERROR")) {
        Record("open refused: %s", error);
        // A value other than EACCES gives ENOENT.
        errno = std::strcmp(error, "EACCES") == 0 ? EACCES : ENOENT;
        return -1;
    }
    // A real descriptor, so the kernel gives its number to no other file while it is open. Of the
    // caller's flags only O_CLOEXEC is kept.
    fakeFd = real("/dev/null", O_RDWR | (flags & O_CLOEXEC), 0);
    transfers = 0;
    Record("open");
    return fakeFd;
}

int Transfer(const spi_ioc_transfer* transfer)
{
    ++transfers;
    // The count has already gone up, so 1 fails the first transfer. Text that is no number reads
    // as 0 and matches none.
    if (const char* failAt = std::getenv("QUORVEL_FAKE_SPIDEV_FAIL_AT"); failAt && std::atoi(failAt) == transfers) {
        Record("transfer failed");
        errno = EIO;
        return -1;
    }
    // Three characters for each of 256 bytes, and 64 for the words in front.
    char line[3 * 256 + 64];
    int used = std::snprintf(line, sizeof line, "transfer %u Hz %u bits:", transfer->speed_hz,
                             unsigned(transfer->bits_per_word));
    const auto* bytes = reinterpret_cast<const unsigned char*>(std::uintptr_t(transfer->tx_buf));
    // Stops while there is room for one more byte and the terminator. A longer transfer is cut in
    // the log, but its full length is still returned.
    for (unsigned i = 0; i < transfer->len && used < int(sizeof line) - 4; ++i)
        used += std::snprintf(line + used, sizeof line - std::size_t(used), " %02X", bytes[i]);
    Record("%s", line);
    return int(transfer->len);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    // Looked up on the first call and kept for the later ones.
    static const auto real = Real<OpenFunction>("open");
    return Open(real, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    static const auto real = Real<OpenFunction>("open64");
    return Open(real, path, flags, mode);
}

int ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    static const auto real = Real<int (*)(int, unsigned long, ...)>("ioctl");
    // The test for negative numbers matters because fakeFd is -1 while nothing is open: a call on
    // descriptor -1 would otherwise be taken for the device.
    if (fd < 0 || fd != fakeFd)
        return real(fd, request, argument);
    switch (request) {
    case SPI_IOC_WR_MODE:
        Record("mode %u", unsigned(*static_cast<std::uint8_t*>(argument)));
        return 0;
    case SPI_IOC_WR_BITS_PER_WORD:
        Record("bits %u", unsigned(*static_cast<std::uint8_t*>(argument)));
        return 0;
    case SPI_IOC_WR_MAX_SPEED_HZ:
        Record("speed %u", *static_cast<std::uint32_t*>(argument));
        return 0;
    }
    // The size of a message is part of its request number, so it has no single case label and is
    // known by type, number and direction.
    if (_IOC_TYPE(request) == SPI_IOC_MAGIC && _IOC_NR(request) == 0 && _IOC_DIR(request) == _IOC_WRITE) {
        // With the 32-byte transfer struct, a size of 64 means two transfers.
        const unsigned count = _IOC_SIZE(request) / sizeof(spi_ioc_transfer);
        Record("message %u", count);
        const auto* list = static_cast<const spi_ioc_transfer*>(argument);
        int total = 0;
        for (unsigned i = 0; i < count; ++i) {
            // A failed transfer ends the message with the errno it set, and those after it are not
            // recorded.
            const int sent = Transfer(&list[i]);
            if (sent < 0)
                return -1;
            total += sent;
        }
        return total;
    }
    // Requests not handled above, reading the mode back for one, are refused but leave a line in
    // the log.
    Record("unknown ioctl %lx", request);
    errno = ENOTTY;
    return -1;
}

int close(int fd)
{
    static const auto real = Real<int (*)(int)>("close");
    if (fd >= 0 && fd == fakeFd) {
        // Forgotten before the real close: the kernel may give the number to another file right
        // after, whose ioctls would then be caught here.
        fakeFd = -1;
        Record("close");
    }
    return real(fd);
}

}  // extern "C"
