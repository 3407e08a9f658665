// How much flash the sketch format's program takes on an Arduino Uno or
// Nano (ATmega328P), counted before it is written: a sketch that cannot fit
// is refused by its size instead of handed over to fail in the Arduino IDE.
//
//     frames, drivers, registers, times ──▶ SketchFlashBytes ──▶ SketchFits(bytes, flash)
#pragma once

#include "design/played_frames.h"
#include "display/display_layout.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quorvel {

// The flash an Uno or Nano leaves a sketch: 32 KB less the 512 bytes of
// its bootloader (optiboot), as the Arduino IDE counts it.
constexpr std::size_t kUnoSketchFlash = 32256;
// The same for an Arduino Mega 2560 (its 8 KB bootloader taken off).
constexpr std::size_t kMega2560SketchFlash = 253952;
// The largest table avr-gcc builds: an object of more than 32,767 bytes is
// refused ("size of array is too large") whatever the board's flash.
constexpr std::size_t kLargestAvrTable = 32767;

// What a sketch of these frames stores, in bytes of flash: its code
// (measured once, see sketch_flash.cpp) and its PROGMEM tables.
struct SketchFlash {
    std::size_t bytes = 0;        // all of it: what avr-size counts as text + data
    std::size_t frameTable = 0;   // frames[F][N][R], the largest table
};

// Counted from the number of frames, whether their times differ, and the
// chain (its drivers settled) alone: nothing is written.
SketchFlash SketchFlashBytes(std::size_t frames, bool timed, const DisplayLayout& layout);
SketchFlash SketchFlashBytes(const std::vector<PlayedFrame>& frames, const DisplayLayout& layout);

// "41,234": a count of bytes as the messages write it.
std::string ByteCount(std::size_t bytes);

}  // namespace quorvel
