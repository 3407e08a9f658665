// The output formats: every way a display's registers are written out for
// firmware, each in one unit of output/formats/.
//
//     formats/hex.cpp, formats/c.cpp, ... ──listed by the build──▶ OutputFormats()
//                                                                 ├─▶ --format=NAME, the help, its messages
//                                                                 └─▶ the display window's tabs
//
// A format is one unit, formats/NAME.cpp, that defines one OutputFormat
// named for its file (formats/micropython.cpp defines
// quorvel::formats::micropython). The build lists every unit of that folder
// (core/CMakeLists.txt), so a new format reaches the command line and the
// window with no other edit.
#pragma once

#include "design/played_frames.h"
#include "display/display_layout.h"
#include "max7219/register_image.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct OutputFormat {
    std::string_view name;   // --format=NAME: "hex"
    std::string_view title;  // the display window's tab: "HEX"
    // The command line's help on it: lines of at most 54 characters.
    std::string_view help;
    // The line under the window's tab, in each interface language.
    std::string_view aboutRussian;
    std::string_view aboutEnglish;
    int listOrder;  // where it stands in the help and the messages; the lowest is the default
    int tabOrder;   // where its tab stands in the display window

    // One frame's registers as text.
    std::string (*write)(const RegisterImage& image, const DisplayLayout& layout);
    // Every frame's registers as one text; null when the format is for one
    // state (a start-up sequence): it takes the first frame.
    std::string (*writeFrames)(const std::vector<RegisterImage>& frames, const DisplayLayout& layout) = nullptr;
    // The whole design as it plays: a program that shows each frame for its
    // time, round and round (at least one frame). Null for formats that
    // write frames without time.
    std::string (*writeDesign)(const std::vector<PlayedFrame>& frames, const DisplayLayout& layout) = nullptr;
    // Whether only a matrix display has it (a picture of its pixels).
    bool forMatrix = false;
};

// Every format, by listOrder.
std::span<const OutputFormat* const> OutputFormats();
// The same, by tabOrder.
std::span<const OutputFormat* const> OutputFormatsAsTabs();
// hex: the lowest listOrder.
const OutputFormat& DefaultOutputFormat();
// The format of that name; null when there is none.
const OutputFormat* FindOutputFormat(std::string_view name);
// Every frame's text by `write`, one after another, a blank line between:
// the writeFrames of the formats whose text is only rows of bytes.
std::string WriteEachFrame(std::string (*write)(const RegisterImage&, const DisplayLayout&),
                           const std::vector<RegisterImage>& frames, const DisplayLayout& layout);

// Whether a display of the layout's kind has the format.
bool FormatFits(const OutputFormat& format, const DisplayLayout& layout);

// The names as a list: "hex, c, bin, spi, arduino", and with "or" before
// the last: "hex, c, bin, spi or arduino".
std::string OutputFormatNames(std::string_view lastSeparator = ", ");

}  // namespace quorvel
