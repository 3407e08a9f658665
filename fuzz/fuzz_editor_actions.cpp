// Any sequence of segment clicks and shows on any editor state: an action
// either refuses with ConversionError and leaves the state as it was, or
// leaves the cells showing the low byte of the DEC value, with DEC, HEX and
// BIN agreeing on that byte.
#include "FuzzCheck.h"
#include "editor/number_texts.h"
#include "editor/segment_editor.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

using namespace quorvel;

namespace {

void CheckAgrees(const EditorState& state)
{
    const std::int32_t code = StrToInt(state.dec);  // the DEC text always reads
    const auto low = static_cast<std::uint32_t>(code) & 0xFFu;
    std::uint32_t cells = 0;
    for (int bit = 0; bit < kSegmentCount; ++bit)
        cells |= state.lit[static_cast<std::size_t>(bit)] ? 1u << bit : 0u;
    FUZZ_CHECK(cells == low);
    FUZZ_CHECK((static_cast<std::uint32_t>(HexStrToInt(state.hex)) & 0xFFu) == low);
    FUZZ_CHECK((static_cast<std::uint32_t>(BinStrToInt(state.bin)) & 0xFFu) == low);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    EditorState state;
    const auto cells = input.ConsumeIntegral<std::uint8_t>();
    for (int bit = 0; bit < kSegmentCount; ++bit)
        state.lit[static_cast<std::size_t>(bit)] = (cells >> bit) & 1u;
    state.dec = input.ConsumeRandomLengthString(64);
    state.hex = input.ConsumeRandomLengthString(64);
    state.bin = input.ConsumeRandomLengthString(64);

    while (input.remaining_bytes() > 0) {
        const auto action = input.ConsumeIntegralInRange<int>(0, 3 + kSegmentCount - 1);
        const EditorState before = state;
        try {
            if (action < 3) {
                state = ShowCode(state, static_cast<CodeRow>(action));
            } else {
                state = ClickSegment(state, action - 3);
            }
        } catch (const ConversionError&) {
            FUZZ_CHECK(action < 3);
            FUZZ_CHECK(state == before);
            // The user edits a field and tries again.
            (input.ConsumeBool() ? state.dec : input.ConsumeBool() ? state.hex : state.bin) =
                input.ConsumeRandomLengthString(64);
            continue;
        }
        CheckAgrees(state);
    }
    return 0;
}
