// How long a load takes over the serial bridge: the real firmware in
// quorvel-bridge-sim (paced to real time), driven by SerialBridgeLink as
// the program drives it.
//
//   SendLoads -> frame on the pseudo-terminal -> firmware -> SPI -> OK -> LoadsDelivered
//
// The time is taken up to the bridge's OK, which leaves the AVR after chip
// select has risen, so it bounds the time until the chips have the load.
// The floor is the line's own time for the frames and their OKs at 115200
// baud, 10 bits a byte.
//
// Usage: bridge_latency [ROUNDS]   (default 200)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchFigures.h"
#include "serial_bridge_link.h"
#include "simulated_bridge.h"

using quorvel::DisplayLink;
using quorvel::Load;

namespace {

constexpr int kDrivers = 8;
constexpr double kByteMs = 10.0 * 1000.0 / 115200.0;
constexpr std::size_t kReplyBytes = QUORVEL_BRIDGE_FRAME_OVERHEAD;

// One register written on every driver of the chain.
Load Register(std::uint8_t address, std::uint8_t data)
{
    Load load;
    for (int driver = 0; driver < kDrivers; ++driver) {
        load.push_back(address);
        load.push_back(std::uint8_t(data + driver));
    }
    return load;
}

std::vector<Load> StartUp(std::uint8_t shown)
{
    std::vector<Load> loads = {Register(0x0F, 0), Register(0x0B, 7), Register(0x09, 0), Register(0x0A, 8)};
    for (std::uint8_t digit = 1; digit <= 8; ++digit)
        loads.push_back(Register(digit, shown));
    loads.push_back(Register(0x0C, 1));
    return loads;
}

double FloorMs(const std::vector<Load>& loads)
{
    std::size_t bytes = 0;
    for (const Load& load : loads)
        bytes += load.size() + QUORVEL_BRIDGE_FRAME_OVERHEAD + kReplyBytes;
    return double(bytes) * kByteMs;
}

struct Figures {
    double median;
    double worst;
};

Figures Summary(const std::vector<double>& ms)
{
    return {Median(ms), *std::max_element(ms.begin(), ms.end())};
}

// Runs the event loop until the link has delivered everything or failed.
// (QTest::qWaitFor would add its own 10 ms naps to every figure.)
void WaitDelivered(quorvel::SerialBridgeLink& link)
{
    QEventLoop loop;
    QObject::connect(&link, &DisplayLink::LoadsDelivered, &loop, &QEventLoop::quit);
    QObject::connect(&link, &DisplayLink::ErrorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    if (link.CurrentState() != DisplayLink::State::Ready) {
        std::fprintf(stderr, "bridge_latency: %s\n", qPrintable(link.LastError()));
        std::exit(1);
    }
}

double SendAndWait(quorvel::SerialBridgeLink& link, const std::vector<Load>& loads)
{
    QElapsedTimer timer;
    timer.start();
    link.SendLoads(loads);
    WaitDelivered(link);
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    SimulatedBridge bridge;
    if (!bridge.Start()) {
        std::fprintf(stderr, "bridge_latency: %s\n", qPrintable(bridge.ErrorText()));
        return 1;
    }
    quorvel::SerialBridgeLink link(bridge.PortPath());
    link.Open();
    {
        QEventLoop opening;
        QObject::connect(&link, &DisplayLink::StateChanged, &opening, &QEventLoop::quit);
        QTimer::singleShot(10000, &opening, &QEventLoop::quit);
        opening.exec();
    }
    if (link.CurrentState() != DisplayLink::State::Ready) {
        std::fprintf(stderr, "bridge_latency: %s\n", qPrintable(link.LastError()));
        return 1;
    }

    std::vector<double> keystroke;
    for (int round = 0; round < rounds; ++round)
        keystroke.push_back(SendAndWait(link, {Register(std::uint8_t(1 + round % 8), std::uint8_t(round))}));
    std::vector<double> startUp;
    for (int round = 0; round < std::max(1, rounds / 10); ++round)
        startUp.push_back(SendAndWait(link, StartUp(std::uint8_t(round))));

    // Typing at 20 characters a second for 5 s, each character one digit
    // load, sent without waiting for the link: how far behind does it fall?
    std::size_t mostPending = 0;
    std::vector<double> typed;
    QElapsedTimer sinceKey;
    int key = 0;
    bool waiting = false;
    QEventLoop typing;
    QTimer keyboard;
    keyboard.setInterval(50);
    QObject::connect(&keyboard, &QTimer::timeout, [&] {
        if (key == 100) {
            typing.quit();
            return;
        }
        if (waiting)
            mostPending = std::max<std::size_t>(mostPending, 1);
        sinceKey.start();
        waiting = true;
        link.SendLoads({Register(std::uint8_t(1 + key % 8), std::uint8_t(key))});
        mostPending = std::max(mostPending, link.PendingCount());
        ++key;
    });
    QObject::connect(&link, &DisplayLink::LoadsDelivered, [&] {
        if (waiting)
            typed.push_back(double(sinceKey.nsecsElapsed()) / 1e6);
        waiting = false;
    });
    keyboard.start();
    typing.exec();
    WaitDelivered(link);
    bridge.Stop();

    const Figures keyFigures = Summary(keystroke);
    const Figures start = Summary(startUp);
    const double keyFloor = FloorMs({Register(1, 0)});
    const double startFloor = FloorMs(StartUp(0));
    std::printf(
        "| figure (8 drivers, 115200 baud)               | median ms | worst ms | floor ms | median / floor |\n");
    std::printf(
        "|-----------------------------------------------|-----------|----------|----------|----------------|\n");
    std::printf("| one digit load (16 bytes), send to OK         | %9.2f | %8.2f | %8.2f | %14.2f |\n",
                keyFigures.median, keyFigures.worst, keyFloor, keyFigures.median / keyFloor);
    std::printf("| start-up sequence (13 loads), send to last OK | %9.2f | %8.2f | %8.2f | %14.2f |\n", start.median,
                start.worst, startFloor, start.median / startFloor);
    if (!typed.empty()) {
        const Figures t = Summary(typed);
        std::printf("| typing 20 keys/s for 5 s, key to OK           | %9.2f | %8.2f | %8.2f | %14.2f |\n", t.median,
                    t.worst, keyFloor, t.median / keyFloor);
    }
    std::printf("\nkeystrokes %d, start-up sequences %zu; typing: %zu of 100 keys on the chips before the next, "
                "at most %zu load(s) waiting\n",
                rounds, startUp.size(), typed.size(), mostPending);
    return 0;
}
