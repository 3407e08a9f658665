// The display window's view of the core's design session
// (design/design_session.h): the design, the frame shown, the undo history
// and the file live there; this adapter names the steps in the interface
// language, turns paths and messages into Qt's, and tells the views.
//
//   typeText, drawSegment, editLayout, addFrame, ...
//        │  forwarded to the session, each with its step's name
//        ▼
//   DesignSession ──observer──▶ changed() ──▶ the views redraw; the live preview sends
//        │
//        └── a capped or refused edit ──▶ notice(text) ──▶ the status line
#pragma once

#include "design/design_session.h"
#include "design/played_frames.h"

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

    explicit DisplayDocument(QObject* parent = nullptr);
    ~DisplayDocument() override;

    const quorvel::DesignSession& session() const { return session_; }
    const quorvel::DisplayDesign& design() const { return session_.Design(); }
    // The frame that the display shows and the text line edits.
    int currentFrame() const { return session_.CurrentFrame(); }
    const quorvel::Frame& frame() const { return session_.Current(); }
    // The current frame as the chips show it.
    const quorvel::ShownFrame& shown() const { return session_.Shown(); }

    // Starts afresh with a design: no file, nothing to undo, nothing unsaved.
    void setDesign(const quorvel::DisplayDesign& design);
    // Shows another frame (clamped to the frames there are); not an edit.
    void setCurrentFrame(int frame);
    // The next or previous frame, round the end.
    void stepFrame(int step);
    // What a player shows next: a scrolling frame's next step, or the next
    // frame; how long it stays, in milliseconds.
    int playStep() { return session_.PlayStep(); }
    // How long the current frame (each step of it) shows when played.
    int currentFrameTime() const { return quorvel::FrameTime(design(), frame()); }

    // Edits: each one step of the undo history, named in the interface
    // language of the moment. An edit that changes nothing is no step.
    using StepName = std::function<QString()>;
    void typeText(const QString& text);
    void drawSegment(int position, int bit);
    void clearCustomDigits();
    void drawPixel(int row, int column, bool lit);
    void applyTool(quorvel::PictureTool tool);
    // The current frame's text scrolls as a ticker, or stands still again.
    void setScrolling(bool scrolling);
    void setMatrix(std::optional<quorvel::ModuleType> type);
    void setDecodeAt(int position, bool decoded);
    void editLayout(const StepName& name, const std::function<void(quorvel::DisplayLayout&)>& edit);
    void setFrameMilliseconds(int milliseconds);
    void setColour(quorvel::LedColour colour);
    bool canAddFrame() const { return session_.CanAddFrame(); }
    void addFrame();
    void duplicateFrame();
    void deleteFrame();
    void moveFrame(int step);
    // Several frames at once (their rows), each one step.
    void deleteFrames(const QList<int>& frames);
    void moveFrames(const QList<int>& frames, int by);
    // A time of their own for the frames, or none for the design's interval.
    void setFrameTime(const QList<int>& frames, std::optional<int> milliseconds);

    // The history.
    void undo();
    void redo();
    bool canUndo() const { return session_.CanUndo(); }
    bool canRedo() const { return session_.CanRedo(); }
    // The names of the steps undo and redo take; empty when there is none.
    QString undoText() const;
    QString redoText() const;
    // The steps kept, done and undone.
    int historySize() const { return static_cast<int>(session_.HistorySize()); }
    bool isModified() const { return session_.IsModified(); }
    // The steps' names follow the interface language.
    void retranslate() { emit changed(); }

    // Design files. open refuses a damaged or newer file, and then changes
    // nothing; save refuses a design larger than a file may be; both return
    // what went wrong, or an empty text.
    QString open(const QString& path);
    QString save(const QString& path);
    QString path() const;

    // Every frame's digit registers as one C array, and written to a file
    // (what went wrong, or an empty text).
    QString framesAsC() const;
    QString exportFramesAsC(const QString& path) const;
    // Every frame's registers, in playing order: each step of a scrolling one.
    std::vector<quorvel::RegisterImage> frameImages() const { return quorvel::PlayedImages(session_.Played()); }
    // The frames as a player shows them, a scrolling one's every step, each for its time.
    std::vector<quorvel::PlayedFrame> playedFrames() const { return session_.Played(); }
    // A whole format's text for the design (the sketch: every frame and the
    // interval), written to a file; what went wrong, or an empty text.
    QString exportDesign(const quorvel::OutputFormat& format, const QString& path) const;
    // Why the design's sketch cannot go on an Uno or Nano (its flash, or one
    // table's largest size), in the interface language; empty when it fits.
    // Counted, not written: thousands of frames cost no text.
    QString sketchTooBig() const;

signals:
    // The design, the frame shown, the history or the file changed: views redraw.
    void changed();
    // An edit was capped or refused, and why, in the interface language.
    void notice(const QString& text);

private:
    using Outcome = quorvel::DesignSession::Outcome;
    static quorvel::DesignSession::Label named(StepName name);
    void tell(const Outcome& outcome);
    // The text written to the file through a careful replacement: what went
    // wrong, or an empty text.
    static QString write(const QString& path, const std::string& text);

    quorvel::DesignSession session_;
};
