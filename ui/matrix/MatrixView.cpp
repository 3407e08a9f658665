/*
 * Draws the LED display, finds the LED under the mouse, and turns presses, drags and keys into
 * signals. Geometry starts in arrange(), which picks the pitch and stores it with the gaps and
 * offsets in layout_; painting, hit-testing and partial repaints all read that one layout.
 * paintEvent() copies ready-made squares, one per level, which makeSprites() redraws when pitch,
 * screen ratio or colour changes. The setters compare before they store, so an unchanged value
 * causes no repaint. Input leaves the picture alone: the view emits what was drawn, and a new
 * picture arrives through setPicture().
 */
#include "MatrixView.h"

#include "LedPalette.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kSide = MatrixView::kModuleSide;
// Kept free on all four sides: the size hints add it twice, pitchFor() takes it off twice, and
// layoutFor() never starts nearer the edge.
constexpr int kPadding = 8;
// Gaps as fractions of the LED pitch: between the LEDs of a module, between
// modules side by side (much wider, so that modules read as modules), and
// under each row of modules, where its captions go.
constexpr double kLedGap = 0.18;
constexpr double kModuleGap = 0.8;
constexpr double kRowGap = 1.3;
// A four-module chain at this pitch makes a view about 600 × 170.
constexpr int kPreferredPitch = 17;
const QSize kLargestHint(1200, 720);
// Captions need this much room, in pixels, or are left out.
constexpr int kCaptionRoom = 9;
// Beyond this many changed LEDs a change repaints the whole view.
constexpr int kMostCellUpdates = 64;

const QColor kPanel(32, 32, 32);
const QColor kFace(14, 14, 14);  // the module's black front
const QColor kCaption(150, 150, 150);
const QColor kSelection(255, 200, 0);
const QColor kMark(255, 140, 0);
// The background a dark LED is dimmed toward, as on the digits.
const QColor kBackground = quorvel::LedBackground();

int LedGap(int pitch)
{
    return std::max(1, static_cast<int>(std::lround(pitch * kLedGap)));
}

int ModuleGap(int pitch)
{
    return std::max(3, static_cast<int>(std::lround(pitch * kModuleGap)));
}

int RowGap(int pitch)
{
    return static_cast<int>(std::lround(pitch * kRowGap));
}

}  // namespace

MatrixView::MatrixView(QWidget* parent)
    : QWidget(parent)
{
    // Qt then does not erase the background before a paint, so paintEvent() has to fill the whole
    // dirty area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without this flag on the policy, layouts would not ask heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// --- What it shows -------------------------------------------------------

void MatrixView::setShape(int modulesPerRow, int moduleRows)
{
    modulesPerRow = std::max(0, modulesPerRow);
    moduleRows = std::max(0, moduleRows);
    if (modulesPerRow == modulesPerRow_ && moduleRows == moduleRows_)
        return;
    modulesPerRow_ = modulesPerRow;
    moduleRows_ = moduleRows;
    // A stroke under way counts its LEDs in the old shape, so it ends here, and its listener gets
    // strokeEnded, before the cursor is moved and the layout rebuilt.
    endStroke();
    // The cursor is pulled back to the nearest LED left: going from 32 columns to 16, (20, 3)
    // becomes (15, 3). A cursor of (-1, -1) stays as it is.
    if (cursor_.x() >= columns() || cursor_.y() >= rows())
        cursor_ = columns() > 0 && rows() > 0 ? QPoint(std::min(cursor_.x(), columns() - 1), std::min(cursor_.y(), rows() - 1))
                                              : QPoint(-1, -1);
    // The size hints follow from the shape, so the parent layout must ask again. arrange() is
    // still called directly, because the widget may keep its size and then gets no resize event.
    updateGeometry();
    arrange();
}

void MatrixView::setPicture(const quorvel::Picture& picture)
{
    if (picture == picture_)
        return;
    // The new picture is in place before the repaint is requested; the old one is kept just long
    // enough to find which LEDs differ.
    quorvel::Picture before = std::exchange(picture_, picture);
    updateChanged(before, picture_);
}

void MatrixView::setMarked(const quorvel::Picture& marks)
{
    if (marks == marks_)
        return;
    quorvel::Picture before = std::exchange(marks_, marks);
    updateChanged(before, marks_);
}

void MatrixView::setModuleCaptions(const QStringList& captions)
{
    if (captions == captions_)
        return;
    captions_ = captions;
    update();
}

void MatrixView::setLedColour(quorvel::LedColour colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void MatrixView::setCursorPixel(const QPoint& pixel)
{
    // A pixel outside the display means no cursor, so (-1, -1) is the single value for "none" and
    // testing x alone is enough elsewhere.
    const QPoint now = pixel.x() >= 0 && pixel.x() < columns() && pixel.y() >= 0 && pixel.y() < rows() ? pixel : QPoint(-1, -1);
    if (now == cursor_)
        return;
    // Both the cell left and the cell entered need a repaint, or the old frame would stay on the
    // screen.
    if (cursor_.x() >= 0)
        updateCell(cursor_.y(), cursor_.x());
    cursor_ = now;
    if (cursor_.x() >= 0)
        updateCell(cursor_.y(), cursor_.x());
}

bool MatrixView::litAt(int row, int column) const
{
    // The picture may be smaller than the display, so Contains() must come before Lit(); an LED
    // outside it counts as dark.
    return picture_.Contains(row, column) && picture_.Lit(row, column);
}

QColor MatrixView::litColor(int level, quorvel::LedColour colour)
{
    // Levels 1..16 become the palette's 0..15, so level 0 must not be passed here: a dark LED
    // takes unlitColor().
    return quorvel::LitLedColor(level - 1, colour);
}

QColor MatrixView::unlitColor(quorvel::LedColour colour)
{
    return quorvel::UnlitLedColor(colour);
}

// --- Where things lie ----------------------------------------------------

QSize MatrixView::displaySize(int pitch) const
{
    if (modulesPerRow_ == 0 || moduleRows_ == 0)
        return {0, 0};
    // There is one gap fewer than modules across, but a caption gap under every row, the last
    // included. Four modules at pitch 17 take 4 * 136 + 3 * 14 = 586 by 136 + 22 = 158 pixels.
    return {modulesPerRow_ * kSide * pitch + (modulesPerRow_ - 1) * ModuleGap(pitch),
            moduleRows_ * (kSide * pitch + RowGap(pitch))};
}

int MatrixView::pitchFor(const QSize& size) const
{
    if (modulesPerRow_ == 0 || moduleRows_ == 0)
        return kMinPitch;
    const int width = size.width() - 2 * kPadding;
    const int height = size.height() - 2 * kPadding;
    // A guess from the gaps' fractions, one too large at most after the
    // gaps are rounded; then down to the pitch that fits.
    const double byWidth = width / (modulesPerRow_ * kSide + (modulesPerRow_ - 1) * kModuleGap);
    const double byHeight = height / (moduleRows_ * (kSide + kRowGap));
    // For four modules in a 400 × 200 view, 384 × 184 is left inside the padding. The width allows
    // 384 / 34.4 = 11.2, so the guess is 12; that needs 414 pixels, and 11 needs 379 and fits.
    int pitch = std::max(kMinPitch, static_cast<int>(std::min(byWidth, byHeight)) + 1);
    while (pitch > kMinPitch) {
        const QSize needed = displaySize(pitch);
        if (needed.width() <= width && needed.height() <= height)
            break;
        --pitch;
    }
    // Never below kMinPitch, even when the display does not fit at it; the minimum size hint is
    // what asks for the room.
    return pitch;
}

MatrixView::Layout MatrixView::layoutFor(int pitch, const QSize& size) const
{
    Layout layout;
    layout.pitch = pitch;
    layout.moduleGap = ModuleGap(pitch);
    layout.rowGap = RowGap(pitch);
    const QSize block = displaySize(pitch);
    // Centred while there is room; a display larger than the view starts at the padding instead of
    // at a negative offset, which would cut off its first LEDs.
    layout.left = std::max(kPadding, (size.width() - block.width()) / 2);
    layout.top = std::max(kPadding, (size.height() - block.height()) / 2);
    return layout;
}

void MatrixView::arrange()
{
    layout_ = layoutFor(pitchFor(size()), size());
    update();
}

void MatrixView::resizeEvent(QResizeEvent*)
{
    arrange();
}

QRect MatrixView::cellRect(int row, int column) const
{
    const Layout& l = layout_;
    // Whole modules before this one, each with its gap, then the LEDs within the module. At pitch
    // 17 column 9 starts 136 + 14 + 17 = 167 pixels from the left. pixelAt() undoes the same sum,
    // so the two must change together.
    const int x = l.left + column / kSide * (kSide * l.pitch + l.moduleGap) + column % kSide * l.pitch;
    const int y = l.top + row / kSide * (kSide * l.pitch + l.rowGap) + row % kSide * l.pitch;
    return {x, y, l.pitch, l.pitch};
}

QRect MatrixView::ledRect(int row, int column) const
{
    if (row < 0 || row >= rows() || column < 0 || column >= columns())
        return {};
    const int gap = LedGap(layout_.pitch);
    const QRect cell = cellRect(row, column);
    // The same inset as in makeSprites(), so this is where the sprite's LED appears. At pitch 17
    // the gap is 3: one pixel before the LED, two after it, and 14 for the LED.
    return {cell.left() + gap / 2, cell.top() + gap / 2, layout_.pitch - gap, layout_.pitch - gap};
}

QPoint MatrixView::pixelAt(const QPoint& widgetPos) const
{
    const QPoint none(-1, -1);
    const Layout& l = layout_;
    const int x = widgetPos.x() - l.left;
    const int y = widgetPos.y() - l.top;
    // Negative offsets must go first: integer division rounds toward zero, so a point just left of
    // the display would otherwise count as column 0.
    if (x < 0 || y < 0 || columns() == 0 || rows() == 0)
        return none;
    const int moduleWidth = kSide * l.pitch;
    const int across = x / (moduleWidth + l.moduleGap);
    const int down = y / (moduleWidth + l.rowGap);
    const int inX = x % (moduleWidth + l.moduleGap);
    const int inY = y % (moduleWidth + l.rowGap);
    // A remainder past the module's side lies in the gap. At pitch 17 a module and its gap take
    // 150 pixels: x = 140 is in the gap and gives none, x = 167 leaves 17 in the second module and
    // gives column 9.
    if (across >= modulesPerRow_ || down >= moduleRows_ || inX >= moduleWidth || inY >= moduleWidth)
        return none;
    return {across * kSide + inX / l.pitch, down * kSide + inY / l.pitch};
}

int MatrixView::heightForWidth(int) const
{
    // The display's shape is fixed, so the least height is too: whatever
    // the width, the LEDs are round and no larger than both sides allow.
    return minimumSizeHint().height();
}

QSize MatrixView::sizeHint() const
{
    if (modulesPerRow_ == 0 || moduleRows_ == 0)
        return {400, 120};
    int pitch = kPreferredPitch;
    // Steps down from the preferred pitch until the hint is within kLargestHint. Eight modules in
    // a row need 1202 pixels at pitch 17, so they get pitch 16 and 1131.
    while (pitch > kMinPitch) {
        const QSize needed = displaySize(pitch) + QSize(2 * kPadding, 2 * kPadding);
        if (needed.width() <= kLargestHint.width() && needed.height() <= kLargestHint.height())
            break;
        --pitch;
    }
    return displaySize(pitch) + QSize(2 * kPadding, 2 * kPadding);
}

QSize MatrixView::minimumSizeHint() const
{
    return displaySize(kMinPitch) + QSize(2 * kPadding, 2 * kPadding);
}

// --- Painting ------------------------------------------------------------

void MatrixView::updateCell(int row, int column)
{
    // With room for the cursor's frame, which reaches a little outside.
    update(cellRect(row, column).adjusted(-2, -2, 2, 2));
}

void MatrixView::updateChanged(const quorvel::Picture& before, const quorvel::Picture& after)
{
    // Levels are compared by index, which means the same LED in both pictures only when their
    // sizes agree.
    if (before.width != after.width || before.height != after.height) {
        update();
        return;
    }
    // A stroke changes a pixel at a time: repaint only those.
    std::vector<int> changed;
    for (std::size_t i = 0; i < after.levels.size(); ++i) {
        if (before.levels[i] == after.levels[i])
            continue;
        if (changed.size() >= kMostCellUpdates) {
            update();
            return;
        }
        changed.push_back(static_cast<int>(i));
    }
    // Levels run row by row, so in a picture 32 wide index 70 is row 2, column 6.
    for (int i : changed)
        updateCell(i / after.width, i % after.width);
}

void MatrixView::makeSprites()
{
    const int pitch = layout_.pitch;
    const qreal ratio = devicePixelRatioF();
    // Checked at each paint, so a move to a screen with another ratio is noticed without an event
    // of its own. spriteColour_ starts empty and matches no colour, which makes the first call
    // draw.
    if (pitch == spritePitch_ && ratio == spriteRatio_ && spriteColour_ == colour_)
        return;
    spritePitch_ = pitch;
    spriteRatio_ = ratio;
    spriteColour_ = colour_;

    const int gap = LedGap(pitch);
    const QRectF led(gap / 2, gap / 2, pitch - gap, pitch - gap);
    // Rounded up in device pixels: pitch 17 at ratio 1.5 needs 25.5 and gets 26. The ratio set on
    // the pixmap lets the drawing below stay in the view's own units.
    const QSize pixels(static_cast<int>(std::ceil(pitch * ratio)), static_cast<int>(std::ceil(pitch * ratio)));
    for (int level = 0; level < static_cast<int>(sprites_.size()); ++level) {
        QPixmap sprite(pixels);
        sprite.setDevicePixelRatio(ratio);
        // The module's black front comes from these fills alone: the squares of neighbouring LEDs
        // touch, and paintEvent() draws no face separately.
        sprite.fill(kFace);
        QPainter painter(&sprite);
        painter.setRenderHint(QPainter::Antialiasing);
        if (level == 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(unlitColor(colour_));
            painter.drawEllipse(led);
        } else {
            // A lit LED's rim glows a little, so that it stands out at any
            // level.
            const QColor lit = litColor(level, colour_);
            const double rim = std::max(1.0, led.width() / 12.0);
            painter.setPen(QPen(lit.lighter(125), rim));
            painter.setBrush(lit);
            // A pen is centred on its outline, so the ellipse shrinks by half the rim to keep the
            // lit LED as large as the dark one.
            painter.drawEllipse(led.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));
        }
        sprites_[static_cast<std::size_t>(level)] = sprite;
    }

    // The mark: a thin ring round the LED, in the gap about it, where it
    // shows against the module's black whatever the LED's colour and level.
    ringSprite_ = QPixmap(pixels);
    ringSprite_.setDevicePixelRatio(ratio);
    ringSprite_.fill(Qt::transparent);
    QPainter painter(&ringSprite_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const double width = std::max(1.0, pitch / 12.0);
    // Places the ring's inner edge 0.3 pixels inside the LED's, so that no dark line shows between
    // them.
    const double out = width / 2 - 0.3;
    painter.setPen(QPen(kMark, width));
    painter.drawEllipse(led.adjusted(-out, -out, out, out));
}

void MatrixView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, kPanel);
    if (columns() == 0 || rows() == 0)
        return;
    makeSprites();

    const int moduleSide = kSide * layout_.pitch;
    const bool anyMarks = !marks_.levels.empty();
    for (int down = 0; down < moduleRows_; ++down) {
        for (int across = 0; across < modulesPerRow_; ++across) {
            const QRect module = cellRect(down * kSide, across * kSide);
            // Modules outside the dirty area are skipped whole, so a one-LED repaint does not test
            // every LED of the display.
            if (!QRect(module.topLeft(), QSize(moduleSide, moduleSide)).intersects(dirty))
                continue;
            for (int r = down * kSide; r < (down + 1) * kSide; ++r) {
                for (int c = across * kSide; c < (across + 1) * kSide; ++c) {
                    const QRect cell = cellRect(r, c);
                    if (!cell.intersects(dirty))
                        continue;
                    // An LED the picture does not cover is dark, and a level above 16 is drawn as
                    // 16, which keeps the index within the 17 sprites.
                    const int level = picture_.Contains(r, c) ? std::min<int>(picture_.Level(r, c), 16) : 0;
                    painter.drawPixmap(cell.topLeft(), sprites_[static_cast<std::size_t>(level)]);
                    if (anyMarks && marks_.Contains(r, c) && marks_.Lit(r, c))
                        painter.drawPixmap(cell.topLeft(), ringSprite_);
                }
            }
        }
    }

    // Each module's caption in the room under it, when there is room.
    if (layout_.rowGap >= kCaptionRoom && !captions_.isEmpty()) {
        // At pitch 6 the row gap is 8 and captions are left out; at pitch 7 it is 9 and the text 7
        // pixels high. From pitch 12 up the height stays at 14.
        QFont font = painter.font();
        font.setPixelSize(std::min(14, layout_.rowGap - 2));
        painter.setFont(font);
        painter.setPen(kCaption);
        const QFontMetrics metrics(font);
        for (int module = 0; module < std::min<int>(captions_.size(), modulesPerRow_ * moduleRows_); ++module) {
            // With four modules per row, module 5 lies in the second row, second place.
            const QRect top = cellRect(module / modulesPerRow_ * kSide, module % modulesPerRow_ * kSide);
            const QRect below(top.left(), top.top() + moduleSide, moduleSide, layout_.rowGap);
            if (below.intersects(dirty))
                painter.drawText(below, Qt::AlignHCenter | Qt::AlignVCenter,
                                 metrics.elidedText(captions_[module], Qt::ElideRight, moduleSide + layout_.moduleGap));
        }
    }

    // Drawn last, over the LEDs, and only with the focus; this is why both focus events repaint
    // the cursor's cell.
    if (hasFocus() && cursor_.x() >= 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kSelection, 2));
        painter.drawRect(cellRect(cursor_.y(), cursor_.x()).adjusted(1, 1, -1, -1));
    }
}

// --- Drawing -------------------------------------------------------------

void MatrixView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const Qt::MouseButton button = event->button();
    // One stroke at a time: a second button pressed during a drag neither restarts it nor changes
    // the value it paints.
    if ((button != Qt::LeftButton && button != Qt::RightButton) || strokeButton_ != Qt::NoButton)
        return;
    strokeButton_ = button;
    // A press in a gap starts a stroke that has no LED yet; drawAt() emits strokeBegun once the
    // drag reaches one.
    strokeBegun_ = false;
    const QPoint pixel = pixelAt(event->position().toPoint());
    if (pixel.x() >= 0)
        setCursorPixel(pixel);
    drawAt(event->position().toPoint());
}

void MatrixView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (strokeButton_ == Qt::NoButton)
        return;
    if (!(event->buttons() & strokeButton_)) {
        endStroke();  // released where the view did not see it
        return;
    }
    drawAt(event->position().toPoint());
}

void MatrixView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Letting go of another button does not end the stroke.
    if (event->button() != strokeButton_)
        return;
    // The mouse may have reached a new LED since the last move event, so this position is drawn
    // before the stroke ends.
    drawAt(event->position().toPoint());
    endStroke();
}

void MatrixView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click toggles again, as a second click.
    mousePressEvent(event);
}

void MatrixView::drawAt(const QPoint& widgetPos)
{
    const QPoint pixel = pixelAt(widgetPos);
    // Crossing a gap between modules reports nothing, and the stroke goes on at the next LED.
    if (pixel.x() < 0)
        return;
    if (!strokeBegun_) {
        // A left stroke paints the opposite of the first LED it reaches; a
        // right one always paints dark.
        strokeBegun_ = true;
        strokeLast_ = pixel;
        emit strokeBegun(pixel.y(), pixel.x(), strokeButton_ == Qt::LeftButton && !litAt(pixel.y(), pixel.x()));
    } else if (pixel != strokeLast_) {
        // Several moves within one LED give one signal, as it is sent only when the LED changes.
        strokeLast_ = pixel;
        emit strokeMoved(pixel.y(), pixel.x());
    }
}

void MatrixView::endStroke()
{
    // The state is cleared before the signal goes out, so a listener that calls setShape() does
    // not end the same stroke twice. A stroke that reached no LED ends silently, having had no
    // strokeBegun.
    const bool begun = strokeBegun_;
    strokeButton_ = Qt::NoButton;
    strokeBegun_ = false;
    if (begun)
        emit strokeEnded();
}

// --- Keyboard ------------------------------------------------------------

void MatrixView::keyPressEvent(QKeyEvent* event)
{
    if (columns() == 0 || rows() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool placed = cursor_.x() >= 0;
    const QPoint at = placed ? cursor_ : QPoint(0, 0);
    // With no cursor yet the step is 0, so the first arrow key only places it at the top left
    // corner, and the next one moves it.
    const int step = placed ? 1 : 0;
    switch (event->key()) {
    case Qt::Key_Left: setCursorPixel({std::max(0, at.x() - step), at.y()}); break;
    case Qt::Key_Right: setCursorPixel({std::min(columns() - 1, at.x() + step), at.y()}); break;
    case Qt::Key_Up: setCursorPixel({at.x(), std::max(0, at.y() - step)}); break;
    case Qt::Key_Down: setCursorPixel({at.x(), std::min(rows() - 1, at.y() + step)}); break;
    case Qt::Key_Space:
        // Held down, the key would blink the LED: one toggle per press.
        if (!event->isAutoRepeat()) {
            // Space without a cursor places it in the corner and toggles that LED in the same
            // press.
            setCursorPixel(at);
            emit pixelDrawn(at.y(), at.x(), !litAt(at.y(), at.x()));
        }
        break;
    // The base class ignores the key, which lets it travel on to the parent; the return skips the
    // accept() below, which would stop that.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void MatrixView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // On a display without LEDs setCursorPixel() turns this corner into no cursor.
    if (cursor_.x() < 0)
        setCursorPixel({0, 0});
    else
        updateCell(cursor_.y(), cursor_.x());
}

void MatrixView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // The repaint removes the frame, but cursor_ keeps its place for when the focus returns.
    if (cursor_.x() >= 0)
        updateCell(cursor_.y(), cursor_.x());
}
