// A matrix display: its 8×8 modules as round LEDs, in rows of modules, the
// way the user looks at them, with a gap between modules and each module's
// caption (its driver) under it.
//
//     ● ● ○ ○ ○ ○ ● ●   ○ ○ ● ● ● ● ○ ○       pixel (row, column) of the
//     ● ● ○ ○ ○ ○ ● ●   ○ ● ○ ○ ○ ○ ● ○       whole display: rows from the
//       ...  8 rows        ...                 top, columns from the left,
//        драйвер 0         драйвер 1           across module boundaries
//
//     ○ ○ ○ ○ ○ ○ ○ ○   ○ ○ ○ ○ ○ ○ ○ ○       the next row of modules
//       ...                ...
//
// A lit LED glows brighter for a higher level (1..16, one more than the
// driver's intensity), a dark one is barely there; pixels drawn by hand
// carry a thin ring.
//
// Drawing: a left press toggles the LED under it, and dragging paints every
// LED the mouse passes with that same value; a right press paints dark. A
// drag is one stroke: the LED it starts on (strokeBegun, with the value),
// each next LED the mouse is seen on (strokeMoved: whoever draws it fills
// the LEDs a fast drag jumped over), its end (strokeEnded). Arrow keys move
// a cursor, Space toggles the LED under it (pixelDrawn). The view only
// reports what the user drew; the picture changes when the window sets it.
//
// The LEDs take the largest size at which the whole display fits; below a
// smallest pitch the view asks for more room instead, for a scroll area
// around it.
#pragma once

#include "display/led_colour.h"
#include "matrix/matrix_grid.h"
#include "matrix/picture.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class MatrixView : public QWidget
{
    Q_OBJECT

public:
    explicit MatrixView(QWidget* parent = nullptr);

    // LEDs of a module along each side.
    static constexpr int kModuleSide = quorvel::kModuleSize;
    // The smallest distance, in pixels, from one LED's centre to the next.
    static constexpr int kMinPitch = 6;

    void setShape(int modulesPerRow, int moduleRows);
    int modulesPerRow() const { return modulesPerRow_; }
    int moduleRows() const { return moduleRows_; }
    // The display's size in LEDs.
    int columns() const { return modulesPerRow_ * kModuleSide; }
    int rows() const { return moduleRows_ * kModuleSide; }

    // What the LEDs show: 0 dark, 1..16 lit at that level. A picture of
    // another size shows where it overlaps the display, the rest dark.
    void setPicture(const quorvel::Picture& picture);
    const quorvel::Picture& picture() const { return picture_; }
    // The pixels drawn by hand (non-zero): each carries a mark. An empty
    // picture marks none.
    void setMarked(const quorvel::Picture& marks);
    // A caption under each module, in module order: row by row from the
    // top, each row from the left ("драйвер 0"); shown where there is room.
    void setModuleCaptions(const QStringList& captions);
    QStringList moduleCaptions() const { return captions_; }
    void setLedColour(quorvel::LedColour colour);

    // The keyboard cursor as (column, row); (-1, -1) when there is none.
    QPoint cursorPixel() const { return cursor_; }
    void setCursorPixel(const QPoint& pixel);

    // The (column, row) of the LED under a point of the view: an LED owns
    // its square of the module up to halfway to its neighbours. (-1, -1) in
    // the gaps between modules and outside them.
    QPoint pixelAt(const QPoint& widgetPos) const;
    // Where an LED is drawn; empty for none.
    QRect ledRect(int row, int column) const;

    // A lit LED at a level (1..16), and a dark one, in a colour.
    static QColor litColor(int level, quorvel::LedColour colour);
    static QColor unlitColor(quorvel::LedColour colour);

    bool hasHeightForWidth() const override { return true; }
    // The least height that shows the display at that width: the LEDs at
    // their smallest pitch. A scroll area takes it as the least height it
    // gives the view, so the view fits any taller viewport instead of
    // scrolling.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user drew a pixel, lit or dark, by the keyboard.
    void pixelDrawn(int row, int column, bool lit);
    // A stroke of the mouse: the first LED it reached and the value it
    // paints, each LED it moved on to, and its end.
    void strokeBegun(int row, int column, bool lit);
    void strokeMoved(int row, int column);
    void strokeEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Where the modules lie: each LED's square is `pitch` wide, modules are
    // `moduleGap` apart side by side and `rowGap` (the captions' room) one
    // above the next.
    struct Layout {
        int pitch = kMinPitch;
        int moduleGap = 0;
        int rowGap = 0;
        int left = 0;
        int top = 0;
    };
    Layout layoutFor(int pitch, const QSize& size) const;
    int pitchFor(const QSize& size) const;
    QSize displaySize(int pitch) const;
    QRect cellRect(int row, int column) const;
    void arrange();
    void updateCell(int row, int column);
    void updateChanged(const quorvel::Picture& before, const quorvel::Picture& after);
    void makeSprites();

    bool litAt(int row, int column) const;
    void drawAt(const QPoint& widgetPos);
    void endStroke();

    int modulesPerRow_ = 0;
    int moduleRows_ = 0;
    Layout layout_;
    quorvel::Picture picture_;
    quorvel::Picture marks_;
    QStringList captions_;
    quorvel::LedColour colour_ = quorvel::kDefaultLedColour;
    QPoint cursor_{-1, -1};

    // The stroke under way: the button that started it, whether it has
    // reached an LED yet (and told strokeBegun), the LED it was last on.
    Qt::MouseButton strokeButton_ = Qt::NoButton;
    bool strokeBegun_ = false;
    QPoint strokeLast_;

    // One LED's square, drawn once per level (0..16) at the current pitch
    // and colour and then copied; the mark's ring over it.
    std::array<QPixmap, 17> sprites_;
    QPixmap ringSprite_;
    int spritePitch_ = 0;
    qreal spriteRatio_ = 0;
    std::optional<quorvel::LedColour> spriteColour_;
};
