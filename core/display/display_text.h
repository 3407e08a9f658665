// A text turned into the digits that show it.
//
//     "12.5 HELP"  ──TextToDigits──▶  0x30 0xED 0x5B 0x00 0x37 0x4F 0x0E 0x67
//
// Digits are segment patterns in the MAX7219's no-decode order (D7 = DP,
// D6..D0 = A..G), one per digit, left to right. Where the digits go on a
// display, and the register bytes that light them, are display_layout.h's
// and register_image.h's business.
#pragma once

#include "common/messages.h"  // Escaped, which the messages about texts use

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// Something in a text that no digit can show.
struct TextProblem {
    enum class Kind {
        UnknownCharacter,  // valid UTF-8, but the font has no glyph for it
        InvalidByte,       // a byte that starts no valid UTF-8 character
    };
    Kind kind;
    std::string character;   // its bytes: the whole character, or the one invalid byte
    std::size_t position;    // UnknownCharacter: characters from 1; InvalidByte: bytes from 1
    std::size_t byteOffset;  // where it starts in the text, from 0
};

struct TextDigits {
    std::vector<std::uint8_t> digits;    // left to right
    std::vector<std::string> characters;  // what each digit shows, as typed ("2." for 0xED)
    std::vector<TextProblem> problems;    // the first one, or all of them when blanked
};

// One digit per character, left to right. A '.' lights the point of the
// digit before it ("12.5" is three digits); a '.' with no digit of its own
// before it (at the start, or after a digit whose point is already lit) is a
// blank digit with its point lit. The text is UTF-8: a byte that starts no
// valid character is one problem, and the bytes after it are read afresh.
// A problem stops the conversion (digits come back empty) unless
// `blankUnknown` makes each problem one blank digit.
TextDigits TextToDigits(std::string_view text, bool blankUnknown);

}  // namespace quorvel
