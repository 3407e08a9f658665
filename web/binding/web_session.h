// The design session as the page drives it: the core's DesignSession and
// the live preview's policy behind plain calls whose results are JSON
// texts, so that the page holds no design of its own.
//
//   page ──typeText, drawPixel, setSetting, undo…──▶ WebSession ──▶ DesignSession
//   page ◀──state(): the frame shown, the settings, the history, the problems
//   page ◀──output(format): that format's text, made only when asked
//   page ──linkOpened/Ready/Failed/Closed──▶ PreviewPolicy ──takeLoads()──▶ Web Serial
//   page ──finderStart/Pick/…──▶ ModuleFinderSteps: its probes go to the chips
//                                instead of the design until finderClose()
#pragma once

#include "design/design_session.h"
#include "matrix/module_finder_steps.h"
#include "preview/pending_loads.h"
#include "preview/preview_policy.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel::web {

class WebSession
{
public:
    WebSession();

    // The frame shown and what the page's controls show, as JSON:
    //   { frame, frames, text, kind: "digits"|"matrix", settings: {name: value},
    //     colour, interval, frameTime (0: the interval's), scrolling, steps,
    //     canUndo, canRedo, modified, version,
    //     problems: ["..."], digits: [{segments, wanted}] | matrix: {width, height, lit: "0101…", drawn: "…"} }
    // Problems are worded in `language`: "ru" or "en".
    std::string State(const std::string& language) const;
    // What the frame list says of a frame, in `language`, as the display
    // window's list says it (workbench/frame_title.h); "" for no such frame.
    std::string FrameTitle(int frame, const std::string& language) const;

    // Edits: each returns "" or, when it was capped or refused, what to say
    // of it in `language`.
    std::string TypeText(const std::string& text, const std::string& language);
    std::string DrawSegment(int position, int bit, const std::string& language);
    std::string DrawPixel(int row, int column, bool lit, const std::string& language);
    std::string ApplyTool(const std::string& tool, const std::string& language);
    std::string ClearDrawing(const std::string& language);
    // Code B for one digit, where CanSetDecodeAt allows it (design/design_rules.h).
    std::string SetDecodeAt(int position, bool decoded, const std::string& language);
    // The current frame's text scrolls as a ticker, or stands still again.
    std::string SetScrolling(bool scrolling, const std::string& language);
    // The frames' own time in ms, or 0 for the design's interval.
    std::string SetFrameTime(const std::vector<int>& frames, int milliseconds, const std::string& language);
    // A layout setting by its name, its value as a control gives it
    // (workbench/setting_value.h: "left", "8", "true"; "matrix" takes a
    // module type's name, or "" for digits). Why the value is refused, in
    // `language`, as the command line words it.
    std::string SetSetting(const std::string& name, const std::string& value, const std::string& language);
    std::string SetColour(const std::string& name, const std::string& language);
    std::string SetInterval(int milliseconds, const std::string& language);
    std::string AddFrame(const std::string& language);
    std::string DuplicateFrame(const std::string& language);
    // Several frames at once, as one step: those picked in the frame list.
    std::string DeleteFrames(const std::vector<int>& frames, const std::string& language);
    std::string MoveFrames(const std::vector<int>& frames, int by, const std::string& language);
    void ShowFrame(int frame);
    // What a player shows next (a scrolling frame's next step, or the next
    // frame); how many ms it stays.
    int PlayStep();
    // A new design: nothing to undo, nothing unsaved.
    void NewDesign();
    void Undo();
    void Redo();

    // The format's text for the design as it is: a program format (the
    // sketch) plays every frame; the others write the frame shown.
    std::string Output(const std::string& format) const;
    // The frame shown's register table as the display window's
    // (workbench/register_rows.h), worded in `language`, as JSON:
    //   { columns: [{address: "09", heading: "Code B", meaning}...],
    //     rows: [["00", "30"...] a driver, in the columns' order] }
    std::string Registers(const std::string& language) const;
    // A digit of the frame shown as the selected digit (workbench/
    // selected_digit.h), worded in `language`, as JSON: {selected, place,
    // dec, hex, bin, character, codeB, decoded, canSetCodeB}; for no such
    // digit, not selected, its place the hint.
    std::string Digit(int position, const std::string& language) const;

    // Design files: "" when opened, else why not (the desktop's words, in
    // `language`);
    // the file's text, or "" when it is too large to be one (TooLarge's
    // notice then comes from SaveRefusal); that it was saved.
    std::string Open(const std::string& bytes, const std::string& name, const std::string& language);
    std::string FileText() const;
    std::string SaveRefusal(const std::string& language) const;
    void Saved(const std::string& name);

    // The live preview: the link's state as the page sees it; the loads
    // waiting for the link, the newest state winning (PendingLoads), as
    // JSON lists of bytes: the next one ("null" when none), or all.
    void LinkOpened();
    void LinkReady();
    void LinkFailed();
    void LinkClosed();
    std::string TakeLoad();
    std::string TakeLoads();

    // The module-type finder over the live preview. Each call gives its
    // state as JSON, worded in `language`:
    //   { usable, rows, width, height, done, found, clicks: [[row, column]…],
    //     captions: ["driver 1", …] (the modules in reading order, once found),
    //     intro, prompt, outcome }
    // Start lights the first probe on the chips; Apply puts the type found
    // (and the chain's end) into the design as one step and closes; Close
    // leaves the design as it was. Either way the chips get the design again.
    std::string FinderStart(const std::string& language);
    std::string FinderPick(int row, int column, const std::string& language);
    std::string FinderNothingLit(const std::string& language);
    std::string FinderRestart(const std::string& language);
    std::string FinderApply(const std::string& language);
    void FinderClose();

private:
    std::string FinderState(const std::string& language) const;
    void SendProbe();
    std::string Said(const DesignSession::Outcome& outcome, const std::string& language) const;
    void Changed();

    DesignSession session_;
    PreviewPolicy preview_;
    PendingLoads loads_;
    std::optional<ModuleFinderSteps> finder_;
    int version_ = 0;  // counts the changes, for the page to skip what is already drawn
};

}  // namespace quorvel::web
