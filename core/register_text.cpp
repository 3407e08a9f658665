/*
 * Works in two independent steps. TextToDigits reads UTF-8 text character by character and looks
 * up a glyph code for each, folding points into the digit before them. FormatRegisters cuts such
 * codes into one row per driver, puts each row in register order, converts the bit order if asked,
 * and only then joins the rows as a C array or as plain lines.
 */
#include "register_text.h"

#include "number_texts.h"
#include "segment_font.h"

#include <algorithm>
#include <cstdio>

namespace quorvel {

namespace {

// The length of the UTF-8 character that starts with `lead`; 1 for a byte
// that starts none.
std::size_t CharacterLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    // Bytes from 0xF8 up start no character and count as one; so do stray continuation bytes, 0x80
    // to 0xBF, which fall through to the end.
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

std::string Literal(std::uint8_t code, CodeFormat format)
{
    if (format == CodeFormat::BinaryLiterals)
        return "0b" + IntToBinStr(code, 8);
    // Room for "0x", two digits and the closing null.
    char hex[5];
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    return hex;
}

}  // namespace

DigitsOrError TextToDigits(std::string_view text, bool blankUnknown)
{
    DigitsOrError result;
    bool lastCanTakePoint = false;
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size();) {
        // A character cut short at the end of the text takes only the bytes that are left.
        const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view character = text.substr(i, length);
        i += length;
        ++position;

        if (character == ".") {
            // In "1..", the first point joins the 1 and clears the flag, so the second becomes a
            // digit of its own.
            if (lastCanTakePoint)
                result.digits.back() |= kDecimalPoint;
            else
                result.digits.push_back(kDecimalPoint);
            lastCanTakePoint = false;
            continue;
        }
        const auto code = GlyphCode(character);
        if (!code && !blankUnknown) {
            // The digits gathered so far are dropped, so a caller gets either the whole text or
            // the error, never a part.
            result.unknown = UnknownCharacter{std::string(character), position};
            result.digits.clear();
            return result;
        }
        result.digits.push_back(code.value_or(0));
        lastCanTakePoint = true;
    }
    return result;
}

std::string FormatRegisters(const std::vector<std::uint8_t>& digits, const RegisterLayout& layout)
{
    // The lower bound also keeps the loop below moving: a step of 0 would never end.
    const auto perDriver = static_cast<std::size_t>(std::clamp(layout.digitsPerDriver, 1, 8));
    std::vector<std::vector<std::string>> rows;
    for (std::size_t start = 0; start < digits.size(); start += perDriver) {
        std::vector<std::uint8_t> row(digits.begin() + static_cast<std::ptrdiff_t>(start),
                                      digits.begin() + static_cast<std::ptrdiff_t>(std::min(start + perDriver, digits.size())));
        // Only the digits present are turned round: with 10 digits and 8 a driver, the second row
        // holds two, and register 1 gets the rightmost of them.
        if (layout.first == FirstRegister::Rightmost)
            std::reverse(row.begin(), row.end());
        std::vector<std::string> literals;
        for (const std::uint8_t code : row)
            literals.push_back(Literal(layout.order == BitOrder::Gfedcba ? ToGfedcbaOrder(code) : code, layout.format));
        rows.push_back(std::move(literals));
    }

    const auto join = [](const std::vector<std::string>& literals) {
        std::string line;
        for (std::size_t i = 0; i < literals.size(); ++i)
            line.append(i ? ", " : "").append(literals[i]);
        return line;
    };

    std::string out;
    if (layout.format == CodeFormat::CArray) {
        if (rows.size() <= 1) {
            out = "const uint8_t digits[" + std::to_string(rows.empty() ? 0 : rows[0].size()) + "] = { " +
                  (rows.empty() ? std::string() : join(rows[0])) + " };\n";
        } else {
            // The declared width is the full driver even if the last row is shorter; C fills the
            // missing elements with 0.
            out = "const uint8_t digits[" + std::to_string(rows.size()) + "][" + std::to_string(perDriver) + "] = {\n";
            for (const auto& row : rows)
                out += "    { " + join(row) + " },\n";
            out += "};\n";
        }
        return out;
    }
    for (const auto& row : rows)
        out += join(row) + "\n";
    return out;
}

}  // namespace quorvel
