/*
 * Holds the register texts of the image last set and serves them to Qt views. setImage stores rows
 * and layout and announces what changed; data and headerData then read them on request, with
 * addresses and words from the core's column list. Headings and tooltips are looked up in the
 * current language at each call, so retranslate only has to make the views ask for the headers
 * again.
 */
#include "RegisterTableModel.h"

#include "InterfaceLanguage.h"
#include "editor/number_texts.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

namespace {

const quorvel::RegisterColumn& ColumnAt(int column)
{
    // Not range checked: column must lie between 0 and columnCount() - 1.
    return quorvel::RegisterColumns()[static_cast<std::size_t>(column)];
}

QString FromView(std::string_view text)
{
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::uint8_t RegisterTableModel::AddressOf(int column)
{
    return ColumnAt(column).address;
}

void RegisterTableModel::setImage(const quorvel::RegisterImage& image, const quorvel::DisplayLayout& layout)
{
    std::vector<std::vector<std::string>> rows = quorvel::RegisterRows(image);
    // Another set of digit registers in use changes the greying and tooltips even of rows whose
    // texts stay equal. The row by row update below reports only DisplayRole, so this case needs a
    // full reset, as does a new number of drivers.
    if (rows.size() != rows_.size() || layout.DigitRegisters() != layout_.DigitRegisters()) {
        beginResetModel();
        rows_ = std::move(rows);
        layout_ = layout;
        endResetModel();
        return;
    }
    layout_ = layout;
    // Only the drivers whose registers changed are drawn again.
    for (std::size_t driver = 0; driver < rows.size(); ++driver) {
        if (rows[driver] == rows_[driver])
            continue;
        // Stored before the signal, because a view may read the row back while handling it.
        rows_[driver] = std::move(rows[driver]);
        const int row = static_cast<int>(driver);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
    }
}

int RegisterTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RegisterTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(quorvel::RegisterColumns().size());
}

QVariant RegisterTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const quorvel::RegisterColumn& column = ColumnAt(index.column());
    const bool unused = !quorvel::RegisterInUse(column, layout_);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(
            rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())]);
    case Qt::TextAlignmentRole:
        return Qt::AlignCenter;
    case Qt::ForegroundRole:
        if (unused)
            return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
        return {};
    case Qt::ToolTipRole:
        return unused ? tr("Не используется: сканирование его не доходит до этого разряда")
                      : FromView(column.Meaning(quorvel::CurrentCoreLanguage()));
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
    // Counted from 0, so the driver wired to the microcontroller is «Драйвер 0».
    if (orientation == Qt::Vertical)
        return tr("Драйвер %1").arg(section);
    const quorvel::RegisterColumn& column = ColumnAt(section);
    // The address over the name: two narrow lines rather than one wide.
    return QStringLiteral("%1\n%2")
        .arg(QString::fromStdString(quorvel::ByteToHexStr(column.address)),
             FromView(column.Heading(quorvel::CurrentCoreLanguage())));
}

void RegisterTableModel::retranslate()
{
    // With no columns the last section would be -1, which is no valid range.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}
