/*
 * Checks the list of output formats and the text they write: hex bytes, C arrays with explanatory
 * comments, and sketches that play frames. ShowFrame turns a design and a frame into a register
 * image. A format's write then takes one image, writeFrames takes several, and writeDesign takes
 * frames with their times and texts. writeFrames is null in formats that write a single image, so
 * it has to be checked before it is called. Much of the expected wording is matched literally, so
 * rewording an output means changing it here too.
 */
#include "design/display_design.h"
#include "design/matrix_designs.h"
#include "design/played_frames.h"
#include "display/module_type.h"
#include "output/output_format.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quorvel {
namespace {

// The rest of the layout keeps its defaults, which the expected bytes and comments below rely on:
// the first driver is the leftmost and DIG0 is the rightmost digit.
DisplayDesign Design(int drivers, int digits)
{
    DisplayDesign design;
    design.layout.drivers = drivers;
    design.layout.digitsPerDriver = digits;
    return design;
}

TEST(OutputFormatsTest, AreListedOnceEachAndFoundByName)
{
    std::set<std::string_view> names;
    for (const OutputFormat* format : OutputFormats()) {
        EXPECT_TRUE(names.insert(format->name).second) << format->name;
        // Compares addresses: the lookup must return the listed object itself, not a copy of it.
        EXPECT_EQ(FindOutputFormat(format->name), format);
        EXPECT_FALSE(format->title.empty() || format->help.empty() || format->aboutRussian.empty() ||
                     format->aboutEnglish.empty())
            << format->name;
        for (std::size_t start = 0; start < format->help.size();) {
            // The last line may have no newline. find then returns npos, and std::min cuts it to
            // the text's length so that the loop ends.
            const std::size_t end = std::min(format->help.find('\n', start), format->help.size());
            EXPECT_LE(end - start, 54u) << format->name << ": a help line too long for the help's column";
            start = end + 1;
        }
    }
    // The tabs hold as many formats as the list but in another order: the list begins with hex,
    // the tabs with spi.
    EXPECT_EQ(OutputFormatsAsTabs().size(), OutputFormats().size());
    // Names are matched by exact case, so "HEX" is not "hex".
    EXPECT_EQ(FindOutputFormat("HEX"), nullptr);
    EXPECT_EQ(FindOutputFormat(""), nullptr);
    EXPECT_EQ(DefaultOutputFormat().name, "hex");
    // The start-up sequence is the window's first tab.
    EXPECT_EQ(OutputFormatsAsTabs().front()->name, "spi");
    const std::string listed = OutputFormatNames(" or ");
    // rfind with position 0 can match only at the start, so this tests for a prefix. The given "
    // or " stands just before the last name, and commas separate the first ones.
    EXPECT_EQ(listed.rfind("hex, c, bin, spi", 0), 0u) << listed;
    EXPECT_TRUE(listed.ends_with(" or " + std::string(OutputFormats().back()->name))) << listed;
}

TEST(OutputFormatsTest, WriteFramesAsOneCArray)
{
    const OutputFormat& c = *FindOutputFormat("c");
    DisplayDesign design = Design(2, 2);
    // "12" gives 0x6D, 0x30 for driver 0, its right digit first. Only the digit registers go into
    // the array, not the control registers.
    const RegisterImage one = ShowFrame(design, Frame{"1234", {}}).image;
    const RegisterImage two = ShowFrame(design, Frame{"5678", {}}).image;
    EXPECT_EQ(c.writeFrames({one, two}, design.layout),
              "// frames[f][d][r]: frame f; driver d (0 = the first in the chain, the leftmost\n"
              "// module); register r + 1 (DIG r): DIG0 drives the module's rightmost digit,\n"
              "// DIG1 the next to its left, and so on. Bits D7..D0 of each byte light the\n"
              "// segments PABCDEFG.\n"
              "const uint8_t frames[2][2][2] = {\n"
              "    {\n        { 0x6D, 0x30 },\n        { 0x33, 0x79 },\n    },\n"
              "    {\n        { 0x5F, 0x5B },\n        { 0x7F, 0x70 },\n    },\n"
              "};\n");
    // With a single driver the index d is dropped from the array and from its comment, while the
    // frame index stays even for one frame.
    design = Design(1, 2);
    EXPECT_EQ(c.writeFrames({ShowFrame(design, Frame{"12", {}}).image}, design.layout),
              "// frames[f][r]: frame f; register r + 1 (DIG r): DIG0 drives the module's\n"
              "// rightmost digit, DIG1 the next to its left, and so on. Bits D7..D0 of each\n"
              "// byte light the segments PABCDEFG.\n"
              "const uint8_t frames[1][2] = {\n    { 0x6D, 0x30 },\n};\n");
}

// The comment before a C array says which index is which digit as the
// layout has it, in lines of at most 79 characters that end right before
// the array.
TEST(OutputFormatsTest, ArraysSayWhichIndexIsWhichDigit)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the cases' lambdas cannot capture. Each starts from the
        // defaults of a fresh design.
        void (*change)(DisplayLayout&);
        std::vector<std::string> says;  // phrases of the comment, its lines joined
    };
    const std::vector<Case> cases = {
        {"as it comes", [](DisplayLayout&) {},
         {"digits[d][r]: driver d (0 = the first in the chain, the leftmost module)",
          "DIG0 drives the module's rightmost digit", "light the segments PABCDEFG."}},
        {"chain from the right, digits from the left",
         [](DisplayLayout& l) {
             l.chainOrder = ChainOrder::FirstDriverRightmost;
             l.digitOrder = DigitOrder::LeftmostFirst;
         },
         {"the rightmost module", "DIG0 drives the module's leftmost digit, DIG1 the next to its right"}},
        {"wired gfedcba", [](DisplayLayout& l) { l.wiring = *Wiring::Parse("gfedcba"); },
         {"light the segments PGFEDCBA."}},
        {"decoded", [](DisplayLayout& l) { l.decode.kind = Decode::Kind::Auto; },
         {"a decoded digit holds its Code B code, the point in D7."}},
        {"common anode", [](DisplayLayout& l) { l.commonAnode = true; },
         {"register r + 1 (DIG r) holds one segment of every digit of the module: DIG0 segment A",
          "bit D7 of each byte is the module's leftmost digit"}},
    };
    for (const Case& c : cases) {
        DisplayDesign design = Design(2, 4);
        c.change(design.layout);
        const std::string text = FindOutputFormat("c")->write(ShowFrame(design, Frame{"12", {}}).image, design.layout);
        // The search text stops before the second dimension, which need not be the 4 digits per
        // driver: with a common anode each driver has eight segment registers.
        const std::size_t array = text.find("const uint8_t digits[2][");
        ASSERT_NE(array, std::string::npos) << c.what << ":\n" << text;
        std::string joined;
        // Walks the lines up to the array. A blank line or code in between would lack the "// "
        // and fail the check.
        for (std::size_t start = 0; start < array;) {
            const std::size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end - start);
            EXPECT_TRUE(line.starts_with("// ") && line.size() <= 79) << c.what << ": " << line;
            // Joins the lines with single blanks, so a phrase is found even where the comment
            // wraps in the middle of it.
            joined += (joined.empty() ? "" : " ") + line.substr(3);
            start = end + 1;
        }
        for (const std::string& words : c.says)
            EXPECT_NE(joined.find(words), std::string::npos) << c.what << ": no \"" << words << "\" in\n" << text;
    }
}

// A chain that snakes through rows of modules: the C array's comment says
// where each driver's module sits, row and column from the top left, as the
// index alone does not; other chains keep to the rule the comment states.
TEST(OutputFormatsTest, SnakingChainsSayWhereEachDriversModuleSits)
{
    struct Case {
        const char* what;
        int drivers;
        int rows;
        bool serpentine;
        ChainOrder chain;
        std::string says;  // "" when the comment names no module
    };
    // With 4 drivers in 2 rows there are 2 modules to a row. Entered from the right, the chain
    // runs (1, 2), (1, 1), then turns back below through (2, 1), (2, 2). Without serpentine, or
    // with one row, no row runs backwards and the comment lists no modules.
    const std::vector<Case> cases = {
        {"2 rows of 2 from the right", 4, 2, true, ChainOrder::FirstDriverRightmost,
         "Each driver's module as (row, column) from 1 at the top left: driver 0 (1, 2), driver 1 (1, 1), "
         "driver 2 (2, 1), driver 3 (2, 2)."},
        {"3 rows of 2 from the left", 6, 3, true, ChainOrder::FirstDriverLeftmost,
         "driver 0 (1, 1), driver 1 (1, 2), driver 2 (2, 2), driver 3 (2, 1), driver 4 (3, 1), driver 5 (3, 2)."},
        {"2 rows of 4 from the right", 8, 2, true, ChainOrder::FirstDriverRightmost,
         "driver 3 (1, 1), driver 4 (2, 1), driver 5 (2, 2), driver 6 (2, 3), driver 7 (2, 4)."},
        {"2 rows, each entered at the same side", 4, 2, false, ChainOrder::FirstDriverRightmost, ""},
        {"1 row, serpentine", 4, 1, true, ChainOrder::FirstDriverRightmost, ""},
    };
    for (const Case& c : cases) {
        DisplayDesign design;
        // AsMatrix comes first, so that nothing it fills in can replace the case's own settings.
        design.layout = AsMatrix(design.layout, kFc16);
        design.layout.drivers = c.drivers;
        design.layout.rows = c.rows;
        design.layout.serpentine = c.serpentine;
        design.layout.chainOrder = c.chain;
        const std::string text = FindOutputFormat("c")->write(ShowFrame(design, Frame{"", {}}).image, design.layout);
        std::string joined;  // the comment's lines, "// " dropped, as one
        // Stops at the first line that does not begin with "// ", so the array itself is not
        // measured or joined.
        for (std::size_t start = 0; start < text.size() && text.compare(start, 3, "// ") == 0;) {
            const std::size_t end = text.find('\n', start);
            if (text.compare(start, 5, "//   ") != 0) {  // a library's setting stays whole on its line
                EXPECT_LE(end - start, 79u) << c.what << ":\n" << text;
            }
            joined += (joined.empty() ? "" : " ") + text.substr(start + 3, end - start - 3);
            start = end + 1;
        }
        // An empty phrase would be found in any text, so these cases check that the list is absent
        // instead.
        if (c.says.empty())
            EXPECT_EQ(joined.find("module as (row, column)"), std::string::npos) << c.what << ":\n" << text;
        else
            EXPECT_NE(joined.find(c.says), std::string::npos) << c.what << ": no \"" << c.says << "\" in\n" << text;
    }
}

// The command line's TEXT and the window take the sketch by `write`; its
// test in the simulator (tests/formats/sketch.sh) runs writeDesign's.
TEST(OutputFormatsTest, SketchOfOneFrameIsTheDesignOfOne)
{
    const OutputFormat& sketch = *FindOutputFormat("sketch");
    const DisplayDesign design = Design(2, 4);
    const RegisterImage image = ShowFrame(design, Frame{"12.5 HELP", {}}).image;
    // Calling a null writeDesign below would crash the whole test program, so this stops the test
    // first.
    ASSERT_NE(sketch.writeDesign, nullptr);
    // write is given neither text nor time, so it must read the text back from the registers and
    // take 500 ms. "12.5 HELP" fills exactly the 8 positions, the point sharing a digit with the
    // 2, so no padding blanks get into the reading.
    EXPECT_EQ(sketch.write(image, design.layout),
              sketch.writeDesign({PlayedFrame{.image = image, .milliseconds = 500, .text = "12.5 HELP"}}, design.layout));
}

// A matrix sketch's frame comments say what each frame is, not its pixel
// bytes read as seven-segment digits; a digit display's say its reading.
TEST(OutputFormatsTest, SketchCommentsSayWhatEachFrameShows)
{
    const OutputFormat& sketch = *FindOutputFormat("sketch");
    DisplayDesign matrix = MatrixDesign(4);
    matrix.frames = {Frame{.text = "Hi"}, Frame{}, Frame{}, Frame{.text = "Hello, world", .scroll = 3}, Frame{.text = "A"}};
    // Frame 1 gets a drawn pixel but no text, while frame 2 stays empty, which separates "drawn"
    // from "blank".
    matrix.frames[1].customPixels.Set({0, 0}, true);
    // A pixel turned off counts as drawing too. This is the bottom right one: four modules of 8
    // columns end at column 31.
    matrix.frames[4].customPixels.Set({7, 31}, false);
    const std::string text = sketch.writeDesign(PlayedFrames(matrix), matrix.layout);
    for (const char* line : {"// frame 0: \"Hi\"\n", "// frame 1: drawn\n", "// frame 2: blank\n",
                             "// frame 3: \"Hello, world\" scrolled 3 columns\n",
                             "// frame 4: \"A\" with drawing over it\n"})
        EXPECT_NE(text.find(line), std::string::npos) << "no " << line << " in\n" << text;
    // Without its text, a matrix frame's comment says no more than its number.
    EXPECT_NE(sketch.write(ShowFrame(matrix, matrix.frames[0]).image, matrix.layout).find("// frame 0\n"), std::string::npos);

    const DisplayDesign digits = Design(1, 4);
    const RegisterImage image = ShowFrame(digits, Frame{"1", {}}).image;
    // The text comes from the registers, so it has the display's full width: "1" and three blanks.
    EXPECT_NE(sketch.write(image, digits.layout).find("// frame 0: \"1   \"\n"), std::string::npos);
}

// Frames that share one time count it in a constant; frames with times of
// their own keep them in a table that loop() reads, and flash counts it.
TEST(OutputFormatsTest, SketchPlaysEachFrameForItsTime)
{
    const OutputFormat& sketch = *FindOutputFormat("sketch");
    const DisplayDesign design = Design(1, 4);
    const RegisterImage image = ShowFrame(design, Frame{"1", {}}).image;
    // The frames share an image but differ in text. Only their times decide between a constant and
    // a table.
    const std::string even = sketch.writeDesign({PlayedFrame{image, 300, "1"}, PlayedFrame{image, 300, "2"}}, design.layout);
    EXPECT_NE(even.find("const unsigned long frameMilliseconds = 300;"), std::string::npos) << even;
    EXPECT_EQ(even.find("frameTimes"), std::string::npos) << even;

    // One frame with a different time is enough to need the table. 60000 still fits uint16_t,
    // whose largest value is 65535, and each time adds 2 bytes: 3 * 4 + 3 * 2 = 18.
    const std::string timed = sketch.writeDesign(
        {PlayedFrame{image, 300, "1"}, PlayedFrame{image, 50, "2"}, PlayedFrame{image, 60000, "3"}}, design.layout);
    EXPECT_EQ(timed.find("frameMilliseconds"), std::string::npos) << timed;
    EXPECT_NE(timed.find("const uint16_t frameTimes[frameCount] PROGMEM = {\n    300, 50, 60000,\n};"), std::string::npos)
        << timed;
    EXPECT_NE(timed.find("pgm_read_word(&frameTimes[frameShown])"), std::string::npos) << timed;
    EXPECT_NE(timed.find("(PROGMEM, 18 bytes)"), std::string::npos) << timed;  // 3 frames of 4 registers, 3 times
}

TEST(OutputFormatsTest, WriteEveryFrameOrSayTheyTakeOne)
{
    const DisplayDesign design = Design(1, 2);
    const RegisterImage one = ShowFrame(design, Frame{"12", {}}).image;
    const RegisterImage two = ShowFrame(design, Frame{"34", {}}).image;
    // A blank line separates the frames, and each lists its right digit first: "34" is 0x33, 0x79.
    EXPECT_EQ(FindOutputFormat("hex")->writeFrames({one, two}, design.layout), "0x6D, 0x30\n\n0x33, 0x79\n");
    // These two write a start-up sequence for one image. The null pointer is how a caller learns
    // that they take a single frame.
    for (const char* startUp : {"spi", "arduino"})
        EXPECT_EQ(FindOutputFormat(startUp)->writeFrames, nullptr) << startUp;
}

}  // namespace
}  // namespace quorvel
