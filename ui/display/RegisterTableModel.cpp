/*
 * Serves the register bytes of a driver chain to Qt's item views. Columns() pairs the chip's
 * register list with the words in kWords once, and cells, headers and addresses are all looked up
 * through it, so the chip's list sets the column order. setImage stores a new image and either
 * resets the model or reports the changed rows; the views then ask data for the cells, which are
 * formatted on demand. The words are translated at each request, so a change of language needs no
 * rebuilt table.
 */
#include "RegisterTableModel.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// What the table says of each register, by address, as written here; shown
// through tr(). A digit register's heading is its digit line, "DIG0".
struct Words {
    std::uint8_t address;
    const char* heading;  // null for a digit register
    const char* meaning;
};

// The context named in each macro must stay the class name, since tr() looks the words up under
// it. Rows are found by address, so their order here has no effect on the columns.
const Words kWords[] = {
    {0x01, nullptr, QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 0")},
    {0x02, nullptr, QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 1")},
    {0x03, nullptr, QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 2")},
    {0x04, nullptr, QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 3")},
    {0x05, nullptr, QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 4")},
    {0x06, nullptr, QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 5")},
    {0x07, nullptr, QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 6")},
    {0x08, nullptr, QT_TRANSLATE_NOOP("RegisterTableModel", "Регистр разряда 7")},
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
};

// Holds pointers, not copies, so both the chip's list and kWords must live as long as the columns
// do.
struct Column {
    const quorvel::max7219::Register* chip;
    const Words* words;
};

// Every register of the chip but the no-op, by address.
const std::vector<Column>& Columns()
{
    static const std::vector<Column> columns = [] {
        std::vector<Column> list;
        for (const quorvel::max7219::Register& chip : quorvel::max7219::Registers()) {
            if (chip.address == quorvel::max7219::kNoOp)
                continue;
            const auto words = std::find_if(std::begin(kWords), std::end(kWords),
                                            [&](const Words& w) { return w.address == chip.address; });
            // A register added to the chip's list needs a row in kWords with its address.
            Q_ASSERT(words != std::end(kWords));
            list.push_back({&chip, words});
        }
        return list;
    }();
    return columns;
}

const Column& ColumnAt(int column)
{
    // The column is not checked here: callers pass one from 0 to columnCount() - 1.
    return Columns()[static_cast<std::size_t>(column)];
}

}  // namespace

std::uint8_t RegisterTableModel::AddressOf(int column)
{
    return ColumnAt(column).chip->address;
}

void RegisterTableModel::setImage(const quorvel::RegisterImage& image, const quorvel::DisplayLayout& layout)
{
    const int digitRegisters = layout.DigitRegisters();
    // A new number of drivers changes the rows, and a new number of digit registers changes the
    // greying in every row, so either needs a full reset.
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
        // Stored before the signal, because views answer it by reading data().
        image_[driver] = image[driver];
        const int row = static_cast<int>(driver);
        // The display role is enough: colour and tooltip depend on digitRegisters_, which is
        // unchanged on this path. If only driver 1 of four differs, one signal goes out, for row
        // 1.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
    }
}

int RegisterTableModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children, so the table stays flat.
    return parent.isValid() ? 0 : static_cast<int>(image_.size());
}

int RegisterTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Columns().size());
}

QVariant RegisterTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const std::uint8_t address = AddressOf(index.column());
    // With six digit registers in use, 0x06 is 5 past the first and counts as used, while 0x07 is
    // 6 past it and is greyed. The upper bound keeps the control registers out of this.
    const bool unused = address >= quorvel::max7219::kDigit0 && address < quorvel::max7219::kDecodeMode &&
                        address - quorvel::max7219::kDigit0 >= digitRegisters_;
    switch (role) {
    case Qt::DisplayRole:
        // The image is indexed by register address, not by column, as the skipped no-op makes the
        // two differ. A byte of 10 shows as 0A.
        return QStringLiteral("%1").arg(int{image_[static_cast<std::size_t>(index.row())][address]}, 2, 16, QLatin1Char('0')).toUpper();
    case Qt::TextAlignmentRole:
        return Qt::AlignCenter;
    case Qt::ForegroundRole:
        if (unused)
            return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
        return {};
    case Qt::ToolTipRole:
        return unused ? tr("Не используется: сканирование его не доходит до этого разряда")
                      : tr(ColumnAt(index.column()).words->meaning);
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
    const Column& column = ColumnAt(section);
    const std::string_view digitLine = column.chip->digitLine;
    // A null heading is allowed in kWords only where the chip names a digit line, since tr() is
    // reached only without one. The heading is filled in after the upper-casing, so it keeps its
    // own case.
    const QString heading = digitLine.empty() ? tr(column.words->heading)
                                              : QString::fromUtf8(digitLine.data(), static_cast<qsizetype>(digitLine.size()));
    // The address over the name: two narrow lines rather than one wide.
    return QStringLiteral("%1\n%2").arg(int{column.chip->address}, 2, 16, QLatin1Char('0')).toUpper().arg(heading);
}

void RegisterTableModel::retranslate()
{
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // Before the first image there are no rows, and the last section would be -1.
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}
