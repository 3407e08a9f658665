// The display window: a whole display of a chain of drivers. Type its text
// or draw its digits, set how it is built, and take the code.
//
//   text line ─┐                            ┌─▶ display view (what the chips show)
//   segment ───┤                            ├─▶ selected digit (SelectedDigitPanel)
//   LayoutPanel ┼─▶ DisplayDocument ─changed─┼─▶ OutputTabWidget: registers and code
//   FramesPanel ┘   (design, frame, undo)   ├─▶ problem line, title
//                                           └─▶ LivePreview ─▶ real chips (ConnectionPanel)
//
// The window holds no design of its own: the document does, and every view
// here and in the panels redraws from it. What the display draws is the
// reading of the simulated chain after the start-up loads, so a scan limit
// or a decode mistake shows as it would on the board. The window itself
// does what needs a window: menus, file dialogs and message boxes.
#pragma once

#include "display/display_design.h"

#include <QMainWindow>

#include <memory>

namespace Ui { class DisplayWindow; }
class ConnectionPanel;
class DisplayDocument;
class QAction;
class QLabel;
class QUndoStack;
namespace quorvel { class LivePreview; }

class DisplayWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit DisplayWindow(QWidget* parent = nullptr);
    ~DisplayWindow() override;

    DisplayDocument& document() const { return *document_; }

    // The document's, for those who hold the window.
    const quorvel::DisplayDesign& design() const;
    void setDesign(const quorvel::DisplayDesign& design);
    int currentFrame() const;
    void setCurrentFrame(int frame);
    const quorvel::ShownFrame& shown() const;
    QUndoStack* undoStack() const;
    bool isModified() const;
    QString designPath() const;

    // Design files, with a message box when it goes wrong. Open refuses a
    // damaged or newer file with a message that says what is wrong, and then
    // changes nothing. Save writes the file the design was opened from or
    // last saved to, or asks for one.
    bool openDesign(const QString& path);
    bool saveDesign();
    bool saveDesignAs(const QString& path);

    // Asks about unsaved changes: true when the window may go on (saved,
    // discarded, or nothing to save), false when the user cancelled.
    bool maybeSave();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void openFromDialog();
    bool saveAsFromDialog();
    void newDesign();
    void exportFramesFromDialog();

    // Views of the document.
    void refresh();
    void refreshText();
    void refreshDisplay();
    void refreshProblems();
    void refreshTitle();
    void refreshUndoTexts();

    std::unique_ptr<Ui::DisplayWindow> ui;
    DisplayDocument* document_;
    quorvel::LivePreview* preview_;  // what the real chips get
    ConnectionPanel* connection_ = nullptr;
    QLabel* problem_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
};

// The display window, made on first use by the shell; null until then.
extern DisplayWindow* TheDisplayWindow;
