// The display window: a whole display of a chain of drivers. Type its text
// or draw its digits, set how it is built, and take the code.
//
//   FrameTextEdit ─────┐                              ┌─▶ FrameTextEdit, ShownFrameViews (what the chips show)
//   segment, stroke ───┤                              ├─▶ selected digit (SelectedDigitPanel)
//   LayoutPanel ───────┼─▶ DisplayDocument ─changed───┼─▶ OutputTabWidget: registers and code
//   FramesPanel ───────┤   (its Workbench: design,    ├─▶ ProblemLine, undo, title
//   DesignFileActions ─┘   frame, undo, player,       └─▶ LivePreview ─▶ real chips (ConnectionPanel)
//   (files, recent        preview, finder)
//    designs, dropped files)
//
// The window holds no design of its own: the document does, and every view
// here and in the panels redraws from it only what a change names. What the display draws is the
// reading of the simulated chain after the start-up loads, so a scan limit
// or a decode mistake shows as it would on the board. The window itself
// holds the menus and wires its parts together.
#pragma once

#include "DisplayDocument.h"
#include "InterfaceLanguage.h"
#include "RecentDesignsMenu.h"
#include "design/display_design.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui { class DisplayWindow; }
class ConnectionPanel;
class DesignFileActions;
class QAction;
class ShownFrameViews;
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
    bool isModified() const;
    QString designPath() const;

    // Design files, with a message box when it goes wrong
    // (DesignFileActions). Open refuses a damaged or newer file with a
    // message that says what is wrong, and then changes nothing. Save writes
    // the file the design was opened from or last saved to, or asks for one.
    bool openDesign(const QString& path);
    bool saveDesign();
    bool saveDesignAs(const QString& path);

    // Asks about unsaved changes: true when the window may go on (saved,
    // discarded, or nothing to save), false when the user cancelled.
    bool maybeSave();

    // As the program's main window (quorvel --display): closing it ends the
    // program, once the close guard agrees (positions saved).
    void setMainWindow(bool main);
    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

    static constexpr int kRecentDesigns = RecentDesignsMenu::kRecentDesigns;
    // The designs opened or saved lately, newest first, and the folder the
    // file dialogs start in (the documents folder while there is none).
    void setRecentDesigns(const QStringList& files, const QString& folder);
    QStringList recentDesigns() const;
    QString dialogFolder() const;

signals:
    // «Окно → Редактор разряда»: the user wants the one-digit editor.
    void editorRequested();
    // "English interface" / «Русский интерфейс».
    void interfaceLanguageRequested(quorvel::InterfaceLanguage language);
    // A design was opened or saved, or a file exported: the lists to keep.
    void recentDesignsChanged(const QStringList& files, const QString& folder);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Views of the document: what the change names.
    void refreshAll();
    void refresh(const DisplayDocument::Change& change);
    void refreshDisplay();
    // Digits or a matrix: the views, panels and menus of that kind shown.
    void showKind(bool matrix);
    void findModuleType();
    void refreshTitle();
    void refreshUndoTexts();
    void retranslateOwnTexts();
    void fitSidePane();

    std::unique_ptr<Ui::DisplayWindow> ui;
    DisplayDocument* document_;
    DesignFileActions* files_;
    ShownFrameViews* frameViews_;
    quorvel::LivePreview* preview_;  // what the real chips get
    ConnectionPanel* connection_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    std::function<bool()> closeGuard_;
};

// The display window, made on first use by the shell; null until then.
extern DisplayWindow* TheDisplayWindow;
