/*
 * Builds the register table in two halves: columns joined by address from the chip's register list
 * and the words kept here, and rows of bytes taken from a register image. RegisterRows walks the
 * same columns that RegisterColumns hands out, so the byte at index n of a row belongs under
 * column n.
 */
#include "workbench/register_rows.h"

#include "editor/number_texts.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quorvel {

namespace {

// The table's words for each register, by address; a digit register's
// heading is its digit line, as the chip's list names it.
struct Words {
    std::uint8_t address;
    std::string_view heading;  // empty for a digit register
    std::string_view headingRussian;
    std::string_view meaning;
    std::string_view meaningRussian;
};

// Rows are found by address, so their order does not matter: the columns follow the order of the
// chip's list.
constexpr Words kWords[] = {
    {0x01, {}, {}, "Digit register 0", "Регистр разряда 0"},
    {0x02, {}, {}, "Digit register 1", "Регистр разряда 1"},
    {0x03, {}, {}, "Digit register 2", "Регистр разряда 2"},
    {0x04, {}, {}, "Digit register 3", "Регистр разряда 3"},
    {0x05, {}, {}, "Digit register 4", "Регистр разряда 4"},
    {0x06, {}, {}, "Digit register 5", "Регистр разряда 5"},
    {0x07, {}, {}, "Digit register 6", "Регистр разряда 6"},
    {0x08, {}, {}, "Digit register 7", "Регистр разряда 7"},
    {max7219::kDecodeMode, "Code B", "Code B", "Decode mode: one bit per digit", "Режим декодирования: бит на разряд"},
    {max7219::kIntensity, "Int.", "Ярк.", "Intensity, 0..15", "Яркость, 0..15"},
    {max7219::kScanLimit, "Scan", "Скан.", "Number of digits minus one", "Число разрядов минус один"},
    {max7219::kShutdown, "On", "Вкл.", "1 — running, 0 — shut down", "1 — работает, 0 — выключен"},
    {max7219::kDisplayTest, "Test", "Тест", "1 — every segment lit", "1 — горят все сегменты"},
};

std::vector<RegisterColumn> MakeColumns()
{
    std::vector<RegisterColumn> columns;
    for (const max7219::Register& chip : max7219::Registers()) {
        if (chip.address == max7219::kNoOp)
            continue;
        const auto words = std::find_if(std::begin(kWords), std::end(kWords),
                                        [&](const Words& w) { return w.address == chip.address; });
        // A register without words gets no column, so one added to the chip's list stays out of
        // the table until it has a row in kWords.
        if (words == std::end(kWords))
            continue;
        // A digit line marks a digit register; its heading then comes from the chip's list in both
        // languages, and the empty headings in kWords are not used.
        const bool digit = !chip.digitLine.empty();
        columns.push_back({chip.address, digit ? chip.digitLine : words->heading,
                           digit ? chip.digitLine : words->headingRussian, words->meaning, words->meaningRussian});
    }
    return columns;
}

}  // namespace

std::span<const RegisterColumn> RegisterColumns()
{
    // Built on the first call and never changed afterwards, so the span and the views in it stay
    // valid for later callers.
    static const std::vector<RegisterColumn> columns = MakeColumns();
    return columns;
}

bool RegisterInUse(const RegisterColumn& column, const DisplayLayout& layout)
{
    // Only digit registers can be unused. With four digit registers in the layout, DIG3 has offset
    // 3 and is in use, while DIG4 has offset 4 and is not.
    const bool digit = column.address >= max7219::kDigit0 && column.address < max7219::kDecodeMode;
    return !digit || column.address - max7219::kDigit0 < layout.DigitRegisters();
}

std::vector<std::vector<std::string>> RegisterRows(const RegisterImage& image)
{
    std::vector<std::vector<std::string>> rows;
    rows.reserve(image.size());
    for (const ChipRegisters& registers : image) {
        std::vector<std::string> row;
        // The registers are indexed by address, not by column number: the addresses jump from 0x0C
        // to 0x0F between the last two columns.
        for (const RegisterColumn& column : RegisterColumns())
            row.push_back(ByteToHexStr(registers[column.address]));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quorvel
