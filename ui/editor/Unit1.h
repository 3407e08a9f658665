// Unit1: the segment editor window, TForm1.
//
//   click on a cell ─▶ DigitLed0Click ─┐              ┌─▶ cell colours
//   "Показать!"     ─▶ ButtonDHB1Click ─┼─▶ core action ┤
//                                       │  (EditorState)└─▶ DEC, HEX, BIN texts
//   controls ───────── loaded into ─────┘
//
// The window has no model of its own: the eight cell colours and the three
// field texts are the state. A handler loads them into an EditorState, runs
// the core action, and writes back what changed. An action that fails throws
// before anything is written, so a refused show changes nothing.
#pragma once

#include "InterfaceLanguage.h"
#include "editor/segment_editor.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Ui { class TForm1; }
class SegmentCell;
class CodeField;
class QMenu;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // A click on any of the eight cells: toggles that cell, then rewrites
    // BIN, DEC and HEX from the cells.
    void DigitLed0Click(SegmentCell* Sender);
    // A show button: reads its row's field and writes the rest. The button is
    // told by its object name.
    void ButtonDHB1Click(QObject* Sender);
    // The code fields' key rules: the character to insert, or none.
    std::optional<char32_t> EditSymbolDEC1KeyPress(char32_t Key);
    std::optional<char32_t> EditSymbolHEX1KeyPress(char32_t Key);
    std::optional<char32_t> EditSymbolBIN1KeyPress(char32_t Key);
    // "Выход": closes the window as its title bar does.
    void Button16Click();
    // "Справка": shows the help window with the help document.
    void Button1Click();
    // Runs before the window closes: asks the close guard, then saves what
    // the shell asked to save. Refuses the close only when the guard does.
    void FormCloseQuery(bool& CanClose);

    // What the close query saves; set by the shell. An error it throws is
    // shown, and the window closes all the same.
    void setCloseQuery(std::function<void()> save) { closeQuery_ = std::move(save); }
    // Asked before the close query: false keeps the window open, as when
    // the user cancels saving a design in the display window.
    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

    // The byte the digit shows: the eight cells, D7 = DP ... D0 = G.
    std::uint8_t digitCode() const;
    // Adds the entries that copy the digit's byte as code, the one that
    // opens the display window and the one that switches the language.
    void addCopyActions(QMenu* menu) const;

signals:
    // «Индикатор целиком…» or Ctrl+D: the user wants the display window.
    void displayWindowRequested();
    // "English interface" / «Русский интерфейс»: the user wants the other
    // language.
    void interfaceLanguageRequested(quorvel::InterfaceLanguage language);

public:

    // The controls' state as the core sees it, and back.
    quorvel::EditorState editorState() const;
    void setEditorState(const quorvel::EditorState& state);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showCodeMenu(const QPoint& globalPos);
    void describeDigit();
    // The texts that the form does not hold, in the current interface
    // language: the menu entries and the digit's description.
    void translateOwnTexts();

    std::unique_ptr<Ui::TForm1> ui;
    std::array<SegmentCell*, quorvel::kSegmentCount> cells_{};  // indexed by bit
    std::function<void()> closeQuery_;
    std::function<bool()> closeGuard_;
    QAction* displayAction_ = nullptr;
    QAction* languageAction_ = nullptr;
    bool helpMinimisedWithUs_ = false;
};

// The editor window, the program's main window; created by the shell.
extern TForm1* Form1;
