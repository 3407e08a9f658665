/*
 * Drives the segment editor's state through its two operations, clicking a segment and showing a
 * code typed in one of the DEC, HEX and BIN fields. Both take a state and return a new one, so
 * tests chain calls and compare whole states with ==. A click toggles a cell and then rewrites all
 * three texts from the cells. Showing goes the other way: it reads one text, leaves it as typed,
 * rewrites the other two and lights the low byte. Text that cannot be read throws, and the
 * caller's state must stay as it was.
 */
#include "editor/segment_editor.h"

#include "editor/number_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// The segments as a byte, D7 = DP ... D0 = G, to compare whole states at once.
int LitByte(const EditorState& s)
{
    int byte = 0;
    for (int bit = 0; bit < kSegmentCount; ++bit)
        byte |= s.lit[static_cast<std::size_t>(bit)] ? 1 << bit : 0;
    return byte;
}

// Sets the texts only: the cells stay unlit and need not agree with them until ShowCode or
// ClickSegment has run.
EditorState Fields(std::string dec, std::string hex, std::string bin)
{
    EditorState s;
    s.dec = std::move(dec);
    s.hex = std::move(hex);
    s.bin = std::move(bin);
    return s;
}

TEST(EditorStateTest, StartsUnlitWithAgreeingZeroTexts)
{
    const EditorState s;
    EXPECT_EQ(LitByte(s), 0);
    EXPECT_EQ(s.dec, "0");
    EXPECT_EQ(s.hex, "0");
    EXPECT_EQ(s.bin, "00000000");
}

TEST(RowOfShowButtonTest, TellsTheButtonsApartByName)
{
    EXPECT_EQ(RowOfShowButton("ButtonDHB1"), CodeRow::Dec);
    EXPECT_EQ(RowOfShowButton("ButtonDHB2"), CodeRow::Hex);
    EXPECT_EQ(RowOfShowButton("ButtonDHB3"), CodeRow::Bin);
    EXPECT_EQ(RowOfShowButton("Button1"), std::nullopt);
    // The name match is case-sensitive, so a differently spelled button belongs to no row.
    EXPECT_EQ(RowOfShowButton("buttondhb1"), std::nullopt);
}

// --- segment clicks ------------------------------------------------------------

TEST(ClickSegmentTest, LightingTheTopBarGivesSixtyFour)
{
    const EditorState s = ClickSegment({}, 6);
    EXPECT_EQ(LitByte(s), 0x40);
    EXPECT_EQ(s.bin, "01000000");
    EXPECT_EQ(s.dec, "64");
    EXPECT_EQ(s.hex, "40");
}

TEST(ClickSegmentTest, LightingABAndCGivesASeven)
{
    // Bits 6, 5 and 4 add up to 64 + 32 + 16 = 112, which is 0x70. Each call works on the state
    // the previous one returned.
    const EditorState s = ClickSegment(ClickSegment(ClickSegment({}, 6), 5), 4);
    EXPECT_EQ(s.bin, "01110000");
    EXPECT_EQ(s.dec, "112");
    EXPECT_EQ(s.hex, "70");
}

TEST(ClickSegmentTest, EveryBitMapsToItsOwnSegment)
{
    for (int bit = 0; bit < kSegmentCount; ++bit) {
        const EditorState s = ClickSegment({}, bit);
        EXPECT_EQ(LitByte(s), 1 << bit);
        EXPECT_EQ(s.bin, IntToBinStr(1 << bit, 8));
        EXPECT_EQ(s.dec, std::to_string(1 << bit));
    }
}

TEST(ClickSegmentTest, TwoClicksRestoreTheCellsAndRewriteTheTextsFromThem)
{
    // Agreeing texts come back unchanged.
    const EditorState seven = ShowCode(Fields("112", "0", "0"), CodeRow::Dec);
    // The first click makes the code 113 and the second brings back 112. Comparing whole states
    // also proves that the regenerated texts match what ShowCode wrote.
    EXPECT_EQ(ClickSegment(ClickSegment(seven, 0), 0), seven);

    // DEC 300 shows its low byte 0x2C; clicking twice rewrites the texts to it.
    const EditorState wide = ShowCode(Fields("300", "", ""), CodeRow::Dec);
    // 300 is 0x12C, of which the cells hold only 0x2C = 44. Bit 3 is lit there, so the first click
    // gives 0x24 and the second 0x2C again; the 256 is lost because the texts are rebuilt from
    // eight cells.
    const EditorState back = ClickSegment(ClickSegment(wide, 3), 3);
    EXPECT_EQ(LitByte(back), LitByte(wide));
    EXPECT_EQ(back.dec, "44");
    EXPECT_EQ(back.hex, "2C");
    EXPECT_EQ(back.bin, "00101100");
}

TEST(ClickSegmentTest, IgnoresABitOutsideTheDigit)
{
    // Unreadable texts show that an out-of-range bit returns the state untouched: any rewrite from
    // the cells would replace them. The bits tried, 8 and -1, lie just outside 0 to 7.
    const EditorState s = Fields("junk", "x", "y");
    EXPECT_EQ(ClickSegment(s, 8), s);
    EXPECT_EQ(ClickSegment(s, -1), s);
}

// --- show buttons ------------------------------------------------------------------

struct ShowCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    CodeRow row;
    // Only the field that `row` selects is filled in the cases below; the other two start empty
    // and have to be written by ShowCode.
    std::string dec, hex, bin;           // the fields before
    std::string wantDec, wantHex, wantBin;
    int wantLit;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ShowCodeTest : public testing::TestWithParam<ShowCase> {};

TEST_P(ShowCodeTest, WritesTheOtherFieldsAndLightsTheLowByte)
{
    const ShowCase& c = GetParam();
    const EditorState s = ShowCode(Fields(c.dec, c.hex, c.bin), c.row);
    EXPECT_EQ(s.dec, c.wantDec);
    EXPECT_EQ(s.hex, c.wantHex);
    EXPECT_EQ(s.bin, c.wantBin);
    EXPECT_EQ(LitByte(s), c.wantLit);
}

using R = CodeRow;
// BIN written from another row has exactly eight digits, so DEC "300" gives "00101100", which
// would not read back as 300. HEX is written whole, as 12C. From BIN the digits may exceed a byte:
// "100000000" is 256, whose low byte lights nothing. Negative values light the low byte of their
// 32-bit pattern, so -5 is FFFFFFFB and lights 0xFB.
INSTANTIATE_TEST_SUITE_P(Cases, ShowCodeTest, testing::Values(
    // From DEC: the DEC text stays as typed.
    ShowCase{"DecSeven", R::Dec, "112", "", "", "112", "70", "01110000", 0x70},
    ShowCase{"DecAboveAByteKeepsItWhole", R::Dec, "300", "", "", "300", "12C", "00101100", 0x2C},
    ShowCase{"DecLeadingBlanksAndZeros", R::Dec, "  007", "", "", "  007", "7", "00000111", 0x07},
    ShowCase{"DecHexPrefix", R::Dec, "$FF", "", "", "$FF", "FF", "11111111", 0xFF},
    ShowCase{"DecLargest", R::Dec, "2147483647", "", "", "2147483647", "7FFFFFFF", "11111111", 0xFF},
    ShowCase{"DecNegative", R::Dec, "-5", "", "", "-5", "FFFFFFFB", "11111011", 0xFB},
    // From HEX: the HEX text stays as typed.
    ShowCase{"HexLowerCase", R::Hex, "", "ff", "", "255", "ff", "11111111", 0xFF},
    ShowCase{"HexAboveAByte", R::Hex, "", "12C", "", "300", "12C", "00101100", 0x2C},
    ShowCase{"HexAllOnes", R::Hex, "", "FFFFFFFF", "", "-1", "FFFFFFFF", "11111111", 0xFF},
    ShowCase{"HexLeadingZerosDoNotCount", R::Hex, "", "000000000040", "", "64", "000000000040", "01000000", 0x40},
    // From BIN: the BIN text stays as typed; the cells show the DEC value's low byte.
    ShowCase{"BinEightDigits", R::Bin, "", "", "01110000", "112", "70", "01110000", 0x70},
    ShowCase{"BinNineOnes", R::Bin, "", "", "111111111", "511", "1FF", "111111111", 0xFF},
    ShowCase{"BinShortIsWeightedFromTheRight", R::Bin, "", "", "101", "5", "5", "101", 0x05},
    ShowCase{"BinNineDigitsLightTheLowByte", R::Bin, "", "", "100000000", "256", "100", "100000000", 0x00},
    ShowCase{"BinThirtyTwoDigitsNegative", R::Bin, "", "", "1" + std::string(31, '0'),
             "-2147483648", "80000000", "1" + std::string(31, '0'), 0x00},
    ShowCase{"BinLeadingZerosDoNotCount", R::Bin, "", "", std::string(40, '0') + "11", "3", "3",
             std::string(40, '0') + "11", 0x03}),
    [](const testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST(ShowCodeTest, AgreesWithTheCellsForEveryByteFromEveryRow)
{
    for (int code = 0; code < 256; ++code) {
        // The three inputs are in the form ShowCode itself writes: plain decimal, upper-case HEX
        // without leading zeros, eight-digit BIN. The source text is kept as typed, so any other
        // spelling would make the states differ even with the same cells lit.
        const EditorState fromDec = ShowCode(Fields(std::to_string(code), "", ""), CodeRow::Dec);
        const EditorState fromHex = ShowCode(Fields("", IntToHexStr(code), ""), CodeRow::Hex);
        const EditorState fromBin = ShowCode(Fields("", "", IntToBinStr(code, 8)), CodeRow::Bin);
        EXPECT_EQ(fromDec, fromHex) << code;
        EXPECT_EQ(fromDec, fromBin) << code;
        EXPECT_EQ(LitByte(fromDec), code);
    }
}

struct RefusedCase {
    CodeRow row;
    std::string text;
    std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class ShowCodeRefusesTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(ShowCodeRefusesTest, ThrowsAndChangesNothing)
{
    const RefusedCase& c = GetParam();
    // With one cell lit and the other two texts filled, a partial update before the throw would
    // show in the final comparison.
    EditorState before = ClickSegment({}, 6);  // a state worth keeping
    (c.row == CodeRow::Dec ? before.dec : c.row == CodeRow::Hex ? before.hex : before.bin) = c.text;
    const EditorState kept = before;

    try {
        ShowCode(before, c.row);
        FAIL() << "'" << c.text << "' was shown";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(before, kept);
}

// HEX and BIN are stricter here than HexStrToInt and BinStrToInt, which turn "1G" into 0 and "1x1"
// into 5 without complaint. The digit limits count significant digits only: 33 binary digits
// starting with a one are refused, while 40 leading zeros before "11" are accepted in the table
// above. "0x1F" is refused in the HEX field, though the DEC field takes a prefix such as "$FF".
INSTANTIATE_TEST_SUITE_P(Cases, ShowCodeRefusesTest, testing::Values(
    RefusedCase{R::Dec, "", "'' is not a valid integer value"},
    RefusedCase{R::Dec, "12 ", "'12 ' is not a valid integer value"},
    RefusedCase{R::Dec, "2147483648", "'2147483648' is not a valid integer value"},
    RefusedCase{R::Dec, "0x", "'0x' is not a valid integer value"},
    RefusedCase{R::Hex, "", "'' is not a valid hexadecimal value"},
    RefusedCase{R::Hex, "1G", "'1G' is not a valid hexadecimal value"},
    RefusedCase{R::Hex, " 1", "' 1' is not a valid hexadecimal value"},
    RefusedCase{R::Hex, "0x1F", "'0x1F' is not a valid hexadecimal value"},
    RefusedCase{R::Hex, "123456789", "'123456789' is not a valid hexadecimal value"},
    RefusedCase{R::Bin, "", "'' is not a valid binary value"},
    RefusedCase{R::Bin, "1x1", "'1x1' is not a valid binary value"},
    RefusedCase{R::Bin, "0101 ", "'0101 ' is not a valid binary value"},
    RefusedCase{R::Bin, "100000000000000000000000000000000",
                "'100000000000000000000000000000000' is not a valid binary value"},  // 33 digits
    RefusedCase{R::Bin, "\xD0\x94", "'\xD0\x94' is not a valid binary value"}));

}  // namespace
}  // namespace quorvel
