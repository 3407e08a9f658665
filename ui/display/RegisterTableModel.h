// The chain's registers as a table: one row per driver in chain order (the
// first is the one the microcontroller talks to), one column per register,
// the digit registers 0x01..0x08 and then the control registers, in hex:
// the core's register table (workbench/register_rows.h), as the web page
// shows it. Digit registers that the display does not use are greyed.
#pragma once

#include "display/display_layout.h"
#include "max7219/register_image.h"
#include "workbench/register_rows.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

class RegisterTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setImage(const quorvel::RegisterImage& image, const quorvel::DisplayLayout& layout);
    // The headers in the current interface language.
    void retranslate();

    // The register address that a column shows.
    static std::uint8_t AddressOf(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::vector<std::string>> rows_;  // quorvel::RegisterRows of the image shown
    quorvel::DisplayLayout layout_;
};
