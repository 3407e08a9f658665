/*
 * Checks how a frame's text and hand-drawn digits become the segments that MAX7219 drivers show,
 * and how a design survives being written to a file and read back. The first tests build a small
 * design, pass it with a frame to ShowFrame and compare the segments read back from the left,
 * along with any layout problem. The file tests send a design through SaveDesign and LoadDesign
 * and expect an equal one, then give LoadDesign a table of broken files that must yield an error
 * and no design. Each test makes its own design, but within a test later steps build on earlier
 * changes to it.
 */
#include "display/display_design.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Everything but the two counts keeps its default, so a test states only the settings it is about.
DisplayDesign Design(int drivers, int digits)
{
    DisplayDesign design;
    design.layout.drivers = drivers;
    design.layout.digitsPerDriver = digits;
    return design;
}

// Keeps just the pattern of each digit, in display order, so a whole display can be compared with
// one list of bytes.
Bytes Segments(const ShownFrame& shown)
{
    Bytes segments;
    for (const DigitReading& digit : shown.reading)
        segments.push_back(digit.segments);
    return segments;
}

TEST(ShowFrameTest, DrawsTheTextWithHandDrawnDigitsOverIt)
{
    DisplayDesign design = Design(1, 4);
    // Position 1 lies over the text's "2" and position 3 beyond the text, so both a replaced digit
    // and an added one are covered.
    Frame frame{"12", {{1, 0x01}, {3, 0x80}, {9, 0xFF}}};  // position 9 is past the display: ignored
    const ShownFrame shown = ShowFrame(design, frame);
    EXPECT_FALSE(shown.problem);
    EXPECT_EQ(Segments(shown), (Bytes{0x30, 0x01, 0x00, 0x80}));
    // The text's digit 1 is still recorded under the drawing that hides it. -1 means no text digit
    // there, even at position 3, where something is drawn.
    EXPECT_EQ(shown.textDigitAt, (std::vector<int>{0, 1, -1, -1}));
    EXPECT_EQ(shown.image[0][max7219::kDigit0 + 3], 0x30);  // the leftmost digit is register 4
}

TEST(ShowFrameTest, MarksWhatTheBoardCannotShowAndShowsWhatItWould)
{
    DisplayDesign design = Design(1, 3);
    // Unknown characters are blank digits, named in the text's problems.
    ShownFrame shown = ShowFrame(design, Frame{"1W", {}});
    // The unknown letter is a problem of the text, not of the layout, and costs only its own
    // digit.
    EXPECT_EQ(shown.text.problems.size(), 1u);
    EXPECT_EQ(Segments(shown), (Bytes{0x30, 0x00, 0x00}));

    // A text too long is cut to the display.
    design.layout.alignment = Alignment::Right;
    // Right alignment does not change which end is lost: "123" stays and "45" is cut.
    shown = ShowFrame(design, Frame{"12345", {}});
    ASSERT_TRUE(shown.problem);
    EXPECT_EQ(shown.problem->kind, LayoutProblem::Kind::TooLong);
    EXPECT_EQ(Segments(shown), (Bytes{0x30, 0x6D, 0x79}));

    // A decoded "A" reaches the chip as 0x77 and shows Code B 7: "7".
    design.layout.alignment = Alignment::Left;
    design.layout.decode = {Decode::Kind::Positions, {0}};
    shown = ShowFrame(design, Frame{"A", {}});
    ASSERT_TRUE(shown.problem);
    EXPECT_EQ(shown.problem->kind, LayoutProblem::Kind::NoCodeB);
    // A decoding digit takes its number from the low four bits: 0x77 & 0x0F is 7, and a "7" lights
    // the segments 0x70.
    EXPECT_EQ(Segments(shown)[0], 0x70);

    // Decoding on a common-anode board is named, and the design shown undecoded.
    design.layout.commonAnode = true;
    // Decoding is still switched on from the step before; it is the two settings together that
    // make the problem. 0x30 is the plain pattern of "1", as in the tests above.
    shown = ShowFrame(design, Frame{"1", {}});
    ASSERT_TRUE(shown.problem);
    EXPECT_EQ(shown.problem->kind, LayoutProblem::Kind::DecodeNeedsCommonCathode);
    EXPECT_EQ(Segments(shown)[0], 0x30);
}

TEST(DesignFileTest, SavesAndOpensEverySetting)
{
    // Three drivers of five digits give positions 0 to 14, so the 14 used below for decoding and
    // for a drawn digit is the last valid one.
    DisplayDesign design = Design(3, 5);
    design.layout.digitOrder = DigitOrder::LeftmostFirst;
    design.layout.chainOrder = ChainOrder::FirstDriverRightmost;
    design.layout.alignment = Alignment::Right;
    design.layout.wiring = *Wiring::Parse("ABCDEFGP");
    design.layout.commonAnode = true;
    design.layout.decode = {Decode::Kind::Positions, {0, 14}};
    design.layout.intensity = 13;
    design.frameMilliseconds = 250;
    // The texts cover what a writer can easily spoil: a character outside ASCII, an empty text,
    // and a quote, a backslash and a line break, which JSON must escape.
    design.frames = {Frame{"12.5 °C", {{2, 0x80}, {14, 0xFF}}}, Frame{"", {}}, Frame{"-\"\\\n", {}}};
    const DesignOrError loaded = LoadDesign(SaveDesign(design));
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(*loaded.design, design);

    design.layout.decode = {Decode::Kind::Auto, {}};
    // A failed load holds no design, and that never equals one, so this comparison also catches an
    // error.
    EXPECT_EQ(LoadDesign(SaveDesign(design)).design, design);
}

struct BadFileCase {
    const char* name;
    std::string json;
    std::string error;  // a part of the message
};

// GoogleTest calls this to describe a parameter; without it a failure would print the raw bytes of
// the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadDesignFileTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadDesignFileTest, IsRefusedWithWhatIsWrong)
{
    const DesignOrError loaded = LoadDesign(GetParam().json);
    EXPECT_FALSE(loaded.design);
    // A part of the message is enough, so a case can name just the setting or the whole sentence.
    EXPECT_NE(loaded.error.find(GetParam().error), std::string::npos) << loaded.error;
}

// Opens the object and ends with a comma: each case adds the remaining members and the closing
// brace.
const std::string kHead = R"({"format": "quorvel-display-design", "version": 1, )";

// Several cases stand just past a limit: 65 drivers of 64, pattern 256 of 255, and position 8
// where one driver of the default 8 digits ends at 7. List indexes in the messages start at 0, so
// the second frame is frames[1]. The names become test names through the function at the end, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BadDesignFileTest, testing::Values(
    BadFileCase{"NotJson", "{\"format\": ", "not valid JSON (at byte"},
    BadFileCase{"Empty", "", "not valid JSON"},
    BadFileCase{"SomeOtherJson", R"({"name": "x"})", "not a design file"},
    BadFileCase{"Newer", R"({"format": "quorvel-display-design", "version": 2, "layout": {}, "frames": []})",
                "written by a newer Quorvel (format version 2; this one reads version 1)"},
    BadFileCase{"NoVersion", R"({"format": "quorvel-display-design"})", "version is missing"},
    BadFileCase{"NoLayout", kHead + R"("frames": [{}]})", "layout is missing"},
    BadFileCase{"DriversOutOfRange", kHead + R"("layout": {"drivers": 65}, "frames": [{}]})",
                "layout.drivers must be a whole number from 1 to 64"},
    BadFileCase{"DriversAsText", kHead + R"("layout": {"drivers": "2"}, "frames": [{}]})", "layout.drivers"},
    BadFileCase{"BadSide", kHead + R"("layout": {"drivers": 1, "chain": "up"}, "frames": [{}]})",
                "layout.chain must be \"left\" or \"right\", not \"up\""},
    BadFileCase{"BadWiring", kHead + R"("layout": {"drivers": 1, "wiring": "PPPPPPPP"}, "frames": [{}]})",
                "layout.wiring \"PPPPPPPP\""},
    BadFileCase{"DecodePastTheEnd", kHead + R"("layout": {"drivers": 1, "decode": [8]}, "frames": [{}]})",
                "layout.decode"},
    BadFileCase{"NoFrames", kHead + R"("layout": {"drivers": 1}, "frames": []})", "frames must be a list of at least one"},
    BadFileCase{"FrameTextNotText", kHead + R"("layout": {"drivers": 1}, "frames": [{}, {"text": 5}]})",
                "frames[1].text must be text"},
    BadFileCase{"CustomDigitOutside",
                kHead + R"("layout": {"drivers": 1}, "frames": [{"custom-digits": [{"position": 8, "pattern": 1}]}]})",
                "frames[0].custom-digits[0].position must be a whole number from 0 to 7"},
    BadFileCase{"PatternTooBig",
                kHead + R"("layout": {"drivers": 1}, "frames": [{"custom-digits": [{"position": 0, "pattern": 256}]}]})",
                "pattern must be a whole number from 0 to 255"},
    BadFileCase{"FrameTimeZero", kHead + R"("layout": {"drivers": 1}, "frame-milliseconds": 0, "frames": [{}]})",
                "frame-milliseconds"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
