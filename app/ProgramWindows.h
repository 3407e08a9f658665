// The program's windows, made and wired in one place, so that the program,
// its window tests, its tools and its benchmarks all get the same ones:
//
//   ProgramWindows ─ sets ────▶ the interface language from installation.ini
//                  ─ creates ─▶ TForm1 "Form1" (the main window)
//                  ─ creates ─▶ TForm2 "Form2" (hidden until help is asked for)
//                  ─ places ──▶ both from installation.ini (ReadWritePositions(false))
//   «Индикатор целиком…», Ctrl+D ─▶ DisplayWindow (kept as [Form3]), made and placed the first time
//   --display [FILE] ─▶ the display window alone, as the main window: closing it
//                       saves the positions and ends the program; «Окно → Редактор
//                       разряда» shows the editor
//   editor's close guard ──▶ the display window's unsaved design asked about
//   "English interface" / «Русский интерфейс» ─▶ every window switches, the choice is kept
//   editor's close query ─┐
//   session end ──────────┴──▶ ReadWritePositions(true)
//
// The globals Form1 and Form2 name the windows for as long as this object
// lives. A window made later, on first use, joins the same way: an
// accessor here creates it the first time, sets its global and places it,
// and the positions file lists its section (Unit_INI_ResdWrite).
#pragma once

#include <QString>

#include <memory>

class TForm1;
class TForm2;
class DisplayWindow;

namespace quorvel {

class ProgramWindows
{
public:
    // Sets the interface language that installation.ini keeps, creates the
    // editor and then the help window, sets Form1 and Form2,
    // places both where installation.ini says, and makes the editor's close
    // query and the end of the desktop session save the positions. The
    // windows are not shown. Throws what a window's creation throws.
    ProgramWindows();
    // Destroys the windows and clears their globals.
    ~ProgramWindows();

    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TForm1& editor() const { return *editor_; }
    TForm2& help() const { return *help_; }
    // The display window: made, set as TheDisplayWindow and placed the first time.
    DisplayWindow& display();
    // Shows the display window in front, making it if need be.
    void showDisplay();
    // Shows the display window alone, as the program's main window, with the
    // design in `file` when one is given.
    void startWithDisplay(const QString& file = {});

private:
    void showEditor();

    std::unique_ptr<TForm1> editor_;
    std::unique_ptr<TForm2> help_;
    std::unique_ptr<DisplayWindow> display_;
    bool displayIsMain_ = false;
};

}  // namespace quorvel
