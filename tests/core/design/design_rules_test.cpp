/*
 * Checks the rules that fit a design to the driver chips: which register bit or register lights a
 * segment, what settling changes in a design the chips could not take, and how drawing a segment
 * stands over the typed text. Segments are numbered by bit, the point in D7 and A to G in D6 to
 * D0.
 */
#include "design/design_rules.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct SegmentLineCase {
    const char* wiring;
    int segmentBit;   // D7 = P, D6..D0 = A..G
    int registerBit;  // the bit that lights it through the wiring
};

class RegisterBitTest : public testing::TestWithParam<SegmentLineCase> {};

// A wiring names the segments from D7 down. In "ABCDEFGP" A comes first and so sits in bit 7,
// while P comes last, in bit 0; "gfedcba" leaves the point in bit 7 and puts A in bit 0.
TEST_P(RegisterBitTest, FollowsTheWiring)
{
    const SegmentLineCase& c = GetParam();
    EXPECT_EQ(RegisterBitOf(*Wiring::Parse(c.wiring), c.segmentBit), c.registerBit);
}

INSTANTIATE_TEST_SUITE_P(Wirings, RegisterBitTest,
                         testing::Values(SegmentLineCase{"max7219", 6, 6}, SegmentLineCase{"max7219", 7, 7},
                                         SegmentLineCase{"max7219", 0, 0}, SegmentLineCase{"gfedcba", 6, 0},
                                         SegmentLineCase{"gfedcba", 0, 6}, SegmentLineCase{"gfedcba", 7, 7},
                                         SegmentLineCase{"ABCDEFGP", 6, 7}, SegmentLineCase{"ABCDEFGP", 7, 0}));

TEST(CommonAnodeRegisterTest, HoldsAToGThenThePoint)
{
    // A (D6) .. G (D0) in registers 1..7, the point (D7) in register 8.
    const int expected[8] = {7, 6, 5, 4, 3, 2, 1, 8};  // by segment bit D0..D7
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(CommonAnodeRegisterOf(bit), expected[bit]) << "bit " << bit;
}

TEST(SettledTest, GivesADesignTheChipsCanTake)
{
    DisplayDesign design;
    design.frames.clear();
    design.layout.drivers = 0;
    design.layout.digitsPerDriver = 2;
    design.layout.commonAnode = true;
    design.layout.decode = {Decode::Kind::Auto, {}};
    const DisplayDesign settled = Settled(design);
    EXPECT_EQ(settled.frames.size(), 1u);
    EXPECT_EQ(settled.layout.drivers, 1);
    EXPECT_EQ(settled.layout.decode.kind, Decode::Kind::None);  // Code B needs a common cathode

    design = DisplayDesign{};
    design.layout.digitsPerDriver = 4;
    // Four digits leave positions 0 to 3, so 4 and 9 go from the list, and the digit drawn at 4
    // goes with them.
    design.layout.decode = {Decode::Kind::Positions, {1, 3, 4, 9}};
    design.frames = {Frame{"", {{2, 0x01}, {4, 0x01}}}};
    FitToDisplay(design);
    EXPECT_EQ(design.layout.decode.positions, (std::vector<int>{1, 3}));
    EXPECT_EQ(design.frames[0].customDigits.size(), 1u);
}

TEST(DrawSegmentTest, DrawsOverTheTextAndBackToIt)
{
    DisplayDesign design;
    design.layout.digitsPerDriver = 2;
    const Frame typed{"1", {}};
    const ShownFrame shown = ShowFrame(design, typed);
    // "1" lights B and C, 0x30; the point adds 0x80, giving 0xB0.
    const Frame drawn = DrawSegment(design, typed, shown, 0, 7);  // the point of "1"
    EXPECT_EQ(drawn.customDigits.at(0), 0xB0);
    // The second press makes the pattern equal to the text's again, so the override is removed
    // rather than kept as a copy.
    const Frame back = DrawSegment(design, drawn, ShowFrame(design, drawn), 0, 7);
    EXPECT_TRUE(back.customDigits.empty());
    EXPECT_EQ(DrawSegment(design, typed, shown, 2, 0), typed);  // past the end
    EXPECT_EQ(DrawSegment(design, typed, shown, -1, 0), typed);
}

}  // namespace
}  // namespace quorvel
