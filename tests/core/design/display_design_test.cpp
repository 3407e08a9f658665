#include "design/design_file_reader.h"
#include "design/design_file_writer.h"
#include "design/display_design.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

DisplayDesign Design(int drivers, int digits)
{
    DisplayDesign design;
    design.layout.drivers = drivers;
    design.layout.digitsPerDriver = digits;
    return design;
}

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
    Frame frame{"12", {{1, 0x01}, {3, 0x80}, {9, 0xFF}}};  // position 9 is past the display: ignored
    const ShownFrame shown = ShowFrame(design, frame);
    EXPECT_FALSE(shown.problem);
    EXPECT_EQ(Segments(shown), (Bytes{0x30, 0x01, 0x00, 0x80}));
    EXPECT_EQ(shown.textDigitAt, (std::vector<int>{0, 1, -1, -1}));
    EXPECT_EQ(shown.image[0][max7219::kDigit0 + 3], 0x30);  // the leftmost digit is register 4
}

TEST(ShowFrameTest, MarksWhatTheBoardCannotShowAndShowsWhatItWould)
{
    DisplayDesign design = Design(1, 3);
    // Unknown characters are blank digits, named in the text's problems.
    ShownFrame shown = ShowFrame(design, Frame{"1W", {}});
    EXPECT_EQ(shown.text.problems.size(), 1u);
    EXPECT_EQ(Segments(shown), (Bytes{0x30, 0x00, 0x00}));

    // A text too long is cut to the display.
    design.layout.alignment = Alignment::Right;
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
    EXPECT_EQ(Segments(shown)[0], 0x70);

    // Decoding on a common-anode board is named, and the design shown undecoded.
    design.layout.commonAnode = true;
    shown = ShowFrame(design, Frame{"1", {}});
    ASSERT_TRUE(shown.problem);
    EXPECT_EQ(shown.problem->kind, LayoutProblem::Kind::DecodeNeedsCommonCathode);
    EXPECT_EQ(Segments(shown)[0], 0x30);
}

TEST(DesignFileTest, SavesAndOpensEverySetting)
{
    DisplayDesign design = Design(3, 5);
    design.layout.digitOrder = DigitOrder::LeftmostFirst;
    design.layout.chainOrder = ChainOrder::FirstDriverRightmost;
    design.layout.alignment = Alignment::Right;
    design.layout.wiring = *Wiring::Parse("ABCDEFGP");
    design.layout.commonAnode = true;
    design.layout.decode = {Decode::Kind::Positions, {0, 14}};
    design.layout.intensity = 13;
    design.frameMilliseconds = 250;
    design.frames = {Frame{"12.5 °C", {{2, 0x80}, {14, 0xFF}}}, Frame{"", {}}, Frame{"-\"\\\n", {}}};
    const DesignOrError loaded = LoadDesign(SaveDesign(design));
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(*loaded.design, design);

    design.layout.decode = {Decode::Kind::Auto, {}};
    EXPECT_EQ(LoadDesign(SaveDesign(design)).design, design);
}

struct BadFileCase {
    const char* name;
    std::string json;
    std::string error;  // a part of the message
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadDesignFileTest : public testing::TestWithParam<BadFileCase> {};

TEST(DesignFileTest, KeepsTheColourAndGivesAnOlderFileTheDefault)
{
    for (const LedColourName& entry : LedColours()) {
        DisplayDesign design;
        design.colour = entry.colour;
        const std::string saved = SaveDesign(design);
        EXPECT_NE(saved.find(std::string("\"colour\": \"") + std::string(entry.name) + "\""), std::string::npos);
        EXPECT_EQ(LoadDesign(saved).design->colour, entry.colour);
    }
    // Written before the colour was kept: red, as new designs are.
    const auto older = LoadDesign(R"({"format": "quorvel-display-design", "version": 1, "layout": {"drivers": 1},
                                      "frames": [{"text": "1"}]})");
    ASSERT_TRUE(older.design);
    EXPECT_EQ(older.design->colour, LedColour::Red);
    EXPECT_EQ(DisplayDesign{}.colour, LedColour::Red);
}

TEST_P(BadDesignFileTest, IsRefusedWithWhatIsWrong)
{
    const DesignOrError loaded = LoadDesign(GetParam().json);
    EXPECT_FALSE(loaded.design);
    EXPECT_NE(loaded.error.find(GetParam().error), std::string::npos) << loaded.error;
}

const std::string kHead = R"({"format": "quorvel-display-design", "version": 1, )";

INSTANTIATE_TEST_SUITE_P(Cases, BadDesignFileTest, testing::Values(
    BadFileCase{"NotJson", "{\"format\": ", "not valid JSON (at byte"},
    BadFileCase{"Empty", "", "not valid JSON"},
    BadFileCase{"SomeOtherJson", R"({"name": "x"})", "not a design file"},
    BadFileCase{"Newer", R"({"format": "quorvel-display-design", "version": 4, "layout": {}, "frames": []})",
                "written by a newer Quorvel (format version 4; this one reads version 3)"},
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
    BadFileCase{"UnknownColour", kHead + R"("layout": {"drivers": 1}, "colour": "pink", "frames": [{}]})",
                R"(colour must be "red", "green", "amber", "blue" or "white", not "pink")"},
    BadFileCase{"FrameTimeZero", kHead + R"("layout": {"drivers": 1}, "frame-milliseconds": 0, "frames": [{}]})",
                "frame-milliseconds"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// A design file that holds more than a display can use is refused before
// it is parsed, with what is too large and where; one within the bounds is
// read. Each bound is tried on both sides.
std::string Repeated(std::string_view piece, std::size_t times, std::string_view separator = "")
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out.append(i ? separator : "").append(piece);
    return out;
}

// A design with `extra` among its keys, before its frames.
std::string WithKey(const std::string& extra, const std::string& frames = "[{}]")
{
    return kHead + R"("layout": {"drivers": 1}, )" + extra + R"(, "frames": )" + frames + "}";
}

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The files are made when their case runs, not when the cases are listed:
// some are megabytes, and every test process lists them all.
struct BoundCase {
    const char* name;
    std::string (*json)();
    std::string error;        // the whole message, or its start when `marker` says where; "" when the file is read
    std::string marker = {};  // the error is at the byte where it starts in the file, `past` bytes on
    std::size_t past = 0;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

BoundCase Read(const char* name, std::string (*json)()) { return {name, json, ""}; }

// Refused with `what`, at the byte where `marker` starts, `past` bytes on.
BoundCase Refused(const char* name, std::string (*json)(), const std::string& what, std::string_view marker,
                  std::size_t past = 0)
{
    return {name, json, what, std::string(marker), past};
}

class DesignFileBoundTest : public testing::TestWithParam<BoundCase> {};

TEST_P(DesignFileBoundTest, IsCheckedBeforeTheFileIsParsed)
{
    const BoundCase& c = GetParam();
    const std::string json = c.json();
    const DesignOrError loaded = LoadDesign(json);
    if (c.error.empty()) {
        EXPECT_TRUE(loaded.design) << loaded.error;
        return;
    }
    EXPECT_FALSE(loaded.design);
    const std::string expected =
        c.marker.empty() ? c.error : c.error + " at byte " + std::to_string(json.find(c.marker) + c.past + 1);
    EXPECT_EQ(loaded.error, expected);
}

const std::string kText2048(2048, '8');
const std::string kFrameText = R"([{"text": ")";

INSTANTIATE_TEST_SUITE_P(
    Bounds, DesignFileBoundTest,
    testing::Values(
        // Numbers no parser holds: the JSON is valid, the reader names the byte.
        Refused(
            "NumberOverflows", [] { return WithKey(R"("x": 1e400)"); }, "a number is out of range", "1e400"),
        Refused(
            "NegativeNumberOverflows", [] { return WithKey(R"("frame-milliseconds": -1e400)"); },
            "a number is out of range", "-1e400"),
        Refused(
            "NumberPastTheLargestDouble", [] { return WithKey(R"("x": [0, 2e308])"); }, "a number is out of range",
            "2e308"),
        Read("NumberThatUnderflowsIsZero", [] { return WithKey(R"("x": 1e-400)"); }),
        Refused(
            "MillionDigitInteger", [] { return WithKey(R"("x": )" + std::string(1000000, '9')); },
            "a number is longer than 32 characters", "999"),
        Read("NumberOf32Characters", [] { return WithKey(R"("x": 0.)" + std::string(30, '1')); }),
        Refused(
            "NumberOf33Characters", [] { return WithKey(R"("x": 0.)" + std::string(31, '1')); },
            "a number is longer than 32 characters", "0.1"),

        // Nesting, the document's own object first: a design nests 5 deep.
        Read("Nested16Deep", [] { return WithKey(R"("x": )" + Nested(15)); }),
        Refused(
            "Nested17Deep", [] { return WithKey(R"("x": )" + Nested(16)); },
            "lists and objects are nested more than 16 deep", "[[", 15),
        Refused(
            "EightMillionDeepUnderAnIgnoredKey", [] { return WithKey(R"("x": )" + Nested(8000000)); },
            "lists and objects are nested more than 16 deep", "[[", 15),
        Refused(
            "SixteenMegabytesOfBrackets", [] { return std::string(16 << 20, '['); },
            "lists and objects are nested more than 16 deep", "[", 16),

        // Texts: a frame's, in bytes of UTF-8 as read, escapes and all; any other string alike.
        Read("FrameTextOf2048Bytes", [] { return WithKey(R"("x": 0)", kFrameText + kText2048 + R"("}])"); }),
        Refused(
            "FrameTextOf2049Bytes", [] { return WithKey(R"("x": 0)", kFrameText + kText2048 + R"(8"}])"); },
            "a text is longer than 2048 bytes", "\"888"),
        Read("EscapedTextOf2048Bytes",
             [] { return WithKey(R"("x": 0)", kFrameText + Repeated(R"(\\)", 2048) + R"("}])"); }),
        Refused(
            "EscapedTextOf2049Bytes",
            [] { return WithKey(R"("x": 0)", kFrameText + Repeated(R"(\\)", 2049) + R"("}])"); },
            "a text is longer than 2048 bytes", R"("\\)"),
        Read("TextOf512FourByteCharacters",
             [] { return WithKey(R"("x": 0)", kFrameText + Repeated(R"(\uD83D\uDE00)", 512) + R"("}])"); }),
        Refused(
            "TextOf513FourByteCharacters",
            [] { return WithKey(R"("x": 0)", kFrameText + Repeated(R"(\uD83D\uDE00)", 513) + R"("}])"); },
            "a text is longer than 2048 bytes", R"("\uD83D)"),
        Refused(
            "TenMegabyteText", [] { return WithKey(R"("x": 0)", kFrameText + std::string(10 << 20, '8') + R"("}])"); },
            "a text is longer than 2048 bytes", "\"888"),
        Refused(
            "LongKey", [] { return WithKey('"' + kText2048 + R"(9": 0)"); }, "a text is longer than 2048 bytes",
            "\"888"),

        // Frames, and the values of the whole file.
        Read("TenThousandFrames", [] { return WithKey(R"("x": 0)", "[" + Repeated("{}", 10000, ",") + "]"); }),
        Refused(
            "TenThousandAndOneFrames", [] { return WithKey(R"("x": 0)", "[" + Repeated("{}", 10001, ",") + "]"); },
            "frames holds more than 10000 frames", "[{}", 1 + 10000 * 3),
        Refused(
            "MillionFramesNamedWithAnEscape",
            [] { return kHead + R"("layout": {"drivers": 1}, "fr\u0061mes": [)" + Repeated("1", 1000000, ",") + "]}"; },
            "frames holds more than 10000 frames", "[1,", 1 + 10000 * 2),
        Read("AListNamedFramesElsewhereIsAnyList",
             [] { return WithKey(R"("x": {"frames": [)" + Repeated("0", 10001, ",") + "]}"); }),
        // 14 values besides the list: the object, 5 keys and what they hold, 2 lists, a frame.
        Read("TheValuesOfAFile", [] { return WithKey(R"("x": [)" + Repeated("0", 250000 - 14, ",") + "]"); }),
        Refused(
            "OneValueTooMany", [] { return WithKey(R"("x": [)" + Repeated("0", 250000 - 13, ",") + "]"); },
            "the file holds more than 250000 values", "[{}", 1),
        BoundCase {
            "DecodeListLongerThanTheDisplay",
            [] { return kHead + R"("layout": {"drivers": 1, "per-driver": 2, "decode": [0, 1, 0]}, "frames": [{}]})"; },
            "layout.decode lists more positions than the display's 2"}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

// What the window can make within the bounds, it can open again.
TEST(DesignFileTest, ADesignAtTheBoundsSavesAndOpensAgain)
{
    DisplayDesign design = Design(64, 8);
    design.layout.decode = {Decode::Kind::Positions, {}};
    for (int p = 0; p < 512; ++p)
        design.layout.decode.positions.push_back(p);
    // Each character of this text is written as an escape in the file (\u0001 takes 6 bytes).
    std::string text;
    while (text.size() < kMaxFrameTextBytes)
        text += "\x01\"\\\n";
    text.resize(kMaxFrameTextBytes);
    design.frames.assign(kMaxFrames, Frame{"1", {{5, 0x80}}});
    design.frames.front().text = text;
    const DesignOrError loaded = LoadDesign(SaveDesign(design));
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(*loaded.design, design);
}

// What a message quotes from a file is cut and escaped like any quoted text.
TEST(DesignFileTest, QuotesAtMostTheStartOfAValueEscaped)
{
    const DesignOrError loaded = LoadDesign(kHead + R"("layout": {"drivers": 1, "chain": "up\n)" + std::string(2000, 'x') +
                                            R"("}, "frames": [{}]})");
    EXPECT_EQ(loaded.error, "layout.chain must be \"left\" or \"right\", not \"up\\n" + std::string(57, 'x') + "...\"");
    const DesignOrError wiring =
        LoadDesign(kHead + R"("layout": {"drivers": 1, "wiring": "\u202e)" + std::string(100, 'P') + R"("}, "frames": [{}]})");
    EXPECT_EQ(wiring.error, "layout.wiring \"<U+202E>" + std::string(59, 'P') + "...\" is not " + std::string(kWiringRule));
}

}  // namespace
}  // namespace quorvel
