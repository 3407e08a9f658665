// The display design being edited: the one state of the display window.
// The window and its panels are views of it and forward the user's acts to
// it; a test or a tool drives it the same way, with no window at all.
//
//   typeText, drawSegment, editLayout, addFrame, ...
//        │  each a new design pushed as one undoable step (DesignCommand)
//        ▼
//   design + current frame ──ShowFrame──▶ shown(): patterns, registers, reading
//        │
//        └──▶ changed() ──▶ the views redraw; the live preview sends what changed
//
//   open(path) / save(path): design files; the undo history's clean state is
//   the saved file, so isModified() says whether there is anything to save.
//   A file is read only when it is a regular file of a design's size at
//   most, and written through a careful replacement (files/regular_file.h).
//   The history keeps kUndoSteps steps, each only what it changed.
#pragma once

#include "display/design_rules.h"
#include "display/display_design.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QUndoStack;
class DesignCommand;
namespace quorvel { struct OutputFormat; }

class DisplayDocument : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUndoSteps = 1000;

    explicit DisplayDocument(QObject* parent = nullptr);
    ~DisplayDocument() override;

    const quorvel::DisplayDesign& design() const { return design_; }
    // The frame that the display shows and the text line edits.
    int currentFrame() const { return frame_; }
    const quorvel::Frame& frame() const { return design_.frames[static_cast<std::size_t>(frame_)]; }
    // The current frame as the chips show it.
    const quorvel::ShownFrame& shown() const { return shown_; }

    // Starts afresh with a design: no file, nothing to undo, nothing unsaved.
    void setDesign(const quorvel::DisplayDesign& design);
    // Shows another frame (clamped to the frames there are); not an edit.
    void setCurrentFrame(int frame);
    // The next or previous frame, round the end.
    void stepFrame(int step);

    // Edits: each one step of the undo history, named in the interface
    // language of the moment. An edit that changes nothing is no step. A
    // text is cut to kMaxFrameTextBytes, between characters.
    void typeText(const QString& text);
    void drawSegment(int position, int bit);
    // What was drawn by hand over the frame's text: digits, or a matrix's pixels.
    void clearCustomDigits();
    // A matrix: one pixel drawn lit or dark over the text; a tool made a
    // picture of the frame; the frame's text, too wide, made into the frames
    // that scroll it (design_rules.h).
    void drawPixel(int row, int column, bool lit);
    void applyTool(quorvel::PictureTool tool);
    void scrollText();
    // A display of digits, or a matrix of modules of a type: the layout as
    // AsDigits or AsMatrix makes it, when it is not that kind already; the
    // type of the modules when it is a matrix.
    void setMatrix(std::optional<quorvel::ModuleType> type);
    void setDecodeAt(int position, bool decoded);
    using StepName = std::function<QString()>;
    void editLayout(const StepName& name, const std::function<void(quorvel::DisplayLayout&)>& edit);
    void setFrameMilliseconds(int milliseconds);
    void setColour(quorvel::LedColour colour);
    // A design holds at most kMaxFrames frames: past that, no frame is added.
    bool canAddFrame() const { return design_.frames.size() < quorvel::kMaxFrames; }
    void addFrame();
    void duplicateFrame();
    void deleteFrame();
    void moveFrame(int step);

    QUndoStack* undoStack() const { return undo_; }
    bool isModified() const;
    // Names the steps already taken again, in the interface language.
    void retranslate();

    // Design files. open refuses a damaged or newer file, and then changes
    // nothing; both return what went wrong, or an empty text.
    QString open(const QString& path);
    QString save(const QString& path);
    QString path() const { return path_; }

    // Every frame's digit registers as one C array, and written to a file
    // (what went wrong, or an empty text).
    QString framesAsC() const;
    QString exportFramesAsC(const QString& path) const;
    // Every frame's registers, in order.
    std::vector<quorvel::RegisterImage> frameImages() const;
    // A whole format's text for the design (the sketch: every frame and the
    // interval), written to a file; what went wrong, or an empty text.
    QString exportDesign(const quorvel::OutputFormat& format, const QString& path) const;

signals:
    // The design, the frame shown or the file changed: views redraw.
    void changed();

private:
    friend class DesignCommand;
    void change(const StepName& name, quorvel::DisplayDesign next, int frame, bool typing = false);
    void apply(quorvel::DisplayDesign design, int frame);
    void update();

    quorvel::DisplayDesign design_;
    int frame_ = 0;
    quorvel::ShownFrame shown_;
    QString path_;
    QUndoStack* undo_;
};
