// What a design file costs, frame by frame, is what the writer writes and
// the bounds scan counts, for every kind of frame a design holds.
#include "design/design_file_bounds.h"
#include "design/design_file_reader.h"
#include "design/design_file_writer.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct CostCase {
    const char* name;
    DisplayDesign design;
};

DisplayDesign Digits(std::vector<Frame> frames)
{
    DisplayDesign design;
    design.layout.drivers = 2;
    design.layout.decode = {Decode::Kind::Positions, {1, 3}};
    design.frames = std::move(frames);
    return design;
}

DisplayDesign Matrix(std::vector<Frame> frames)
{
    DisplayDesign design;
    design.layout = AsMatrix(design.layout, kFc16);
    design.layout.drivers = 4;
    design.layout.rows = 2;
    design.colour = LedColour::Amber;
    design.frames = std::move(frames);
    return design;
}

class DesignFileCostTest : public testing::TestWithParam<CostCase> {};

TEST_P(DesignFileCostTest, IsWhatTheWriterWritesAndTheBoundsScanCounts)
{
    const DisplayDesign& design = GetParam().design;
    const std::string file = SaveDesign(design);
    EXPECT_EQ(DesignFileCost(design), (FileCost{file.size(), ScanDesignBounds(file).values}));
    EXPECT_TRUE(LoadDesign(file).design);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, DesignFileCostTest,
    testing::Values(
        CostCase{"OneEmptyFrame", DisplayDesign{}},
        CostCase{"DigitsDrawnByHand",
                 Digits({Frame{.text = "12.5 HELP", .customDigits = {{0, 0x7E}, {15, 0x80}}}, Frame{.text = "\"\\"}})},
        CostCase{"Cyrillic", Digits({Frame{.text = "Привет"}, Frame{}, Frame{.text = "\x01\t"}})},
        CostCase{"NotUtf8", Digits({Frame{.text = "\xFF\xFE"}})},
        CostCase{"MatrixScrollingAndDrawn",
                 Matrix({Frame{.text = "Hi", .scroll = 0,
                               .customPixels = DrawnPixels{{{0, 0}, true}, {{15, 15}, false}, {{3, 9}, true}}},
                         Frame{.text = "Hi", .scroll = 12}})}),
    [](const testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
