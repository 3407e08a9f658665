#include "editor/number_texts.h"

#include "common/messages.h"

#include <optional>

namespace quorvel {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// ASCII-only upper-casing: every other byte, UTF-8 included, stays as it is.
constexpr char UpperAscii(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::optional<std::uint32_t> DecDigit(char ch)
{
    if (ch < '0' || ch > '9')
        return std::nullopt;
    return static_cast<std::uint32_t>(ch - '0');
}

[[noreturn]] void ThrowNotInteger(std::string_view text)
{
    throw ConversionError(QuotedText(text) + " is not a valid integer value");
}

}  // namespace

std::optional<std::uint32_t> HexDigit(char ch)
{
    const auto pos = kHexDigits.find(UpperAscii(ch));
    if (pos == std::string_view::npos)
        return std::nullopt;
    return static_cast<std::uint32_t>(pos);
}

std::int32_t BinStrToInt(std::string_view text)
{
    std::uint32_t sum = 0;
    // Shifts one place per character, whatever it is: "101" runs 1, 2, 5, and "1 1" also gives 5.
    for (const char ch : text)
        sum = (sum << 1) | (ch == '1' ? 1u : 0u);
    return static_cast<std::int32_t>(sum);
}

std::string IntToBinStr(std::int32_t value, int width)
{
    if (width <= 0)
        return {};
    const auto bits = static_cast<std::uint32_t>(value);
    std::string result(static_cast<std::size_t>(width), '0');
    // Stops at 32 because a wider shift of a 32-bit value is undefined; with width 40 the first
    // eight characters keep their '0' fill.
    for (int k = 0; k < width && k < 32; ++k)
        if (bits & (1u << k))
            result[static_cast<std::size_t>(width - 1 - k)] = '1';
    return result;
}

std::string IntToHexStr(std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    // Zero would skip the loop below and give an empty text.
    if (bits == 0)
        return "0";
    std::string reversed;
    // Takes the lowest digit first, so 300 collects "C21" and is returned as "12C". The unsigned
    // type makes the shift bring in zeros, which ends the loop for negative values too.
    for (; bits != 0; bits >>= 4)
        reversed.push_back(kHexDigits[bits & 15u]);
    return {reversed.rbegin(), reversed.rend()};
}

std::string ByteToHexStr(std::uint8_t byte)
{
    return {kHexDigits[byte >> 4], kHexDigits[byte & 15u]};
}

int HexCharValue(char ch)
{
    const auto pos = kHexDigits.find(ch);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos);
}

std::int32_t HexStrToInt(std::string_view text)
{
    std::uint32_t sum = 0;
    for (const char ch : text) {
        const auto digit = HexDigit(ch);
        if (!digit)
            return 0;
        sum = (sum << 4) | *digit;
    }
    return static_cast<std::int32_t>(sum);
}

std::string IntToStr(std::int32_t value)
{
    return std::to_string(value);
}

std::int32_t StrToInt(std::string_view text)
{
    std::size_t i = 0;
    // Reading past the end gives '\0', so the sign and prefix tests can look ahead without
    // checking the length.
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };

    while (i < text.size() && text[i] == ' ')
        ++i;

    bool negative = false;
    if (at(i) == '+' || at(i) == '-') {
        negative = at(i) == '-';
        ++i;
    }

    std::uint32_t value = 0;
    std::size_t digits = 0;
    if (at(i) == '$' || at(i) == 'x' || at(i) == 'X' || (at(i) == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X'))) {
        // Skips "0x" as two characters and "$" or "x" as one. A plain "0" never gets here and is
        // read as decimal.
        i += at(i) == '0' ? 2 : 1;
        for (; i < text.size(); ++i, ++digits) {
            const auto digit = HexDigit(text[i]);
            if (!digit)
                break;
            // Above this value the top four bits are in use and the next shift would lose them.
            // Leading zeros pass, since the value stays 0.
            if (value > 0x0FFFFFFFu)
                ThrowNotInteger(text);
            value = (value << 4) | *digit;
        }
        if (negative)
            value = 0u - value;
    } else {
        for (; i < text.size(); ++i, ++digits) {
            const auto digit = DecDigit(text[i]);
            if (!digit)
                break;
            // Keeps the next step within 32 bits: at most 214748364 * 10 + 9 = 2147483649. The
            // exact bound is checked after the loop.
            if (value > 214748364u)
                ThrowNotInteger(text);
            value = value * 10u + *digit;
        }
        // The negative range reaches one further: "-2147483648" passes, "2147483648" throws.
        const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
        if (value > limit)
            ThrowNotInteger(text);
        if (negative)
            value = 0u - value;
    }

    // No digits covers "", "-" and "$"; characters left over cover "12 " and "1a".
    if (digits == 0 || i != text.size())
        ThrowNotInteger(text);
    return static_cast<std::int32_t>(value);
}

}  // namespace quorvel
