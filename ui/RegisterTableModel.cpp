/*
 * Turns the register image of a driver chain into a table with a row per driver and a column per
 * register, values in two hex digits. One static column table ties it together: it maps a column
 * to a register address, and that address then indexes the driver's part of the image. setImage
 * takes in new data and either resets the model, when the shape differs, or reports the rows that
 * changed; views then read back through data and headerData. Texts are translated at the moment
 * they are asked for, so after a language change retranslate just announces the headers.
 */
#include "RegisterTableModel.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

#include <array>

namespace {

// The name and meaning as written here; shown through tr().
struct Column {
    std::uint8_t address;
    const char* name;
    const char* meaning;
};

// The order here is the order on screen. The array size must match the number of entries: one
// missing would leave a zeroed column whose name is a null pointer.
const std::array<Column, 13> kColumns = {{
    {0x01, "DIG0", QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 0")},
    {0x02, "DIG1", QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 1")},
    {0x03, "DIG2", QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 2")},
    {0x04, "DIG3", QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 3")},
    {0x05, "DIG4", QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 4")},
    {0x06, "DIG5", QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 5")},
    {0x07, "DIG6", QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 6")},
    {0x08, "DIG7", QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 7")},
    {quorvel::max7219::kDecodeMode, "Code B",
     QT_TRANSLATE_NOOP("RegisterTableModel", "Режим декодирования: бит на разряд")},
    {quorvel::max7219::kIntensity, QT_TRANSLATE_NOOP("RegisterTableModel", "Ярк."),
     QT_TRANSLATE_NOOP("RegisterTableModel", "Яркость, 0..15")},
    {quorvel::max7219::kScanLimit, QT_TRANSLATE_NOOP("RegisterTableModel", "Скан."),
     QT_TRANSLATE_NOOP("RegisterTableModel", "Число разрядов минус один")},
    {quorvel::max7219::kShutdown, QT_TRANSLATE_NOOP("RegisterTableModel", "Вкл."),
     QT_TRANSLATE_NOOP("RegisterTableModel", "1 — работает, 0 — выключен")},
    {quorvel::max7219::kDisplayTest, QT_TRANSLATE_NOOP("RegisterTableModel", "Тест"),
     QT_TRANSLATE_NOOP("RegisterTableModel", "1 — горят все сегменты")},
}};

}  // namespace

// Does no range check: the column must lie between 0 and columnCount() - 1, as it does for the
// index data() has found valid.
std::uint8_t RegisterTableModel::AddressOf(int column)
{
    return kColumns[static_cast<std::size_t>(column)].address;
}

void RegisterTableModel::setImage(const quorvel::RegisterImage& image, const quorvel::DisplayLayout& layout)
{
    const int digitRegisters = layout.DigitRegisters();
    // A change in the number of digit registers in use also needs the reset: it alters which
    // columns are greyed and their tooltips, which the DisplayRole signal below does not cover.
    if (image.size() != image_.size() || digitRegisters != digitRegisters_) {
        beginResetModel();
        image_ = image;
        digitRegisters_ = digitRegisters;
        endResetModel();
        return;
    }
    // Only the drivers whose registers changed are drawn again.
    for (std::size_t driver = 0; driver < image.size(); ++driver) {
        if (image[driver] == image_[driver])
            continue;
        image_[driver] = image[driver];
        const int row = static_cast<int>(driver);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
    }
}

int RegisterTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(image_.size());
}

int RegisterTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kColumns.size());
}

QVariant RegisterTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const std::uint8_t address = AddressOf(index.column());
    // With 4 digit registers in use, DIG3 at address 4 gives 4 - 1 = 3 and is used, while DIG4 at
    // address 5 gives 4 and is greyed. The control registers, from decode mode up, stay out of the
    // test.
    const bool unused = address >= quorvel::max7219::kDigit0 && address < quorvel::max7219::kDecodeMode &&
                        address - quorvel::max7219::kDigit0 >= digitRegisters_;
    switch (role) {
    case Qt::DisplayRole:
        return QStringLiteral("%1").arg(int{image_[static_cast<std::size_t>(index.row())][address]}, 2, 16, QLatin1Char('0')).toUpper();
    case Qt::TextAlignmentRole:
        return Qt::AlignCenter;
    case Qt::ForegroundRole:
        if (unused)
            return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
        return {};
    case Qt::ToolTipRole:
        return unused ? tr("Не используется: сканирование его не доходит до этого разряда")
                      : tr(kColumns[static_cast<std::size_t>(index.column())].meaning);
    default:
        return {};
    }
}

QVariant RegisterTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::ToolTipRole && orientation == Qt::Vertical && section == 0)
        return tr("Первый драйвер: его DIN соединён с микроконтроллером");
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return tr("Драйвер %1").arg(section);
    const Column& column = kColumns[static_cast<std::size_t>(section)];
    // Upper case is applied before the name goes in, so address 0x0a becomes "0A" while a name
    // such as "Code B" keeps its small letters.
    return QStringLiteral("%1 %2").arg(int{column.address}, 2, 16, QLatin1Char('0')).toUpper().arg(tr(column.name));
}

void RegisterTableModel::retranslate()
{
    // An empty range would run from 0 to -1, hence the checks. The cells hold plain hex numbers
    // and need no signal.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}
