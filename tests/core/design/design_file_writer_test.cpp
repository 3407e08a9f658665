// What a design file costs, frame by frame, is what the writer writes and
// the bounds scan counts, for every kind of frame a design holds.
#include "design/design_file_bounds.h"
#include "design/design_file_reader.h"
#include "design/design_file_writer.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// A design and the name its test is listed under. No expected figure is stored: the test takes it
// from the file actually written.
struct CostCase {
    const char* name;
    DisplayDesign design;
};

// Two drivers give positions 0 to 15, so the digit drawn at 15 in the cases below sits on the last
// one. The decode list puts an array of positions into the file as well, with values of its own to
// count.
DisplayDesign Digits(std::vector<Frame> frames)
{
    DisplayDesign design;
    design.layout.drivers = 2;
    design.layout.decode = {Decode::Kind::Positions, {1, 3}};
    design.frames = std::move(frames);
    return design;
}

// Four modules in two rows are two modules wide, 16 by 16 pixels, so the pixel {15, 15} in the
// cases below is the far corner. The colour is set so that it is written too.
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

// DesignFileCost must foretell, from the design alone, the bytes SaveDesign writes and the values
// ScanDesignBounds counts in them. A change to what the writer emits therefore needs the same
// change in the cost. Loading the file shows it is also one the reader takes.
TEST_P(DesignFileCostTest, IsWhatTheWriterWritesAndTheBoundsScanCounts)
{
    const DisplayDesign& design = GetParam().design;
    const std::string file = SaveDesign(design);
    EXPECT_EQ(DesignFileCost(design), (FileCost{file.size(), ScanDesignBounds(file).values}));
    EXPECT_TRUE(LoadDesign(file).design);
}

// The texts are those whose length in the file is easy to get wrong: quotes, backslashes and
// control characters, which JSON escapes, bytes that are not UTF-8, and "Привет", 6 letters but 12
// bytes.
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
                         Frame{.text = "Hi", .scroll = 12}})},
        CostCase{"MatrixTickerWithTimes",
                 Matrix({Frame{.text = "Привет, мир!", .customPixels = DrawnPixels{{{1, 0}, true}}, .scrolling = true,
                               .milliseconds = 30},
                         Frame{.text = "Hi", .scrolling = true}, Frame{.milliseconds = 60000}})},
        CostCase{"DigitsWithATime", Digits({Frame{.text = "12", .milliseconds = 20}, Frame{.text = "34"}})}),
    [](const testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

// A design that neither scrolls a text nor times a frame of its own is
// written as the release before frame times wrote it, so that it opens
// there; one that does is written with the newer version, which that
// release refuses rather than open without them.
TEST(DesignFileVersionTest, IsTheOlderOneUnlessAFrameScrollsOrHasItsOwnTime)
{
    // scroll = 2 is a still frame shifted by two columns, not a scrolling text, so it needs no
    // newer version.
    DisplayDesign plain = Matrix({Frame{.text = "Hi", .scroll = 2}});
    EXPECT_EQ(SaveDesign(plain), R"({
  "colour": "amber",
  "format": "quorvel-display-design",
  "frame-milliseconds": 500,
  "frames": [
    {
      "scroll": 2,
      "text": "Hi"
    }
  ],
  "layout": {
    "align": "left",
    "chain": "right",
    "drivers": 4,
    "intensity": 8,
    "matrix": "fc16",
    "rows": 2,
    "serpentine": false
  },
  "version": 2
}
)");
    const struct {
        const char* name;
        Frame frame;
    } newer[] = {{"Scrolling", Frame{.text = "Hi", .scrolling = true}}, {"Timed", Frame{.milliseconds = 20}}};
    for (const auto& c : newer) {
        DisplayDesign design = plain;
        // Added after the plain frame: one such frame anywhere raises the version of the whole
        // file.
        design.frames.push_back(c.frame);
        const std::string text = SaveDesign(design);
        // version is the last key written, hence the line break straight after the 3 and no comma.
        EXPECT_NE(text.find("\"version\": 3\n"), std::string::npos) << c.name;
        const DesignOrError loaded = LoadDesign(text);
        ASSERT_TRUE(loaded.design) << c.name << ": " << loaded.error;
        EXPECT_EQ(*loaded.design, design) << c.name;
    }
    // 19 and 60001 lie just outside the two bounds; "20" would be in range as a number but is
    // text. The three share one message.
    const struct {
        const char* frame;
        const char* error;
    } refused[] = {
        {R"({"scrolling": 1})", "frames[0].scrolling must be true or false"},
        {R"({"milliseconds": 19})", "frames[0].milliseconds must be a whole number from 20 to 60000"},
        {R"({"milliseconds": 60001})", "frames[0].milliseconds must be a whole number from 20 to 60000"},
        {R"({"milliseconds": "20"})", "frames[0].milliseconds must be a whole number from 20 to 60000"},
    };
    for (const auto& c : refused) {
        const DesignOrError bad = LoadDesign(std::string(R"({"format": "quorvel-display-design", "version": 3,
            "layout": {"drivers": 2, "matrix": "fc16"}, "frames": [)") + c.frame + "]}");
        EXPECT_FALSE(bad.design) << c.frame;
        EXPECT_EQ(bad.error, c.error);
    }
    // The file has no layout or frames either, yet the version is what is reported: it is checked
    // before them.
    const DesignOrError four = LoadDesign(R"({"format": "quorvel-display-design", "version": 4})");
    EXPECT_EQ(four.error, "the file was written by a newer Quorvel (format version 4; this one reads version 3)");
}

}  // namespace
}  // namespace quorvel
