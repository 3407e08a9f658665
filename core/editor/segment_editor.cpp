/*
 * Carries out the two editor actions on a copy of the state and returns the result. A click
 * rebuilds the binary text from the cells, then derives decimal from binary and hexadecimal from
 * decimal. Showing a row reads that row's text, rewrites the other two and sets the cells last.
 * The binary and hexadecimal texts are checked here before conversion, because their converters
 * accept bad text silently.
 */
#include "editor/segment_editor.h"

#include "common/messages.h"
#include "editor/number_texts.h"

#include <algorithm>

namespace quorvel {

namespace {

bool IsHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

bool IsBinDigit(char ch)
{
    return ch == '0' || ch == '1';
}

// A number text of one base: at least one digit, nothing but digits, and no
// more significant digits than 32 bits hold. Leading zeros don't count.
bool IsNumberText(std::string_view text, bool (*isDigit)(char), std::size_t maxSignificant)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
        return false;
    // Counts from the first digit that isn't '0', so "0000000001" has one significant digit and
    // fits. A text of zeros alone has none.
    const auto firstSignificant = text.find_first_not_of('0');
    return firstSignificant == std::string_view::npos || text.size() - firstSignificant <= maxSignificant;
}

[[noreturn]] void ThrowNotA(std::string_view text, std::string_view what)
{
    throw ConversionError(QuotedText(text).append(" is not a valid ").append(what).append(" value"));
}

// The cells show the code's low byte.
void LightFromCode(EditorState& state, std::int32_t code)
{
    for (int bit = 0; bit < kSegmentCount; ++bit)
        state.lit[static_cast<std::size_t>(bit)] = (static_cast<std::uint32_t>(code) >> bit) & 1u;
}

}  // namespace

std::optional<CodeRow> RowOfShowButton(std::string_view buttonName)
{
    if (buttonName == "ButtonDHB1")
        return CodeRow::Dec;
    if (buttonName == "ButtonDHB2")
        return CodeRow::Hex;
    if (buttonName == "ButtonDHB3")
        return CodeRow::Bin;
    return std::nullopt;
}

EditorState ClickSegment(EditorState state, int bit)
{
    // A bit outside the cells changes nothing, not even the texts.
    if (bit < 0 || bit >= kSegmentCount)
        return state;
    auto& cell = state.lit[static_cast<std::size_t>(bit)];
    cell = !cell;

    state.bin.clear();
    // Goes from bit 7 down so that the highest bit comes first: with only bits 0 and 2 lit the
    // text is "00000101", decimal "5".
    for (int i = kSegmentCount - 1; i >= 0; --i)
        state.bin.push_back(state.lit[static_cast<std::size_t>(i)] ? '1' : '0');
    state.dec = IntToStr(BinStrToInt(state.bin));
    state.hex = IntToHexStr(StrToInt(state.dec));
    return state;
}

EditorState ShowCode(EditorState state, CodeRow row)
{
    switch (row) {
    case CodeRow::Dec: {
        const std::int32_t code = StrToInt(state.dec);
        state.hex = IntToHexStr(code);
        // Only the low byte fits here: decimal 300 gives hexadecimal "12C" but binary "00101100".
        state.bin = IntToBinStr(code, 8);
        break;
    }
    case CodeRow::Hex:
        // HexStrToInt gives 0 for a bad digit and drops high digits, so without this check a
        // typing error would show as a valid code.
        if (!IsNumberText(state.hex, IsHexDigit, 8))
            ThrowNotA(state.hex, "hexadecimal");
        state.dec = IntToStr(HexStrToInt(state.hex));
        state.bin = IntToBinStr(StrToInt(state.dec), 8);
        break;
    case CodeRow::Bin:
        if (!IsNumberText(state.bin, IsBinDigit, 32))
            ThrowNotA(state.bin, "binary");
        state.dec = IntToStr(BinStrToInt(state.bin));
        state.hex = IntToHexStr(StrToInt(state.dec));
        break;
    }
    // The decimal text holds the full code on every path, either as typed or as just written, so
    // one read serves all three rows.
    LightFromCode(state, StrToInt(state.dec));
    return state;
}

}  // namespace quorvel
