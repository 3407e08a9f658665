// What the page reads of the workbench, as JSON texts: what it told since
// the page last asked, the frame shown and the controls' values, a frame's
// title, a digit's place, the registers, the finder's step, and the outputs'
// texts. The page holds none of it; it asks again for what a notice names.
#pragma once

#include "common/language.h"
#include "workbench/workbench.h"

#include <string>
#include <string_view>

namespace quorvel::web {

// "ru…" is Russian, anything else English.
Language LanguageOf(const std::string& language);

// The workbench's notices, kept until the page asks for them.
class Notices
{
public:
    void Add(const WorkbenchChange& change);
    // What was told since the last call, as JSON:
    //   { parts: ["frames", "current", "layout", "history", "file", "preview", "player", "finder"],
    //     frames: [from, to] (with "frames": the rows from..to-1 may read otherwise),
    //     stale: ["registers", "spi", …] (the output tabs to write again) }
    // `frames`: how many the design has now.
    std::string Take(std::size_t frames);

private:
    unsigned parts_ = 0;
    // The frames touched, from `from_` up to `to_`, or to the end when
    // frames came or went.
    std::size_t from_ = 0, to_ = 0;
    bool toEnd_ = false;
};

// The frame shown and what the page's controls show:
//   { frame, frames, text, kind: "digits"|"matrix", settings: {name: value},
//     colour, interval, frameTime (0: the interval's), scrolling, steps,
//     canUndo, canRedo, modified, file, playing, canPlay,
//     problems: ["..."], digits: [{segments, intensity, wanted}] |
//     matrix: {width, height, rows, lit: "0101…", wanted: "…"} }
std::string StateJson(const Workbench& workbench, Language language);
// What the frame list says of a frame, as the display window's list says
// it (workbench/frame_title.h); "" for no such frame.
std::string FrameTitleJson(const Workbench& workbench, int frame, Language language);
// The frame shown's register table as the display window's
// (workbench/register_rows.h), as JSON:
//   { columns: [{address: "09", heading: "Code B", meaning}...],
//     rows: [["00", "30"...] a driver, in the columns' order] }
std::string RegistersJson(const Workbench& workbench, Language language);
// The selected digit as both front ends show it (workbench/selected_digit.h):
//   { selected, place, dec, hex, bin, character, codeB, decoded, canSetCodeB }
std::string DigitJson(const Workbench& workbench, int position, Language language);
// The module-type finder's step, worded in `language`:
//   { usable, rows, width, height, done, found, clicks: [[row, column]…],
//     captions: ["driver 1", …] (the modules in reading order, once found),
//     intro, prompt, outcome }
// "null" while it is closed.
std::string FinderJson(const Workbench& workbench, Language language);

// The format's text for the design as it is: a program format (the sketch)
// plays every frame; the others write the frame shown. "" for a format the
// layout lacks.
std::string OutputText(const Workbench& workbench, std::string_view format);
// Whether the format's text is written off the page's thread: a program of
// many steps, which a Web Worker writes from the file text.
bool WritesAside(const Workbench& workbench, std::string_view format);

}  // namespace quorvel::web
