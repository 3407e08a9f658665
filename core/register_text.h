// A text turned into the bytes of the MAX7219's digit registers, and those
// bytes written as code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A character of the text that the font cannot show. Position counts
// characters from 1.
struct UnknownCharacter {
    std::string character;
    std::size_t position;
};

struct DigitsOrError {
    std::vector<std::uint8_t> digits;  // left to right, MAX7219 order
    std::optional<UnknownCharacter> unknown;
};

// One byte per shown digit, left to right. A '.' lights the point of the
// digit before it ("12.5" is three digits); a '.' with no digit of its own
// before it (at the start, or after another '.') is a blank digit with its
// point lit. A character without a glyph stops the conversion, unless
// `blankUnknown` makes it a blank digit.
DigitsOrError TextToDigits(std::string_view text, bool blankUnknown);

enum class CodeFormat { HexList, CArray, BinaryLiterals };
enum class BitOrder { Max7219, Gfedcba };
enum class FirstRegister { Rightmost, Leftmost };

struct RegisterLayout {
    CodeFormat format = CodeFormat::HexList;
    BitOrder order = BitOrder::Max7219;
    FirstRegister first = FirstRegister::Rightmost;  // which digit register 1 (0x01) drives
    int digitsPerDriver = 8;                         // 1..8; further digits go to the next driver
};

// The digits as code, one row per driver (the leftmost digits in the first
// row), each row listing registers 1, 2, 3... in turn.
std::string FormatRegisters(const std::vector<std::uint8_t>& digits, const RegisterLayout& layout);

}  // namespace quorvel
