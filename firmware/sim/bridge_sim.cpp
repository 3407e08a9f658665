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
// --pty-link PATH also makes PATH a symbolic link to it.
//
// The simulation is paced to real time, so the firmware's timeouts mean
// what they mean on a board. SIGTERM, SIGINT or SIGHUP end it; the
// pseudo-terminal then goes away as a board's port does when unplugged.
#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_time.h>
#include <avr_ioport.h>
#include <avr_spi.h>
// The parts library's header does not declare its functions extern "C".
extern "C" {
#include <uart_pty.h>
}

#include "output/code_format.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

struct Capture {
    std::FILE* out = nullptr;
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
    // The form `quorvel-segments show -` reads: one load a line.
    std::fprintf(capture.out, "%s\n", quorvel::FormatLoad(capture.bytes).c_str());
    std::fflush(capture.out);
}

void onSpiByte(avr_irq_t*, std::uint32_t value, void* param)
{
    auto& capture = *static_cast<Capture*>(param);
    if (capture.selected)
        capture.bytes.push_back(std::uint8_t(value));
}

std::int64_t nowNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int usage()
{
    std::fprintf(stderr, "usage: quorvel-bridge-sim [--loads FILE] [--pty-link PATH] FIRMWARE.elf\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* loadsPath = nullptr;
    const char* ptyLink = nullptr;
    const char* firmwarePath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--loads") == 0 && i + 1 < argc)
            loadsPath = argv[++i];
        else if (std::strcmp(argv[i], "--pty-link") == 0 && i + 1 < argc)
            ptyLink = argv[++i];
        else if (argv[i][0] == '-' || firmwarePath)
            return usage();
        else
            firmwarePath = argv[i];
    }
    if (!firmwarePath)
        return usage();

    // Standard output carries the loads alone: simavr prints its notes there,
    // so they are sent to standard error instead.
    Capture capture;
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
    avr_load_firmware(avr, &firmware);

    // The part's thread must not take the stop signals (they are for the
    // loop below), and its state must outlive main(), as the thread runs on
    // until the process ends.
    struct sigaction stop {
    };
    stop.sa_handler = requestStop;
    sigemptyset(&stop.sa_mask);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &stop, nullptr);
        sigaddset(&stopSignals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    static uart_pty_t uart {};
    uart_pty_init(avr, &uart);
    pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
    uart_pty_connect(&uart, '0');
    std::fprintf(stderr, "quorvel-bridge-sim: UART on %s\n", uart.pty.slavename);
    if (ptyLink) {
        unlink(ptyLink);
        if (symlink(uart.pty.slavename, ptyLink) != 0) {
            std::fprintf(stderr, "quorvel-bridge-sim: cannot link %s: %s\n", ptyLink, std::strerror(errno));
            return 1;
        }
    }

    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), IOPORT_IRQ_PIN2), onChipSelect, &capture);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_SPI_GETIRQ(0), SPI_IRQ_OUTPUT), onSpiByte, &capture);

    const std::int64_t start = nowNanoseconds();
    int cpuState = cpu_Running;
    while (!stopRequested && cpuState != cpu_Done && cpuState != cpu_Crashed) {
        for (int i = 0; i < 1000 && cpuState != cpu_Done && cpuState != cpu_Crashed; ++i)
            cpuState = avr_run(avr);
        const std::int64_t ahead = std::int64_t(avr_cycles_to_nsec(avr, avr->cycle)) - (nowNanoseconds() - start);
        if (ahead > 200000) {
            const timespec pause {0, long(ahead)};
            nanosleep(&pause, nullptr);
        }
    }

    // uart_pty_stop() would stop the part's thread with SIGINT, which this
    // program catches; ending the process closes the pseudo-terminal anyway.
    if (ptyLink)
        unlink(ptyLink);
    std::fclose(capture.out);
    if (cpuState == cpu_Crashed) {
        std::fprintf(stderr, "quorvel-bridge-sim: the firmware crashed\n");
        return 2;
    }
    return 0;
}
