// The register table both front ends show: its columns from the chip's own
// list, worded in both languages, and a row of hex bytes per driver.
#include "workbench/register_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

TEST(RegisterRowsTest, ColumnsAreTheChipsRegistersButTheNoOp)
{
    const std::span<const RegisterColumn> columns = RegisterColumns();
    std::vector<std::string> headings;
    std::vector<std::string> russian;
    std::vector<int> addresses;
    for (const RegisterColumn& column : columns) {
        addresses.push_back(column.address);
        headings.emplace_back(column.Heading(Language::English));
        russian.emplace_back(column.Heading(Language::Russian));
        EXPECT_FALSE(column.Meaning(Language::English).empty()) << int{column.address};
        EXPECT_NE(column.Meaning(Language::English), column.Meaning(Language::Russian)) << int{column.address};
    }
    // Address 0 is the no-op, and 13 and 14 are missing because the MAX7219 has no registers
    // there. A column's place in the list is therefore not its address: the last of the 13 columns
    // is address 15.
    EXPECT_EQ(addresses, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15}));
    EXPECT_EQ(headings, (std::vector<std::string>{"DIG0", "DIG1", "DIG2", "DIG3", "DIG4", "DIG5", "DIG6", "DIG7",
                                                  "Code B", "Int.", "Scan", "On", "Test"}));
    EXPECT_EQ(russian, (std::vector<std::string>{"DIG0", "DIG1", "DIG2", "DIG3", "DIG4", "DIG5", "DIG6", "DIG7",
                                                 "Code B", "Ярк.", "Скан.", "Вкл.", "Тест"}));
    // Column 0 is address 1, which holds digit 0, and column 9 is address 10, the intensity.
    EXPECT_EQ(columns[0].Meaning(Language::Russian), "Регистр разряда 0");
    EXPECT_EQ(columns[9].Meaning(Language::English), "Intensity, 0..15");
}

TEST(RegisterRowsTest, AreEachDriversBytesInTheColumnsOrder)
{
    ChipRegisters first{};
    // The high half of the byte is the register's own address, so a value in the wrong column
    // shows where it came from: address 1 holds 0x1A, and address 15 holds 0xFA, which still fits
    // in a byte.
    for (std::size_t address = 0; address < first.size(); ++address)
        first[address] = static_cast<std::uint8_t>(0x10 * address + 0x0A);
    ChipRegisters second{};
    // Only the last column of this driver is set, so the checks below tell the two rows apart and
    // see that a zero is written with both its digits.
    second[max7219::kDisplayTest] = 0xFF;
    const std::vector<std::vector<std::string>> rows = RegisterRows({first, second});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1A", "2A", "3A", "4A", "5A", "6A", "7A", "8A", "9A", "AA", "BA",
                                                 "CA", "FA"}));
    EXPECT_EQ(rows[1].back(), "FF");
    EXPECT_EQ(rows[1].front(), "00");
    // No drivers give no rows, not one empty row.
    EXPECT_TRUE(RegisterRows({}).empty());
}

TEST(RegisterRowsTest, DigitRegistersPastTheScanLimitAreNotInUse)
{
    DisplayLayout four;
    four.digitsPerDriver = 4;
    DisplayLayout anode = four;
    anode.commonAnode = true;  // every digit register holds a segment
    const std::span<const RegisterColumn> columns = RegisterColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The first eight columns are the digit registers and the rest are control registers,
        // which stay in use under any scan limit. With four digits, columns 0 to 3 are in use and
        // 4 to 7 are not. With a common anode all eight are, since each holds one segment of the
        // four digits.
        const bool control = i >= 8;
        EXPECT_EQ(RegisterInUse(columns[i], four), i < 4 || control) << i;
        EXPECT_TRUE(RegisterInUse(columns[i], anode)) << i;
    }
}

}  // namespace
}  // namespace quorvel
