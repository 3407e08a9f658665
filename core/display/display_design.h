// A display design: how the display is built, and what it shows, frame by
// frame. The display window edits one; design files store one; the command
// line reads one with --design.
//
//     DisplayDesign ─┬─ layout: drivers, digits, orders, wiring, decode, intensity
//                    └─ frames: each a text, and digits drawn by hand over it
//
//     frame ──ShowFrame──▶ patterns ──▶ register image ──▶ start-up loads ──▶ simulated chain ──▶ reading
//
// ShowFrame never refuses: a text too long for the display is cut, a
// character without a glyph is a blank digit, a decoded digit that Code B
// cannot show is written as the chips would get it; each is named in the
// result so the window can say so.
#pragma once

#include "display/display_layout.h"
#include "max7219/display_reading.h"
#include "display/display_text.h"
#include "max7219/register_image.h"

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

    friend bool operator==(const Frame&, const Frame&) = default;
};

inline constexpr int kMinFrameMilliseconds = 20;
inline constexpr int kMaxFrameMilliseconds = 60000;

struct DisplayDesign {
    DisplayLayout layout = [] {
        DisplayLayout l;
        l.drivers = 1;
        return l;
    }();                                   // drivers settled: 1..64
    std::vector<Frame> frames = {Frame{}};  // at least one
    int frameMilliseconds = 500;            // how long each frame shows when played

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
};
ShownFrame ShowFrame(const DisplayDesign& design, const Frame& frame);

// Design files: a JSON document with a format version.
inline constexpr int kDesignFormatVersion = 1;
// The largest file taken for a design; a real one is a few kilobytes.
inline constexpr std::size_t kMaxDesignFileBytes = 16 << 20;

std::string SaveDesign(const DisplayDesign& design);

struct DesignOrError {
    std::optional<DisplayDesign> design;
    std::string error;  // what is wrong, when design is empty: "layout.drivers must be 1 to 64"
};
DesignOrError LoadDesign(std::string_view json);

}  // namespace quorvel
