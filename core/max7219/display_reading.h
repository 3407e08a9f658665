// What a display shows, given what its drivers hold.
//
//     chips' registers ──ReadDisplay──▶ lit segments per position ──▶ "12.5 HELP"
//                                                                 ──▶  _   _
//                                                                     | | |_  ...
//
// The reading honours every control register: shutdown darkens a driver,
// display test lights all of it at full brightness, the scan limit darkens
// the digit lines past it, decode mode puts Code B on the digits it names;
// then the wiring (common cathode) or the transposition (common anode) says
// which segments of which digits light.
#pragma once

#include "display/display_layout.h"
#include "max7219/register_image.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// What one driver puts out: the byte on its segment lines (D7 = SEG DP,
// D6..D0 = SEG A..G) while each digit line DIG0..DIG7 is driven, and the
// brightness. Shut down, every line is dark; in display test, every segment
// of every line is lit at full brightness; a line past the scan limit is
// dark; a line that decode mode names carries its register's Code B form.
struct DriverLights {
    std::array<std::uint8_t, 8> lines{};
    int intensity = 0;  // 0..15: duty (2·intensity + 1)/32
};
DriverLights LightsOf(const ChipRegisters& chip);

struct DigitReading {
    std::uint8_t segments = 0;  // lit, no-decode order: D7 = P, D6..D0 = A..G
    int intensity = 0;          // 0..15: duty (2·intensity + 1)/32
};

// One reading per position, left to right. The layout's drivers must be
// settled; chips past the end of `chips` read dark.
std::vector<DigitReading> ReadDisplay(const RegisterImage& chips, const DisplayLayout& layout);

// The display as text: each digit's character (a dark digit as a space, a
// pattern that is no character as '?'), a lit point as '.' after it.
std::string ReadingText(const std::vector<DigitReading>& digits);

// The display drawn in three lines of '_', '|' and '.', four columns a
// digit and one more between modules.
std::string DrawDigits(const std::vector<DigitReading>& digits, int digitsPerDriver);

}  // namespace quorvel
