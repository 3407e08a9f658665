// The design being edited, and everything done to it: the one state of a
// display editor, whichever front end shows it (the display window, the web
// page, a test). The front end shows what the session holds and forwards
// the user's acts to it; it holds no design of its own.
//
//   TypeText, DrawSegment, DrawPixel, EditLayout, AddFrame, ... (a label each)
//        │  each one step, made from what it changes: the frames it
//        │  touched and the settings, applied in place (DesignStep)
//        │  ── refused or capped when the design would no longer fit in a
//        │     design file (design_limits.h): the Outcome's notice says so
//        ▼
//   design + current frame (+ a scrolling frame's step while played)
//        │  ──ShowStep──▶ Shown(): patterns, registers, reading
//        │
//        └──▶ the observer: the front end redraws, the live preview sends
//
//   Undo / Redo: the history keeps kUndoSteps steps and kUndoBytes at most,
//   dropping the oldest; typing into one frame is one step, and so is a
//   stroke of pixels drawn in one drag.
//   Open / Save: design files through the careful reader and writer
//   (files/regular_file.h); the saved step is where IsModified() is false.
//
// What a file of the design would cost, every frame's registers (each step
// of a scrolling one) and the steps the design plays are kept as they
// change, a frame at a time, so no edit reads or copies the whole design, a
// save never writes what an open would refuse, and the design never plays
// more than kMaxFrames steps.
#pragma once

#include "design/design_file_error.h"
#include "design/design_file_writer.h"
#include "design/design_notice.h"
#include "design/design_rules.h"
#include "design/design_step.h"
#include "design/display_design.h"
#include "design/played_frames.h"
#include "files/regular_file.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// What a front end calls a step, for its undo and redo menus: kept with
// the step, handed back, never read by the session.
struct StepLabel {
    virtual ~StepLabel() = default;
};
// A label that is a text, for a front end that needs no more.
struct TextLabel : StepLabel {
    explicit TextLabel(std::string t) : text(std::move(t)) {}
    std::string text;
};

// What a change touched, told to the observer: a view redraws only that.
struct SessionChange {
    // The layout, the interval or the colour.
    bool settings = false;
    // The frames [first, first + gone) were replaced by `come` frames: the
    // frames from `first` on are new when gone != come. Every frame after
    // a new design (first 0, gone and come its sizes).
    bool frames = false;
    std::size_t first = 0, gone = 0, come = 0;
    // The frame shown, or its step while played.
    bool current = false;
    bool history = false;
    // The file: its path, or whether it is saved.
    bool file = false;

    // Whether frame `frame` of the list as it now is may read otherwise.
    bool Touches(std::size_t frame) const
    {
        return frames && frame >= first && (gone != come || frame < first + come);
    }
};

// Why a file was not opened or saved.
struct DesignFileFailure {
    enum class Kind {
        File,      // the file system said no: `file`
        Damaged,   // not a design the reader takes: `error` in English, `problem` in parts
        TooLarge,  // a save refused before anything was written: `notice`
    };
    Kind kind = Kind::File;
    FileFailure file;
    std::string error;
    std::optional<DesignFileError> problem;
    std::optional<DesignNotice> notice;
};

class DesignSession
{
public:
    static constexpr std::size_t kUndoSteps = 1000;
    static constexpr std::size_t kUndoBytes = std::size_t{32} << 20;

    using Label = std::shared_ptr<const StepLabel>;
    // An edit's result: whether it changed the design (or the frame shown),
    // and what it has to say when it was capped or refused.
    struct Outcome {
        bool changed = false;
        std::optional<DesignNotice> notice;
    };

    DesignSession();

    const DisplayDesign& Design() const { return design_; }
    // The frame that the display shows and the text line edits.
    int CurrentFrame() const { return frame_; }
    const Frame& Current() const { return design_.frames[static_cast<std::size_t>(frame_)]; }
    // The step of a scrolling current frame shown while played; none for
    // its still (and for any other frame).
    std::optional<int> CurrentStep() const { return step_; }
    // The current frame (at that step) as the chips show it.
    const ShownFrame& Shown() const { return shown_; }
    // What a file of the design would take.
    FileCost Cost() const { return cost_; }
    // Every frame's registers, a list of its steps' a frame, in order: kept,
    // and made again only for the frames an edit changed (all of them after
    // a change of layout).
    const FrameStepImages& FrameImages() const;
    // Every step the design plays, with its registers, time and text: what
    // every output writes.
    std::vector<PlayedFrame> Played() const { return PlayedFrames(design_, FrameImages()); }
    // The steps the design plays, all frames' together: kMaxFrames at most.
    std::size_t StepCount() const { return stepCount_; }

    // Told after every change: of the design, the frame shown, the history
    // or the file, and what it touched.
    using Observer = std::function<void(const SessionChange&)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // Starts afresh with a design (Settled): no file, nothing to undo,
    // nothing unsaved.
    void Reset(DisplayDesign design);
    // Shows another frame (clamped to the frames there are), its still;
    // not an edit.
    void SetCurrentFrame(int frame);
    // The next or previous frame, round the end.
    void StepFrame(int step);
    // Shows what a player shows next: the current scrolling frame's next
    // step (its first when its still is shown), or the next frame's first,
    // round the end. Returns how long it
    // stays. Not an edit; any edit shows the still again.
    int PlayStep();

    // Edits. An edit that changes nothing is no step. A text is cut to
    // kMaxFrameTextBytes, between characters.
    Outcome TypeText(std::string text, Label label);
    Outcome DrawSegment(int position, int bit, Label label);
    // What was drawn by hand over the frame's text: digits, or a matrix's pixels.
    Outcome ClearDrawing(Label label);
    Outcome DrawPixel(Pixel pixel, bool lit, Label label);
    // Several pixels of the current frame drawn lit or dark, as one step. A
    // stroke's first pixels start a step; its further ones (`stroke` On)
    // join it while it is the last step done and the frame is the same, so
    // a drag is one step however many pixels it crosses.
    enum class Stroke { Start, On };
    Outcome DrawPixels(const std::vector<Pixel>& pixels, bool lit, Stroke stroke, Label label);
    Outcome ApplyTool(PictureTool tool, Label label);
    // The current frame made a scrolling one, a matrix's only: its text
    // crosses the display as a ticker, as many steps as it takes (refused
    // when the design would play more than kMaxFrames). StopScrolling makes
    // it stand still again; an old frame's scroll goes either way.
    Outcome ScrollText(Label label);
    Outcome StopScrolling(Label label);
    // A time of the current frame's own, or of each of `frames`; none for
    // the design's interval. Kept within the bounds of a frame's time.
    Outcome SetFrameTime(std::optional<int> milliseconds, Label label);
    Outcome SetFrameTime(const std::vector<int>& frames, std::optional<int> milliseconds, Label label);
    // A display of digits, or a matrix of modules of a type: the layout as
    // AsDigits or AsMatrix makes it, when it is not that kind already; the
    // type of the modules when it is a matrix. What was drawn by hand
    // belongs to the other kind, and goes.
    Outcome SetMatrix(std::optional<ModuleType> type, Label label);
    // Code B for the digit at `position`, when CanSetDecodeAt allows it
    // (design_rules.h); nothing otherwise.
    Outcome SetDecodeAt(int position, bool decoded, Label label);
    Outcome EditLayout(const std::function<void(DisplayLayout&)>& edit, Label label);
    Outcome SetFrameMilliseconds(int milliseconds, Label label);
    Outcome SetColour(LedColour colour, Label label);
    bool CanAddFrame() const { return stepCount_ < kMaxFrames; }
    Outcome AddFrame(Label label);
    Outcome DuplicateFrame(Label label);
    Outcome DeleteFrame(Label label);
    Outcome MoveFrame(int step, Label label);
    // Several frames at once, each one step: `frames` their indices, in any
    // order (those not in the design passed over). DeleteFrames keeps one
    // frame at least, refusing to delete them all. MoveFrames moves each
    // of them `by` places, the others closing up around them, refused when
    // one would leave the list; the current frame goes where it went.
    Outcome DeleteFrames(const std::vector<int>& frames, Label label);
    Outcome MoveFrames(const std::vector<int>& frames, int by, Label label);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < history_.size(); }
    void Undo();
    void Redo();
    // The steps kept, done and undone; those done.
    std::size_t HistorySize() const { return history_.size(); }
    std::size_t StepsDone() const { return done_; }
    // The labels of the step Undo and Redo would take; null when none.
    const StepLabel* UndoLabel() const;
    const StepLabel* RedoLabel() const;
    // What the history holds, in bytes, roughly.
    std::size_t HistoryBytes() const { return historyBytes_; }
    bool IsModified() const { return !clean_ || *clean_ != done_; }

    // Design files. Open refuses a damaged or newer file and then changes
    // nothing; Save refuses a design larger than a file may be before it
    // writes anything.
    std::optional<DesignFileFailure> Open(const std::string& path);
    std::optional<DesignFileFailure> Save(const std::string& path);
    // The same for a front end with no file system of its own (a browser):
    // a design file's bytes opened as from `path`; the text Save would
    // write, or why not (TooLarge); and that it was saved as `path`.
    std::optional<DesignFileFailure> OpenBytes(std::string_view bytes, std::string path = {});
    std::optional<std::string> FileText(DesignFileFailure* failure = nullptr) const;
    void Saved(std::string path);
    const std::string& Path() const { return path_; }

private:
    // A step that later ones may join: typing into a frame, a stroke.
    enum class Joins { Nothing, Typing, Stroke };
    struct Entry {
        DesignStep step;
        int frameBefore = 0;
        int frameAfter = 0;
        Joins kind = Joins::Nothing;
        Label label;
        std::size_t bytes = 0;
    };

    // Reset, untold.
    void Start(DisplayDesign design);
    // One frame replaced by `after`.
    // `kind`: a step later typing or stroke may join; `join`: joins the
    // last step when that is of the same kind, frame and nothing else.
    Outcome ChangeFrame(Frame after, Label label, Joins kind = Joins::Nothing, bool join = false);
    // The frames [first, first + gone) replaced by `after`.
    Outcome ChangeFrames(std::size_t first, std::size_t gone, std::vector<Frame> after, int frameAfter, Label label);
    // The valid indices among `frames`, sorted, each once.
    std::vector<std::size_t> Chosen(const std::vector<int>& frames) const;
    // The settings changed to those of `settings`, and every frame the
    // change needs fitted by `fit` (which says whether a frame needs it).
    Outcome ChangeSettings(const DisplayDesign& settings, const std::function<bool(const Frame&)>& needs,
                           const std::function<void(Frame&)>& fit, Label label);
    Outcome Commit(DesignStep step, int frameAfter, Label label, Joins kind = Joins::Nothing, bool join = false);
    void Apply(const DesignStep& step, bool forward);
    void Trim();
    // The frames [first, first + gone) replaced by `come` new ones: their
    // costs and registers follow.
    void Replaced(std::size_t first, std::size_t gone, std::vector<FileCost> costs, bool settingsChanged);
    // The steps the frames play once the step is done: kept per frame, and
    // in all.
    std::size_t StepsAfter(const DesignStep& step) const;
    void Refresh();
    void Notify(const SessionChange& change);

    DisplayDesign design_;
    int frame_ = 0;
    std::optional<int> step_;
    ShownFrame shown_;
    std::vector<FileCost> frameCosts_;  // per frame
    mutable FrameStepImages images_;    // per frame, when fresh_
    mutable std::vector<bool> fresh_;
    std::vector<int> steps_;            // per frame
    std::size_t stepCount_ = 0;
    FileCost headerCost_;
    FileCost cost_;
    std::deque<Entry> history_;
    std::size_t done_ = 0;               // steps of history_ done
    std::optional<std::size_t> clean_ = 0;  // done_ when saved; none when that step is gone
    std::size_t historyBytes_ = 0;
    std::string path_;
    Observer observer_;
};

}  // namespace quorvel
