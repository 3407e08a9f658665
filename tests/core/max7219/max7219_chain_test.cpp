/*
 * Feeds SPI loads to a simulated chain of MAX7219 drivers and checks the registers they leave and
 * the digits read from them. BuildImage turns a layout and segment patterns into register values,
 * StartupLoads or ChangedLoads turns those into loads, the chain takes the loads in order, and
 * ReadDisplay works back from the registers to what is lit. The chain keeps its registers and
 * shifted bits from one load to the next, so the order of loads matters throughout.
 */
#include "max7219/display_reading.h"
#include "display/display_text.h"
#include "max7219/max7219_chain.h"
#include "display/segment_font.h"
#include "small_layout.h"
#include "max7219/spi_loads.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ChainTest, PowersUpShutDownAndDark)
{
    const Max7219Chain chain(2);
    for (const ChipRegisters& chip : chain.Chips())
        EXPECT_EQ(chip, ChipRegisters{});
    for (const DigitReading& digit : ReadDisplay(chain.Chips(), Small(2, 8)))
        EXPECT_EQ(digit.segments, 0);
}

TEST(ChainTest, TheFirstWordSentEndsInTheLastDriverAndNoOpsChangeNothing)
{
    // Each word is a register address and a data byte. The two words that follow push the first on
    // to driver 2, and the last word stays in driver 0.
    Max7219Chain chain(3);
    chain.Load(Bytes{0x0A, 0x03, 0x00, 0x00, 0x0A, 0x05});
    EXPECT_EQ(chain.Chips()[2][max7219::kIntensity], 0x03);
    EXPECT_EQ(chain.Chips()[1][max7219::kIntensity], 0x00);  // a no-op
    EXPECT_EQ(chain.Chips()[0][max7219::kIntensity], 0x05);
    // D15..D12 don't count: 0xF1 is register 1.
    chain.Load(Bytes{0x00, 0x00, 0x00, 0x00, 0xF1, 0x7E});
    EXPECT_EQ(chain.Chips()[0][max7219::kDigit0], 0x7E);
}

TEST(ChainTest, AShortLoadLatchesWhatWasLeftInTheShiftRegisters)
{
    // After the first load driver 1 holds 0x0111 and driver 0 holds 0x0222. The next word, 0x0333,
    // pushes 0x0222 on into driver 1, which latches it again.
    Max7219Chain chain(2);
    chain.Load(Bytes{0x01, 0x11, 0x02, 0x22});
    // One word only: driver 0 gets it, driver 1 gets the word driver 0 held.
    chain.Load(Bytes{0x03, 0x33});
    EXPECT_EQ(chain.Chips()[0][3], 0x33);
    EXPECT_EQ(chain.Chips()[1][2], 0x22);
    // An odd byte puts every word out of step.
    chain.Load(Bytes{0x04});
    // Driver 0 held 0x0333. Eight more bits push its 0x03 on to driver 1 and leave 0x3304, so the
    // old data byte is now taken for the address.
    EXPECT_EQ(chain.Chips()[0][3], 0x04);   // address 0x33 & 0x0F = 3, data 0x04
}

// What the control registers do to a digit that holds "8." (0xFF).
struct ControlCase {
    const char* name;
    Bytes load;            // one word, on a one-driver, two-digit display after "8.8."
    Bytes segments;        // left to right
    // What ReadDisplay reports for each digit, not the register's content: 0 in shutdown and 15 in
    // display test, though the intensity register still holds 8.
    int intensity;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes. It must stay in the namespace of ControlCase.
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class ControlTest : public testing::TestWithParam<ControlCase> {};

TEST_P(ControlTest, ShowsWhatTheChipWouldShow)
{
    const ControlCase& c = GetParam();
    const DisplayLayout layout = Small(1, 2);
    Max7219Chain chain(1);
    // The start-up loads light both digits first, so that whatever differs afterwards comes from
    // the case's single word.
    for (const Load& load : StartupLoads(BuildImage(layout, {0xFF, 0xFF}).image, layout))
        chain.Load(load);
    chain.Load(c.load);
    const std::vector<DigitReading> reading = ReadDisplay(chain.Chips(), layout);
    for (std::size_t i = 0; i < reading.size(); ++i) {
        EXPECT_EQ(reading[i].segments, c.segments[i]) << i;
        EXPECT_EQ(reading[i].intensity, c.intensity) << i;
    }
}

// 0xFE has bit 0 clear, so it shuts the chip down, and 0xF3 & 0x0F gives intensity 3. Decode mode
// 0x01 decodes DIG0 alone, so only the right digit turns from 0xFF to 0x80. The names become part
// of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ControlTest, testing::Values(
    ControlCase{"AsDesigned", {0x00, 0x00}, {0xFF, 0xFF}, 8},
    ControlCase{"ShutDown", {0x0C, 0x00}, {0x00, 0x00}, 0},
    ControlCase{"DisplayTestLightsAllAtFullBrightness", {0x0F, 0x01}, {0xFF, 0xFF}, 15},
    ControlCase{"ShutdownReadsBitZeroOnly", {0x0C, 0xFE}, {0x00, 0x00}, 0},
    // Scan limit 0 drives DIG0 only: the rightmost digit.
    ControlCase{"ScanLimitDarkensTheDigitsPastIt", {0x0B, 0x00}, {0x00, 0xFF}, 8},
    ControlCase{"IntensityIsTheLowNibble", {0x0A, 0xF3}, {0xFF, 0xFF}, 3},
    // Decoding 0xFF shows Code B 0xF (blank) with the point.
    ControlCase{"DecodeModeReadsCodeB", {0x09, 0x01}, {0xFF, 0x80}, 8}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

TEST(ChainTest, TestModeOverridesShutdownToo)
{
    // The shutdown register is never written here, so ReadDisplay has to let display test win over
    // it.
    Max7219Chain chain(1);
    chain.Load(Bytes{0x0F, 0x01});  // still shut down from power-up
    EXPECT_EQ(ReadDisplay(chain.Chips(), Small(1, 8))[0].segments, 0xFF);
}

TEST(ReadingTest, WritesTheDisplayAsTextAndDrawsIt)
{
    std::vector<DigitReading> digits;
    // 0x30 is "1" and 0xED is "2" with its point (0x6D | 0x80). 0x80 alone reads as a blank with a
    // point, and 0x2A matches no character, so it becomes '?'.
    for (const std::uint8_t s : {0x30, 0xED, 0x00, 0x80, 0x2A})
        digits.push_back({s, 8});
    EXPECT_EQ(ReadingText(digits), "12.  .?");
    digits.resize(4);
    EXPECT_EQ(DrawDigits(digits, 2),
              "     _\n"
              "  |  _|\n"
              "  | |_ .        .\n");
}

// The oracle: for random layouts and texts, text → image → start-up loads →
// simulated chain reads back the text, and the chips hold the image.
TEST(RoundTripTest, TheChainShowsWhatTheLoadsWereMadeFor)
{
    // The fixed seed makes a failing round come up again on the next run, and the trace below
    // names its text and number.
    std::mt19937 random(7219);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto& glyphs = GlyphTable();
    for (int round = 0; round < 1500; ++round) {
        DisplayLayout layout;
        layout.drivers = pick(0, 5);  // 0: as many as the text needs
        layout.digitsPerDriver = pick(1, 8);
        layout.digitOrder = pick(0, 1) ? DigitOrder::LeftmostFirst : DigitOrder::RightmostFirst;
        layout.chainOrder = pick(0, 1) ? ChainOrder::FirstDriverRightmost : ChainOrder::FirstDriverLeftmost;
        layout.alignment = pick(0, 1) ? Alignment::Right : Alignment::Left;
        layout.commonAnode = pick(0, 3) == 0;
        layout.intensity = pick(0, 15);
        // Decoding needs a common cathode and the driver's own wiring. A decoding round therefore
        // has neither a common anode nor a shuffled wiring, either of which would make BuildImage
        // report a problem.
        const bool decode = !layout.commonAnode && pick(0, 2) == 0;
        if (!decode && pick(0, 1)) {
            std::string letters = "PABCDEFG";
            std::shuffle(letters.begin(), letters.end(), random);
            layout.wiring = *Wiring::Parse(letters);
        }
        if (decode)
            layout.decode.kind = Decode::Kind::Auto;

        // A point shares the digit of the character before it, so a text of up to `room`
        // characters fits. When the text decides the number of drivers, five drivers' worth is the
        // most it may ask for.
        const int room = (layout.drivers ? layout.drivers : 5) * layout.digitsPerDriver;
        std::string text;
        for (int n = pick(0, room); n > 0; --n) {
            text += glyphs[static_cast<std::size_t>(pick(0, static_cast<int>(glyphs.size()) - 1))].character;
            if (pick(0, 3) == 0)
                text += '.';
        }
        SCOPED_TRACE("text '" + text + "', round " + std::to_string(round));

        const TextDigits digits = TextToDigits(text, false);
        ASSERT_TRUE(digits.problems.empty());
        // From here on arranged.layout must be used, not layout, whose driver count may still be
        // 0. The patterns come back with one entry for each position.
        const Arranged arranged = Arrange(digits.digits, layout);
        ASSERT_FALSE(arranged.problem);
        const ImageOrProblem image = BuildImage(arranged.layout, arranged.patterns);
        ASSERT_FALSE(image.problem);

        Max7219Chain chain(arranged.layout.drivers);
        for (const Load& load : StartupLoads(image.image, arranged.layout)) {
            // A full word for every driver leaves nothing of an earlier load in the shift
            // registers to be latched by mistake.
            ASSERT_EQ(load.size(), 2u * static_cast<std::size_t>(arranged.layout.drivers));
            chain.Load(load);
        }
        ASSERT_EQ(chain.Chips(), image.image);

        const std::vector<DigitReading> reading = ReadDisplay(chain.Chips(), arranged.layout);
        for (std::size_t p = 0; p < reading.size(); ++p) {
            ASSERT_EQ(reading[p].segments, arranged.patterns[p]) << "position " << p;
            ASSERT_EQ(reading[p].intensity, layout.intensity);
        }
        // The reading includes the blanks that fill up the display, so it is compared with the
        // arranged patterns and not with the original text.
        EXPECT_EQ(TextToDigits(ReadingText(reading), false).digits, arranged.patterns);
    }
}

TEST(RoundTripTest, ChangedLoadsBringTheChainFromOneDesignToTheNext)
{
    std::mt19937 random(7221);
    DisplayLayout layout = Small(4, 8);
    Max7219Chain chain(layout.drivers);
    RegisterImage shown;
    for (int round = 0; round < 200; ++round) {
        Bytes patterns(static_cast<std::size_t>(layout.Positions()));
        // Three digits in four are blank on average, so many stay the same from one round to the
        // next and ChangedLoads has registers to leave out.
        for (auto& p : patterns)
            p = random() % 4 == 0 ? static_cast<std::uint8_t>(random()) : 0;
        layout.intensity = static_cast<int>(random() % 16);
        const RegisterImage next = BuildImage(layout, patterns).image;
        // Round 0 starts from power-up, with no earlier image to compare with. Later rounds build
        // on the registers already there, so a change that ChangedLoads missed would leave an old
        // value behind and fail the comparison.
        for (const Load& load : round == 0 ? StartupLoads(next, layout) : ChangedLoads(shown, next, layout))
            chain.Load(load);
        ASSERT_EQ(chain.Chips(), next) << round;
        shown = next;
    }
}

}  // namespace
}  // namespace quorvel
