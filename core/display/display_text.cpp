#include "display/display_text.h"

#include "common/messages.h"
#include "display/segment_font.h"

#include <cstdio>

namespace quorvel {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// The length of the valid UTF-8 character at the start of `text`, or 0 when
// its first byte starts none (a stray continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF, or a character cut short).
std::size_t ValidCharacterLength(std::string_view text)
{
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

}  // namespace

TextDigits TextToDigits(std::string_view text, bool blankUnknown)
{
    TextDigits result;
    bool lastCanTakePoint = false;
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t valid = ValidCharacterLength(text.substr(i));
        const std::string_view character = text.substr(i, valid ? valid : 1);
        ++position;

        if (character == ".") {
            if (lastCanTakePoint) {
                result.digits.back() |= kDecimalPoint;
                result.characters.back() += '.';
            } else {
                result.digits.push_back(kDecimalPoint);
                result.characters.emplace_back(".");
            }
            lastCanTakePoint = false;
            i += 1;
            continue;
        }
        const auto code = valid ? GlyphCode(character) : std::nullopt;
        if (!code) {
            result.problems.push_back({valid ? TextProblem::Kind::UnknownCharacter : TextProblem::Kind::InvalidByte,
                                       std::string(character), valid ? position : i + 1, i});
            if (!blankUnknown) {
                result.digits.clear();
                result.characters.clear();
                return result;
            }
        }
        result.digits.push_back(code.value_or(0));
        result.characters.emplace_back(character);
        lastCanTakePoint = true;
        i += character.size();
    }
    return result;
}

std::string Escaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t valid = ValidCharacterLength(text.substr(i));
        const auto lead = static_cast<unsigned char>(text[i]);
        char escape[12];
        if (!valid) {
            std::snprintf(escape, sizeof escape, "\\x%02X", lead);
            out += escape;
            i += 1;
            continue;
        }
        const std::string_view character = text.substr(i, valid);
        const char32_t c = CodePoint(character);
        i += valid;
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
            out += escape;
        } else if ((c >= 0x80 && c < 0xA0) || ChangesTextDirection(character)) {
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += character;
        }
    }
    return out;
}

}  // namespace quorvel
