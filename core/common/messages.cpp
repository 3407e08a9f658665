#include "common/messages.h"

#include <cstdio>

namespace quorvel {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

char32_t CodePoint(std::string_view character)
{
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(character[i])); };
    switch (character.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

struct Range {
    char32_t first, last;
};

// The characters that change the direction of the text around them: the
// embeddings, overrides and isolates with their terminators, and the three
// marks. Inside a message they would turn the rest of it around.
constexpr Range kDirectionControls[] = {
    {0x061C, 0x061C},  // ARABIC LETTER MARK
    {0x200E, 0x200F},  // LEFT-TO-RIGHT and RIGHT-TO-LEFT MARK
    {0x202A, 0x202E},  // the embeddings, POP DIRECTIONAL FORMATTING, the overrides
    {0x2066, 0x2069},  // the isolates and POP DIRECTIONAL ISOLATE
};

// Characters that show nothing, or break the line, where they stand: a
// quoted text holding them would look like another text.
constexpr Range kInvisible[] = {
    {0x0080, 0x009F},    // the C1 controls
    {0x00AD, 0x00AD},    // SOFT HYPHEN
    {0x034F, 0x034F},    // COMBINING GRAPHEME JOINER
    {0x115F, 0x1160},    // the Hangul fillers
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // the Mongolian variation selectors and vowel separator
    {0x200B, 0x200D},    // ZERO WIDTH SPACE, NON-JOINER, JOINER
    {0x2028, 0x2029},    // LINE and PARAGRAPH SEPARATOR
    {0x2060, 0x206F},    // WORD JOINER, the invisible operators, the deprecated format characters
    {0x3164, 0x3164},    // HANGUL FILLER
    {0xFEFF, 0xFEFF},    // ZERO WIDTH NO-BREAK SPACE (the byte order mark)
    {0xFFA0, 0xFFA0},    // HALFWIDTH HANGUL FILLER
    {0xFFF9, 0xFFFB},    // the interlinear annotation characters
    {0x1BCA0, 0x1BCA3},  // the shorthand format controls
    {0x1D173, 0x1D17A},  // the musical format characters
    {0xE0000, 0xE007F},  // the tags
    // Spaces that are not the space: quoted, they look like one.
    {0x00A0, 0x00A0},  // NO-BREAK SPACE
    {0x2000, 0x200A},  // EN QUAD to HAIR SPACE
    {0x202F, 0x202F},  // NARROW NO-BREAK SPACE
    {0x205F, 0x205F},  // MEDIUM MATHEMATICAL SPACE
    {0x3000, 0x3000},  // IDEOGRAPHIC SPACE
};

// The combining marks: with nothing before them to carry them they would
// sit on the quote, or on an escape's last character.
constexpr Range kCombiningMarks[] = {
    {0x0300, 0x036F},  // Combining Diacritical Marks
    {0x1AB0, 0x1AFF},  // Combining Diacritical Marks Extended
    {0x1DC0, 0x1DFF},  // Combining Diacritical Marks Supplement
    {0x20D0, 0x20FF},  // Combining Diacritical Marks for Symbols
    {0xFE20, 0xFE2F},  // Combining Half Marks
};

template <std::size_t N>
bool In(const Range (&ranges)[N], char32_t c)
{
    for (const Range& range : ranges)
        if (c >= range.first && c <= range.last)
            return true;
    return false;
}

// The character or byte at the start of `rest` as a message writes it;
// how many bytes of `rest` that takes.
std::size_t AppendCharacter(std::string& out, std::string_view rest, bool bare)
{
    char escape[16];
    const std::size_t valid = Utf8CharacterLength(rest);
    if (!valid) {
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(rest.front()));
        out += escape;
        return 1;
    }
    const std::string_view character = rest.substr(0, valid);
    const char32_t c = CodePoint(character);
    if (c == '\n')
        out += "\\n";
    else if (c == '\t')
        out += "\\t";
    else if (c == '\r')
        out += "\\r";
    else if (c == '\\')
        out += "\\\\";
    else if (c < 0x20 || c == 0x7F) {
        // A NUL byte among them: raw, it would end the message wherever it
        // is read as a C string (what()).
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
        out += escape;
    } else if (In(kInvisible, c) || In(kDirectionControls, c) || (bare && In(kCombiningMarks, c))) {
        std::snprintf(escape, sizeof escape, "<U+%04X>", static_cast<unsigned>(c));
        out += escape;
    } else {
        out += character;
    }
    return valid;
}

// How the character or byte at the start of `rest` is written into a
// message, and how many bytes of `rest` that takes. `bare` is whether
// nothing stands before it that would carry a combining mark (it is first,
// or follows an escape); it says the same of what follows it.
std::size_t AppendEscaped(std::string& out, std::string_view rest, bool& bare)
{
    const std::size_t before = out.size();
    const std::size_t taken = AppendCharacter(out, rest, bare);
    bare = out.compare(before, std::string::npos, rest.substr(0, taken)) != 0;
    return taken;
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // overlong below
        if (lead == 0xED)
            high = 0x9F;  // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // past U+10FFFF above
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i)))
            return 0;
    return length;
}

bool ChangesTextDirection(std::string_view character)
{
    const std::size_t valid = Utf8CharacterLength(character);
    return valid != 0 && valid == character.size() && In(kDirectionControls, CodePoint(character));
}

std::string Escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool bare = true;
    while (!text.empty())
        text.remove_prefix(AppendEscaped(out, text, bare));
    return out;
}

std::string QuotedText(std::string_view text, char quote)
{
    std::string quoted(1, quote);
    std::size_t characters = 0;
    bool bare = true;
    while (!text.empty() && characters < kQuotedTextLimit) {
        text.remove_prefix(AppendEscaped(quoted, text, bare));
        ++characters;
    }
    if (!text.empty())
        quoted += "...";
    quoted += quote;
    return quoted;
}

}  // namespace quorvel
