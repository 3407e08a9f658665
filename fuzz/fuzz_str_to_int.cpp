// StrToInt on any text: a value that reads back through IntToStr, or the
// conversion error with its exact message.
#include "FuzzCheck.h"
#include "common/messages.h"
#include "editor/number_texts.h"

#include <cstdint>
#include <cstring>
#include <string>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::int32_t value = StrToInt(text);
        FUZZ_CHECK(StrToInt(IntToStr(value)) == value);
        FUZZ_CHECK(StrToInt("$" + IntToHexStr(value)) == value);
    } catch (const ConversionError& e) {
        FUZZ_CHECK(std::string(e.what()) == QuotedText(text) + " is not a valid integer value");
    }

    // Every integer survives both round trips.
    if (size >= 4) {
        std::int32_t value;
        std::memcpy(&value, data, 4);
        FUZZ_CHECK(StrToInt(IntToStr(value)) == value);
        if (value >= 0) {
            FUZZ_CHECK(StrToInt("  +" + IntToStr(value)) == value);
            FUZZ_CHECK(StrToInt("-" + IntToStr(value)) == -value);
        }
    }
    return 0;
}
