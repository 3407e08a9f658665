/*
 * Checks how a layout and its segment patterns become MAX7219 register values, and how those
 * values become SPI loads. BuildImage yields one set of registers per driver, or a problem when
 * the layout cannot be decoded as asked. StartupLoads writes a whole image in a fixed order, while
 * ChangedLoads writes just the difference between two images. The expected bytes are spelled out
 * as literals, so an error that the writing and reading code share still shows here.
 */
#include "max7219/register_image.h"
#include "small_layout.h"
#include "max7219/spi_loads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each setting on a small display: what lands in the digit registers.
struct ImageCase {
    const char* name;
    DisplayLayout layout;
    // Bit 7 is the point and bits 6 to 0 are A to G, whatever the layout's wiring: BuildImage does
    // the rewiring.
    Bytes patterns;                     // left to right
    // R is the number of digits per driver, but 8 with a common anode, where each register holds a
    // segment.
    std::vector<Bytes> digitRegisters;  // per driver, registers 1..R
    // Bit k set means that register k + 1 holds a Code B code and not raw segments.
    Bytes decodeModes;                  // per driver
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class ImageTest : public testing::TestWithParam<ImageCase> {};

TEST_P(ImageTest, PutsEachDigitInItsRegister)
{
    const ImageCase& c = GetParam();
    const ImageOrProblem built = BuildImage(c.layout, c.patterns);
    ASSERT_FALSE(built.problem);
    EXPECT_EQ(DigitRows(built.image, c.layout), c.digitRegisters);
    for (std::size_t driver = 0; driver < built.image.size(); ++driver) {
        const ChipRegisters& chip = built.image[driver];
        EXPECT_EQ(chip[max7219::kDecodeMode], c.decodeModes[driver]) << driver;
        EXPECT_EQ(chip[max7219::kIntensity], c.layout.intensity);
        // With a common anode the segments take up registers 1 to 8, so all eight must be scanned
        // however few digits there are. Otherwise the limit is the last digit's number, 1 for two
        // digits.
        EXPECT_EQ(chip[max7219::kScanLimit], c.layout.commonAnode ? 7 : c.layout.digitsPerDriver - 1);
        EXPECT_EQ(chip[max7219::kShutdown], 1);
        EXPECT_EQ(chip[max7219::kDisplayTest], 0);
    }
}

// Works on its own copy of the layout. `change` is a plain function pointer, so the lambdas given
// to it cannot capture anything.
DisplayLayout With(DisplayLayout layout, void (*change)(DisplayLayout&))
{
    change(layout);
    return layout;
}

// "1234" on two drivers of two digits: 1 2 | 3 4.
const Bytes k1234 = {0x30, 0x6D, 0x79, 0x33};

// By default driver 0 is the left module and DIG0 its right digit, so "12" is stored as 0x6D,
// 0x30. Wired gfedcba, "1." (0xB0: P, B, C) becomes 0x80 | 0x04 | 0x02 = 0x86. In DecodeAuto the
// "A" (0x77) has no Code B code and stays raw in register 2, which leaves bits 0, 2 and 3 set:
// 0x0D. In DecodePositions, position 0 is DIG1 of driver 0 (0x02) and position 3 is DIG0 of driver
// 1 (0x01).
INSTANTIATE_TEST_SUITE_P(Cases, ImageTest, testing::Values(
    ImageCase{"Defaults", Small(2, 2), k1234, {{0x6D, 0x30}, {0x33, 0x79}}, {0, 0}},
    ImageCase{"LeftmostFirst", With(Small(2, 2), [](DisplayLayout& l) { l.digitOrder = DigitOrder::LeftmostFirst; }),
              k1234, {{0x30, 0x6D}, {0x79, 0x33}}, {0, 0}},
    ImageCase{"FirstDriverRightmost",
              With(Small(2, 2), [](DisplayLayout& l) { l.chainOrder = ChainOrder::FirstDriverRightmost; }), k1234,
              {{0x33, 0x79}, {0x6D, 0x30}}, {0, 0}},
    ImageCase{"GfedcbaWiring", With(Small(1, 2), [](DisplayLayout& l) { l.wiring = *Wiring::Parse("gfedcba"); }),
              {0x7E, 0xB0}, {{0x86, 0x3F}}, {0}},
    ImageCase{"Intensity", With(Small(1, 1), [](DisplayLayout& l) { l.intensity = 15; }), {0x30}, {{0x30}}, {0}},
    // Decoded digits hold Code B: 1 is 0x01, "2." is 0x82, a blank is 0x0F.
    ImageCase{"DecodeAuto", With(Small(1, 4), [](DisplayLayout& l) { l.decode.kind = Decode::Kind::Auto; }),
              {0x30, 0xED, 0x77, 0x00}, {{0x0F, 0x77, 0x82, 0x01}}, {0x0D}},
    ImageCase{"DecodePositions",
              With(Small(2, 2), [](DisplayLayout& l) { l.decode = {Decode::Kind::Positions, {0, 3}}; }), k1234,
              {{0x6D, 0x01}, {0x04, 0x79}}, {0x02, 0x01}},
    // Common anode: register k+1 holds segment k (A..G, P) of every digit;
    // the leftmost digit is D7. "1." = B C P on the left, "7" = A B C next.
    ImageCase{"CommonAnode", With(Small(1, 2), [](DisplayLayout& l) { l.commonAnode = true; }), {0xB0, 0x70},
              {{0x40, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x80}}, {0}}),
    [](const testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

TEST(ImageTest, DecodingNeedsTheDriversWiringACommonCathodeAndACodeBCharacter)
{
    // Returns a copy of the problem, since `built` ends with the call, or nothing if the image
    // could be built.
    const auto problem = [](void (*change)(DisplayLayout&), Bytes patterns) {
        DisplayLayout layout = Small(1, 2);
        change(layout);
        const ImageOrProblem built = BuildImage(layout, patterns);
        return built.problem ? std::optional(*built.problem) : std::nullopt;
    };
    auto wiring = problem([](DisplayLayout& l) { l.decode.kind = Decode::Kind::Auto; l.wiring = *Wiring::Parse("gfedcba"); },
                          {0x30, 0x30});
    ASSERT_TRUE(wiring);
    EXPECT_EQ(wiring->kind, LayoutProblem::Kind::DecodeNeedsDriverWiring);
    auto anode = problem([](DisplayLayout& l) { l.decode.kind = Decode::Kind::Auto; l.commonAnode = true; }, {0x30, 0x30});
    ASSERT_TRUE(anode);
    EXPECT_EQ(anode->kind, LayoutProblem::Kind::DecodeNeedsCommonCathode);
    // 0x77 is "A", which Code B lacks. Automatic decoding leaves such a digit raw, but a position
    // asked for by number is reported. The last check decodes position 0 alone, and the same "A"
    // beside it does no harm.
    auto letter = problem([](DisplayLayout& l) { l.decode = {Decode::Kind::Positions, {1}}; }, {0x30, 0x77});
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->kind, LayoutProblem::Kind::NoCodeB);
    EXPECT_EQ(letter->position, 1);
    EXPECT_FALSE(problem([](DisplayLayout& l) { l.decode = {Decode::Kind::Positions, {0}}; }, {0x30, 0x77}));
}

TEST(LoadsTest, StartUpWritesEveryDriverInTheSafeOrderLastDriverFirst)
{
    // Display test overrides shutdown, so it is cleared first. The shutdown register comes last,
    // so a chain fresh from power-up stays dark until its digits are in place.
    DisplayLayout layout = Small(2, 2);
    const RegisterImage image = BuildImage(layout, k1234).image;
    const std::vector<Load> loads = StartupLoads(image, layout);
    const std::vector<Load> expected = {
        {0x0F, 0x00, 0x0F, 0x00},  // display test off
        {0x0B, 0x01, 0x0B, 0x01},  // scan limit: two digits
        {0x09, 0x00, 0x09, 0x00},  // no decoding
        {0x0A, 0x08, 0x0A, 0x08},  // intensity
        {0x01, 0x33, 0x01, 0x6D},  // register 1: driver 1 ("4") first, driver 0 ("2") last
        {0x02, 0x79, 0x02, 0x30},
        {0x0C, 0x01, 0x0C, 0x01},  // display on, last
    };
    EXPECT_EQ(loads, expected);
    // DigitLoads gives the same sequence without the four control loads before the digits and the
    // "display on" after them.
    EXPECT_EQ(DigitLoads(image, layout), (std::vector<Load>(expected.begin() + 4, expected.end() - 1)));
}

TEST(LoadsTest, ChangesWriteOnlyTheRegistersThatDifferWithNoOpsForTheRest)
{
    DisplayLayout layout = Small(2, 2);
    const RegisterImage before = BuildImage(layout, k1234).image;
    // The changed digit is position 3: driver 1, DIG0, register 1. Driver 1's word goes first, and
    // driver 0 gets the no-op 0x00, 0x00 so that it keeps its value.
    const RegisterImage after = BuildImage(layout, {0x30, 0x6D, 0x79, 0x7F}).image;  // 4 becomes 8
    EXPECT_EQ(ChangedLoads(before, after, layout), (std::vector<Load>{{0x01, 0x7F, 0x00, 0x00}}));
    EXPECT_TRUE(ChangedLoads(after, after, layout).empty());

    layout.intensity = 3;
    const RegisterImage dimmer = BuildImage(layout, k1234).image;
    // Register 0x0A differs in both drivers, so one load carries both changes.
    EXPECT_EQ(ChangedLoads(before, dimmer, layout), (std::vector<Load>{{0x0A, 0x03, 0x0A, 0x03}}));
}

}  // namespace
}  // namespace quorvel
