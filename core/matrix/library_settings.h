// The setting that makes a popular driver library light a matrix display
// the way Quorvel drives it, for the comment above the generated code.
//
//     MatrixChain ──LibrarySettingsFor──▶ MD_MAX72XX            MD_MAX72XX::FC16_HW
//                                         luma.led_matrix       width=24, height=8, block_orientation=90, ...
//                                         ESPHome max7219digit  num_chips: 3, rotate_chip: 0, ...
//
// Where each library wants driver 0 (the one the microcontroller talks to)
// and the rest of the chain:
//
//     MD_MAX72XX    [2][1][0]◀MCU     one row, chained from the right
//     ESPHome       [2][1][0]◀MCU     one row; reverse_enable: true chains it from the left
//     luma     MCU▶[0][1][2]          rows, each chained from its left end;
//                  [3][4][5]          blocks_arranged_in_reverse_order=True chains one row from the right
//
// Nothing else moves a module in the chain. MD_MAX72XX drives one row of
// modules, device 0 at the right (its display's column 0 is the rightmost).
// ESPHome's multi-line mode (num_chip_lines) puts the first driver in the
// bottom line, and its snake style also turns every second line's modules
// upside down, so it never matches a chain that enters the top row. luma
// knows no serpentine, and blocks_arranged_in_reverse_order fails on a
// display more than one module high.
//
// And the module types (display/module_type.h) each takes, as the user sees
// the module:
//
//     type        MD_MAX72XX     luma block_orientation  ESPHome rotate_chip, flip_x
//     fc16        FC16_HW        90                      0, false
//     parola      PAROLA_HW      -                       0, true
//     icstation   ICSTATION_HW   -90                     180, false
//     generic     GENERIC_HW     180                     270, false
//     dr0cr0rr0   DR0CR0RR0_HW   -                       90, true
//     dr0cr0rr1   DR0CR0RR1_HW   0                       90, false
//     dr0cr1rr1   DR0CR1RR1_HW   -                       270, true
//     dr1cr0rr1   DR1CR0RR1_HW   -                       180, true
//
// MD_MAX72XX's types are ours: the same three properties under the same
// names, the four boards under their own names (which every version knows;
// the dr?cr?rr? ones came in 3.2.2). luma only turns each block by a
// quarter turn (PIL's Image.rotate, counter-clockwise), so the four
// mirrored wirings are beyond it. ESPHome's flip_x mirrors each chip; the
// table is ESPHome's since 2024: rotate_chip: 270 was mended in mid-2023
// and flip_x did nothing at 90 and 270 before early 2024 (esphome#4930,
// esphome#6109).
//
// Each setting is written as the user types it: C++ for MD_MAX72XX,
// keyword arguments of luma's max7219(...) (rotate stays 0), YAML keys of
// the max7219digit display (num_chip_lines stays 1).
#pragma once

#include "display/module_type.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A matrix display as Quorvel drives it: modulesPerRow × rows modules of one
// type; the chain enters the top row at one end and runs row by row, each
// next row from the same side, or with serpentine from the other.
struct MatrixChain {
    ModuleType type;
    bool entersRight = true;  // driver 0 is the top row's rightmost module
    int modulesPerRow = 1;
    int rows = 1;
    bool serpentine = false;
};

inline constexpr std::string_view kMdMax72xx = "MD_MAX72XX";
inline constexpr std::string_view kLumaLedMatrix = "luma.led_matrix";
inline constexpr std::string_view kEsphomeMax7219Digit = "ESPHome max7219digit";

struct LibrarySetting {
    std::string_view library;  // kMdMax72xx, kLumaLedMatrix or kEsphomeMax7219Digit
    std::string setting;  // "MD_MAX72XX::FC16_HW"
    friend bool operator==(const LibrarySetting&, const LibrarySetting&) = default;
};

// The libraries that can drive this display, in the order MD_MAX72XX, luma,
// ESPHome, each with its setting; a library that cannot is left out, and so
// is every library for a chain of no modules. Where two settings would do
// (a lone module), the one that reverses nothing.
std::vector<LibrarySetting> LibrarySettingsFor(const MatrixChain& chain);

}  // namespace quorvel
