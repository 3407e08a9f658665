#include "output/sketch_flash.h"

#include "max7219/spi_loads.h"

#include <algorithm>

namespace quorvel {

namespace {

// The sketch's code without its tables: the Arduino core, the SPI library,
// setup(), loop() and showFrame(). Measured with Debian 12's avr-gcc 5.4 and
// arduino-core-avr, built by firmware/Makefile for an Uno (-Os,
// --gc-sections): avr-size's text + data of sketches written by
// tests/tools/sketch_writer, less their tables' bytes. One driver's sketch
// takes 52 bytes less than one of two or more (1228, 1400 and 1490), and the
// numbers of drivers and registers change the loops' code by a few bytes
// more (up to 28 seen): the count takes the most seen and 32 bytes over,
// never under. The number of frames does not change it.
// tests/formats/sketch.sh checks the count against avr-size.
constexpr std::size_t kOneFrameCode = 1280 + 32;  // setup() only: loop() is empty
constexpr std::size_t kPlayingCode = 1452 + 32;   // loop() plays at one interval
constexpr std::size_t kTimedCode = 1542 + 32;     // loop() plays from frameTimes[]

}  // namespace

SketchFlash SketchFlashBytes(std::size_t frames, bool timed, const DisplayLayout& layout)
{
    if (frames == 0)
        return {};
    const bool playing = frames > 1;
    timed = timed && playing;
    const auto drivers = static_cast<std::size_t>(layout.drivers);
    const auto registers = static_cast<std::size_t>(layout.DigitRegisters());
    SketchFlash flash;
    flash.frameTable = frames * drivers * registers;
    // startLoads: start-up's loads but the digit registers', 2 bytes a driver each.
    const std::size_t startLoads = StartupLoads(RegisterImage(drivers), layout).size() - registers;
    flash.bytes = (!playing ? kOneFrameCode : timed ? kTimedCode : kPlayingCode) + flash.frameTable +
                  (timed ? 2 * frames : 0) + startLoads * 2 * drivers;
    return flash;
}

SketchFlash SketchFlashBytes(const std::vector<PlayedFrame>& frames, const DisplayLayout& layout)
{
    const bool timed = std::any_of(frames.begin(), frames.end(), [&](const PlayedFrame& frame) {
        return frame.milliseconds != frames.front().milliseconds;
    });
    return SketchFlashBytes(frames.size(), timed, layout);
}

std::string ByteCount(std::size_t bytes)
{
    std::string digits = std::to_string(bytes);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

}  // namespace quorvel
