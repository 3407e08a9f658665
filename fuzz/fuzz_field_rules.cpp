// The field rules on any character: what passes is what the field takes.
#include "FuzzCheck.h"
#include "editor/field_rules.h"

#include <cstdint>
#include <cstring>

using namespace quorvel;

// Reads the input as raw 32-bit characters, so values far outside Unicode reach the three rules
// too, and holds each rule to a plain range test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One to three bytes left at the end are ignored.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        char32_t typed;
        std::memcpy(&typed, data + i, 4);
        const bool digit = typed >= U'0' && typed <= U'9';
        const bool upper = typed >= U'A' && typed <= U'F';
        const bool lower = typed >= U'a' && typed <= U'f';
        const bool backspace = typed == kBackspace;

        const auto dec = EditSymbolDEC1KeyPress(typed);
        FUZZ_CHECK(dec.has_value() == (digit || backspace));
        FUZZ_CHECK(!dec || *dec == typed);

        const auto hex = EditSymbolHEX1KeyPress(typed);
        FUZZ_CHECK(hex.has_value() == (digit || upper || lower || backspace));
        // Lower case comes back as upper: 'c' gives 0x63 - 0x61 + 0x41 = 0x43, 'C'. Testing !hex
        // first keeps an empty result from being read.
        FUZZ_CHECK(!hex || *hex == (lower ? typed - U'a' + U'A' : typed));

        const auto bin = EditSymbolBIN1KeyPress(typed);
        FUZZ_CHECK(bin.has_value() == (typed == U'0' || typed == U'1' || backspace));
        FUZZ_CHECK(!bin || *bin == typed);
    }
    return 0;
}
