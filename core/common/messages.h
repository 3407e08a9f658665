// Texts quoted in error messages.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The longest text, in characters, that a message quotes whole.
inline constexpr std::size_t kQuotedTextLimit = 60;

// The text in single quotes. A text longer than kQuotedTextLimit characters
// is cut after that many characters, and "..." marks the cut, so that a
// huge paste makes a readable message that still begins with the text.
// UTF-8 characters are never split, a NUL byte is quoted as U+FFFD, and a
// character that would turn the direction of the message around (U+202E and
// its kin) is quoted by its code, as "<U+202E>".
std::string QuotedText(std::string_view text);

// Whether a character (its UTF-8 bytes) turns the direction of the text
// around it: U+202A..E, U+2066..9, U+200E/F and U+061C.
bool ChangesTextDirection(std::string_view character);

}  // namespace quorvel
