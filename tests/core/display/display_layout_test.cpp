/*
 * Checks how a text's digit patterns are laid over a chain of display drivers. Wiring reorders a
 * pattern's bits into the order a module is wired in. PlaceOf turns a position counted from the
 * left into a driver, register and bit, and PositionOf turns these back. Arrange settles the
 * number of drivers, pads the patterns with blanks to fill them, and reports a problem when
 * settings or text do not fit.
 */
#include "display/display_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Letters run from D7 down to D0, so P first means the decimal point sits on D7. Letters are taken
// in either case, and an order that has a name is reported by it: "pgfedcba" becomes "gfedcba".
// The refused strings are empty, 7 letters, 9 letters, one with F twice and no G, one with H, and
// a name that is not known.
TEST(WiringTest, ReadsNamesAndLettersAndRefusesTheRest)
{
    EXPECT_EQ(Wiring::Parse("max7219")->Letters(), "PABCDEFG");
    EXPECT_EQ(Wiring::Parse("gfedcba")->Letters(), "PGFEDCBA");
    EXPECT_EQ(Wiring::Parse("pgfedcba")->Name(), "gfedcba");
    EXPECT_EQ(Wiring::Parse("ABCDEFGP")->Name(), "ABCDEFGP");
    for (const char* bad : {"", "PABCDEF", "PABCDEFGG", "PABCDEFF", "PABCDEFH", "TM1637"})
        EXPECT_FALSE(Wiring::Parse(bad)) << bad;
}

TEST(WiringTest, MovesEachSegmentToItsBitAndBack)
{
    const Wiring tm = *Wiring::Parse("gfedcba");
    EXPECT_EQ(tm.ToRegister(0x7E), 0x3F);  // "0" on a TM1637
    EXPECT_EQ(tm.ToRegister(0x80), 0x80);
    // Moving the point from D7 to D0 rotates the byte left by one. That is not its own inverse, so
    // this wiring catches a FromRegister that merely repeats ToRegister, which the mirrored one
    // cannot.
    const Wiring rotated = *Wiring::Parse("ABCDEFGP");  // the point on D0
    EXPECT_EQ(rotated.ToRegister(0x80), 0x01);
    EXPECT_EQ(rotated.ToRegister(0x40), 0x80);  // A on D7
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(Wiring().ToRegister(byte), byte);
        EXPECT_EQ(rotated.FromRegister(rotated.ToRegister(byte)), byte);
        EXPECT_EQ(tm.ToRegister(byte), tm.FromRegister(byte));  // a mirror is its own inverse
    }
}

DisplayLayout Layout(int drivers, int digits, DigitOrder digitOrder, ChainOrder chainOrder, bool commonAnode = false)
{
    DisplayLayout layout;
    layout.drivers = drivers;
    layout.digitsPerDriver = digits;
    layout.digitOrder = digitOrder;
    layout.chainOrder = chainOrder;
    layout.commonAnode = commonAnode;
    return layout;
}

// The expected place lists driver, digit register and bit. With a common cathode a register holds
// a whole digit and bit is -1; with a common anode the register is 0 in these cases and the bit
// picks the digit.
struct PlaceCase {
    const char* name;
    DisplayLayout layout;
    int position;
    DigitPlace place;
};

// GoogleTest finds PrintTo by the argument's namespace, so it must stay in the same namespace as
// the type; failures then show the case's name.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, FindsTheDriverAndRegisterOfAPositionAndBack)
{
    const PlaceCase& c = GetParam();
    const DigitPlace place = PlaceOf(c.layout, c.position);
    EXPECT_EQ(place.driver, c.place.driver);
    EXPECT_EQ(place.digitRegister, c.place.digitRegister);
    EXPECT_EQ(place.bit, c.place.bit);
    EXPECT_EQ(PositionOf(c.layout, place.driver, place.digitRegister, place.bit), c.position);
}

constexpr auto kRight = DigitOrder::RightmostFirst;
constexpr auto kLeft = DigitOrder::LeftmostFirst;
constexpr auto kFirstLeft = ChainOrder::FirstDriverLeftmost;
constexpr auto kFirstRight = ChainOrder::FirstDriverRightmost;

// Position 5 on two 4-digit modules is 1 * 4 + 1: the second digit of driver 1, register 2 when
// the leftmost comes first. With three such modules and the first driver rightmost, position 0
// falls on driver 2, register 4.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceTest, testing::Values(
    // Register 1 drives the rightmost digit of its module.
    PlaceCase{"RightmostFirstLeftDigit", Layout(2, 8, kRight, kFirstLeft), 0, {0, 8, -1}},
    PlaceCase{"RightmostFirstRightDigit", Layout(2, 8, kRight, kFirstLeft), 7, {0, 1, -1}},
    // The ninth digit is the leftmost of the second module: register 8 of driver 1.
    PlaceCase{"NinthDigit", Layout(2, 8, kRight, kFirstLeft), 8, {1, 8, -1}},
    PlaceCase{"LeftmostFirst", Layout(2, 4, kLeft, kFirstLeft), 5, {1, 2, -1}},
    PlaceCase{"FirstDriverRightmost", Layout(3, 4, kRight, kFirstRight), 0, {2, 4, -1}},
    PlaceCase{"FirstDriverRightmostLast", Layout(3, 4, kRight, kFirstRight), 11, {0, 1, -1}},
    PlaceCase{"ShortModule", Layout(1, 3, kRight, kFirstLeft), 0, {0, 3, -1}},
    // Common anode: digit j from the left of its module is bit D(7-j).
    PlaceCase{"CommonAnodeFirst", Layout(2, 8, kRight, kFirstLeft, true), 0, {0, 0, 7}},
    PlaceCase{"CommonAnodeLast", Layout(2, 8, kRight, kFirstLeft, true), 15, {1, 0, 0}},
    PlaceCase{"CommonAnodeChainRight", Layout(2, 4, kLeft, kFirstRight, true), 1, {1, 0, 6}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A 3-digit module has no register 4. With a common anode its digits use D7, D6 and D5, so D4 has
// no position either. The last case asks for driver 1 of a chain that has just driver 0.
TEST(PlaceTest, NoPositionForARegisterPastTheModule)
{
    EXPECT_EQ(PositionOf(Layout(1, 3, kRight, kFirstLeft), 0, 4, -1), -1);
    EXPECT_EQ(PositionOf(Layout(1, 3, kLeft, kFirstLeft, true), 0, 0, 4), -1);
    EXPECT_EQ(PositionOf(Layout(1, 3, kRight, kFirstLeft), 1, 1, -1), -1);
}

TEST(ArrangeTest, SettlesTheDriversAndAlignsTheText)
{
    DisplayLayout layout;  // drivers: as many as the text needs
    // Nine digits at 8 per driver round up to two drivers, and the 16 - 9 = 7 places left over are
    // blank at the right.
    Arranged nine = Arrange(Bytes(9, 0x30), layout);
    ASSERT_FALSE(nine.problem);
    EXPECT_EQ(nine.layout.drivers, 2);
    EXPECT_EQ(nine.patterns, (Bytes{0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0, 0, 0, 0, 0, 0, 0}));

    layout.alignment = Alignment::Right;
    layout.digitsPerDriver = 4;
    EXPECT_EQ(Arrange(Bytes{0x30, 0x6D}, layout).patterns, (Bytes{0, 0, 0x30, 0x6D}));
    // An empty text is one blank module.
    const Arranged empty = Arrange({}, DisplayLayout{});
    EXPECT_EQ(empty.layout.drivers, 1);
    EXPECT_EQ(empty.patterns, Bytes(8, 0));
}

TEST(ArrangeTest, SaysWhatATooLongTextNeeds)
{
    DisplayLayout layout;
    layout.drivers = 1;
    layout.digitsPerDriver = 4;
    const Arranged tooLong = Arrange(Bytes(5, 0x30), layout);
    ASSERT_TRUE(tooLong.problem);
    EXPECT_EQ(tooLong.problem->kind, LayoutProblem::Kind::TooLong);
    EXPECT_EQ(tooLong.problem->needed, 5);
    EXPECT_EQ(tooLong.problem->available, 4);

    // 64 * 8 + 1 = 513 digits would take 65 drivers. The count was left to Arrange here, so the
    // problem is the driver limit and not TooLong, which is for a fixed count. 512 digits still
    // fit.
    const Arranged past64 = Arrange(Bytes(64 * 8 + 1, 0x30), DisplayLayout{});
    ASSERT_TRUE(past64.problem);
    EXPECT_EQ(past64.problem->kind, LayoutProblem::Kind::TooManyDrivers);
    EXPECT_FALSE(Arrange(Bytes(64 * 8, 0x30), DisplayLayout{}).problem);
}

TEST(ArrangeTest, RefusesSettingsOutOfRange)
{
    // Starts from a default layout and a single digit, so a problem can come only from the one
    // change made. Yields nullopt when Arrange accepts it.
    const auto problem = [](auto change) {
        DisplayLayout layout;
        change(layout);
        const Arranged arranged = Arrange(Bytes{0x30}, layout);
        return arranged.problem ? arranged.problem->kind : std::optional<LayoutProblem::Kind>();
    };
    EXPECT_EQ(problem([](DisplayLayout& l) { l.drivers = 65; }), LayoutProblem::Kind::BadSetting);
    EXPECT_EQ(problem([](DisplayLayout& l) { l.digitsPerDriver = 0; }), LayoutProblem::Kind::BadSetting);
    EXPECT_EQ(problem([](DisplayLayout& l) { l.intensity = 16; }), LayoutProblem::Kind::BadSetting);
    // One digit settles on one 8-digit driver, so positions 0 to 7 exist. Position 7 is allowed
    // although the text fills just position 0: the limit is the display's length, not the text's.
    EXPECT_EQ(problem([](DisplayLayout& l) { l.decode = {Decode::Kind::Positions, {8}}; }),
              LayoutProblem::Kind::DecodeOutside);
    EXPECT_EQ(problem([](DisplayLayout& l) { l.decode = {Decode::Kind::Positions, {7}}; }), std::nullopt);
}

}  // namespace
}  // namespace quorvel
