// A matrix display's design: its frames as the chips show them, the drawing
// rules, the picture tools, scrolling, and design files.
#include "design/design_rules.h"
#include "design/design_file_reader.h"
#include "design/design_file_writer.h"
#include "design/display_design.h"
#include "matrix/matrix_font.h"
#include "matrix/matrix_grid.h"

#include "matrix_designs.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The picture as rows of '#' and '.'.
std::vector<std::string> Rows(const Picture& picture)
{
    // Only lit or dark is kept: a picture with brightness levels and a plain one give equal rows
    // when the same pixels are lit.
    std::vector<std::string> rows;
    for (int row = 0; row < picture.height; ++row) {
        rows.emplace_back();
        for (int column = 0; column < picture.width; ++column)
            rows.back() += picture.Lit(row, column) ? '#' : '.';
    }
    return rows;
}

// Expected positions are computed from the font's own column count, so they hold for a glyph of
// another width.
int Width(const std::string& text) { return static_cast<int>(TextToColumns(text, true).columns.size()); }

// The first and the last column with a lit pixel, -1 when none.
std::pair<int, int> LitColumns(const Picture& picture)
{
    // Columns are walked from the left in the outer loop, so the first hit fixes first and later
    // hits only move last. With columns 3 and 5 lit the result is {3, 5}.
    int first = -1, last = -1;
    for (int column = 0; column < picture.width; ++column)
        for (int row = 0; row < picture.height; ++row)
            if (picture.Lit(row, column)) {
                // -1 can stand for "none yet" because real columns start at 0.
                first = first < 0 ? column : first;
                last = column;
            }
    return {first, last};
}

TEST(MatrixDesignTest, AFrameIsItsTextThenItsPixelsAsTheChipsShowThem)
{
    // Two drivers of 8 columns make a display of 8 rows by 16 columns.
    DisplayDesign design = MatrixDesign(2);
    // A lit pixel's level is checked below to be 3, one above this setting.
    design.layout.intensity = 2;
    Frame frame{.text = "I"};
    // The bottom right corner, far from a left-aligned "I", so the drawn pixel can be told from
    // the text's.
    frame.customPixels.Set({7, 15}, true);
    const ShownFrame shown = ShowFrame(design, frame);
    EXPECT_FALSE(shown.problem);
    const Picture glyph = shown.textPicture;
    // The loops below read 8 rows of 16 columns, so a picture of another size must end the test
    // here.
    ASSERT_EQ(glyph.width, 16);
    ASSERT_EQ(glyph.height, 8);
    // The text stands at the left, from its first column; nothing of it past its width.
    bool leftLit = false;
    // A glyph need not light its first column in every row; one lit row is enough to show that it
    // starts at column 0.
    for (int row = 0; row < 8; ++row) {
        leftLit = leftLit || glyph.Lit(row, 0);
        for (int column = Width("I"); column < 16; ++column)
            EXPECT_FALSE(glyph.Lit(row, column));
    }
    // The drawn pixel belongs to the combined picture only. The text's own picture stays without
    // it, and the editing tools rely on that to know what the text alone would show.
    EXPECT_TRUE(leftLit);
    EXPECT_TRUE(shown.picture.Lit(7, 15));
    EXPECT_FALSE(shown.textPicture.Lit(7, 15));
    // The chips show it, at their intensity.
    EXPECT_EQ(shown.lit.Level(7, 15), 3);
    EXPECT_EQ(Rows(shown.lit), Rows(shown.picture));
    // The image for the chips is built from the combined picture, so it carries the drawn pixel as
    // well.
    EXPECT_EQ(shown.image, BuildMatrixImage(design.layout, shown.picture));

    // Centred and right-aligned: a glyph has no blank column at either side.
    EXPECT_EQ(LitColumns(glyph), (std::pair{0, Width("I") - 1}));
    // From here the design changes, so each alignment needs a fresh ShowFrame; glyph still holds
    // the left-aligned result. A glyph 3 columns wide would stand in columns 13 to 15 here.
    design.layout.alignment = Alignment::Right;
    EXPECT_EQ(LitColumns(ShowFrame(design, Frame{.text = "I"}).textPicture), (std::pair{16 - Width("I"), 15}));
    // The division rounds down, so an odd blank column goes to the right: a glyph 3 columns wide
    // would start at column 6, with 6 blank columns before it and 7 after.
    design.layout.alignment = Alignment::Centre;
    EXPECT_EQ(LitColumns(ShowFrame(design, Frame{.text = "I"}).textPicture).first, (16 - Width("I")) / 2);
}

TEST(MatrixDesignTest, ATextTooWideIsCutAndScrollsInFrames)
{
    const DisplayDesign design = MatrixDesign(1);
    const Frame frame{.text = "Hello"};
    const ShownFrame shown = ShowFrame(design, frame);
    ASSERT_TRUE(shown.problem);
    EXPECT_EQ(shown.problem->kind, LayoutProblem::Kind::TooLong);
    EXPECT_EQ(shown.problem->needed, Width("Hello"));
    EXPECT_EQ(shown.problem->available, 8);

    const std::vector<Frame> frames = ScrollingFrames(design, frame);
    // A window of 8 columns can stand at width - 8 + 1 places, both ends included. A text of 20
    // columns would give 13 frames, scrolled by 0 to 12.
    ASSERT_EQ(static_cast<int>(frames.size()), Width("Hello") - 8 + 1);
    // Every frame keeps the whole text, and its scroll alone chooses the part that shows. The
    // index must equal the scroll, so the text moves one column a frame.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].scroll, std::optional<int>(static_cast<int>(i)));
        EXPECT_EQ(frames[i].text, "Hello");
    }
    // The last frame ends with the text's last column at the right edge: the 'o'.
    const Picture last = ShowFrame(design, frames.back()).textPicture;
    // Drawn alone and left-aligned, the letter starts at column 0, which gives a reference to
    // compare with the same letter at the right edge. Were it 4 columns wide, its column 0 would
    // be matched with column 4 of the last frame.
    const Picture o = ShowFrame(MatrixDesign(1), Frame{.text = "o"}).textPicture;
    for (int row = 0; row < 8; ++row)
        for (int i = 0; i < Width("o"); ++i)
            EXPECT_EQ(last.Lit(row, 8 - Width("o") + i), o.Lit(row, i));
    // No frame of a scrolling text is cut: the next frames show the rest.
    for (const Frame& scrolled : frames)
        EXPECT_FALSE(ShowFrame(design, scrolled).problem);
    // A text that fits has nowhere to scroll, yet it still gives one frame, not an empty list.
    EXPECT_EQ(ScrollingFrames(design, Frame{.text = "i"}).size(), 1u);
}

TEST(MatrixDesignTest, APixelDrawnBackToTheTextIsTheTextsAgain)
{
    // A drawn pixel is stored only while it differs from the text's, so undoing a change by hand
    // leaves the frame as if it had never been drawn on.
    const DisplayDesign design = MatrixDesign(1);
    Frame frame{.text = "I"};
    const ShownFrame shown = ShowFrame(design, frame);
    const Pixel litByText{0, LitColumns(shown.textPicture).first};
    // The column is lit somewhere, but not surely in row 0; the rest of the test needs a pixel
    // that the text itself lights.
    ASSERT_TRUE(shown.textPicture.Lit(litByText.row, litByText.column));
    Frame dark = DrawPixel(frame, shown, litByText, false);
    // Dark over a lit text pixel has to be stored as an explicit false, as a missing entry means
    // "the text's".
    EXPECT_EQ(dark.customPixels, (DrawnPixels{{litByText, false}}));
    // The frame is shown again before the second stroke, so DrawPixel gets the state that belongs
    // to the frame it changes. Lit now agrees with the text, and the entry is removed, not stored
    // as true.
    EXPECT_TRUE(DrawPixel(dark, ShowFrame(design, dark), litByText, true).customPixels.Empty());
    // Rows run from 0 to 7, so row 8 is the first one outside, and the frame comes back unchanged.
    EXPECT_EQ(DrawPixel(frame, shown, {8, 0}, true), frame);  // off the display
}

TEST(MatrixDesignTest, ToolsMakeAPictureOfWhatTheFrameShows)
{
    // Two drivers in two rows put one module in each: 8 columns and 16 rows.
    DisplayDesign design = MatrixDesign(2, 2);  // 8x16
    design.layout.drivers = 2;
    Frame frame;
    // The pixels touch all four edges, so each shift pushes exactly one of them off the display.
    // It must be lost, not come back at the opposite edge.
    frame.customPixels = DrawnPixels{{{0, 0}, true}, {{1, 7}, true}, {{15, 3}, true}};
    const ShownFrame shown = ShowFrame(design, frame);
    // Runs one tool and lists the lit pixels of the result, in the order ForEach visits them: by
    // row, then by column. The expected lists below must be written in that order. Entries that
    // are off are passed over.
    const auto lit = [&](PictureTool tool) {
        std::vector<Pixel> pixels;
        const Frame after = ApplyTool(shown, tool);
        EXPECT_EQ(after.text, "");
        after.customPixels.ForEach([&](Pixel pixel, bool on) {
            if (on)
                pixels.push_back(pixel);
        });
        return pixels;
    };
    EXPECT_EQ(lit(PictureTool::Clear), std::vector<Pixel>{});
    EXPECT_EQ(lit(PictureTool::ShiftLeft), (std::vector<Pixel>{{1, 6}, {15, 2}}));
    EXPECT_EQ(lit(PictureTool::ShiftRight), (std::vector<Pixel>{{0, 1}, {15, 4}}));
    EXPECT_EQ(lit(PictureTool::ShiftUp), (std::vector<Pixel>{{0, 7}, {14, 3}}));
    EXPECT_EQ(lit(PictureTool::ShiftDown), (std::vector<Pixel>{{1, 0}, {2, 7}}));
    // A column c becomes 7 - c, so {15, 3} goes to {15, 4}.
    EXPECT_EQ(lit(PictureTool::FlipHorizontal), (std::vector<Pixel>{{0, 7}, {1, 0}, {15, 4}}));
    // A row r becomes 15 - r, which turns the order round: {15, 3} moves to row 0 and is listed
    // first.
    EXPECT_EQ(lit(PictureTool::FlipVertical), (std::vector<Pixel>{{0, 3}, {14, 7}, {15, 0}}));
    // 128 pixels less the 3 that were lit leave 125.
    EXPECT_EQ(lit(PictureTool::Invert).size(), 8u * 16u - 3u);
    // A text becomes pixels too.
    const ShownFrame text = ShowFrame(design, Frame{.text = "I"});
    const Picture down = ShowFrame(design, ApplyTool(text, PictureTool::ShiftDown)).picture;
    // Starts at row 1 because each row is compared with the one above it before the shift.
    for (int row = 1; row < 16; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(down.Lit(row, column), text.picture.Lit(row - 1, column));
}

TEST(MatrixDesignTest, FilesKeepTheMatrixAndOlderFilesStillOpen)
{
    // Six drivers in two rows give 24 columns and 16 rows, which makes {15, 23} below the last
    // pixel of the display.
    DisplayDesign design = MatrixDesign(6, 2);
    design.layout.serpentine = true;
    design.layout.chainOrder = ChainOrder::FirstDriverLeftmost;
    design.layout.matrix = *ModuleTypeNamed("dr0cr1rr1");
    design.frames = {Frame{.text = "Привет"}, Frame{.text = "Привет"}, Frame{.text = "Привет"}};
    // A scroll of 0 is not the same as no scroll: frame 0 has none, and the file must keep the two
    // apart.
    design.frames[2].scroll = 0;
    design.frames[1].scroll = 3;
    design.frames[1].customPixels = DrawnPixels{{{0, 2}, true}, {{0, 4}, false}, {{15, 23}, true}};
    const std::string saved = SaveDesign(design);
    EXPECT_NE(saved.find("\"version\": 2"), std::string::npos);
    EXPECT_NE(saved.find("\"matrix\": \"dr0cr1rr1\""), std::string::npos);
    // Row 0 as saved: columns 0, 1 and 3 are the text's (spaces), 2 is drawn lit, 4 is drawn dark,
    // and the row ends after its last drawn pixel.
    EXPECT_NE(saved.find("\"  # .\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("per-driver"), std::string::npos);  // a matrix has no digit settings
    const DesignOrError loaded = LoadDesign(saved);
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(*loaded.design, design);

    // A display of digits writes no matrix settings, and a file of version 1 opens.
    EXPECT_EQ(SaveDesign(DisplayDesign{}).find("rows"), std::string::npos);
    const DesignOrError old = LoadDesign(R"({"format": "quorvel-display-design", "version": 1,
        "layout": {"drivers": 2, "per-driver": 4}, "frames": [{"text": "12"}]})");
    ASSERT_TRUE(old.design) << old.error;
    EXPECT_FALSE(old.design->layout.IsMatrix());

    // A matrix file without a chain end takes a matrix's: the right.
    const DesignOrError bare = LoadDesign(R"({"format": "quorvel-display-design", "version": 2,
        "layout": {"drivers": 4, "matrix": "fc16", "per-driver": 3}, "frames": [{"text": "A"}]})");
    ASSERT_TRUE(bare.design) << bare.error;
    EXPECT_EQ(bare.design->layout.chainOrder, ChainOrder::FirstDriverRightmost);
    EXPECT_EQ(bare.design->layout.digitsPerDriver, 8);  // a digit setting a matrix doesn't have is passed over

    // Each frame is put alone into a file for two drivers, hence the limits of 16 columns and 8
    // rows. Columns count characters, not bytes, from 0. A bad character is reported before a
    // row's length, so 17 '#' and an 'x' complain of the 'x'.
    const struct {
        const char* frame;
        const char* error;
    } refused[] = {
        // The bad character and its column are named, then the rule.
        {R"({"pixels": ["#x"]})", "frames[0].pixels[0] has 'x' at column 1; a row is at most 16 of '#' (lit), '.' (dark) and ' ' (the text's)"},
        {R"({"pixels": ["#", ".", "##.. x"]})", "frames[0].pixels[2] has 'x' at column 5; a row is at most 16 of '#' (lit), '.' (dark) and ' ' (the text's)"},
        {R"({"pixels": ["..é"]})", "frames[0].pixels[0] has 'é' at column 2; a row is at most 16 of"},
        {R"({"pixels": ["\u0000"]})", "frames[0].pixels[0] has '\\x00' at column 0; a row is at most 16 of"},
        {R"({"pixels": ["#################x"]})", "frames[0].pixels[0] has 'x' at column 17; a row is at most 16 of"},
        {R"({"pixels": ["#################"]})", "frames[0].pixels[0] has 17 columns; a row is at most 16 of '#' (lit), '.' (dark) and ' ' (the text's)"},
        {R"({"pixels": ["", "", "", "", "", "", "", "", "#"]})", "frames[0].pixels must be a list of at most 8 rows"},
        {R"({"scroll": -1})", "frames[0].scroll must be a whole number from 0 to"},
    };
    for (const auto& c : refused) {
        const DesignOrError bad = LoadDesign(std::string(R"({"format": "quorvel-display-design", "version": 2,
            "layout": {"drivers": 2, "matrix": "fc16"}, "frames": [)") + c.frame + "]}");
        EXPECT_FALSE(bad.design) << c.frame;
        // Only the start is compared; some of the expected texts stop before the end of the
        // message.
        EXPECT_TRUE(bad.error.starts_with(c.error)) << bad.error;
    }
}

TEST(MatrixDesignTest, FittingKeepsRowsThatDivideAndPixelsOnTheDisplay)
{
    // Two modules in each of three rows: 16 columns and 24 rows. The two pixels below are the top
    // right and bottom left corners.
    DisplayDesign design = MatrixDesign(6, 3);
    design.frames[0].customPixels = DrawnPixels{{{0, 15}, true}, {{23, 0}, true}};
    design.layout.drivers = 4;  // 3 rows no longer divide it
    FitToDisplay(design);
    // 2 is the largest count up to 3 that divides 4 drivers. The display is then 16 by 16, so
    // column 15 still exists, while row 23 is gone and its pixel is dropped.
    EXPECT_EQ(design.layout.rows, 2);
    EXPECT_EQ(design.frames[0].customPixels, (DrawnPixels{{{0, 15}, true}}));
}

}  // namespace
}  // namespace quorvel
