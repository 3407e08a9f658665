// What a segment byte shows, and the other ways of writing it.
//
// Bytes here are in the MAX7219's no-decode order: D7 = DP, D6..D0 =
// segments A..G.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

inline constexpr std::uint8_t kDecimalPoint = 0x80;

struct Glyph {
    std::string_view character;  // UTF-8: one character, "°" is two bytes
    std::uint8_t code;           // without the decimal point
};

// Every character the font can show: the digits, A b C c d E F, H h L l P n
// o r t U u y J G S I, '-', '_', '=', '°' and the blank ' '. S shares its
// pattern with 5, and I (the bars on the left) with l; where a pattern has
// several characters, the first in the table is how it reads.
const std::vector<Glyph>& GlyphTable();

// The code of one character, or none. A letter that the font has only in
// the other case is shown in that case ('a' as A, 'B' as b).
std::optional<std::uint8_t> GlyphCode(std::string_view character);

// The characters whose glyph is this byte, decimal point ignored; empty when
// the byte shows none of them.
std::vector<std::string_view> CharactersOf(std::uint8_t code);

// How a digit showing this byte reads, decimal point ignored: the first
// character of the font with that pattern, " " for a dark digit, "?" for a
// pattern that is no character.
std::string_view ReadAs(std::uint8_t code);

// The Code B code (0..15) whose digit shows this byte, decimal point
// ignored, or none when Code B cannot show it. A dark digit is 0x0F.
std::optional<std::uint8_t> CodeBOf(std::uint8_t code);

// The segments that Code B decoding lights for a register byte, in no-decode
// order: the low nibble's character, D7 the point.
std::uint8_t CodeBSegments(std::uint8_t code);

// What the digit shows when the driver's Code B decode mode is on: the low
// nibble as 0..9, '-', 'E', 'H', 'L', 'P' or blank; D7 lights the point;
// D4..D6 don't count.
struct CodeBReading {
    std::string_view character;  // " " for blank
    bool decimalPoint;
};
CodeBReading CodeB(std::uint8_t code);

// The byte in the order DP-G-F-E-D-C-B-A (bit 0 = A), used by TM1637,
// HT16K33 and 74HC595 boards, and back. The decimal point stays in bit 7.
std::uint8_t ToGfedcbaOrder(std::uint8_t max7219Code);
std::uint8_t FromGfedcbaOrder(std::uint8_t gfedcbaCode);

}  // namespace quorvel
