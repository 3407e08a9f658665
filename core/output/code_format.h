// Bytes written as code to paste into firmware, and read back.
//
// The one place where a byte becomes "0x7E" or "0b01111110": the command
// line, the editor's copy menu and the display window all write through it.
#pragma once

#include "display/display_layout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

enum class CodeFormat {
    HexList,         // 0x30, 0x6D, ...  one line a row
    CArray,          // const uint8_t digits[N] = { ... };  or [ROWS][N] for several rows
    BinaryLiterals,  // 0b00110000, 0b01101101, ...  one line a row
};

// "0x7E" (upper-case digits), or "0b01111110" for binary literals.
std::string ByteLiteral(std::uint8_t byte, CodeFormat format);

// One row: "0x30, 0x6D, ..." (or binary literals), no line end.
std::string FormatRow(const std::vector<std::uint8_t>& row, CodeFormat format);

// Rows of bytes in a format. A C array of one row is one-dimensional; of
// several, two-dimensional, each row as long as the longest.
std::string FormatRows(const std::vector<std::vector<std::uint8_t>>& rows, CodeFormat format,
                       std::string_view arrayName = "digits");

// The comment that goes right before an array of digit registers and says
// which index is which digit, worded from the layout, in lines of at most
// 79 characters:
//   // digits[d][r]: driver d (0 = the first in the chain, the leftmost module);
//   // register r + 1 (DIG r): DIG0 drives the module's rightmost digit, DIG1 the
//   // next to its left, and so on. Bits D7..D0 of each byte light the segments
//   // PABCDEFG.
// The array is indexed by frame first when byFrame, then by driver when
// byDriver, then by register.
// For a matrix the comment says which row or column of a module each
// register is; for a chain that snakes through rows (serpentine) indexed by
// driver, where each driver's module sits in the grid; and it ends with the
// library settings' lines below.
std::string DigitArrayComment(std::string_view arrayName, const DisplayLayout& layout, bool byFrame, bool byDriver);

// The chain as the outputs' first comment tells it: "2 drivers, 8 digits
// each (common cathode, wiring max7219)", or for a matrix "4 drivers, an
// 8x8 fc16 (dr1cr0rr0) module each, in 1 row; the chain enters it at the
// right".
std::string ChainWords(const DisplayLayout& layout);

// For a matrix, comment lines ("// " or `mark`) with the setting of each
// driver library that lights it the same way (matrix/library_settings.h);
// "" for digits.
std::string LibraryComment(const DisplayLayout& layout, std::string_view mark = "//");

// One load as a line of hex bytes, "0F 00 0F 00", and loads one a line.
std::string FormatLoad(std::span<const std::uint8_t> bytes);
std::string FormatLoads(const std::vector<std::vector<std::uint8_t>>& loads);

// A line of hex bytes as written by FormatLoad or pasted from firmware:
// bytes separated by spaces or commas, each with or without 0x; a token of
// more than two digits ("0F000F00") is read two digits a byte. None when
// the text holds anything else.
std::optional<std::vector<std::uint8_t>> ParseLoad(std::string_view text);

}  // namespace quorvel
