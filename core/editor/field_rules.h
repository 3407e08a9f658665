// What each code field lets through as the user types.
//
// A rule sees one typed character and gives the character to insert, or
// nothing, which swallows the keystroke. Backspace always passes. The rules
// see typed characters only: pasted text reaches the fields unfiltered.
#pragma once

#include <optional>

namespace quorvel {

inline constexpr char32_t kBackspace = 8;

// DEC field: '0'..'9'.
std::optional<char32_t> EditSymbolDEC1KeyPress(char32_t typed);
// HEX field: '0'..'9' and 'A'..'F'; 'a'..'f' are upper-cased.
std::optional<char32_t> EditSymbolHEX1KeyPress(char32_t typed);
// BIN field: '0' and '1'.
std::optional<char32_t> EditSymbolBIN1KeyPress(char32_t typed);

}  // namespace quorvel
