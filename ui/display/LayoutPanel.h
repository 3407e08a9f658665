// «Схема индикатора»: how the display hangs on its chain of drivers — digits
// or 8×8 matrices, the number of drivers and digits, which digit and which
// module come first, where a short text sits, the wiring, common anode,
// Code B decoding and brightness; for a matrix, the module type, the rows
// of modules and whether the chain runs them as a snake. The rows of
// settings a display doesn't have are hidden (LayoutSetting::applies).
//
//   the controls ─▶ DisplayDocument::editLayout (one undoable step each)
//   DisplayDocument::changed, the layout ─▶ the controls, the wiring picture
//
// The choices' names and the numbers' ranges come from the core's list of
// layout settings (display/layout_settings.h), the same words the command
// line and the design files use: the combo boxes list the choices in their
// order (the colours from display/led_colour.h), each item carrying its
// choice's name. The rows' labels and the items' texts are the core's words
// (workbench/control_words.h), which the web page shows too.
#pragma once

#include <QGroupBox>

#include <memory>
#include <string_view>

namespace Ui { class LayoutPanel; }
class DisplayDocument;

class LayoutPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit LayoutPanel(QWidget* parent = nullptr);
    ~LayoutPanel() override;

    void setDocument(DisplayDocument* document);
    // «Найти тип по модулю…» needs chips to light: a live link. While it
    // has none, its tips say so and where to connect.
    void setFindTypeEnabled(bool enabled);

signals:
    // The user wants the module type found on the connected display.
    void findTypeRequested();
    // A typed wiring that is none: what a wiring is. Empty when the typed
    // wiring is one again.
    void wiringProblem(const QString& problem);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showLabels();
    void fillChoices();
    void refresh();
    void setWiringText(const QString& text);
    void showFindTypeTips();

    std::unique_ptr<Ui::LayoutPanel> ui;
    DisplayDocument* document_ = nullptr;
};
