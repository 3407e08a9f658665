// The design's files as the window's «Файл» menu offers them: new, open,
// save, save as, the frames as C, the Arduino sketch; the question about
// unsaved changes first where a design would be lost; a design file dropped
// on the window. The dialogs and message boxes belong to the window given.
//
//   an action ─▶ ask to save? ─▶ file dialog ─▶ DisplayDocument open / save / export
//                                                   ├─ failed ─▶ a message box; nothing changed
//                                                   └─ done ──▶ RecentDesignsMenu::remember
//   a local file dropped on the window ─▶ (once the drop is over) ask to save ─▶ open
//   a recent design chosen ────────────▶ ask to save ─▶ open
//   a sketch saved ─▶ told(text)
#pragma once

#include <QObject>
#include <QString>

class DisplayDocument;
class QMenu;
class QWidget;
class RecentDesignsMenu;

class DesignFileActions : public QObject
{
    Q_OBJECT

public:
    // The recent designs are listed in recentMenu.
    DesignFileActions(DisplayDocument* document, QWidget* window, QMenu* recentMenu);

    RecentDesignsMenu& recent() const { return *recent_; }

    // With a message box when it goes wrong. Open refuses a damaged or newer
    // file with a message that says what is wrong, and then changes nothing.
    // Save writes the file the design was opened from or last saved to, or
    // asks for one.
    bool openDesign(const QString& path);
    bool saveDesign();
    bool saveDesignAs(const QString& path);
    // Asks about unsaved changes: true when the window may go on (saved,
    // discarded, or nothing to save), false when the user cancelled.
    bool maybeSave();

    // The menu's actions, each with its dialog.
    void newDesign();
    void openFromDialog();
    bool saveAsFromDialog();
    void exportFramesFromDialog();
    // Into NAME/NAME.ino, as the Arduino IDE wants it. Where the sketch
    // went, or an empty text.
    QString saveSketchFromDialog();
    // The sketch as the file `chosen` in the dialog names it: a name the
    // IDE does not take is offered fixed ("мой скетч" as "moy_sketch"), and
    // nothing is written unless the user agrees; it never goes inside
    // another sketch's folder, but beside it, and the status line says so.
    QString saveSketchAs(const QString& chosen);

signals:
    // What was just done, for the status line.
    void told(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DisplayDocument* document_;
    QWidget* window_;
    RecentDesignsMenu* recent_;
};
