// The matrix displays' font, and a text drawn in it.
//
//     "gёж"  ──TextToColumns──▶  0x18 0xA4 0xA4 0x7C  0x00  0x39 0x54 0x54 0x19  0x00  0x6C ...
//                                 └────── g ──────┘   gap   └────── ё ──────┘   gap   └─ ж
//
// A column is one byte, bit r lighting row r, bit 0 the top row:
//
//                  'g'            row
//               . . . .            0   capitals, digits and tall small
//               . . . .            1   letters (b d f h i j k l t б ё й ф) start here
//               . # # #            2   small letters start here
//               # . . #            3
//               # . . #            4
//               . # # #            5
//               . . . #            6   the baseline: every letter and digit reaches it
//               . # # .            7   below the baseline: kMatrixDescenders only
//             0x18 0xA4 0xA4 0x7C
//
// The glyphs are proportional, 1 to kMatrixGlyphMaxWidth columns, with no
// blank column at either side: ! ' . : i | take one; most letters and the
// digits four ('1' three); M N O Q T V W X Y Z m v w x, Д Ж И Й М О Т Ф Х Ц
// Ш Щ Ъ Ы Ю and their small letters but и й о т five. No Russian letter
// needs more than five: Ц and Щ put their tails under the last stroke. The
// space is two blank columns. Zero is slashed and narrower than O; 1 has a
// flag, I serifs, l a tail, and | is a bare bar through row 7. A Latin and a
// Russian letter that look alike (A А, B В, p р, y у ...) share one picture.
//
// The glyphs are drawn as pictures in matrix_font.cpp; the font holds
// printable ASCII (U+0020..U+007E) and the Russian alphabet (U+0410..U+044F,
// Ё U+0401, ё U+0451).
#pragma once

#include "display/display_text.h"  // TextProblem

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The rows of a glyph's cell, and its widest glyph.
inline constexpr int kMatrixRows = 8;
inline constexpr std::size_t kMatrixGlyphMaxWidth = 5;

// The glyphs that reach below the baseline into row 7, in code point order.
inline constexpr std::u32string_view kMatrixDescenders = U",;_gjpqy|друфцщ";

// A glyph's columns, left to right; bit r of a column (r = 0 the top row)
// lights row r. Empty when the font lacks the character.
std::span<const std::uint8_t> MatrixGlyph(char32_t character);

// Every character the font has, in code point order.
std::span<const char32_t> MatrixFontCharacters();

struct MatrixText {
    // Left to right, bits as MatrixGlyph's: one blank column between
    // characters, none before the first or after the last.
    std::vector<std::uint8_t> columns;
    std::vector<TextProblem> problems;  // the first one, or all of them when blanked
};

// The text (UTF-8) in the matrix font. A character the font lacks, or a byte
// that starts no valid UTF-8 character, is a problem (positions and offsets
// as TextToDigits counts them: an invalid byte is one character, and the
// bytes after it are read afresh). A problem stops the rendering (columns
// come back empty) unless `blankUnknown` draws each problem as a blank glyph
// as wide as the space.
MatrixText TextToColumns(std::string_view text, bool blankUnknown);

}  // namespace quorvel
