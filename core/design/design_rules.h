// The rules a design keeps while it is edited, whoever edits it: the
// display window, a test, a tool.
//
//     any design ──Settled──▶ a design the chips can take: a frame at least,
//                             drivers 1..64, no setting that clashes
//     a frame + a segment ──DrawSegment──▶ the frame with that digit drawn by hand,
//                                          or the text's again when drawn back to it
//     a matrix frame + a pixel ──DrawPixel──▶ the same for one pixel
//     a matrix frame + a tool ──ApplyTool──▶ a picture: cleared, inverted, shifted or flipped
//     a matrix frame ──ScrollingFrames──▶ its text moving left a column a frame,
//                                        as frames of their own (as earlier files hold it)
#pragma once

#include "design/display_design.h"

namespace quorvel {

// Whether the drivers can decode a layout's digits (Code B) at all. The
// decoder lights the driver's own segment lines, so it needs the max7219
// wiring; and it needs a common cathode: a common-anode display is driven
// transposed, each digit register holding one segment of every digit, so
// a register decoded would light one segment line per digit instead of a
// character. A matrix has no digits to decode.
bool CanDecode(const DisplayLayout& layout);
// Whether Code B can be switched for the digit at `position` alone: the
// drivers can decode the layout's digits, it decodes the positions chosen,
// and the display has that position.
bool CanSetDecodeAt(const DisplayLayout& layout, int position);

// Settings that make no sense together are settled: Code B decoding needs
// what CanDecode says, and decoded positions and
// drawn digits past the display's end are dropped. A matrix's rows are the
// most, up to those asked for, that divide its drivers; its drawn pixels
// past the display's edges are dropped.
void FitToDisplay(DisplayDesign& design);
// The same in parts, for an editor that touches only the frames that need
// it: the layout's own settings; whether a frame holds nothing past the
// display; and the frame fitted.
void FitLayout(DisplayLayout& layout);
bool FrameFits(const DisplayLayout& layout, const Frame& frame);
void FitFrame(const DisplayLayout& layout, Frame& frame);

// The design with at least one frame, a settled number of drivers ("as few
// as the text needs" is for the command line: one), and fitted.
DisplayDesign Settled(DisplayDesign design);

// The frame with one segment of the digit at `position` switched (`bit`:
// D7 = the point, D6..D0 = A..G), over what `shown` shows there. A digit
// drawn back to what the text shows there is the text's again. The frame
// unchanged when the position is not on the display.
Frame DrawSegment(const DisplayDesign& design, const Frame& frame, const ShownFrame& shown, int position, int bit);

// The frame with the pixel drawn lit or dark by hand over its text; the
// text's again when drawn as the text has it. The frame unchanged when the
// pixel is not on the display.
Frame DrawPixel(const Frame& frame, const ShownFrame& shown, Pixel pixel, bool lit);

// What the picture tools do to a matrix frame's picture.
enum class PictureTool {
    Clear,           // every pixel dark, the text too
    Invert,          // every pixel the other way
    ShiftLeft,       // a column to the left; the right column comes in dark
    ShiftRight,
    ShiftUp,         // a row up; the bottom row comes in dark
    ShiftDown,
    FlipHorizontal,  // left and right swapped
    FlipVertical,    // top and bottom swapped
};
// A frame of the picture the tool makes of what a frame shows: its pixels
// drawn by hand, with no text.
Frame ApplyTool(const ShownFrame& shown, PictureTool tool);

// A matrix frame whose text is wider than the display as the frames that
// move it a column to the left each, as earlier versions made a scrolling
// text and their files hold it (a frame that scrolls now holds its text
// once: Frame::scrolling) (its scroll 0, 1, ... until its last
// column reaches the right edge), the hand-drawn pixels in each; the frame
// alone, as it is, when its text fits.
std::vector<Frame> ScrollingFrames(const DisplayDesign& design, const Frame& frame);

// Which register bit lights a segment (its bit in the no-decode order)
// through the wiring: 0..7 for D0..D7.
int RegisterBitOf(const Wiring& wiring, int segmentBit);

// With a common anode, the digit register (1..8) that holds a segment of
// every digit of the module: A..G in registers 1..7, the point in 8.
int CommonAnodeRegisterOf(int segmentBit);

}  // namespace quorvel
