// Drawn pixels as bits: what is drawn reads back, in any order, and only
// what lies on a display survives a smaller one.
#include "matrix/drawn_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

using Drawn = std::vector<std::pair<Pixel, bool>>;

// Keeps the order in which ForEach visits the pixels, so comparing the list checks the order as
// well as the contents.
Drawn Listed(const DrawnPixels& pixels)
{
    Drawn listed;
    pixels.ForEach([&](Pixel pixel, bool lit) { listed.emplace_back(pixel, lit); });
    return listed;
}

TEST(DrawnPixelsTest, ReadsBackWhatWasDrawnRowsFromTheTopEachFromTheLeft)
{
    DrawnPixels pixels;
    // Across word edges: columns 63, 64 and 511 of a 512-wide display.
    pixels.Set({3, 64}, true);
    pixels.Set({0, 511}, false);
    pixels.Set({3, 63}, false);
    pixels.Set({0, 0}, true);
    pixels.Set({3, 64}, false);  // drawn again, the other way
    // Sorted by row and then column, whatever the order of drawing. Pixel {3, 64} was set twice
    // and appears once, with its last value, so five calls leave four pixels.
    EXPECT_EQ(Listed(pixels), (Drawn{{{0, 0}, true}, {{0, 511}, false}, {{3, 63}, false}, {{3, 64}, false}}));
    EXPECT_EQ(pixels.Count(), 4u);
    EXPECT_EQ(pixels.At({0, 511}), false);
    // Nullopt means never drawn, which differs from drawn as unlit; a row beyond the stored ones
    // gives the same answer.
    EXPECT_EQ(pixels.At({0, 1}), std::nullopt);
    EXPECT_EQ(pixels.At({9, 0}), std::nullopt);
    // One past the last drawn row, 3 + 1. ColumnsIn counts the same way within a row: 511 + 1 =
    // 512, 64 + 1 = 65, and 0 for a row with nothing drawn.
    EXPECT_EQ(pixels.Rows(), 4);
    EXPECT_EQ(pixels.ColumnsIn(0), 512);
    EXPECT_EQ(pixels.ColumnsIn(2), 0);
    EXPECT_EQ(pixels.ColumnsIn(3), 65);
}

TEST(DrawnPixelsTest, AreEqualWhateverTheOrderAndWhatWasErasedOnTheWay)
{
    DrawnPixels a{{{1, 2}, true}, {{5, 70}, false}};
    DrawnPixels b;
    // Reaches beyond the rows and columns of `a`, so equality would fail if erasing left extra
    // extent behind.
    b.Set({7, 200}, true);  // drawn and erased: leaves nothing behind
    b.Set({5, 70}, false);
    b.Set({1, 2}, true);
    b.Set({5, 130}, true);
    b.Erase({5, 130});
    b.Erase({7, 200});
    EXPECT_EQ(a, b);
    a.Erase({1, 2});
    a.Erase({5, 70});
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(a, DrawnPixels{});
}

struct KeepCase {
    const char* name;
    int width, height;
    Drawn kept;
};

class DrawnPixelsKeepTest : public testing::TestWithParam<KeepCase> {};

TEST_P(DrawnPixelsKeepTest, KeepsOnlyWhatLiesOnTheDisplay)
{
    // Columns 63 and 64 lie on either side of a word edge, and rows 7 and 8 on either side of a
    // module's height.
    DrawnPixels pixels{{{0, 0}, true}, {{0, 63}, false}, {{0, 64}, true}, {{7, 10}, true}, {{8, 0}, true}};
    pixels.KeepWithin(GetParam().width, GetParam().height);
    EXPECT_EQ(Listed(pixels), GetParam().kept);
    // Compares with a set built afresh from the kept pixels, so anything left over outside the
    // display would count as a difference.
    EXPECT_EQ(pixels, (DrawnPixels(GetParam().kept.begin(), GetParam().kept.end())));
}

// Width and height are exclusive bounds: a width of 64 keeps column 63 and drops 64. At 8 by 8,
// {7, 10} goes because of its column and {8, 0} because of its row.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DrawnPixelsKeepTest,
    testing::Values(
        KeepCase{"All", 65, 9, {{{0, 0}, true}, {{0, 63}, false}, {{0, 64}, true}, {{7, 10}, true}, {{8, 0}, true}}},
        KeepCase{"AWordWide", 64, 9, {{{0, 0}, true}, {{0, 63}, false}, {{7, 10}, true}, {{8, 0}, true}}},
        KeepCase{"EightByEight", 8, 8, {{{0, 0}, true}}},
        KeepCase{"OneRowOfTen", 10, 1, {{{0, 0}, true}}},
        KeepCase{"Nothing", 0, 0, {}}),
    [](const testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
