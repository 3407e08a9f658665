// BinStrToInt on any text, against a plain reading, and the round trip
// through IntToBinStr.
#include "FuzzCheck.h"
#include "editor/number_texts.h"

#include <cstdint>
#include <cstring>
#include <string>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::uint32_t expected = 0;
    // Any character but '1' counts as a 0 bit, so "1x1" gives 5. Being unsigned, the value drops
    // bits beyond the low 32 without overflow.
    for (const char ch : text)
        expected = (expected << 1) | (ch == '1' ? 1u : 0u);
    FUZZ_CHECK(BinStrToInt(text) == static_cast<std::int32_t>(expected));

    if (size >= 5) {
        std::int32_t value;
        std::memcpy(&value, data, 4);
        // A width of 31 leaves out the sign bit, so -1 comes back as 0x7FFFFFFF.
        FUZZ_CHECK(BinStrToInt(IntToBinStr(value, 31)) == (value & 0x7FFFFFFF));
        const int width = data[4] % 40 - 4;  // -4..35, the edges included
        const std::string bits = IntToBinStr(value, width);
        // A negative width must give an empty string, as zero does.
        FUZZ_CHECK(bits.size() == static_cast<std::size_t>(width < 0 ? 0 : width));
        FUZZ_CHECK(bits.find_first_not_of("01") == std::string::npos);
    }
    return 0;
}
