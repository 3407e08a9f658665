// Unit3: the display window, TForm3. A whole display of a chain of drivers:
// type its text or draw its digits, set how it is built, and take the code.
//
//   text line ─┐                                   ┌─▶ display view (what the chips show)
//   segment ───┼─▶ DesignCommand ─▶ design ─ShowFrame─┼─▶ register table, SPI loads, code
//   layout ────┤    (undo stack)                    └─▶ selected digit, status line
//   frames ────┘
//
// The design (core/display_design.h) is the window's one state: every
// change makes a new design and pushes it on the undo stack, and every view
// is redrawn from it. What the display draws is the reading of the
// simulated chain after the start-up loads, so a scan limit or a decode
// mistake shows as it would on the board.
#pragma once

#include "display/display_design.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

namespace Ui { class TForm3; }
class DesignCommand;
struct DesignState;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QUndoStack;
class RegisterTableModel;
class ConnectionPanel;
namespace quorvel { struct OutputFormat; }

class TForm3 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // The design as a plain value. setDesign starts afresh with it: no
    // file, nothing to undo, nothing unsaved.
    quorvel::DisplayDesign design() const { return design_; }
    void setDesign(const quorvel::DisplayDesign& design);

    // The frame that the display shows and the text line edits.
    int currentFrame() const { return frame_; }
    void setCurrentFrame(int frame);

    // Design files. Open refuses a damaged or newer file with a message that
    // says what is wrong, and then changes nothing. Save writes the file it
    // was opened from or last saved to, or asks for one.
    bool openDesign(const QString& path);
    bool saveDesign();
    bool saveDesignAs(const QString& path);
    QString designPath() const { return path_; }
    bool isModified() const;

    // What the window shows now, from the core.
    const quorvel::ShownFrame& shown() const { return shown_; }
    QUndoStack* undoStack() const { return undo_; }

    // Asks about unsaved changes: true when the window may go on (saved,
    // discarded, or nothing to save), false when the user cancelled.
    bool maybeSave();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Changes: each makes a new design from the current one and pushes it,
    // named by `what` in the interface language of the moment.
    using StepName = std::function<QString()>;
    void change(const StepName& what, quorvel::DisplayDesign next, int frame, bool typing = false);
    void changeLayout(const StepName& what, const std::function<void(quorvel::DisplayLayout&)>& edit);
    void apply(const DesignState& state);

    void typeText(const QString& text);
    void clickSegment(int position, int bit);
    void clearCustomDigits();
    void toggleDecodeOfSelected(bool on);
    void setWiringText(const QString& text);

    void addFrame();
    void duplicateFrame();
    void deleteFrame();
    void moveFrame(int step);
    void stepFrame(int step);
    void setPlaying(bool playing);

    void openFromDialog();
    bool saveAsFromDialog();
    void newDesign();
    void exportFramesFromDialog();
    QString framesAsC() const;

    // Views, all from design_ and frame_.
    void refresh();
    void refreshControls();
    void refreshFrameList();
    void refreshDisplay();
    void refreshOutputs();
    void showCurrentOutput();
    void refreshSelectedDigit();
    void refreshTitle();
    void refreshUndoTexts();
    // The texts that the form does not hold, in the current interface
    // language: the output tabs, the register table's headers, undo.
    void translateOwnTexts();
    void copyCurrentOutput();

    std::unique_ptr<Ui::TForm3> ui;
    ConnectionPanel* connection_ = nullptr;
    quorvel::DisplayDesign design_;
    int frame_ = 0;
    quorvel::ShownFrame shown_;
    QString path_;
    QUndoStack* undo_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    RegisterTableModel* registers_ = nullptr;
    QTimer* player_ = nullptr;
    struct Output {
        const quorvel::OutputFormat* format;
        QPlainTextEdit* text;
        QPushButton* copy;
        QLabel* about;
        QString latest;  // the text for the design as it is now
    };
    std::vector<Output> outputs_;
};

// The display window, made on first use by the shell; null until then.
extern TForm3* Form3;
