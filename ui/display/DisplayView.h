// The whole display: one DigitWidget per position, left to right, the
// modules of the chain side by side with a gap between them, wrapping into
// rows of modules when the display is long.
//
//     [8 8 8 8 8 8 8 8]  [8 8 8 8 8 8 8 8]  [8 8 ...
//      7 6 5 4 3 2 1 0    7 6 5 4 3 2 1 0             (each digit's register)
//         драйвер 0          драйвер 1               (module = one driver)
//     [8 8 8 8 8 8 8 8]  ...
//
// The digits take the largest size at which the whole display fits the
// view; below a readable size the view grows taller instead, for a scroll
// area around it. Arrow keys move the selection; the keys A to G and '.'
// (or P) toggle that segment of the selected digit.
#pragma once

#include "display/led_colour.h"
#include "max7219/display_reading.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <set>
#include <vector>

class DigitWidget;

class DisplayView : public QWidget
{
    Q_OBJECT

public:
    explicit DisplayView(QWidget* parent = nullptr);

    // The smallest digit width, in pixels, before the view grows taller.
    static constexpr int kMinDigitWidth = 14;

    void setShape(int modules, int digitsPerModule);
    int modules() const { return modules_; }
    int digitsPerModule() const { return digitsPerModule_; }
    int positions() const { return static_cast<int>(digits_.size()); }

    // What each position shows: its segments and brightness.
    void setReading(const std::vector<quorvel::DigitReading>& reading);
    // The positions that carry a mark (digits drawn by hand).
    void setMarked(const std::set<int>& positions);
    // A caption under each module, left to right ("драйвер 0"), where the
    // digits leave room for it.
    void setModuleCaptions(const QStringList& captions);
    QStringList moduleCaptions() const { return captions_; }
    // A caption under each digit, by position ("DIG7"), above the module's;
    // none when empty.
    void setDigitCaptions(const QStringList& captions);
    QStringList digitCaptions() const { return digitCaptions_; }
    // The colour of the LEDs.
    void setLedColour(quorvel::LedColour colour);

    int selectedPosition() const { return selected_; }
    void setSelectedPosition(int position);  // -1: none

    DigitWidget* digit(int position) const;
    // The modules in one row of the view as it is laid out now.
    int modulesPerRow() const { return modulesPerRow_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void segmentClicked(int position, int bit);
    void positionSelected(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Arrangement {
        int modulesPerRow = 1;
        int rows = 1;
        double digitWidth = 0;
    };
    Arrangement arrangementFor(int width, int height) const;
    void arrange();

    std::vector<QWidget*> moduleBoxes_;  // one per module, holding its digits
    std::vector<DigitWidget*> digits_;
    int modules_ = 0;
    int digitsPerModule_ = 1;
    int modulesPerRow_ = 1;
    int selected_ = -1;
    double rowGap() const;

    QStringList captions_;
    QStringList digitCaptions_;
    quorvel::LedColour colour_ = quorvel::kDefaultLedColour;
};
