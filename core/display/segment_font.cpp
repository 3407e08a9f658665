/*
 * Converts between characters, segment bytes and the driver's Code B codes. One glyph table serves
 * both directions: GlyphCode goes from character to byte, with a lookup array for ASCII, while
 * CharactersOf and ReadAs go from byte to character after masking off the decimal point. The Code
 * B functions use a separate pattern table of sixteen entries, indexed by the low nibble.
 */
#include "display/segment_font.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quorvel {

namespace {

// Bits of the segments, MAX7219 order.
constexpr std::uint8_t A = 0x40, B = 0x20, C = 0x10, D = 0x08, E = 0x04, F = 0x02, G = 0x01;

}  // namespace

const std::vector<Glyph>& GlyphTable()
{
    // Order matters where patterns repeat: "5" stands before "S", both 0x5B, so ReadAs gives "5".
    // The two bytes C2 B0 are the degree sign in UTF-8.
    static const std::vector<Glyph> table = {
        {"0", 0x7E}, {"1", 0x30}, {"2", 0x6D}, {"3", 0x79}, {"4", 0x33},
        {"5", 0x5B}, {"6", 0x5F}, {"7", 0x70}, {"8", 0x7F}, {"9", 0x7B},
        {"A", 0x77}, {"b", 0x1F}, {"C", 0x4E}, {"c", 0x0D}, {"d", 0x3D}, {"E", 0x4F}, {"F", 0x47},
        {"H", 0x37}, {"h", F | E | G | C}, {"L", 0x0E}, {"l", F | E}, {"P", 0x67}, {"n", 0x15},
        {"o", 0x1D}, {"r", 0x05}, {"t", 0x0F}, {"U", 0x3E}, {"u", C | D | E}, {"y", 0x3B},
        {"J", 0x3C}, {"G", 0x5E}, {"S", A | C | D | F | G}, {"I", F | E},
        {"-", 0x01}, {"_", 0x08}, {"=", D | G}, {"\xC2\xB0", A | B | F | G}, {" ", 0x00},
    };
    return table;
}

namespace {

std::optional<std::uint8_t> ExactGlyphCode(std::string_view character)
{
    const auto& table = GlyphTable();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Glyph& g) { return g.character == character; });
    if (found == table.end())
        return std::nullopt;
    return found->code;
}

}  // namespace

std::optional<std::uint8_t> GlyphCode(std::string_view character)
{
    // ASCII from a table made once; the few longer characters by search.
    static const auto ascii = [] {
        // Wider than a byte so that -1 can mark a missing character; 0 can't, being the code of
        // the blank.
        std::array<std::int16_t, 128> codes;
        codes.fill(-1);
        for (int c = 0; c < 128; ++c) {
            const char one = static_cast<char>(c);
            std::optional<std::uint8_t> code = ExactGlyphCode(std::string_view(&one, 1));
            // The other case is tried only after the exact one fails, so 'C' and 'c' keep their
            // own glyphs while 'B' takes the 0x1F of 'b'.
            if (!code && std::isalpha(c)) {
                const char other = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
                code = ExactGlyphCode(std::string_view(&other, 1));
            }
            if (code)
                codes[static_cast<std::size_t>(c)] = *code;
        }
        return codes;
    }();
    if (character.size() == 1) {
        // Plain char may be signed, and a byte from 0x80 up would then become a negative index.
        const auto c = static_cast<unsigned char>(character.front());
        if (c < 128 && ascii[c] >= 0)
            return static_cast<std::uint8_t>(ascii[c]);
        return std::nullopt;
    }
    // Empty text also comes here and matches no glyph, so it gives none.
    return ExactGlyphCode(character);
}

// 0xDB loses its point and becomes 0x5B, which gives "5" and "S". The blank is left out, so a dark
// digit gives an empty list.
std::vector<std::string_view> CharactersOf(std::uint8_t code)
{
    std::vector<std::string_view> characters;
    for (const Glyph& glyph : GlyphTable())
        if (glyph.code == (code & 0x7Fu) && glyph.character != " ")
            characters.push_back(glyph.character);
    return characters;
}

std::string_view ReadAs(std::uint8_t code)
{
    const std::uint8_t pattern = code & 0x7Fu;
    if (pattern == 0)
        return " ";
    const auto& table = GlyphTable();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Glyph& g) { return g.code == pattern; });
    return found == table.end() ? std::string_view("?") : found->character;
}

namespace {

// The segments of the sixteen Code B characters: 0-9, '-', E, H, L, P, blank.
constexpr std::uint8_t kCodeBPatterns[16] = {0x7E, 0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70,
                                             0x7F, 0x7B, 0x01, 0x4F, 0x37, 0x0E, 0x67, 0x00};

}  // namespace

// The sixteen patterns differ, so at most one nibble fits. Only the pattern counts: the byte for
// "S" gives 5.
std::optional<std::uint8_t> CodeBOf(std::uint8_t code)
{
    for (std::uint8_t nibble = 0; nibble < 16; ++nibble)
        if (kCodeBPatterns[nibble] == (code & 0x7Fu))
            return nibble;
    return std::nullopt;
}

// For 0x8A the low nibble 10 selects the dash, 0x01, and D7 is carried over, giving 0x81.
std::uint8_t CodeBSegments(std::uint8_t code)
{
    return static_cast<std::uint8_t>(kCodeBPatterns[code & 0x0Fu] | (code & kDecimalPoint));
}

CodeBReading CodeB(std::uint8_t code)
{
    // Must keep the order of kCodeBPatterns, or the character read would differ from the segments
    // lit.
    static constexpr std::string_view kCodeB[16] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                                    "8", "9", "-", "E", "H", "L", "P", " "};
    return {kCodeB[code & 0x0Fu], (code & kDecimalPoint) != 0};
}

std::uint8_t ToGfedcbaOrder(std::uint8_t max7219Code)
{
    // A..G sit in bits 6..0 in one order and 0..6 in the other: the low
    // seven bits are reversed.
    std::uint8_t result = max7219Code & kDecimalPoint;
    // Bit 7 is outside the loop, so the point stays put. A "1", 0x30, has bits 5 and 4 set; they
    // move to 1 and 2, giving 0x06.
    for (int bit = 0; bit < 7; ++bit)
        if (max7219Code & (1u << bit))
            result |= static_cast<std::uint8_t>(1u << (6 - bit));
    return result;
}

std::uint8_t FromGfedcbaOrder(std::uint8_t gfedcbaCode)
{
    return ToGfedcbaOrder(gfedcbaCode);  // reversing twice gives the byte back
}

}  // namespace quorvel
