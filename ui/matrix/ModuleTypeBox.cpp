/*
 * Fills a combo box with one item per name in kTypes, its picture worked out LED by LED from
 * RegisterBitOf. The name stored as item data, not the shown title, links items to types: type()
 * looks it up and setType() searches for it. Neither depends on the order of the items.
 */
#include "ModuleTypeBox.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The eight types, the boards first.
constexpr const char* kTypes[] = {"fc16",      "generic",   "parola",    "icstation",
                                  "dr0cr0rr0", "dr0cr0rr1", "dr0cr1rr1", "dr1cr0rr1"};

QString Text(quorvel::ModuleType type) { return QString::fromStdString(quorvel::TitleOf(type)); }

}  // namespace

ModuleTypeBox::ModuleTypeBox(QWidget* parent)
    : QComboBox(parent)
{
    constexpr int kSide = 40;
    setIconSize(QSize(kSide, kSide));
    for (const char* name : kTypes) {
        // Each name in kTypes has to be one ModuleTypeNamed knows, since the optional is
        // dereferenced unchecked.
        const quorvel::ModuleType type = *quorvel::ModuleTypeNamed(name);
        addItem(picture(type, kSide), Text(type), QString::fromLatin1(name));
    }
    setToolTip(tr("Где на модуле загорается регистр 1 (точки) и его бит D7 (в кольце): выберите картинку, как "
                  "на вашей плате"));
}

std::optional<quorvel::ModuleType> ModuleTypeBox::type() const
{
    return quorvel::ModuleTypeNamed(currentData().toString().toStdString());
}

void ModuleTypeBox::setType(quorvel::ModuleType type)
{
    const std::string_view name = quorvel::NameOf(type);
    // NameOf must spell the type exactly as kTypes does: findData gives -1 for no match, and that
    // index clears the selection. The size is passed because a string_view need not end in a null.
    setCurrentIndex(findData(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))));
}

QIcon ModuleTypeBox::picture(quorvel::ModuleType type, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(QColor(24, 24, 24));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At side 40 the pitch is 5 and the diameter 3.6, which leaves 0.7 around each LED in its
    // square.
    const double pitch = side / 8.0;
    const double diameter = pitch * 0.72;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const quorvel::RegisterBit at = quorvel::RegisterBitOf(type, {row, column});
            const QRectF led(column * pitch + (pitch - diameter) / 2, row * pitch + (pitch - diameter) / 2, diameter,
                             diameter);
            const bool first = at.digitRegister == 1;
            painter.setPen(Qt::NoPen);
            painter.setBrush(first ? QColor(255, 40, 30) : QColor(70, 20, 18));
            painter.drawEllipse(led);
            if (first && at.bit == 7) {
                // The ring is 0.12 of a pitch outside the LED, 4.8 across at side 40; the pen
                // there is 1.1 wide and stays at least 1 in smaller pictures.
                painter.setPen(QPen(Qt::white, std::max(1.0, pitch * 0.22)));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(led.adjusted(-pitch * 0.12, -pitch * 0.12, pitch * 0.12, pitch * 0.12));
            }
        }
    return QIcon(pixmap);
}
