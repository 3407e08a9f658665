// The SPI loads that write a register image into a chain.
//
// A load is what the microcontroller sends between pulling LOAD/CS low and
// raising it again: one 16-bit word per driver, 2·N bytes, the word for the
// last driver of the chain first and the first driver's word last (it is
// shifted in last, so it stays in the first driver). Each word is its
// address byte, then its data byte, both MSB first. A driver that a load
// does not write gets the no-op word 0x00 0x00.
#pragma once

#include "display/display_layout.h"
#include "max7219/register_image.h"

#include <cstdint>
#include <vector>

namespace quorvel {

using Load = std::vector<std::uint8_t>;

// Start-up, in the order that never shows anything half-written: display
// test off, scan limit, decode mode, intensity, the digit registers, and
// shutdown off (display on) last.
std::vector<Load> StartupLoads(const RegisterImage& image, const DisplayLayout& layout);

// Only the digit registers in use.
std::vector<Load> DigitLoads(const RegisterImage& image, const DisplayLayout& layout);

// What turns `before` into `after` on a chain of the same length: a load
// for each register that differs on any driver, in start-up order, with the
// no-op word for the drivers where it is the same. Empty when nothing
// changed.
std::vector<Load> ChangedLoads(const RegisterImage& before, const RegisterImage& after, const DisplayLayout& layout);

}  // namespace quorvel
