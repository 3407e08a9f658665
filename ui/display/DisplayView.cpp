/*
 * Lays out a chain of modules as rows of digit widgets, paints the panel and captions around them,
 * and turns clicks and keys into selection and segment signals. setShape builds a box per module
 * with its digits inside; readings, marks and colours are then pushed into the digits by position,
 * counted from 0 along the chain. arrangementFor picks the modules per row and the digit width,
 * both for the height the view asks for and for arrange, which places the boxes. arrange also
 * records the row length that the Up and Down keys step by.
 */
#include "DisplayView.h"

#include "DigitWidget.h"
#include "display/display_layout.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Gaps and padding as fractions of a digit's width.
constexpr double kModuleGap = 0.45;
// Multiplied by the digit's height where it is used: a row takes 1.25 digit heights, or 1.5 when
// digit captions double the gap.
constexpr double kRowGap = 0.25;
// In pixels on each side; it doesn't scale with the digits.
constexpr int kPadding = 8;
// Digits this wide read well; beyond it, one row is better than larger digits.
// Rows are added only while one row's digits would be narrower than this:
// low enough that a two-module chain stays in one line at any usual window
// width, whatever the side panel's width in either language.
constexpr double kComfortableDigitWidth = 24.0;

const QColor kPanel(32, 32, 32);
const QColor kCaption(150, 150, 150);

}  // namespace

DisplayView::DisplayView(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A narrower view may need more rows and so more height; this makes layouts ask
    // heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Rebuilds the digit widgets when the shape changes. The new ones get back only the LED colour and
// the selection, so the reading and the marks have to be set again afterwards.
void DisplayView::setShape(int modules, int digitsPerModule)
{
    modules = std::max(0, modules);
    // At least 1, because positions are divided by this number. Zero modules is allowed and gives
    // an empty panel.
    digitsPerModule = std::max(1, digitsPerModule);
    if (modules == modules_ && digitsPerModule == digitsPerModule_)
        return;
    modules_ = modules;
    digitsPerModule_ = digitsPerModule;
    // Each module's digits live in a box of their own: a widget that paints
    // checks its siblings, and 8 siblings are checked much faster than 512.
    for (QWidget* box : moduleBoxes_)
        delete box;
    // Deleting a box also deleted its digits, which are its children, so both lists hold dead
    // pointers until they are cleared.
    moduleBoxes_.clear();
    digits_.clear();
    const std::size_t count = static_cast<std::size_t>(modules * digitsPerModule);
    while (digits_.size() < count) {
        const int position = static_cast<int>(digits_.size());
        // With 8 digits a module, positions 0, 8 and 16 each open a new box.
        if (position % digitsPerModule == 0) {
            auto* box = new QWidget(this);
            box->setAttribute(Qt::WA_NoSystemBackground);
            moduleBoxes_.push_back(box);
            // A child added to a parent that is already visible stays hidden until shown, so the
            // box and each digit are shown explicitly.
            box->show();
        }
        auto* digit = new DigitWidget(moduleBoxes_.back());
        digit->setLedColour(colour_);
        connect(digit, &DigitWidget::pressed, this, [this, position] {
            setFocus(Qt::MouseFocusReason);
            setSelectedPosition(position);
        });
        connect(digit, &DigitWidget::segmentClicked, this, [this, position](int bit) { emit segmentClicked(position, bit); });
        digits_.push_back(digit);
        digit->show();
    }
    const int selected = std::min(selected_, positions() - 1);
    // Forgetting the old selection makes the next call see a change; otherwise an unchanged
    // position would return early and leave the new widget without its highlight. A selection of
    // 20 in a display cut to 16 digits moves to 15.
    selected_ = -1;
    setSelectedPosition(selected);
    updateGeometry();
    arrange();
}

void DisplayView::setReading(const std::vector<quorvel::DigitReading>& reading)
{
    for (std::size_t i = 0; i < digits_.size(); ++i) {
        // Digits beyond the end of the reading get a default one, so no old value stays on them;
        // surplus entries are ignored.
        const quorvel::DigitReading shown = i < reading.size() ? reading[i] : quorvel::DigitReading{};
        digits_[i]->setValue(shown.segments);
        digits_[i]->setBrightness(shown.intensity);
    }
}

void DisplayView::setMarked(const std::set<int>& positions)
{
    for (std::size_t i = 0; i < digits_.size(); ++i)
        digits_[i]->setMarked(positions.count(static_cast<int>(i)) != 0);
}

void DisplayView::setModuleCaptions(const QStringList& captions)
{
    if (captions == captions_)
        return;
    captions_ = captions;
    update();
}

void DisplayView::setSelectedPosition(int position)
{
    // -1 means no selection. With no digits the upper bound is -1 as well, so the range stays
    // valid for clamp.
    position = std::clamp(position, -1, positions() - 1);
    if (position == selected_)
        return;
    if (DigitWidget* old = digit(selected_))
        old->setSelected(false);
    // Stored before the signal, so a slot that asks for the selection gets the new one.
    selected_ = position;
    if (DigitWidget* now = digit(selected_))
        now->setSelected(true);
    emit positionSelected(selected_);
}

DigitWidget* DisplayView::digit(int position) const
{
    if (position < 0 || position >= positions())
        return nullptr;
    return digits_[static_cast<std::size_t>(position)];
}

DisplayView::Arrangement DisplayView::arrangementFor(int width, int height) const
{
    Arrangement best;
    if (modules_ == 0)
        return best;
    const double aspect = DigitWidget::aspectRatio();
    // Kept at 1 or more, so a view smaller than its padding doesn't give negative digit sizes.
    // heightForWidth relies on this when it passes a height of 0.
    const double innerWidth = std::max(1, width - 2 * kPadding);
    const double innerHeight = std::max(1, height - 2 * kPadding);
    bool found = false;
    // The most modules a row that still fit at the smallest size.
    Arrangement widest{1, modules_, static_cast<double>(kMinDigitWidth)};
    bool widestFound = false;
    for (int perRow = modules_; perRow >= 1; --perRow) {
        // Rounds up: 5 modules at 2 a row make (5 + 1) / 2 = 3 rows.
        const int rows = (modules_ + perRow - 1) / perRow;
        if (perRow < modules_ && (modules_ + perRow) / (perRow + 1) == rows)
            continue;  // no more rows than with one module more
        // The width is counted in digits: two modules of 8 side by side take 16 digits and one
        // gap, or 16.45. A view 400 wide has 384 inside, so a digit gets 384 / 16.45, about 23.3
        // pixels.
        const double byWidth = innerWidth / (perRow * digitsPerModule_ + kModuleGap * (perRow - 1));
        // A row takes a digit's height plus its caption gap; the aspect ratio turns the height
        // left for a digit back into a width.
        const double byHeight = aspect * innerHeight / (rows + rowGap() * rows);
        const double size = std::min(byWidth, byHeight);
        // A chain reads best in one line: rows are added only while they
        // let the digits grow to a comfortable size.
        if (!found || (size > best.digitWidth && best.digitWidth < kComfortableDigitWidth)) {
            // A single row at 23.3 is under 24, so a later candidate with larger digits may
            // replace it. In a view 420 wide, with height to spare, it would be about 24.6 and
            // stay.
            best = {perRow, rows, size};
            found = true;
        }
        // Only the width is tested, so this fallback can be taller than the view.
        if (byWidth >= kMinDigitWidth && !widestFound) {
            widest = {perRow, rows, static_cast<double>(kMinDigitWidth)};
            widestFound = true;
        }
    }
    if (best.digitWidth < kMinDigitWidth)
        return widest;
    return best;
}

int DisplayView::heightForWidth(int width) const
{
    // The height at which the digits are at least readable: the least the
    // view asks for.
    const Arrangement a = arrangementFor(width, 0);
    const double digitHeight = a.digitWidth / DigitWidget::aspectRatio();
    return static_cast<int>(std::ceil(a.rows * digitHeight * (1 + rowGap()))) + 2 * kPadding;
}

QSize DisplayView::sizeHint() const
{
    // 48 pixels a digit up to a total of 1200: 16 digits ask for 16 * 48 + 16 = 784, while 32
    // would need 1552 and get 1200.
    const int width = std::min(1200, std::max(1, modules_ * digitsPerModule_) * 48 + 2 * kPadding);
    return {width, std::max(heightForWidth(width), 120)};
}

void DisplayView::arrange()
{
    const Arrangement a = arrangementFor(width(), height());
    modulesPerRow_ = a.modulesPerRow;
    // Digit size and gaps are whole pixels, so all digits come out the same size and the spacing
    // doesn't drift along a row.
    const double w = std::floor(a.digitWidth);
    const double h = std::floor(w / DigitWidget::aspectRatio());
    const double gap = std::round(w * kModuleGap);
    const double rowGap = std::round(h * this->rowGap());
    const int perRow = std::min(a.modulesPerRow, std::max(1, modules_));
    const double blockWidth = perRow * digitsPerModule_ * w + (perRow - 1) * gap;
    const double blockHeight = a.rows * (h + rowGap);
    // Centres the block but starts it no nearer than the padding: one too large for the view runs
    // off the right or bottom edge and keeps its first digits visible.
    const double left = std::max<double>(kPadding, (width() - blockWidth) / 2.0);
    const double top = std::max<double>(kPadding, (height() - blockHeight) / 2.0);
    for (int module = 0; module < static_cast<int>(moduleBoxes_.size()); ++module) {
        const int row = module / perRow;
        const int column = module % perRow;
        const double x = left + column * (digitsPerModule_ * w + gap);
        const double y = top + row * (h + rowGap);
        moduleBoxes_[static_cast<std::size_t>(module)]->setGeometry(static_cast<int>(x), static_cast<int>(y),
                                                                    static_cast<int>(digitsPerModule_ * w), static_cast<int>(h));
    }
    // A digit is placed inside its module's box, so x starts again at 0 in each: with 8 digits a
    // module, position 10 sits at 2 * w.
    for (int position = 0; position < positions(); ++position)
        digits_[static_cast<std::size_t>(position)]->setGeometry(static_cast<int>(position % digitsPerModule_ * w), 0,
                                                                 static_cast<int>(w), static_cast<int>(h));
    // The captions are painted by the view itself and have to follow the boxes.
    update();
}

void DisplayView::resizeEvent(QResizeEvent*)
{
    arrange();
}

double DisplayView::rowGap() const
{
    // Room for the module's caption, and the digits' above it.
    return digitCaptions_.isEmpty() ? kRowGap : 2 * kRowGap;
}

void DisplayView::setDigitCaptions(const QStringList& captions)
{
    if (captions == digitCaptions_)
        return;
    // Compared before the new list is stored. Only a change between no captions and some alters
    // the row gap, and with it the layout; new texts alone need just a repaint.
    const bool room = captions.isEmpty() != digitCaptions_.isEmpty();
    digitCaptions_ = captions;
    if (room) {
        updateGeometry();
        arrange();
    }
    update();
}

void DisplayView::setLedColour(quorvel::LedColour colour)
{
    colour_ = colour;
    for (DigitWidget* digit : digits_)
        digit->setLedColour(colour);
}

void DisplayView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), kPanel);
    if (moduleBoxes_.empty())
        return;
    // Captions go in the gap under each module, when it has room for them:
    // the digits' registers, then the module's driver.
    const int gap = static_cast<int>(std::round(moduleBoxes_.front()->height() * rowGap()));
    // The gap doubles together with the lines, so a line keeps its height: digits 40 high give 10
    // / 1 or 20 / 2, both 10 pixels and a font of 8.
    const int lines = digitCaptions_.isEmpty() ? 1 : 2;
    const int room = gap / lines;
    if (room < 9)
        return;
    QFont font = painter.font();
    font.setPixelSize(std::min(14, room - 2));
    painter.setFont(font);
    painter.setPen(kCaption);
    for (std::size_t module = 0; module < moduleBoxes_.size(); ++module) {
        const QRect box = moduleBoxes_[module]->geometry();
        int top = box.bottom() + 1;
        if (!digitCaptions_.isEmpty()) {
            for (int d = 0; d < digitsPerModule_; ++d) {
                const auto position = static_cast<qsizetype>(module) * digitsPerModule_ + d;
                // A digit's geometry is relative to its box, while the painter works in the view's
                // coordinates.
                const QRect digit = digits_[static_cast<std::size_t>(position)]->geometry().translated(box.topLeft());
                const QRect below(digit.left(), top, digit.width(), room);
                // The caption list may be shorter than the display, and captions outside the
                // exposed area are skipped.
                if (position < digitCaptions_.size() && below.intersects(event->rect()))
                    painter.drawText(below, Qt::AlignHCenter | Qt::AlignVCenter, digitCaptions_[position]);
            }
            top += room;
        }
        const QRect below(box.left(), top, box.width(), room);
        if (module < static_cast<std::size_t>(captions_.size()) && below.intersects(event->rect()))
            painter.drawText(below, Qt::AlignHCenter | Qt::AlignVCenter, captions_[static_cast<qsizetype>(module)]);
    }
}

void DisplayView::keyPressEvent(QKeyEvent* event)
{
    const int count = positions();
    if (count == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected the moves count from digit 0. Right has its own test below, so that it
    // selects 0 instead of skipping to 1.
    const int at = std::max(0, selected_);
    switch (event->key()) {
    case Qt::Key_Left: setSelectedPosition(std::max(0, at - 1)); break;
    case Qt::Key_Right: setSelectedPosition(selected_ < 0 ? 0 : std::min(count - 1, at + 1)); break;
    // One step is a whole row: 2 modules of 8 make 16. The target is clamped, so Up from position
    // 5 goes to 0 instead of staying put.
    case Qt::Key_Up: setSelectedPosition(std::max(0, at - modulesPerRow_ * digitsPerModule_)); break;
    case Qt::Key_Down: setSelectedPosition(std::min(count - 1, at + modulesPerRow_ * digitsPerModule_)); break;
    case Qt::Key_Home: setSelectedPosition(0); break;
    case Qt::Key_End: setSelectedPosition(count - 1); break;
    default: {
        // A to G and the point toggle that segment of the selected digit.
        const QString text = event->text().toUpper();
        const int bit = text == QStringLiteral(".") ? 7 : text.size() == 1 ? quorvel::SegmentBit(text[0].toLatin1()) : -1;
        // Shift is let through, as the text is upper case anyway. Keys with Ctrl or Alt, keys that
        // name no segment, and segment keys with nothing selected go to QWidget, which leaves them
        // to the parent.
        if (bit < 0 || selected_ < 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            QWidget::keyPressEvent(event);
            return;
        }
        // The same signal as a click on the segment. The digit isn't changed here; its new value
        // has to come back through setReading.
        emit segmentClicked(selected_, bit);
    }
    }
    event->accept();
}
