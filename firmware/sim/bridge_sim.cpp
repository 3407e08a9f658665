// quorvel-bridge-sim: runs the bridge firmware on a simulated ATmega328P
// (simavr) and writes down what it sends to the drivers.
//
//   host program <--pseudo-terminal--> simulated UART0 --> firmware
//   firmware --SPI bytes, PB2 (pin 10) edges--> one line per load: "0F 00 0F 00"
//
// A load is the bytes shifted out between chip select falling and rising;
// a chip-select pulse with no byte in it is not written. The lines go to
// standard output (or --loads FILE), so that `quorvel-bridge-sim FW.elf |
// quorvel-segments show -` shows what a display would read. simavr's own
// messages and ours go to standard error, where the first line of ours
// names the pseudo-terminal:
//   quorvel-bridge-sim: UART on /dev/pts/N
// --pty-link PATH also makes PATH a symbolic link to it, removed again
// however the simulator ends.
//
// --times puts before each load the simulated time when chip select rose,
// in microseconds from reset: "100352: 01 30 01 00". --until MS ends the
// simulation (exit status 0) when the simulated clock reaches MS
// milliseconds. With both, a test reads a sketch's timing as the chip has
// it, whatever the load on the machine that runs the simulation.
//
// The simulation is paced to real time, so the firmware's timeouts mean
// what they mean on a board. The UART is fed from the pseudo-terminal at
// the line's pace, and only as fast as the firmware takes the bytes: what
// the host writes ahead waits in the terminal (a writer of many kilobytes
// blocks as it would on a real port), and no burst can stall the line.
//
// SIGTERM, SIGINT or SIGHUP end it (exit status 0); the pseudo-terminal then
// goes away as a board's port does when unplugged. Any other signal that
// would end the process ends it the same way, and then as that signal does.
#include <sim_avr.h>
#include <sim_cycle_timers.h>
#include <sim_elf.h>
#include <sim_io.h>
#include <sim_regbit.h>
#include <sim_time.h>
#include <avr_ioport.h>
#include <avr_spi.h>
#include <avr_uart.h>

#include "output/code_format.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

// The --pty-link path while the link exists; a crash handler removes it.
char linkToRemove[PATH_MAX] = {};

// Safe in a signal handler.
void removeLink()
{
    if (linkToRemove[0])
        unlink(linkToRemove);
    linkToRemove[0] = '\0';
}

void requestStop(int signal)
{
    if (!stopSignal)
        stopSignal = signal;
}

// A fault of the simulator itself: nothing is left to end in order, but the
// link goes before the process does.
void crashed(int signal)
{
    removeLink();
    raise(signal);  // the handler was reset: the default action follows
}

// The signals that end the simulation as requested (exit status 0), the
// others that would end the process, and those that mean it has failed.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kOtherEndingSignals[]
    = {SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

void catchSignals()
{
    struct sigaction stop {
    };
    stop.sa_handler = requestStop;
    sigemptyset(&stop.sa_mask);
    for (int signal : kStopSignals)
        sigaction(signal, &stop, nullptr);
    for (int signal : kOtherEndingSignals)
        sigaction(signal, &stop, nullptr);
    struct sigaction crash {
    };
    crash.sa_handler = crashed;
    crash.sa_flags = SA_RESETHAND;
    sigemptyset(&crash.sa_mask);
    for (int signal : kCrashSignals)
        sigaction(signal, &crash, nullptr);
}

struct Capture {
    std::FILE* out = nullptr;
    avr_t* avr = nullptr;  // for the time of a load, with --times
    bool times = false;
    bool selected = false;
    std::vector<std::uint8_t> bytes;
};

void onChipSelect(avr_irq_t*, std::uint32_t value, void* param)
{
    auto& capture = *static_cast<Capture*>(param);
    if (value == 0) {
        capture.selected = true;
        capture.bytes.clear();
        return;
    }
    if (!capture.selected)
        return;
    capture.selected = false;
    if (capture.bytes.empty())
        return;
    // The form `quorvel-segments show -` reads: one load a line; with
    // --times, the time first, which a reader cuts off at ": ".
    if (capture.times)
        std::fprintf(capture.out, "%llu: ",
                     static_cast<unsigned long long>(avr_cycles_to_nsec(capture.avr, capture.avr->cycle) / 1000));
    std::fprintf(capture.out, "%s\n", quorvel::FormatLoad(capture.bytes).c_str());
    std::fflush(capture.out);
}

void onSpiByte(avr_irq_t*, std::uint32_t value, void* param)
{
    auto& capture = *static_cast<Capture*>(param);
    if (capture.selected)
        capture.bytes.push_back(std::uint8_t(value));
}

// UART0 on a pseudo-terminal. Everything runs on the simulation's thread:
// Exchange() between runs of the core moves bytes between the terminal and
// two queues, and a cycle timer hands the UART one received byte per
// byte time while its receive buffer holds less than the chip's two bytes,
// so the firmware gets the line's pace and never an overrun.
//
// simavr's own terminal part (uart_pty) instead fills the UART's 64-byte
// queue and then waits for an XON, which the UART raises only when the
// firmware polls its status with nothing left to read: an interrupt-driven
// receiver that has drained a full queue never polls, and the line stalls
// for good.
class UartTerminal
{
public:
    // False, with errno, if there is no pseudo-terminal or no such UART.
    bool Open(avr_t* avr, char uart)
    {
        avr_ = avr;
        for (avr_io_t* io = avr->io_port; io; io = io->next) {
            if (io->irq_ioctl_get == std::uint32_t(AVR_IOCTL_UART_GETIRQ(uart)))
                uart_ = reinterpret_cast<avr_uart_t*>(io);  // its first member
        }
        if (!uart_) {
            errno = ENODEV;
            return false;
        }
        // The slave side stays open here as well, so that a host closing the
        // port is not a hang-up: the terminal lives as long as the simulator.
        if (openpty(&master_, &slave_, name_, nullptr, nullptr) != 0)
            return false;
        termios raw {};
        tcgetattr(slave_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        fcntl(master_, F_SETFD, FD_CLOEXEC);
        fcntl(slave_, F_SETFD, FD_CLOEXEC);

        // The bytes are binary: simavr must not print them as text lines.
        std::uint32_t flags = 0;
        avr_ioctl(avr, AVR_IOCTL_UART_GET_FLAGS(uart), &flags);
        flags &= ~std::uint32_t(AVR_UART_FLAG_STDIO);
        avr_ioctl(avr, AVR_IOCTL_UART_SET_FLAGS(uart), &flags);
        input_ = avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ(uart), UART_IRQ_INPUT);
        avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ(uart), UART_IRQ_OUTPUT), OnSent, this);
        return true;
    }

    const char* Name() const { return name_; }

    void Exchange()
    {
        if (received_.size() < kReceiveAhead) {
            std::uint8_t bytes[kReceiveAhead];
            const ssize_t got = read(master_, bytes, kReceiveAhead - received_.size());
            if (got > 0) {
                received_.insert(received_.end(), bytes, bytes + got);
                if (!feeding_) {
                    feeding_ = true;
                    avr_cycle_timer_register(avr_, 1, Feed, this);
                }
            }
        }
        if (!sent_.empty()) {
            const ssize_t put = write(master_, sent_.data(), sent_.size());
            if (put > 0)
                sent_.erase(sent_.begin(), sent_.begin() + put);
        }
    }

private:
    // Bytes read from the terminal ahead of the UART; the rest waits there.
    static constexpr std::size_t kReceiveAhead = 256;
    // What the firmware sends while no one reads the terminal is dropped
    // beyond this, as a USB serial chip drops it.
    static constexpr std::size_t kSendAhead = 4096;
    // The ATmega328P's receive buffer: two bytes.
    static constexpr unsigned kUartBuffer = 2;

    static void OnSent(avr_irq_t*, std::uint32_t value, void* param)
    {
        auto& terminal = *static_cast<UartTerminal*>(param);
        if (terminal.sent_.size() < kSendAhead)
            terminal.sent_.push_back(std::uint8_t(value));
    }

    static avr_cycle_count_t Feed(avr_t* avr, avr_cycle_count_t when, void* param)
    {
        auto& terminal = *static_cast<UartTerminal*>(param);
        if (terminal.received_.empty()) {
            terminal.feeding_ = false;
            return 0;
        }
        avr_uart_t& uart = *terminal.uart_;
        const unsigned held = unsigned(uart.input.write - uart.input.read) & (uart_fifo_fifo_size - 1);
        // Bytes that come before the firmware turns its receiver on wait for
        // it, as they would in a USB serial chip while a board resets.
        if (avr_regbit_get(avr, uart.rxen) && held < kUartBuffer) {
            avr_raise_irq(terminal.input_, terminal.received_.front());
            terminal.received_.pop_front();
        }
        // Until the firmware sets the baud rate, a guess at 115200 baud.
        const avr_cycle_count_t byteTime
            = uart.cycles_per_byte ? uart.cycles_per_byte : avr_usec_to_cycles(avr, 87);
        return when + byteTime;
    }

    avr_t* avr_ = nullptr;
    avr_uart_t* uart_ = nullptr;
    avr_irq_t* input_ = nullptr;
    int master_ = -1;
    int slave_ = -1;
    char name_[64] = {};
    std::deque<std::uint8_t> received_;
    std::vector<std::uint8_t> sent_;
    bool feeding_ = false;
};

std::int64_t nowNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

constexpr const char kUsage[]
    = "usage: quorvel-bridge-sim [--loads FILE] [--times] [--until MS] [--pty-link PATH] FIRMWARE.elf\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 1;
}

int help()
{
    std::printf("%s", kUsage);
    std::printf("\n"
                "Runs FIRMWARE.elf (a sketch built for an Uno or Nano, such as the bridge,\n"
                "firmware/quorvel_bridge) on a simulated ATmega328P at 16 MHz, in real time,\n"
                "with its serial port on a pseudo-terminal, and writes every load it shifts\n"
                "out to the drivers (SPI, chip select on pin 10) as one line of hex bytes\n"
                "(\"0F 00 0F 00\"), ready for `quorvel-segments show -`.\n"
                "\n"
                "  --loads FILE     write the loads to FILE instead of standard output\n"
                "  --times          put the simulated time of each load before it, in\n"
                "                   microseconds from reset, when chip select rises:\n"
                "                   \"100352: 01 30 01 00\"\n"
                "  --until MS       end when the simulated clock reaches MS milliseconds\n"
                "  --pty-link PATH  make PATH a symbolic link to the pseudo-terminal; it is\n"
                "                   removed when the simulator ends\n"
                "  -h, --help       show this help and exit\n"
                "\n"
                "Standard error names the pseudo-terminal (\"quorvel-bridge-sim: UART on\n"
                "/dev/pts/N\"). SIGTERM, SIGINT or SIGHUP end the simulation, as --until's\n"
                "time does.\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* loadsPath = nullptr;
    const char* ptyLink = nullptr;
    const char* firmwarePath = nullptr;
    bool times = false;
    unsigned long untilMilliseconds = 0;  // 0: until a signal
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return help();
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--loads") == 0 && i + 1 < argc)
            loadsPath = argv[++i];
        else if (std::strcmp(argv[i], "--pty-link") == 0 && i + 1 < argc)
            ptyLink = argv[++i];
        else if (std::strcmp(argv[i], "--times") == 0)
            times = true;
        else if (std::strcmp(argv[i], "--until") == 0 && i + 1 < argc) {
            const char* value = argv[++i];
            char* end = nullptr;
            errno = 0;
            untilMilliseconds = std::strtoul(value, &end, 10);
            if (value[0] < '1' || value[0] > '9' || *end || errno || untilMilliseconds > 24UL * 3600 * 1000) {
                std::fprintf(stderr, "quorvel-bridge-sim: --until takes milliseconds, 1 to 86400000: %s\n", value);
                return 1;
            }
        }
        else if (argv[i][0] == '-' || firmwarePath)
            return usage();
        else
            firmwarePath = argv[i];
    }
    if (!firmwarePath)
        return usage();
    if (ptyLink && std::strlen(ptyLink) >= sizeof linkToRemove) {
        std::fprintf(stderr, "quorvel-bridge-sim: the link's path is too long: %s\n", ptyLink);
        return 1;
    }

    // Standard output carries the loads alone: simavr prints its notes there,
    // so they are sent to standard error instead.
    Capture capture;
    capture.times = times;
    if (loadsPath) {
        capture.out = std::fopen(loadsPath, "w");
        if (!capture.out) {
            std::fprintf(stderr, "quorvel-bridge-sim: cannot write %s: %s\n", loadsPath, std::strerror(errno));
            return 1;
        }
    } else {
        capture.out = fdopen(dup(STDOUT_FILENO), "w");
    }
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    setvbuf(stdout, nullptr, _IOLBF, 0);

    // What simavr reads from the ELF stays in use until the process ends.
    static elf_firmware_t firmware {};
    if (elf_read_firmware(firmwarePath, &firmware) != 0) {
        std::fprintf(stderr, "quorvel-bridge-sim: cannot read the firmware %s\n", firmwarePath);
        return 1;
    }
    // The bridge's ELF does not name its chip; it is built for an Uno or Nano.
    if (!firmware.mmcu[0])
        std::strcpy(firmware.mmcu, "atmega328p");
    if (!firmware.frequency)
        firmware.frequency = 16000000;
    avr_t* avr = avr_make_mcu_by_name(firmware.mmcu);
    if (!avr) {
        std::fprintf(stderr, "quorvel-bridge-sim: simavr has no %s\n", firmware.mmcu);
        return 1;
    }
    avr_init(avr);
    capture.avr = avr;
    avr_load_firmware(avr, &firmware);

    catchSignals();
    UartTerminal terminal;
    if (!terminal.Open(avr, '0')) {
        std::fprintf(stderr, "quorvel-bridge-sim: no pseudo-terminal for UART0: %s\n", std::strerror(errno));
        return 1;
    }
    std::fprintf(stderr, "quorvel-bridge-sim: UART on %s\n", terminal.Name());
    if (ptyLink) {
        unlink(ptyLink);
        // Named before it exists, so that no signal finds it made and unnamed.
        std::strcpy(linkToRemove, ptyLink);
        if (symlink(terminal.Name(), ptyLink) != 0) {
            linkToRemove[0] = '\0';
            std::fprintf(stderr, "quorvel-bridge-sim: cannot link %s: %s\n", ptyLink, std::strerror(errno));
            return 1;
        }
    }

    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), IOPORT_IRQ_PIN2), onChipSelect, &capture);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_SPI_GETIRQ(0), SPI_IRQ_OUTPUT), onSpiByte, &capture);

    const avr_cycle_count_t untilCycle = untilMilliseconds
        ? avr_cycle_count_t(untilMilliseconds) * avr->frequency / 1000
        : ~avr_cycle_count_t(0);
    const std::int64_t start = nowNanoseconds();
    int cpuState = cpu_Running;
    while (!stopSignal && cpuState != cpu_Done && cpuState != cpu_Crashed && avr->cycle < untilCycle) {
        for (int i = 0; i < 1000 && cpuState != cpu_Done && cpuState != cpu_Crashed; ++i)
            cpuState = avr_run(avr);
        terminal.Exchange();
        const std::int64_t ahead = std::int64_t(avr_cycles_to_nsec(avr, avr->cycle)) - (nowNanoseconds() - start);
        if (ahead > 200000) {
            const timespec pause {0, long(std::min<std::int64_t>(ahead, 999999999))};
            nanosleep(&pause, nullptr);
        }
    }

    // Ending the process closes the pseudo-terminal.
    removeLink();
    std::fclose(capture.out);
    const int ending = stopSignal;
    if (ending && std::find(std::begin(kStopSignals), std::end(kStopSignals), ending) == std::end(kStopSignals)) {
        std::signal(ending, SIG_DFL);
        std::raise(ending);
    }
    if (cpuState == cpu_Crashed) {
        std::fprintf(stderr, "quorvel-bridge-sim: the firmware crashed\n");
        return 2;
    }
    return 0;
}
