// HexStrToInt on any text, against a plain reading of the same text.
#include "FuzzCheck.h"
#include "editor/number_texts.h"

#include <cstdint>
#include <cstring>
#include <string>

using namespace quorvel;

namespace {

// The text's value modulo 2^32, or 0 when any character is not a hex digit.
std::int32_t Reference(const std::string& text)
{
    std::uint32_t sum = 0;
    for (const char ch : text) {
        std::uint32_t digit;
        if (ch >= '0' && ch <= '9')
            digit = static_cast<std::uint32_t>(ch - '0');
        else if (ch >= 'a' && ch <= 'f')
            digit = static_cast<std::uint32_t>(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F')
            digit = static_cast<std::uint32_t>(ch - 'A' + 10);
        else
            return 0;
        sum = sum * 16 + digit;
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(HexStrToInt(text) == Reference(text));
    if (size >= 4) {
        std::int32_t value;
        std::memcpy(&value, data, 4);
        const std::string hex = IntToHexStr(value);
        FUZZ_CHECK(HexStrToInt(hex) == value);
        FUZZ_CHECK(!hex.empty() && hex.size() <= 8 && (hex == "0" || hex.front() != '0'));
    }
    return 0;
}
