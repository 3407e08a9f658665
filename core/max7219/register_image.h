// The registers of every driver of a chain, as a design needs them.
//
//     patterns (one per position) ──BuildImage──▶ RegisterImage
//                                                  driver 0: 0x00..0x0F
//                                                  driver 1: ...
//
// A driver's registers are kept by address (max7219/registers.h): 0x01..0x08
// the digits, then the control registers. The simulator (max7219_chain.h)
// keeps the chips' registers in the same form, so an image and what the
// chips latched compare directly.
#pragma once

#include "display/display_layout.h"
#include "max7219/registers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel {

using ChipRegisters = std::array<std::uint8_t, 16>;  // by address
using RegisterImage = std::vector<ChipRegisters>;     // by driver, 0 = first in the chain

struct ImageOrProblem {
    RegisterImage image;  // empty when refused
    std::optional<LayoutProblem> problem;
};

// What to do with a decoded digit that Code B cannot show: refuse the
// design, or write its no-decode byte anyway, as a firmware that forgot the
// decode mode would, so the chips show what such a board shows. The
// problem is named either way.
enum class DecodeMistakes { Refuse, WriteAsIs };

// The registers that show `patterns` (layout.Positions() of them, left to
// right) on a layout whose number of drivers is settled: the digit
// registers, decode mode, intensity, scan limit (D-1, or 7 with common
// anode), shutdown 1 (on) and display test 0. A decoded digit holds its
// Code B code, the point in D7.
ImageOrProblem BuildImage(const DisplayLayout& layout, const std::vector<std::uint8_t>& patterns,
                          DecodeMistakes mistakes = DecodeMistakes::Refuse);

// The digit registers in use, one row per driver in chain order, registers
// 1, 2, 3... in turn.
std::vector<std::vector<std::uint8_t>> DigitRows(const RegisterImage& image, const DisplayLayout& layout);

}  // namespace quorvel
