// The page's view of the workbench (workbench/workbench.h): its acts as
// plain calls whose results are JSON texts, so that the page holds no
// design, history, player or preview policy of its own.
//
//   page ──typeText, beginStroke/strokeTo, addFrame, undo…──▶ WebSession ──▶ Workbench
//   page ◀──changes(): the parts told since the page last asked, the frames
//                       they touched, the output tabs they made stale
//   page ◀──state(), frameTitle(), digit(), registers(): what a notice named, as JSON
//   page ◀──output(format): that format's text, made only when asked
//   page ──linkOpened/Ready/Failed/Closed──▶ the live preview ──nextLoad()──▶ Web Serial
//   page ──finderStart/Pick/…──▶ the finder, which borrows the chips until finderClose()
//
// What the session says (refusals, problems, the finder's steps, file
// errors) is worded in the page's language, "en" or "ru".
#pragma once

#include "workbench_json.h"

#include "link/bridge_conversation.h"
#include "workbench/workbench.h"

#include <string>
#include <vector>

namespace quorvel::web {

class WebSession
{
public:
    WebSession();

    // The page's language, "en" or "ru…", for what the session says from now on.
    void SetLanguage(const std::string& language) { language_ = LanguageOf(language); }

    // What the page reads, as workbench_json.h writes it: what changed
    // since the last call, and what a change named.
    std::string Changes() { return notices_.Take(workbench_.Design().frames.size()); }
    std::string State() const { return StateJson(workbench_, language_); }
    std::string FrameTitle(int frame) const { return FrameTitleJson(workbench_, frame, language_); }
    std::string Registers() const { return RegistersJson(workbench_, language_); }
    std::string Digit(int position) const { return DigitJson(workbench_, position, language_); }

    // Edits, each one of the workbench's: "" or, when it was capped or
    // refused, what to say of it.
    std::string TypeText(const std::string& text);
    std::string DrawSegment(int position, int bit);
    std::string DrawPixel(int row, int column, bool lit);
    // A drag on the matrix: one step, its gaps filled.
    std::string BeginStroke(int row, int column, bool lit);
    std::string StrokeTo(int row, int column);
    void EndStroke();
    std::string ClearDrawing();
    std::string ApplyTool(const std::string& tool);
    std::string SetScrolling(bool scrolling);
    // The frames' own time in ms, or 0 for the design's interval; kept
    // within a frame's bounds, as the design's interval is.
    std::string SetFrameTime(const std::vector<int>& frames, int milliseconds);
    // A matrix of modules of the type named, or "" for digits.
    std::string SetMatrix(const std::string& type);
    // Code B for one digit, when the layout decodes the positions chosen.
    std::string SetDecodeAt(int position, bool decoded);
    std::string SetFrameMilliseconds(int milliseconds);
    std::string SetColour(const std::string& name);
    std::string AddFrame();
    std::string DuplicateFrame();
    // Several frames at once, as one step: those picked in the frame list.
    std::string DeleteFrames(const std::vector<int>& frames);
    std::string MoveFrames(const std::vector<int>& frames, int by);
    void Undo();
    void Redo();
    // A layout setting by its name, its value written as the command line
    // takes it ("left", "8", "true"); "matrix" takes a module type's name,
    // or "" for digits. The reason when the value is refused, in English.
    std::string SetSetting(const std::string& name, const std::string& value);

    // Not edits: another frame shown; a new design (nothing to undo,
    // nothing unsaved); the player (Play and PlayNext give how many ms
    // what they show stays, PlayNext 0 once the player stopped).
    void ShowFrame(int frame) { workbench_.ShowFrame(frame); }
    void NewDesign() { workbench_.Reset(DisplayDesign{}); }
    int Play() { return workbench_.Play(); }
    int PlayNext() { return workbench_.PlayNext(); }
    void Stop() { workbench_.Stop(); }

    // The format's text, and whether a Web Worker writes it (workbench_json.h).
    std::string Output(const std::string& format) const { return OutputText(workbench_, format); }
    bool WritesAside(const std::string& format) const { return web::WritesAside(workbench_, format); }

    // Design files: "" when opened, else why not (the desktop's words);
    // the file's text, or "" when it is too large to be one (TooLarge's
    // notice then comes from SaveRefusal); that it was saved.
    std::string Open(const std::string& bytes, const std::string& name);
    std::string FileText() const { return workbench_.FileText().value_or(std::string()); }
    std::string SaveRefusal() const;
    void Saved(const std::string& name) { workbench_.Saved(name); }

    // The live preview: the link's state as the page sees it; the next load
    // waiting for it handed to the bridge's conversation within the core
    // (false when none waits), or, for a reader of the loads, as a JSON
    // list of bytes ("null" when none).
    void LinkOpened() { workbench_.LinkOpened(); }
    void LinkReady() { workbench_.LinkReady(); }
    void LinkFailed() { workbench_.LinkFailed(); }
    void LinkClosed() { workbench_.LinkClosed(); }
    bool SendNextLoad(BridgeConversation& link);
    std::string NextLoad();

    // The module-type finder over the live preview, where it stands as
    // FinderJson writes it (told by the Finder notice), and its steps.
    // Apply puts the type found (and the chain's end) into the design as
    // one step and closes, giving what to say of it; Close leaves the
    // design as it was.
    std::string Finder() const { return FinderJson(workbench_, language_); }
    void FinderStart() { workbench_.StartFinder(); }
    void FinderPick(int row, int column) { workbench_.FinderPick({row, column}); }
    void FinderNothingLit() { workbench_.FinderNothingLit(); }
    void FinderRestart() { workbench_.FinderRestart(); }
    std::string FinderApply();
    void FinderClose() { workbench_.CloseFinder(); }

private:
    std::string Said(const Workbench::Outcome& outcome) const;

    Workbench workbench_;
    Notices notices_;
    Language language_ = Language::English;
};

}  // namespace quorvel::web
