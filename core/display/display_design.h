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
// ShowFrame never refuses: a text too long for the display is cut, a
// character without a glyph is a blank digit, a decoded digit that Code B
// cannot show is written as the chips would get it; each is named in the
// result so the window can say so.
#pragma once

#include "display/display_layout.h"
#include "display/led_colour.h"
#include "max7219/display_reading.h"
#include "display/display_text.h"
#include "max7219/register_image.h"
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
    std::map<Pixel, bool> customPixels;             // pixel → lit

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
ShownFrame ShowFrame(const DisplayDesign& design, const Frame& frame);

// Design files: a JSON document with a format version.
//
//     bytes ──bounds scan──▶ JSON parse ──▶ format, version, layout, frames ──▶ DisplayDesign
//            (one pass, stops at the first excess: nesting, a text, a number,
//             the frames, the values; nothing is built before it passes)
// Version 2 added the matrix: the layout's "matrix", "rows" and
// "serpentine", and a frame's "scroll" and "pixels". A file writes only the
// settings its kind of display has.
inline constexpr int kDesignFormatVersion = 2;
// The largest file taken for a design; a real one is a few kilobytes.
inline constexpr std::size_t kMaxDesignFileBytes = 16 << 20;

// What a design file may hold: what the largest display can use, with room
// to spare. The bounds are checked before the file is parsed, so a hostile
// file costs no more than a scan of its bytes.
// A frame's text, in UTF-8 bytes (the largest display has 512 digits, and a
// digit's character takes up to 4 bytes); no string in the file is longer.
inline constexpr std::size_t kMaxFrameTextBytes = 2048;
inline constexpr std::size_t kMaxFrames = 10000;
// A matrix frame's scroll: the widest text's columns (2048 bytes of 1-byte
// characters of at most 6 columns each).
inline constexpr int kMaxScroll = 6 * 2048;
// Lists and objects inside each other; a design nests 5 deep.
inline constexpr int kMaxDesignDepth = 16;
// The characters of one number as written: "-1.2345678901234567e-308" takes 24.
inline constexpr std::size_t kMaxNumberChars = 32;
// Every value in the file, object keys included: kMaxFrames frames with
// their texts take 30,000, a hand-drawn digit 5.
inline constexpr std::size_t kMaxDesignValues = 250000;

std::string SaveDesign(const DisplayDesign& design);

struct DesignOrError {
    std::optional<DisplayDesign> design;
    std::string error;  // what is wrong, when design is empty: "layout.drivers must be 1 to 64"
};
// Never throws: whatever the bytes, a design or one line saying what is
// wrong, naming the byte (from 1) where the file cannot be read or holds too
// much ("a number is out of range at byte 57").
DesignOrError LoadDesign(std::string_view json);

}  // namespace quorvel
