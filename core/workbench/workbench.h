// A display editor, whichever front end shows it: the design session, the
// live preview's loads, the module-type finder, the frame player and the
// strokes of a drag. The display window (DisplayDocument) and the web page
// (web/binding) are views of it: they forward the user's acts, one method
// each, and redraw what its notices name.
//
//   TypeText, DrawSegment, BeginStroke/StrokeTo, EditLayout, AddFrame, ...
//        │  each one step of the session's history; the player stops first
//        ▼
//   DesignSession ──▶ WorkbenchChange{the frames, the frame shown, the layout,
//        │             the history, the file, the preview, the player, the finder}
//        │                       └──▶ the observer: views redraw only what it names
//        │  the frame shown
//        ▼
//   PreviewPolicy ──▶ PendingLoads (the newest state winning) ──NextLoad()──▶ any link
//        ▲
//   the finder borrows the chips: while it is open its probes go to them
//   instead of the frame shown, and when it closes they get the design again.
//
// The links themselves (a serial bridge, spidev, Web Serial) and the timers
// that drive the player are the front end's: it asks NextLoad() when its
// link is free, and PlayNext() when the time PlayNext() gave has passed.
#pragma once

#include "design/design_session.h"
#include "matrix/module_finder_steps.h"
#include "max7219/spi_loads.h"
#include "preview/pending_loads.h"
#include "preview/preview_policy.h"
#include "workbench/setting_value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// What a change touched.
struct WorkbenchChange {
    enum Part : unsigned {
        Frames = 1u << 0,   // frames came, went or changed: `session` says which
        Current = 1u << 1,  // the frame shown, or what it shows
        Layout = 1u << 2,   // the layout, the interval or the colour
        History = 1u << 3,  // what undo and redo would take
        File = 1u << 4,     // the path, or whether the design is saved
        Preview = 1u << 5,  // the link's state, or loads waiting for it
        Player = 1u << 6,   // the frames started or stopped playing
        Finder = 1u << 7,   // the module-type finder opened, moved on or closed
    };
    unsigned parts = 0;
    SessionChange session;  // the frames touched, with Frames

    bool Has(Part part) const { return (parts & part) != 0; }
};

class Workbench
{
public:
    using Label = DesignSession::Label;
    using Outcome = DesignSession::Outcome;
    using Observer = std::function<void(const WorkbenchChange&)>;
    // A setting's edit, or why its value was refused (and nothing changed).
    struct SettingOutcome : Outcome {
        std::optional<SettingValueError> refused;
    };

    Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // Told after every change, with what it touched.
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    const DesignSession& Session() const { return session_; }
    const DisplayDesign& Design() const { return session_.Design(); }
    int CurrentFrame() const { return session_.CurrentFrame(); }
    const Frame& Current() const { return session_.Current(); }
    const ShownFrame& Shown() const { return session_.Shown(); }

    // Starts afresh with a design: no file, nothing to undo, nothing
    // unsaved, the player stopped.
    void Reset(DisplayDesign design);
    // Shows another frame, or the next or previous one round the end; not
    // an edit, and the player goes on from there.
    void ShowFrame(int frame);
    void StepFrame(int by);

    // ---- edits: one step each (an edit that changes nothing is none); the
    // player stops first, so that what is typed or drawn goes to the frame
    // it was meant for. A position, pixel or frame the design lacks is
    // passed over.
    Outcome TypeText(std::string text, Label label);
    Outcome DrawSegment(int position, int bit, Label label);
    Outcome DrawPixel(Pixel pixel, bool lit, Label label);
    // A drag: the pixel pressed, then each the pointer reaches, with the
    // pixels between two that a fast drag skipped filled in; one step in
    // all. StrokeTo outside a stroke does nothing.
    Outcome BeginStroke(Pixel pixel, bool lit, Label label);
    Outcome StrokeTo(Pixel pixel);
    void EndStroke();
    bool Stroking() const { return stroke_.has_value(); }
    Outcome ClearDrawing(Label label);
    Outcome ApplyTool(PictureTool tool, Label label);
    // The current frame's text scrolls as a ticker, or stands still again.
    Outcome SetScrolling(bool scrolling, Label label);
    // A time of their own for the frames, or none for the design's interval.
    Outcome SetFrameTime(const std::vector<int>& frames, std::optional<int> milliseconds, Label label);
    Outcome SetMatrix(std::optional<ModuleType> type, Label label);
    Outcome SetDecodeAt(int position, bool decoded, Label label);
    Outcome EditLayout(const std::function<void(DisplayLayout&)>& edit, Label label);
    // A layout setting by its value's text, as a control gives it
    // (setting_value.h); the module type as SetMatrix takes it.
    SettingOutcome SetSetting(const LayoutSetting& setting, std::string_view text, Label label);
    Outcome SetFrameMilliseconds(int milliseconds, Label label);
    Outcome SetColour(LedColour colour, Label label);
    Outcome AddFrame(Label label);
    Outcome DuplicateFrame(Label label);
    Outcome DeleteFrames(const std::vector<int>& frames, Label label);
    Outcome MoveFrames(const std::vector<int>& frames, int by, Label label);
    void Undo();
    void Redo();

    // ---- design files: as the session opens and saves them; another
    // design stops the player.
    std::optional<DesignFileFailure> Open(const std::string& path);
    std::optional<DesignFileFailure> OpenBytes(std::string_view bytes, std::string path = {});
    std::optional<DesignFileFailure> Save(const std::string& path);
    std::optional<std::string> FileText(DesignFileFailure* failure = nullptr) const
    {
        return session_.FileText(failure);
    }
    void Saved(std::string path);

    // ---- the frame player. Play shows the frame as it is and gives how
    // long it stays; PlayNext shows what comes next (a scrolling frame's
    // next step, or the next frame) and gives how long that stays. Stop
    // shows the frame's still again. Any edit stops it.
    bool CanPlay() const;
    int Play();
    int PlayNext();
    void Stop();
    bool Playing() const { return playing_; }

    // ---- the live preview: the link's state as its front end sees it
    // (PreviewPolicy's), and the loads waiting for it, the newest state
    // winning. What waited for a link that failed or closed is dropped.
    void LinkOpened();
    void LinkReady();
    void LinkFailed();
    void LinkClosed();
    // While off, nothing goes until SendAll().
    void SetSendEveryChange(bool on);
    bool SendsEveryChange() const { return preview_.SendsEveryChange(); }
    void SendAll();
    // The next load for the link, taken from those waiting.
    std::optional<Load> NextLoad();
    std::size_t LoadsWaiting() const { return loads_.Size(); }

    // ---- the module-type finder: it lights one pixel at a time on the
    // chips, the design staying as it is until ApplyFinder puts what was
    // found into it as one step. Closed, the chips get the design again.
    void StartFinder();
    // None while the finder is closed.
    const ModuleFinderSteps* Finder() const { return finder_ ? &*finder_ : nullptr; }
    void FinderPick(Pixel click);
    void FinderNothingLit();
    void FinderRestart();
    Outcome ApplyFinder(Label label);
    void CloseFinder();

private:
    // An edit: the player stopped, the session's step, and whatever is
    // still to tell (the player's stop when the edit changed nothing) told.
    Outcome Edit(const std::function<Outcome()>& act);
    // Another design from a file: the player stopped and the stroke ended
    // only when it opens.
    std::optional<DesignFileFailure> Replace(const std::function<std::optional<DesignFileFailure>()>& open);
    // The chips given what they should show now, sent on demand too.
    void ShowOnChips();
    Outcome DrawStroke(const std::vector<Pixel>& pixels);
    void OnSessionChange(const SessionChange& change);
    // The chips given what they should show now: the probe while the
    // finder is open, else the frame shown.
    void FeedPreview();
    void Tell(unsigned parts, const SessionChange& session = {});

    DesignSession session_;
    PreviewPolicy preview_;
    PendingLoads loads_;
    std::optional<ModuleFinderSteps> finder_;
    bool playing_ = false;
    unsigned pending_ = 0;  // parts to tell with the session's next change
    struct Stroke {
        Pixel last;
        bool lit;
        Label label;
        bool stepped = false;  // its step made, for the rest to join
    };
    std::optional<Stroke> stroke_;
    Observer observer_;
};

}  // namespace quorvel
