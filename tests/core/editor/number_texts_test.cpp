/*
 * Checks the conversions between 32-bit integers and their binary, hexadecimal and decimal texts.
 * Tables of cases feed the parameterized tests, and the PrintTo overloads make a failing case
 * readable. The binary and hex readers are expected to give some number for whatever text they
 * get, while StrToInt must throw ConversionError for a text it can't read whole. Expected values
 * are signed, so a pattern with its top bit set appears as a negative number.
 */
#include "editor/number_texts.h"
#include "common/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

struct TextToInt {
    std::string text;
    std::int32_t value;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TextToInt. The quotes keep leading and trailing spaces visible.
void PrintTo(const TextToInt& c, std::ostream* os) { *os << "'" << c.text << "' -> " << c.value; }

// --- BinStrToInt -----------------------------------------------------------

class BinStrToIntTest : public testing::TestWithParam<TextToInt> {};

TEST_P(BinStrToIntTest, ReadsOnesWeightedFromTheRight)
{
    EXPECT_EQ(BinStrToInt(GetParam().text), GetParam().value);
}

// A character takes up a place even when it is no digit: "1x1" is 4 + 0 + 1 = 5 and " 1 " is 0 + 2
// + 0 = 2. The lowest value is written -2147483647 - 1 because the literal 2147483648 doesn't fit
// a 32-bit int, and a minus sign applies only after the literal.
INSTANTIATE_TEST_SUITE_P(Cases, BinStrToIntTest, testing::Values(
    TextToInt{"", 0},
    TextToInt{"0", 0},
    TextToInt{"101", 5},
    TextToInt{"00000101", 5},
    TextToInt{"11111111", 255},
    TextToInt{"1x1", 5},                       // any other character is a zero digit
    TextToInt{" 1 ", 2},
    TextToInt{"\xD0\x94" "1", 1},              // a Cyrillic letter is two zero digits
    TextToInt{std::string(31, '1'), 2147483647},
    TextToInt{std::string(32, '1'), -1},
    TextToInt{std::string(33, '1'), -1},       // digits past the 32nd fall away
    TextToInt{"1" + std::string(31, '0'), -2147483647 - 1},
    TextToInt{"1" + std::string(32, '0'), 0},
    TextToInt{"1" + std::string(32, '0') + "1", 1}));

// --- HexStrToInt -----------------------------------------------------------

class HexStrToIntTest : public testing::TestWithParam<TextToInt> {};

// One wrong character spoils the whole text here, unlike in the binary reader: "1G" gives 0, not
// 16. A result of 0 therefore doesn't tell zero, empty and unreadable texts apart.
TEST_P(HexStrToIntTest, ReadsHexDigitsOrGivesZero)
{
    EXPECT_EQ(HexStrToInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexStrToIntTest, testing::Values(
    TextToInt{"", 0},
    TextToInt{"0A", 10},
    TextToInt{"fF", 255},
    TextToInt{"ff", 255},
    TextToInt{"12C", 300},
    TextToInt{"7FFFFFFF", 2147483647},
    TextToInt{"FFFFFFFF", -1},
    TextToInt{"80000000", -2147483647 - 1},
    TextToInt{"123456789", 0x23456789},        // digits past the 8th fall away
    TextToInt{"000000000FF", 255},
    TextToInt{"1G", 0},
    TextToInt{" 1", 0},
    TextToInt{"1 ", 0},
    TextToInt{"$1F", 0},
    TextToInt{"-1", 0}));

TEST(HexCharValueTest, GivesThePositionInTheUpperCaseDigitString)
{
    const std::string digits = "0123456789ABCDEF";
    for (int d = 0; d < 16; ++d)
        EXPECT_EQ(HexCharValue(digits[static_cast<std::size_t>(d)]), d);
    // The lower case letters give 0 here although HexStrToInt accepts them. The message prints the
    // character's code, since '\0' would not show as text.
    for (const char other : {'a', 'f', 'G', ' ', '\0', '\xFF'})
        EXPECT_EQ(HexCharValue(other), 0) << int(other);
}

// --- IntToBinStr and IntToHexStr ---------------------------------------------

struct IntToText {
    std::int32_t value;
    int width;  // for IntToBinStr only
    std::string text;
};

// The hex cases print a "/0" too, as both tests share the struct.
void PrintTo(const IntToText& c, std::ostream* os) { *os << c.value << "/" << c.width << " -> '" << c.text << "'"; }

class IntToBinStrTest : public testing::TestWithParam<IntToText> {};

TEST_P(IntToBinStrTest, WritesExactlyWidthLowBits)
{
    EXPECT_EQ(IntToBinStr(GetParam().value, GetParam().width), GetParam().text);
}

// Higher bits are cut off: 300 is 100101100 in binary, and its low eight bits are 00101100. A
// width of zero or less gives an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, IntToBinStrTest, testing::Values(
    IntToText{5, 8, "00000101"},
    IntToText{300, 8, "00101100"},
    IntToText{256, 8, "00000000"},
    IntToText{-1, 8, "11111111"},
    IntToText{0, 0, ""},
    IntToText{5, -3, ""},
    IntToText{-1, 31, std::string(31, '1')},
    IntToText{-2147483647 - 1, 32, "1" + std::string(31, '0')}));

class IntToHexStrTest : public testing::TestWithParam<IntToText> {};

TEST_P(IntToHexStrTest, WritesUpperCaseWithoutLeadingZeros)
{
    EXPECT_EQ(IntToHexStr(GetParam().value), GetParam().text);
}

// 268435455 and 268435456 lie on either side of 2 to the 28th, where the text grows from seven
// digits to eight.
INSTANTIATE_TEST_SUITE_P(Cases, IntToHexStrTest, testing::Values(
    IntToText{0, 0, "0"},
    IntToText{10, 0, "A"},
    IntToText{255, 0, "FF"},
    IntToText{256, 0, "100"},
    IntToText{268435455, 0, "FFFFFFF"},
    IntToText{268435456, 0, "10000000"},
    IntToText{2147483647, 0, "7FFFFFFF"},
    IntToText{-1, 0, "FFFFFFFF"},              // negative values as their 32-bit pattern
    IntToText{-5, 0, "FFFFFFFB"},
    IntToText{-2147483647 - 1, 0, "80000000"}));

// Unlike IntToHexStr, the byte form keeps its leading zero: 0x0A is "0A", not "A".
TEST(ByteToHexStrTest, WritesTwoUpperCaseDigits)
{
    EXPECT_EQ(ByteToHexStr(0x00), "00");
    EXPECT_EQ(ByteToHexStr(0x0A), "0A");
    EXPECT_EQ(ByteToHexStr(0x7e), "7E");
    EXPECT_EQ(ByteToHexStr(0xFF), "FF");
}

// --- IntToStr and StrToInt -----------------------------------------------------

TEST(IntToStrTest, WritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(112), "112");
    EXPECT_EQ(IntToStr(-20), "-20");
    // The lowest value has no positive counterpart in 32 bits, so writing it by negating first
    // would overflow.
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
}

class StrToIntAcceptsTest : public testing::TestWithParam<TextToInt> {};

TEST_P(StrToIntAcceptsTest, ReadsTheWholeText)
{
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

// Leading spaces and one sign may come before the digits, and $, x or 0x marks them as hex. The
// sign then applies to the 32-bit pattern: -$FFFFFFFF negates -1 and gives 1, while -$80000000
// wraps round to the lowest value again.
INSTANTIATE_TEST_SUITE_P(Cases, StrToIntAcceptsTest, testing::Values(
    TextToInt{"0", 0},
    TextToInt{"12", 12},
    TextToInt{"   12", 12},
    TextToInt{"007", 7},
    TextToInt{"+5", 5},
    TextToInt{"-20", -20},
    TextToInt{"-0", 0},
    TextToInt{"2147483647", 2147483647},
    TextToInt{"-2147483648", -2147483647 - 1},
    TextToInt{"00000000002147483647", 2147483647},
    TextToInt{"$1F", 31},
    TextToInt{"0x1F", 31},
    TextToInt{"0X1f", 31},
    TextToInt{"x1F", 31},
    TextToInt{"X1F", 31},
    TextToInt{"$64", 100},
    TextToInt{"$10000000", 268435456},
    TextToInt{"$FFFFFFFF", -1},
    TextToInt{"$000000000001", 1},             // leading zeros are not significant
    TextToInt{"-$FFFFFFFF", 1},
    TextToInt{"-$80000000", -2147483647 - 1},
    TextToInt{" -0x10", -16}));

class StrToIntRejectsTest : public testing::TestWithParam<std::string> {};

// The text is quoted as every message quotes one: control characters
// escaped ("\t12" as '\t12').
TEST_P(StrToIntRejectsTest, ThrowsWithTheTextInTheMessage)
{
    const std::string& text = GetParam();
    try {
        StrToInt(text);
        // Reached only when StrToInt returned. An exception of another type passes the catch below
        // and fails the test as well.
        FAIL() << "'" << text << "' was accepted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), QuotedText(text) + " is not a valid integer value");
    }
}

// Spaces are accepted in front but not behind, and a tab does not count as one. The limits are
// tried one past each end, and $100000000 has nine significant hex digits where eight fit.
INSTANTIATE_TEST_SUITE_P(Cases, StrToIntRejectsTest, testing::Values(
    "", " ", "-", "+", "12 ", "1 2", "- 5", "+-5", "\t12", "abc", "1a",
    "2147483648", "-2147483649", "99999999999", "21474836470",
    "$", "0x", "x", "$G", "$100000000", "$FFFFFFFF0", "0x 1", "1.5",
    "\xD0\x94\xD0\x95\xD0\x9A"));              // Cyrillic text, kept whole in the message

}  // namespace
}  // namespace quorvel
