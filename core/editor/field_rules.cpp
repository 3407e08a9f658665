/*
 * Filters single keystrokes for the decimal, hexadecimal and binary fields; each rule looks at its
 * argument alone and keeps no state.
 */
#include "editor/field_rules.h"

namespace quorvel {

namespace {

constexpr bool InRange(char32_t ch, char32_t first, char32_t last)
{
    return ch >= first && ch <= last;
}

}  // namespace

std::optional<char32_t> EditSymbolDEC1KeyPress(char32_t typed)
{
    if (typed == kBackspace || InRange(typed, U'0', U'9'))
        return typed;
    return std::nullopt;
}

std::optional<char32_t> EditSymbolHEX1KeyPress(char32_t typed)
{
    if (typed == kBackspace || InRange(typed, U'0', U'9') || InRange(typed, U'A', U'F'))
        return typed;
    // Tested after the accepted ranges, so only a..f are shifted: 'c' is 99, and 99 - 97 + 65 =
    // 67, 'C'.
    if (InRange(typed, U'a', U'f'))
        return typed - U'a' + U'A';
    return std::nullopt;
}

std::optional<char32_t> EditSymbolBIN1KeyPress(char32_t typed)
{
    if (typed == kBackspace || typed == U'0' || typed == U'1')
        return typed;
    return std::nullopt;
}

}  // namespace quorvel
