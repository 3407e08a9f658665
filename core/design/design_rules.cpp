/*
 * Brings a layout and its frames into agreement, and builds new frames out of drawing actions.
 * Settled leads into FitToDisplay, which settles the layout first and then measures each frame
 * against it, cutting the frames that reach past the display. The drawing functions take a frame
 * or what it shows and return a new frame, so the caller decides whether to keep the result. They
 * store a hand drawing as a difference from what the text shows. No state is kept between calls.
 */
#include "design/design_rules.h"

#include "matrix/matrix_font.h"
#include "matrix/matrix_grid.h"
#include "matrix/matrix_text.h"

#include <algorithm>

namespace quorvel {

bool CanDecode(const DisplayLayout& layout)
{
    return !layout.IsMatrix() && layout.wiring.IsDriverOrder() && !layout.commonAnode;
}

bool CanSetDecodeAt(const DisplayLayout& layout, int position)
{
    return CanDecode(layout) && layout.decode.kind == Decode::Kind::Positions && position >= 0 &&
           position < layout.Positions();
}

void FitLayout(DisplayLayout& layout)
{
    // Decoding is reset whole, kind and positions together, so the pruning below then finds
    // nothing to remove.
    if (!CanDecode(layout))
        layout.decode = {};
    const int positions = layout.Positions();
    auto& decoded = layout.decode.positions;
    decoded.erase(std::remove_if(decoded.begin(), decoded.end(), [positions](int p) { return p >= positions; }),
                  decoded.end());
    if (!layout.IsMatrix())
        return;
    // std::clamp needs its upper bound to be no less than its lower one, hence the max with 1. The
    // loop ends at 1 at the latest, which divides everything: with 8 drivers and 3 rows asked for,
    // 8 % 3 is 2, so rows drops to 2.
    layout.rows = std::clamp(layout.rows, 1, std::max(1, layout.drivers));
    while (layout.drivers % layout.rows != 0)
        --layout.rows;
}

bool FrameFits(const DisplayLayout& layout, const Frame& frame)
{
    // The drawn digits are ordered by position, so testing the last one covers them all.
    if (!frame.customDigits.empty() && frame.customDigits.rbegin()->first >= layout.Positions())
        return false;
    if (!layout.IsMatrix() || frame.customPixels.Empty())
        return true;
    if (frame.customPixels.Rows() > MatrixHeight(layout))
        return false;
    // Rows of drawn pixels may differ in length, so each is measured.
    for (int row = 0; row < frame.customPixels.Rows(); ++row)
        if (frame.customPixels.ColumnsIn(row) > MatrixWidth(layout))
            return false;
    return true;
}

void FitFrame(const DisplayLayout& layout, Frame& frame)
{
    frame.customDigits.erase(frame.customDigits.lower_bound(layout.Positions()), frame.customDigits.end());
    // Pixels are cut for a matrix alone, which matches FrameFits: it ignores them on a digit
    // display.
    if (layout.IsMatrix())
        frame.customPixels.KeepWithin(MatrixWidth(layout), MatrixHeight(layout));
}

void FitToDisplay(DisplayDesign& design)
{
    FitLayout(design.layout);
    for (Frame& frame : design.frames)
        if (!FrameFits(design.layout, frame))
            FitFrame(design.layout, frame);
}

DisplayDesign Settled(DisplayDesign design)
{
    if (design.frames.empty())
        design.frames.emplace_back();
    // The driver count comes before the fitting, because FitLayout derives the matrix rows from
    // it.
    if (design.layout.drivers < 1)
        design.layout.drivers = 1;
    FitToDisplay(design);
    return design;
}

Frame DrawSegment(const DisplayDesign& design, const Frame& frame, const ShownFrame& shown, int position, int bit)
{
    if (position < 0 || position >= static_cast<int>(shown.patterns.size()))
        return frame;
    // The exclusive or flips one segment and leaves the others: 0x7E with bit 0 becomes 0x7F, and
    // doing it again gives 0x7E back.
    const auto pattern = static_cast<std::uint8_t>(shown.patterns[static_cast<std::size_t>(position)] ^ (1u << bit));
    Frame plain = frame;
    plain.customDigits.erase(position);
    Frame drawn = frame;
    // The frame is shown once more without this drawn digit to learn what the text alone gives
    // there. When that equals the new pattern the entry is erased, so later text edits show
    // through at this position.
    if (ShowFrame(design, plain).patterns[static_cast<std::size_t>(position)] == pattern)
        drawn.customDigits.erase(position);
    else
        drawn.customDigits[position] = pattern;
    return drawn;
}

Frame DrawPixel(const Frame& frame, const ShownFrame& shown, Pixel pixel, bool lit)
{
    if (!shown.textPicture.Contains(pixel.row, pixel.column))
        return frame;
    Frame drawn = frame;
    // No second rendering is needed here: what is shown already carries the picture of the text
    // alone.
    if (shown.textPicture.Lit(pixel.row, pixel.column) == lit)
        drawn.customPixels.Erase(pixel);
    else
        drawn.customPixels.Set(pixel, lit);
    return drawn;
}

Frame ApplyTool(const ShownFrame& shown, PictureTool tool)
{
    const Picture& before = shown.picture;
    const int width = before.width;
    const int height = before.height;
    // Where each pixel of the new picture comes from; off the picture, dark.
    const auto source = [&](int row, int column) -> Pixel {
        // The mapping runs backwards, from a new pixel to the old one it copies. ShiftLeft fills
        // column 0 from column 1, and the last column asks for one past the edge, which the
        // Contains test below turns dark.
        switch (tool) {
        case PictureTool::ShiftLeft: return {row, column + 1};
        case PictureTool::ShiftRight: return {row, column - 1};
        case PictureTool::ShiftUp: return {row + 1, column};
        case PictureTool::ShiftDown: return {row - 1, column};
        case PictureTool::FlipHorizontal: return {row, width - 1 - column};
        case PictureTool::FlipVertical: return {height - 1 - row, column};
        case PictureTool::Clear:
        case PictureTool::Invert: break;
        }
        return {row, column};
    };
    Frame after;
    if (tool == PictureTool::Clear)
        return after;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const Pixel from = source(row, column);
            const bool lit = before.Contains(from.row, from.column) && before.Lit(from.row, from.column);
            // For Invert this keeps the dark pixels, for the other tools the lit ones.
            if (lit != (tool == PictureTool::Invert))
                after.customPixels.Set({row, column}, true);
        }
    return after;
}

std::vector<Frame> ScrollingFrames(const DisplayDesign& design, const Frame& frame)
{
    const int steps = ScrollSteps(design.layout, static_cast<int>(TextToColumns(frame.text, true).columns.size()));
    if (steps == 0)
        return {frame};
    std::vector<Frame> frames;
    // Both ends are included, so 3 steps give 4 frames, with scroll 0, 1, 2 and 3.
    for (int scroll = 0; scroll <= steps; ++scroll) {
        frames.push_back(frame);
        frames.back().scroll = scroll;
    }
    return frames;
}

int RegisterBitOf(const Wiring& wiring, int segmentBit)
{
    // One segment alone goes through the wiring, and the lowest bit set in the result is the
    // answer. The search stops at 7 without testing that bit.
    const std::uint8_t registerByte = wiring.ToRegister(static_cast<std::uint8_t>(1u << segmentBit));
    int registerBit = 0;
    while (registerBit < 7 && !(registerByte >> registerBit & 1))
        ++registerBit;
    return registerBit;
}

int CommonAnodeRegisterOf(int segmentBit)
{
    // The table is indexed from 0 and registers count from 1, so a match at index 0 is register 1.
    // The result is 0 when no entry matches.
    for (int line = 0; line < 8; ++line)
        if (kCommonAnodeSegment[line] == 1u << segmentBit)
            return line + 1;
    return 0;
}

}  // namespace quorvel
