/*
 * Draws one byte as a seven-segment digit with a point and lets the mouse toggle its bits. Shapes,
 * drawing and hit testing share one system of units, and toWidget maps it to the widget, so bitAt
 * can invert that map and compare with the same bar lines that were painted. The setters store a
 * new state and ask for a repaint; paintEvent then copies a cached picture made by paintSegments
 * and puts labels, mark and selection on top. A click is a press and a release on the same
 * segment, and it changes the value through setValue.
 */
#include "DigitWidget.h"

#include "LedPalette.h"

#include "SegmentCell.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// The digit is drawn in units: bars 10 thick on a 60 × 100 frame, leaning
// forward by a tenth, the point at the lower right, a margin all round.
constexpr double kBoxWidth = 86.0;
// The 100 units of the frame and a margin of 6 above and below.
constexpr double kBoxHeight = 112.0;
constexpr double kMargin = 6.0;
constexpr double kSlant = 0.1;
constexpr double kHalfBar = 5.0;
// Bars stop this far short of their corner points, which leaves a thin dark line between
// neighbours.
constexpr double kGap = 1.2;
constexpr double kPointRadius = 5.5;
const QPointF kPointCentre(67.0, 95.0);

const QColor kBackground = quorvel::LedBackground();
const QColor kSelection(255, 200, 0);
const QColor kMark(255, 140, 0);

// The centre line of each bar, by bit: 6..0 = A..G.
QLineF BarLine(int bit)
{
    // Bit 7 is the point and has no line. It would fall into the default and be taken for G, so
    // callers handle it before coming here.
    switch (bit) {
    case 6: return {5, 5, 55, 5};     // A
    case 5: return {55, 5, 55, 50};   // B
    case 4: return {55, 50, 55, 95};  // C
    case 3: return {5, 95, 55, 95};   // D
    case 2: return {5, 50, 5, 95};    // E
    case 1: return {5, 5, 5, 50};     // F
    default: return {5, 50, 55, 50};  // G
    }
}

// A bar: a long hexagon along its centre line, pointed at both ends.
QPainterPath BarPath(const QLineF& line)
{
    // along is a unit vector and across is the same turned by a right angle. For A, from (5, 5) to
    // (55, 5), the tips lie at x 6.2 and 53.8, and the full thickness, y 0 to 10, runs from x 11.2
    // to 48.8.
    const QPointF along = (line.p2() - line.p1()) / line.length();
    const QPointF across(-along.y(), along.x());
    const QPointF a = line.p1() + along * kGap;
    const QPointF b = line.p2() - along * kGap;
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(a + along * kHalfBar + across * kHalfBar);
    path.lineTo(b - along * kHalfBar + across * kHalfBar);
    path.lineTo(b);
    path.lineTo(b - along * kHalfBar - across * kHalfBar);
    path.lineTo(a + along * kHalfBar - across * kHalfBar);
    path.closeSubpath();
    return path;
}

// Every segment's shape in units, by bit; made once.
const std::array<QPainterPath, 8>& SegmentPaths()
{
    static const std::array<QPainterPath, 8> paths = [] {
        std::array<QPainterPath, 8> made;
        for (int bit = 0; bit < 7; ++bit)
            made[static_cast<std::size_t>(bit)] = BarPath(BarLine(bit));
        made[7].addEllipse(kPointCentre, kPointRadius, kPointRadius);
        return made;
    }();
    return paths;
}

double DistanceToSegment(const QPointF& p, const QLineF& line)
{
    const QPointF d = line.p2() - line.p1();
    const double lengthSquared = QPointF::dotProduct(d, d);
    // t is the place of the nearest point along the line, held to 0..1 so that it cannot run past
    // an end. For (65, 5) and bar A, t is 3000 / 2500 = 1.2, cut to 1, so the distance is taken
    // from (55, 5) and is 10. The line must have some length, or this divides by zero.
    const double t = std::clamp(QPointF::dotProduct(p - line.p1(), d) / lengthSquared, 0.0, 1.0);
    const QPointF nearest = line.p1() + d * t;
    return QLineF(p, nearest).length();
}

}  // namespace

DigitWidget::DigitWidget(QWidget* parent)
    : QWidget(parent)
{
    // paintSegments fills the background first, so Qt need not erase the widget before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void DigitWidget::setValue(std::uint8_t value)
{
    // An unchanged value sends no signal, so two objects that set each other's value from
    // valueChanged come to rest instead of looping.
    if (value == value_)
        return;
    value_ = value;
    update();
    emit valueChanged(value_);
}

void DigitWidget::setBrightness(int brightness)
{
    // Clamped before the comparison, so 20 on a digit already at 15 causes no repaint. The picture
    // key in paintEvent also relies on this range.
    brightness = std::clamp(brightness, 0, 15);
    if (brightness == brightness_)
        return;
    brightness_ = brightness;
    update();
}

void DigitWidget::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

void DigitWidget::setMarked(bool marked)
{
    if (marked == marked_)
        return;
    marked_ = marked;
    update();
}

void DigitWidget::setEditable(bool editable)
{
    // Turning editing off stops the toggling, but a left press still emits pressed().
    editable_ = editable;
    setCursor(editable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void DigitWidget::setSegmentLabels(const std::array<QString, 8>& labels)
{
    labels_ = labels;
    update();
}

double DigitWidget::aspectRatio()
{
    return kBoxWidth / kBoxHeight;
}

QSize DigitWidget::sizeHint() const
{
    return {static_cast<int>(kBoxWidth), static_cast<int>(kBoxHeight)};
}

int DigitWidget::heightForWidth(int width) const
{
    return static_cast<int>(std::lround(width / aspectRatio()));
}


QColor DigitWidget::litColor(int brightness, std::optional<quorvel::LedColour> colour)
{
    // A display's LEDs, or the picture's green, dimmed by the same rule.
    return colour ? quorvel::LitLedColor(brightness, *colour)
                  : quorvel::LitBetween(unlitColor(colour), quorvel::clLime, brightness);
}

QColor DigitWidget::unlitColor(std::optional<quorvel::LedColour> colour)
{
    return colour ? quorvel::UnlitLedColor(*colour) : quorvel::clGreen;
}

void DigitWidget::setLedColour(std::optional<quorvel::LedColour> colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

QTransform DigitWidget::toWidget() const
{
    // The smaller ratio keeps the digit's shape, and the spare room is split evenly. At 172 × 300
    // the scale is min(2, 2.68) = 2, left is 0 and top is (300 - 224) / 2 = 38.
    const double scale = std::min(width() / kBoxWidth, height() / kBoxHeight);
    const double left = (width() - kBoxWidth * scale) / 2.0;
    const double top = (height() - kBoxHeight * scale) / 2.0;
    // Units to widget: lean the digit forward, add the margin, scale, centre.
    const QTransform lean(1, 0, -kSlant, 1, kSlant * 100.0, 0);
    // The leftmost transform applies first. The lean moves x by 10 - y / 10, so the top shifts by
    // 10 and the bottom by nothing. At 172 × 300 the corner (5, 5) goes to (14.5, 5), then (20.5,
    // 11), then (41, 22), and ends at (41, 60).
    return lean * QTransform::fromTranslate(kMargin, kMargin) * QTransform::fromScale(scale, scale) *
           QTransform::fromTranslate(left, top);
}

void DigitWidget::paintSegments(QPainter& painter) const
{
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toWidget());
    // Lit segments glow at their edges, so that they stand out from the
    // unlit ones at any brightness; unlit ones sit a little back.
    const QColor lit = litColor(brightness_, colour_);
    const QColor unlit = unlitColor(colour_);
    // Without an LED colour the edge is mixed towards a pale green. The weights keep each part
    // within 1: full lime gives 0.45, 1.0, 0.45.
    const QPen glow(colour_ ? lit.lighter(125)
                            : QColor::fromRgbF(lit.redF() * 0.4 + 0.6 * 0.75, lit.greenF() * 0.4 + 0.6,
                                               lit.blueF() * 0.4 + 0.6 * 0.75),
                    1.6);
    const QPen edge(colour_ ? QPen(Qt::NoPen) : QPen(quorvel::clGreen.darker(140), 1.0));
    const auto& paths = SegmentPaths();
    for (int bit = 0; bit < 8; ++bit) {
        const bool on = (value_ >> bit) & 1;
        painter.setPen(on ? glow : edge);
        painter.setBrush(on ? lit : unlit);
        painter.drawPath(paths[static_cast<std::size_t>(bit)]);
    }
    painter.resetTransform();
}

void DigitWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A display repeats few pictures: each size, byte and brightness is
    // drawn once and then copied, so a long display repaints quickly.
    static QHash<quint64, QPixmap> pictures;
    // The cache is shared by all digits, and its pictures fit one pixel ratio. A new ratio, or
    // more than 4096 pictures, empties it; this has to happen before find, since clearing would
    // invalidate the iterator.
    static qreal picturesRatio = 0;
    const qreal ratio = devicePixelRatioF();
    if (ratio != picturesRatio || pictures.size() > 4096) {
        pictures.clear();
        picturesRatio = ratio;
    }
    // Shifted by one, so that 0 is left to mean no LED colour.
    const quint64 colour = colour_ ? static_cast<quint64>(*colour_) + 1 : 0;
    // From the top: 20 bits of width, 20 of height, then 8 each for value, brightness and colour.
    // Value 0xFF at brightness 15 without a colour ends in 0xFF0F00. Whatever else paintSegments
    // comes to depend on must go into the key, or a stale picture will be shown.
    const quint64 key = quint64(width() & 0xFFFFF) << 44 | quint64(height() & 0xFFFFF) << 24 |
                        quint64(value_) << 16 | quint64(brightness_) << 8 | colour;
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        // Sized in device pixels; the ratio set next lets paintSegments keep working in widget
        // units.
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        QPainter onPicture(&picture);
        paintSegments(onPicture);
        // Ended before the picture goes into the cache, as copying a pixmap that is still being
        // painted on makes a deep copy.
        onPicture.end();
        found = pictures.insert(key, picture);
    }
    painter.drawPixmap(0, 0, *found);

    if (std::any_of(labels_.begin(), labels_.end(), [](const QString& label) { return !label.isEmpty(); })) {
        QFont font = painter.font();
        font.setPixelSize(std::max(7, height() / 11));
        painter.setFont(font);
        painter.setPen(Qt::white);
        for (int bit = 0; bit < 8; ++bit) {
            const QString& label = labels_[static_cast<std::size_t>(bit)];
            if (label.isEmpty())
                continue;
            const QPoint centre = segmentCentre(bit);
            // The box is as large as the widget and is then centred on the segment, so a label
            // wider than its bar is still drawn around the middle.
            QRect box(0, 0, width(), height());
            box.moveCenter(centre);
            painter.drawText(box, Qt::AlignCenter, label);
        }
    }
    if (marked_) {
        const double size = std::max(5.0, width() / 7.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kMark);
        painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(size, 0), QPointF(0, size)}));
    }
    if (selected_) {
        // A two-pixel pen reaches one pixel to each side of its line, so the frame is moved in by
        // one to stay inside the widget, and it is drawn without smoothing to stay sharp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kSelection, 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

int DigitWidget::bitAt(const QPointF& point) const
{
    bool invertible = false;
    const QPointF p = toWidget().inverted(&invertible).map(point);
    // A widget with no width or height scales by zero, and then no point can be mapped back.
    if (!invertible)
        return -1;
    // The point is tested first because its reach of 8.5 overlaps that of bar C. At (60, 95) C is
    // 5 away and the point 7, yet the point wins; otherwise its left side would be hard to hit.
    if (QLineF(p, kPointCentre).length() <= kPointRadius + 3.0)
        return 7;
    int best = -1;
    double bestDistance = kHalfBar + 3.0;  // a little beside a bar still hits it
    for (int bit = 0; bit < 7; ++bit) {
        const double distance = DistanceToSegment(p, BarLine(bit));
        // Strictly less, so a tie stays with the lower bit: exactly at the corner (5, 5) the hit
        // is F, bit 1, and not A. A distance of 8 or more hits nothing.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = bit;
        }
    }
    return best;
}

QPoint DigitWidget::segmentCentre(int bit) const
{
    const QPointF centre = bit == 7 ? kPointCentre : BarLine(bit).center();
    return toWidget().map(centre).toPoint();
}

void DigitWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // -1 stands for no segment: the press missed, or editing is off. It is stored before pressed()
    // goes out.
    pressedBit_ = editable_ ? bitAt(event->position()) : -1;
    emit pressed();
}

void DigitWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Taken and cleared first, so the press is over whatever the slots called below do. Letting go
    // over another segment cancels the click.
    const int bit = pressedBit_;
    pressedBit_ = -1;
    if (bit < 0 || event->button() != Qt::LeftButton || bitAt(event->position()) != bit)
        return;
    // Flips the one bit: 0x06 with A, bit 6, becomes 0x46. valueChanged is emitted from within
    // setValue, so it comes before segmentClicked, whose listeners already see the new value.
    setValue(static_cast<std::uint8_t>(value_ ^ (1u << bit)));
    emit segmentClicked(bit);
}

// Qt sends this in place of the second press; without it pressedBit_ would stay -1 and the second
// release would do nothing.
void DigitWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click toggles again, as a second click.
    mousePressEvent(event);
}
