// One seven-segment digit of a display: its value is the byte it shows, in
// the driver's no-decode order (D7 = the point, D6..D0 = segments A..G).
//
//        ─A─
//       F   B        segments are slanted bars, the point a dot at the
//        ─G─         lower right; everything scales with the widget
//       E   C
//        ─D─  .P
//
// A click on a segment or the point toggles that bit: the value changes,
// valueChanged and segmentClicked(bit) follow. A click elsewhere on the
// digit only reports pressed(). The brightness (0..15, the driver's
// intensity) dims lit segments toward the unlit colour, never to nothing.
//
// A digit of a display has an LED colour: its unlit segments are barely
// there, as on a real module, so a dark digit reads as nothing. A digit with
// no colour set is a picture (the wiring diagram): every segment drawn,
// green, the lit ones bright.
#pragma once

#include "display/led_colour.h"

#include <optional>

#include <QColor>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class DigitWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DigitWidget(QWidget* parent = nullptr);

    std::uint8_t value() const { return value_; }
    void setValue(std::uint8_t value);

    int brightness() const { return brightness_; }
    void setBrightness(int brightness);  // 0..15

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    // A small mark in the corner: the window marks digits drawn by hand.
    bool isMarked() const { return marked_; }
    void setMarked(bool marked);

    // The LED colour of a display's digit; none for a picture.
    void setLedColour(std::optional<quorvel::LedColour> colour);

    // Segment clicks on or off; off for a picture.
    void setEditable(bool editable);

    // Texts written on the segments, by bit (empty: none); for a picture of
    // which bit drives which segment.
    void setSegmentLabels(const std::array<QString, 8>& labels);

    // The bit (7 = point, 6..0 = A..G) drawn under a point of the widget,
    // or -1 when the point is on no segment.
    int bitAt(const QPointF& point) const;
    // The centre of a bit's segment, in widget coordinates; for tests and
    // tools that click a segment.
    QPoint segmentCentre(int bit) const;

    // The colour of a lit segment at a brightness, and of an unlit one: of a
    // display's LEDs, or of the picture's green when there is no colour.
    static QColor litColor(int brightness, std::optional<quorvel::LedColour> colour = std::nullopt);
    static QColor unlitColor(std::optional<quorvel::LedColour> colour);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // Width over height of the digit's drawing.
    static double aspectRatio();

signals:
    void valueChanged(std::uint8_t value);
    void segmentClicked(int bit);
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QTransform toWidget() const;
    void paintSegments(QPainter& painter) const;

    std::uint8_t value_ = 0;
    int brightness_ = 15;
    bool selected_ = false;
    bool marked_ = false;
    bool editable_ = true;
    int pressedBit_ = -1;
    std::array<QString, 8> labels_;
    std::optional<quorvel::LedColour> colour_;
};
