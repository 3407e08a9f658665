/*
 * Checks the way from typed text to printed register values: TextToDigits turns characters into
 * segment patterns, left to right, and FormatRegisters shares them out among drivers and prints
 * them. The format cases feed the first function's result straight into the second, so a changed
 * glyph shows up there too.
 */
#include "register_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(TextToDigitsTest, JoinsAPointToTheDigitBeforeIt)
{
    EXPECT_EQ(TextToDigits("12.5", false).digits, (std::vector<std::uint8_t>{0x30, 0x6D | 0x80, 0x5B}));
    // A point with no digit of its own before it takes a blank digit.
    EXPECT_EQ(TextToDigits(".5", false).digits, (std::vector<std::uint8_t>{0x80, 0x5B}));
    // The first point joins the 1, 0x30 | 0x80 = 0xB0; the second finds that digit's point taken
    // and gets a blank digit.
    EXPECT_EQ(TextToDigits("1..", false).digits, (std::vector<std::uint8_t>{0xB0, 0x80}));
    EXPECT_EQ(TextToDigits("", false).digits, std::vector<std::uint8_t>{});
}

TEST(TextToDigitsTest, NamesAnUnknownCharacterAndItsPositionUnlessItIsBlanked)
{
    // The W is unknown too, but only the first unknown character is reported.
    const DigitsOrError failed = TextToDigits("°C \xD0\x96W", false);
    // An ASSERT, because the lines below dereference `unknown`.
    ASSERT_TRUE(failed.unknown);
    EXPECT_EQ(failed.unknown->character, "\xD0\x96");
    EXPECT_EQ(failed.unknown->position, 4u);  // characters, not bytes
    EXPECT_TRUE(failed.digits.empty());

    const DigitsOrError blanked = TextToDigits("1W2", true);
    EXPECT_FALSE(blanked.unknown);
    EXPECT_EQ(blanked.digits, (std::vector<std::uint8_t>{0x30, 0x00, 0x6D}));
}

struct FormatCase {
    const char* name;
    std::string text;
    RegisterLayout layout;
    std::string output;
};

// GoogleTest finds this function by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatRegistersTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatRegistersTest, WritesRegisterOneFirst)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatRegisters(TextToDigits(c.text, false).digits, c.layout), c.output);
}

// A driver that is not full is not padded: the ninth digit stands alone as 0x7B, and in the C
// array the missing elements of { 0x5B } become zero by C's own rules.
INSTANTIATE_TEST_SUITE_P(Cases, FormatRegistersTest, testing::Values(
    FormatCase{"RightmostFirst", "12.5", {}, "0x5B, 0xED, 0x30\n"},
    FormatCase{"LeftmostFirst", "12.5", {CodeFormat::HexList, BitOrder::Max7219, FirstRegister::Leftmost, 8},
               "0x30, 0xED, 0x5B\n"},
    FormatCase{"CArray", "HELP", {CodeFormat::CArray, BitOrder::Max7219, FirstRegister::Leftmost, 8},
               "const uint8_t digits[4] = { 0x37, 0x4F, 0x0E, 0x67 };\n"},
    FormatCase{"BinaryInTheOtherOrder", "0.", {CodeFormat::BinaryLiterals, BitOrder::Gfedcba, FirstRegister::Rightmost, 8},
               "0b10111111\n"},
    FormatCase{"NineDigitsChainToASecondDriver", "123456789", {},
               "0x7F, 0x70, 0x5F, 0x5B, 0x33, 0x79, 0x6D, 0x30\n0x7B\n"},
    FormatCase{"ChainedCArray", "12345", {CodeFormat::CArray, BitOrder::Max7219, FirstRegister::Leftmost, 4},
               "const uint8_t digits[2][4] = {\n    { 0x30, 0x6D, 0x79, 0x33 },\n    { 0x5B },\n};\n"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
