// The display window's view of the core's workbench (workbench/workbench.h):
// the design session, the live preview's loads, the module-type finder, the
// frame player and the strokes of a drag live there; this adapter names the
// steps in the interface language, turns paths and messages into Qt's, and
// tells the views what each change touched.
//
//   typeText, drawSegment, beginStroke, editLayout, addFrame, ...
//        │  one line each: the workbench's edit of the same name, with its step's name
//        ▼
//   Workbench ──observer──▶ changed(what it touched) ──▶ each view redraws what the notice names:
//        │                   Frames: the rows; Current: the display; Layout; History: undo;
//        │                   File: the title; Preview: LivePreview hands the link a load;
//        │                   Player: the timer; Finder: the finder's dialog
//        └── a capped or refused edit ──▶ notice(text) ──▶ the status line
#pragma once

#include "design/played_frames.h"
#include "workbench/workbench.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace quorvel { struct OutputFormat; }

class DisplayDocument : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUndoSteps = static_cast<int>(quorvel::DesignSession::kUndoSteps);
    using Change = quorvel::WorkbenchChange;

    explicit DisplayDocument(QObject* parent = nullptr);
    ~DisplayDocument() override;

    // For the live preview, which drives its link from it.
    quorvel::Workbench& workbench() { return workbench_; }
    const quorvel::DesignSession& session() const { return workbench_.Session(); }
    const quorvel::DisplayDesign& design() const { return workbench_.Design(); }
    // The frame that the display shows and the text line edits.
    int currentFrame() const { return workbench_.CurrentFrame(); }
    const quorvel::Frame& frame() const { return workbench_.Current(); }
    // The current frame as the chips show it.
    const quorvel::ShownFrame& shown() const { return workbench_.Shown(); }

    // Starts afresh with a design: no file, nothing to undo, nothing
    // unsaved, the player stopped.
    void setDesign(const quorvel::DisplayDesign& design);
    // Shows another frame (clamped to the frames there are); not an edit.
    void setCurrentFrame(int frame);
    // The next or previous frame, round the end.
    void stepFrame(int step);

    using StepName = std::function<QString()>;

    // ---- edits: each one step of the undo history, named in the interface
    // language of the moment (an edit that changes nothing is none); each
    // stops the player first.
    void typeText(const QString& text);
    void drawSegment(int position, int bit);
    void drawPixel(int row, int column, bool lit);
    // A drag: the pixel pressed, then each the pointer reaches; one step.
    void beginStroke(int row, int column, bool lit);
    void strokeTo(int row, int column);
    void endStroke();
    // What was drawn by hand over the frame's text: digits, or a matrix's pixels.
    void clearDrawing();
    void applyTool(quorvel::PictureTool tool);
    // The current frame's text scrolls as a ticker, or stands still again.
    void setScrolling(bool scrolling);
    // A time of their own for the frames (their rows), or none for the design's interval.
    void setFrameTime(const QList<int>& frames, std::optional<int> milliseconds);
    void setMatrix(std::optional<quorvel::ModuleType> type);
    void setDecodeAt(int position, bool decoded);
    void editLayout(const StepName& name, const std::function<void(quorvel::DisplayLayout&)>& edit);
    void setFrameMilliseconds(int milliseconds);
    void setColour(quorvel::LedColour colour);
    void addFrame();
    void duplicateFrame();
    // Several frames at once (their rows), each one step.
    void deleteFrames(const QList<int>& frames);
    void moveFrames(const QList<int>& frames, int by);
    void undo();
    void redo();

    // ---- the history
    bool canAddFrame() const { return session().CanAddFrame(); }
    bool canUndo() const { return session().CanUndo(); }
    bool canRedo() const { return session().CanRedo(); }
    // The names of the steps undo and redo take; empty when there is none.
    QString undoText() const;
    QString redoText() const;
    // The steps kept, done and undone.
    int historySize() const { return static_cast<int>(session().HistorySize()); }
    bool isModified() const { return session().IsModified(); }
    // The interface language changed: the views told to redraw every part
    // that they word, the steps' names among them.
    void retranslate();

    // ---- the frame player: play() shows the frame as it is and gives how
    // long it stays, playNext() what comes next and how long that stays
    // (0 once stopped). Any edit stops it; the Player notice says so.
    bool canPlay() const { return workbench_.CanPlay(); }
    int play() { return workbench_.Play(); }
    int playNext() { return workbench_.PlayNext(); }
    void stop() { workbench_.Stop(); }
    bool playing() const { return workbench_.Playing(); }

    // ---- the module-type finder: while open, the chips show its probes;
    // applyFinder puts what it found into the layout as one step and closes it.
    void startFinder() { workbench_.StartFinder(); }
    // None while it is closed.
    const quorvel::ModuleFinderSteps* finder() const { return workbench_.Finder(); }
    void finderPick(int row, int column) { workbench_.FinderPick({row, column}); }
    void finderNothingLit() { workbench_.FinderNothingLit(); }
    void finderRestart() { workbench_.FinderRestart(); }
    void applyFinder();
    void closeFinder() { workbench_.CloseFinder(); }

    // ---- design files. open refuses a damaged or newer file, and then
    // changes nothing; save refuses a design larger than a file may be;
    // both return what went wrong, or an empty text.
    QString open(const QString& path);
    QString save(const QString& path);
    QString path() const;

    // Every frame's digit registers as one C array, and written to a file
    // (what went wrong, or an empty text).
    QString framesAsC() const;
    QString exportFramesAsC(const QString& path) const;
    // Every frame's registers, in playing order: each step of a scrolling one.
    std::vector<quorvel::RegisterImage> frameImages() const { return quorvel::PlayedImages(session().Played()); }
    // The frames as a player shows them, a scrolling one's every step, each for its time.
    std::vector<quorvel::PlayedFrame> playedFrames() const { return session().Played(); }
    // A whole format's text for the design (the sketch: every frame and the
    // interval), written to a file; what went wrong, or an empty text.
    QString exportDesign(const quorvel::OutputFormat& format, const QString& path) const;
    // Why the design's sketch cannot go on an Uno or Nano (its flash, or one
    // table's largest size), in the interface language; empty when it fits.
    // Counted, not written: thousands of frames cost no text.
    QString sketchTooBig() const;

signals:
    // Something changed; `change` names what: a view redraws only that.
    void changed(const quorvel::WorkbenchChange& change);
    // An edit was capped or refused, and why, in the interface language.
    void notice(const QString& text);

private:
    using Outcome = quorvel::Workbench::Outcome;
    static quorvel::Workbench::Label named(StepName name);
    void tell(const Outcome& outcome);
    // The text written to the file through a careful replacement: what went
    // wrong, or an empty text.
    static QString write(const QString& path, const std::string& text);

    quorvel::Workbench workbench_;
};
