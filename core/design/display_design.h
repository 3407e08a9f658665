// A display design: how the display is built, and what it shows, frame by
// frame. The display window edits one; design files store one; the command
// line reads one with --design.
//
//     DisplayDesign ─┬─ layout: drivers, digits, orders, wiring, decode, intensity
//                    └─ frames: each a text, and digits drawn by hand over it
//
//     frame ──ShowFrame──▶ patterns ──▶ register image ──▶ start-up loads ──▶ simulated chain ──▶ reading
//
// For a matrix the frame is drawn instead, text in the matrix font:
//
//     frame ──DrawText, custom pixels──▶ picture ──▶ register image ──▶ ... ──▶ lit pixels
//
// A matrix frame may scroll its text as a ticker does (matrix/matrix_text.h):
// the frame holds the text once, and its steps are made from it whenever
// they are shown, played or written, each with the hand-drawn pixels over
// it; editing the text changes every step.
//
//     scrolling frame ──ShowStep(0 .. FrameSteps - 1)──▶ one picture a step
// ShowFrame never refuses: a text too long for the display is cut, a
// character without a glyph is a blank digit, a decoded digit that Code B
// cannot show is written as the chips would get it; each is named in the
// result so the window can say so.
#pragma once

#include "design/design_limits.h"
#include "display/display_layout.h"
#include "display/led_colour.h"
#include "max7219/display_reading.h"
#include "display/display_text.h"
#include "max7219/register_image.h"
#include "matrix/drawn_pixels.h"
#include "matrix/picture.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct Frame {
    std::string text;                               // UTF-8, as typed
    std::map<int, std::uint8_t> customDigits;       // position → pattern drawn by hand, over the text
    // A matrix's frame: for a frame of a scrolling text, the columns its
    // text has moved left (none for a text that stands still); and the
    // pixels drawn by hand over the text.
    std::optional<int> scroll;
    DrawnPixels customPixels;
    // A matrix's frame whose text moves across the display as a ticker, a
    // step at a time (one frame of the design, however many steps).
    bool scrolling = false;
    // How long the frame shows when played, or each step of a scrolling
    // one: kMinFrameMilliseconds..kMaxFrameMilliseconds; none for the
    // design's interval (a scrolling frame's kScrollStepMilliseconds).
    std::optional<int> milliseconds;

    friend bool operator==(const Frame&, const Frame&) = default;
};

struct DisplayDesign {
    DisplayLayout layout = [] {
        DisplayLayout l;
        l.drivers = 1;
        return l;
    }();                                   // drivers settled: 1..64
    std::vector<Frame> frames = {Frame{}};  // at least one
    int frameMilliseconds = 500;            // how long each frame shows when played
    LedColour colour = kDefaultLedColour;   // of the LEDs, for the preview

    friend bool operator==(const DisplayDesign&, const DisplayDesign&) = default;
};

// One frame as the chips would show it.
struct ShownFrame {
    TextDigits text;                       // the text read, unknown characters blanked (text.problems)
    std::vector<std::uint8_t> patterns;    // what the design asks for, left to right
    std::vector<int> textDigitAt;          // per position: the index into text.digits shown there, or -1
    std::optional<LayoutProblem> problem;  // TooLong (the text was cut) or NoCodeB (shown as the chips would)
    RegisterImage image;                   // every driver's registers
    std::vector<DigitReading> reading;     // what the simulated chain shows after the start-up loads
    // A matrix: its picture as the design asks for it (levels 0 and 1), and
    // as the simulated chain shows it; the text's pixels as the text puts
    // them, before the hand-drawn ones.
    Picture picture;
    Picture lit;
    Picture textPicture;
};
// A scrolling frame shows its still (TickerStill): the text's start at the
// left edge.
ShownFrame ShowFrame(const DisplayDesign& design, const Frame& frame);
// One step of a scrolling frame (clamped to its steps); the frame itself
// for one that does not scroll.
ShownFrame ShowStep(const DisplayDesign& design, const Frame& frame, int step);

// How long a step of a scrolling frame shows when it has no time of its own.
inline constexpr int kScrollStepMilliseconds = 50;

// Whether the frame scrolls on this display: a matrix's frame only.
bool Scrolls(const DisplayLayout& layout, const Frame& frame);
// The steps a frame plays: a scrolling one's ticker steps, 1 for any other.
int FrameSteps(const DisplayLayout& layout, const Frame& frame);
// How long each of its steps shows when played.
int FrameTime(const DisplayDesign& design, const Frame& frame);
// The registers of each step, in playing order: only what the chips get,
// without the simulated chain.
std::vector<RegisterImage> StepImages(const DisplayDesign& design, const Frame& frame);

}  // namespace quorvel
