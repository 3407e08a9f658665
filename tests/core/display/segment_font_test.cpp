/*
 * Checks the seven-segment font and the two other encodings tied to it. GlyphCode turns a
 * character into a pattern with the point on D7 and segments A to G on D6 to D0; CharactersOf and
 * ReadAs go the other way. The Code B functions translate between patterns and the driver's
 * built-in 4-bit codes, and the bit-order functions mirror the seven segment bits. Several
 * characters share a pattern, so reading back depends on the order in which the font lists them.
 */
#include "display/segment_font.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

struct GlyphCase {
    std::string character;
    std::uint8_t code;
};

// The quotes make the space visible in a failure's output.
void PrintTo(const GlyphCase& c, std::ostream* os) { *os << "'" << c.character << "'"; }

class GlyphTableTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphTableTest, GivesTheWellKnownCodeAndFindsItsCharacterBack)
{
    const GlyphCase& c = GetParam();
    EXPECT_EQ(GlyphCode(c.character), c.code);
    // The blank is left out because CharactersOf finds nothing for 0x00. The others are searched
    // for in a list, since a pattern may have more than one reading: 0x5B is both "5" and "S".
    if (c.code != 0) {
        const auto back = CharactersOf(c.code | kDecimalPoint);  // the point does not count
        EXPECT_NE(std::find(back.begin(), back.end(), c.character), back.end());
    }
}

// Each code is the sum of its lit segments: "1" lights B (0x20) and C (0x10), which gives 0x30.
// The degree sign is spelled as its two UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Codes, GlyphTableTest, testing::Values(
    GlyphCase{"0", 0x7E}, GlyphCase{"1", 0x30}, GlyphCase{"2", 0x6D}, GlyphCase{"3", 0x79}, GlyphCase{"4", 0x33},
    GlyphCase{"5", 0x5B}, GlyphCase{"6", 0x5F}, GlyphCase{"7", 0x70}, GlyphCase{"8", 0x7F}, GlyphCase{"9", 0x7B},
    GlyphCase{"A", 0x77}, GlyphCase{"b", 0x1F}, GlyphCase{"C", 0x4E}, GlyphCase{"c", 0x0D}, GlyphCase{"d", 0x3D},
    GlyphCase{"E", 0x4F}, GlyphCase{"F", 0x47}, GlyphCase{"H", 0x37}, GlyphCase{"h", 0x17}, GlyphCase{"L", 0x0E},
    GlyphCase{"l", 0x06}, GlyphCase{"P", 0x67}, GlyphCase{"n", 0x15}, GlyphCase{"o", 0x1D}, GlyphCase{"r", 0x05},
    GlyphCase{"t", 0x0F}, GlyphCase{"U", 0x3E}, GlyphCase{"u", 0x1C}, GlyphCase{"y", 0x3B}, GlyphCase{"J", 0x3C},
    GlyphCase{"G", 0x5E}, GlyphCase{"S", 0x5B}, GlyphCase{"I", 0x06}, GlyphCase{"-", 0x01}, GlyphCase{"_", 0x08}, GlyphCase{"=", 0x09},
    GlyphCase{"\xC2\xB0", 0x63}, GlyphCase{" ", 0x00}));

TEST(GlyphTableTest, ShowsALetterInTheOnlyCaseTheFontHas)
{
    EXPECT_EQ(GlyphCode("a"), 0x77);
    EXPECT_EQ(GlyphCode("B"), 0x1F);
    EXPECT_EQ(GlyphCode("D"), 0x3D);
    EXPECT_EQ(GlyphCode("p"), 0x67);
    EXPECT_EQ(GlyphCode("s"), 0x5B);  // "StOP", "SEt"
    EXPECT_EQ(GlyphCode("i"), 0x06);
    EXPECT_EQ(GlyphCode("C"), 0x4E);  // both cases exist: each keeps its own
    EXPECT_EQ(GlyphCode("c"), 0x0D);
}

TEST(GlyphTableTest, KnowsNothingElse)
{
    // The point is no glyph of its own: it is the bit 0x80 added to a digit's pattern.
    for (const char* character : {"W", "m", "K", "x", ".", "\xD0\x96", ""})
        EXPECT_EQ(GlyphCode(character), std::nullopt) << character;
    EXPECT_TRUE(CharactersOf(0x00).empty());
    EXPECT_TRUE(CharactersOf(0x2A).empty());
    EXPECT_EQ(CharactersOf(0x30).size(), 1u);
}

// The first character listed for a pattern wins, so reordering the font can change what is read:
// "5" comes before "S", and "l" before "I". The point is ignored, which makes 0x80 read as a
// blank, and a pattern that no character has reads as "?".
TEST(GlyphTableTest, ReadsAPatternAsItsFirstCharacter)
{
    EXPECT_EQ(ReadAs(0x5B), "5");  // not S
    EXPECT_EQ(ReadAs(0x06 | kDecimalPoint), "l");
    EXPECT_EQ(ReadAs(0x63), "\xC2\xB0");
    EXPECT_EQ(ReadAs(0x00), " ");
    EXPECT_EQ(ReadAs(0x80), " ");
    EXPECT_EQ(ReadAs(0x2A), "?");
}

TEST(CodeBTest, FindsTheCodeThatShowsAPatternAndBack)
{
    for (int nibble = 0; nibble < 16; ++nibble) {
        const std::uint8_t segments = CodeBSegments(static_cast<std::uint8_t>(nibble));
        EXPECT_EQ(CodeBOf(segments), nibble) << nibble;
        // Bit 7 of a Code B value is the point and must pass through to bit 7 of the segments.
        EXPECT_EQ(CodeBSegments(static_cast<std::uint8_t>(0x80 | nibble)), segments | 0x80);
        // What Code B shows is what the font shows for the same character.
        const std::string_view character = CodeB(static_cast<std::uint8_t>(nibble)).character;
        EXPECT_EQ(GlyphCode(character), segments) << character;
    }
    // Code B has 16 characters and A is not among them, so a text with an A cannot be shown
    // through it.
    EXPECT_EQ(CodeBOf(0x77), std::nullopt);  // A
    EXPECT_EQ(CodeBOf(0x5B), 0x05);          // S reads as 5
}

TEST(CodeBTest, ReadsTheLowNibbleAndThePoint)
{
    const char* expected[16] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "E", "H", "L", "P", " "};
    for (int nibble = 0; nibble < 16; ++nibble) {
        // Bits D6 to D4 must have no effect: 0x70 reads like 0x00, and 0xF0 like 0x80. Only D7
        // turns the point on.
        for (const int high : {0x00, 0x70, 0x80, 0xF0}) {
            const CodeBReading reading = CodeB(static_cast<std::uint8_t>(high | nibble));
            EXPECT_EQ(reading.character, expected[nibble]) << std::hex << (high | nibble);
            EXPECT_EQ(reading.decimalPoint, (high & 0x80) != 0) << std::hex << (high | nibble);
        }
    }
}

TEST(BitOrderTest, RoundTripsEveryByteAndMovesEachSegment)
{
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        // The point stays on D7 while the other seven bits are mirrored: B and C, on D5 and D4,
        // move to bits 1 and 2, so 0x30 becomes 0x06.
        EXPECT_EQ(FromGfedcbaOrder(ToGfedcbaOrder(byte)), byte);
        EXPECT_EQ(ToGfedcbaOrder(byte) & 0x80, byte & 0x80);
    }
    // A = D6 becomes bit 0, G = D0 becomes bit 6; "0" is 0x3F on a TM1637.
    EXPECT_EQ(ToGfedcbaOrder(0x40), 0x01);
    EXPECT_EQ(ToGfedcbaOrder(0x01), 0x40);
    EXPECT_EQ(ToGfedcbaOrder(0x7E), 0x3F);
    EXPECT_EQ(ToGfedcbaOrder(0x30), 0x06);
}

}  // namespace
}  // namespace quorvel
