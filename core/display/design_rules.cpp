/*
 * Brings a design back within what its display can hold, and works out single-segment edits and
 * where a segment sits in the registers. Settled first makes sure of one frame and one driver,
 * then FitToDisplay measures the rest against the layout's positions. DrawSegment leans on
 * ShowFrame to learn what the text alone would show.
 */
#include "display/design_rules.h"

#include <algorithm>

namespace quorvel {

void FitToDisplay(DisplayDesign& design)
{
    DisplayLayout& layout = design.layout;
    if (!layout.wiring.IsDriverOrder() || layout.commonAnode)
        layout.decode = {};
    const int positions = layout.Positions();
    auto& decoded = layout.decode.positions;
    decoded.erase(std::remove_if(decoded.begin(), decoded.end(), [positions](int p) { return p >= positions; }),
                  decoded.end());
    for (Frame& frame : design.frames)
        frame.customDigits.erase(frame.customDigits.lower_bound(positions), frame.customDigits.end());
}

DisplayDesign Settled(DisplayDesign design)
{
    if (design.frames.empty())
        design.frames.emplace_back();
    if (design.layout.drivers < 1)
        design.layout.drivers = 1;
    FitToDisplay(design);
    return design;
}

Frame DrawSegment(const DisplayDesign& design, const Frame& frame, const ShownFrame& shown, int position, int bit)
{
    if (position < 0 || position >= static_cast<int>(shown.patterns.size()))
        return frame;
    const auto pattern = static_cast<std::uint8_t>(shown.patterns[static_cast<std::size_t>(position)] ^ (1u << bit));
    Frame plain = frame;
    plain.customDigits.erase(position);
    Frame drawn = frame;
    // A digit drawn back to what the text gives is dropped from customDigits, so it follows the
    // text again when that changes.
    if (ShowFrame(design, plain).patterns[static_cast<std::size_t>(position)] == pattern)
        drawn.customDigits.erase(position);
    else
        drawn.customDigits[position] = pattern;
    return drawn;
}

int RegisterBitOf(const Wiring& wiring, int segmentBit)
{
    const std::uint8_t registerByte = wiring.ToRegister(static_cast<std::uint8_t>(1u << segmentBit));
    int registerBit = 0;
    // Stops at bit 7 at the latest, so the result is from 0 to 7.
    while (registerBit < 7 && !(registerByte >> registerBit & 1))
        ++registerBit;
    return registerBit;
}

int CommonAnodeRegisterOf(int segmentBit)
{
    // Registers count from 1, which leaves 0 to mean no match.
    for (int line = 0; line < 8; ++line)
        if (kCommonAnodeSegment[line] == 1u << segmentBit)
            return line + 1;
    return 0;
}

}  // namespace quorvel
