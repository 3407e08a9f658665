// Texts quoted in error messages.
//
//     input ──QuotedText──▶ 'the first 60 characters, escaped...'
//                │
//                └── Escaped: what would hide, break or reorder a message
//                    written as an escape (\n, \x1B, <U+202E>)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// The longest text, in characters, that a message quotes whole.
inline constexpr std::size_t kQuotedTextLimit = 60;

// The text between quotes (single ones unless `quote` says otherwise),
// escaped as Escaped does. A text longer than kQuotedTextLimit characters is
// cut after that many characters, and "..." marks the cut, so that a huge
// paste makes a readable message that still begins with the text. A
// character counts as one however it is escaped, and is never split; so does
// a byte that is not UTF-8.
std::string QuotedText(std::string_view text, char quote = '\'');

// A text made safe to print inside a message, whole:
//   \n \t \r and the backslash itself (\\) as in C;
//   the other C0 controls, DEL and a NUL byte as \xNN;
//   a byte that starts no valid UTF-8 character as \xNN (\xE0);
//   the C1 controls, the characters that turn the direction of the text
//   around (U+202A..E, U+2066..9, U+200E/F, U+061C) and the invisible ones
//   (U+200B..D, U+2060, U+FEFF, the soft hyphen, the line and paragraph
//   separators, the tags and their kin), the spaces that are not the space
//   (U+00A0, U+2000..A, U+202F, U+205F, U+3000), and a combining mark that
//   stands first or after an escape, with nothing to carry it, by their
//   codes, as <U+202E>;
// everything else stays as it is.
std::string Escaped(std::string_view text);

// Whether a character (its UTF-8 bytes) turns the direction of the text
// around it: U+202A..E, U+2066..9, U+200E/F and U+061C.
bool ChangesTextDirection(std::string_view character);

// The length of the valid UTF-8 character at the start of `text`, or 0 when
// its first byte starts none (a stray continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF, or a character cut short).
std::size_t Utf8CharacterLength(std::string_view text);

}  // namespace quorvel
