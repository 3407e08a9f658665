#include "output/code_format.h"

#include "editor/number_texts.h"

#include <algorithm>
#include <cstdio>

namespace quorvel {

namespace {

}  // namespace

std::string FormatRow(const std::vector<std::uint8_t>& row, CodeFormat format)
{
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i)
        line.append(i ? ", " : "").append(ByteLiteral(row[i], format));
    return line;
}

std::string ByteLiteral(std::uint8_t byte, CodeFormat format)
{
    if (format == CodeFormat::BinaryLiterals)
        return "0b" + IntToBinStr(byte, 8);
    char hex[5];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return hex;
}

std::string FormatRows(const std::vector<std::vector<std::uint8_t>>& rows, CodeFormat format, std::string_view arrayName)
{
    std::string out;
    if (format != CodeFormat::CArray) {
        for (const auto& row : rows)
            out += FormatRow(row, format) + "\n";
        return out;
    }
    const std::string name(arrayName);
    if (rows.size() == 1)
        return "const uint8_t " + name + "[" + std::to_string(rows[0].size()) + "] = { " + FormatRow(rows[0], format) +
               " };\n";
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    out = "const uint8_t " + name + "[" + std::to_string(rows.size()) + "][" + std::to_string(width) + "] = {\n";
    for (const auto& row : rows)
        out += "    { " + FormatRow(row, format) + " },\n";
    return out + "};\n";
}

std::string FormatLoad(std::span<const std::uint8_t> bytes)
{
    std::string line;
    char hex[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", bytes[i]);
        line += hex;
    }
    return line;
}

std::string FormatLoads(const std::vector<std::vector<std::uint8_t>>& loads)
{
    std::string out;
    for (const auto& load : loads)
        out += FormatLoad(load) + "\n";
    return out;
}

std::optional<std::vector<std::uint8_t>> ParseLoad(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    const auto separator = [](char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < text.size()) {
        if (separator(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !separator(text[end]))
            ++end;
        std::string_view token = text.substr(i, end - i);
        i = end;
        if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
            token.remove_prefix(2);
        if (token.empty() || (token.size() > 2 && token.size() % 2 != 0))
            return std::nullopt;
        for (const char c : token)
            if (!HexDigit(c))
                return std::nullopt;
        if (token.size() == 1) {
            bytes.push_back(static_cast<std::uint8_t>(*HexDigit(token[0])));
            continue;
        }
        for (std::size_t k = 0; k < token.size(); k += 2)
            bytes.push_back(static_cast<std::uint8_t>(*HexDigit(token[k]) * 16 + *HexDigit(token[k + 1])));
    }
    return bytes;
}

}  // namespace quorvel
