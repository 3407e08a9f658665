// The selected digit as both front ends show it: its place worded, its
// byte written out, its character and Code B reading, and whether Code B
// can be switched for it alone.
#include "workbench/selected_digit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quorvel {
namespace {

// One row: a change to the starting design, the position selected in it, and what is then shown.
// Apart from `placeRussian`, the expected texts are the English ones.
struct Selected {
    const char* name;
    std::function<void(DisplayDesign&)> make;  // from one driver of 8 digits showing "12345678"
    // Counted from zero at the left, so position 3 of "12345678" is the 4. Register digits run the
    // other way here: position 3 is DIG4 in register 5, and position 2 is DIG5 in register 6.
    int position;
    const char* place;
    const char* placeRussian;
    // Empty when the row expects no digit to be selected; the test reads `selected` from this
    // instead of from a field of its own.
    const char* dec;
    const char* hex;
    const char* bin;
    const char* character;
    bool decoded;
    // True in the rows that decode by a list of positions, whether or not this digit is on the
    // list. It is false when nothing is decoded, when the driver's own choice decides, and when no
    // digit is selected.
    bool canSetCodeB;
};

class SelectedDigitTest : public ::testing::TestWithParam<Selected> {};

TEST_P(SelectedDigitTest, DescribesTheDigitAsTheChipsHoldIt)
{
    const Selected& row = GetParam();
    DisplayDesign design;
    design.frames[0].text = "12345678";
    row.make(design);
    // The frame is shown after `make` has run, since the description is read from the simulated
    // chips and has to see the changed layout and drawing.
    const ShownFrame shown = ShowFrame(design, design.frames[0]);
    const SelectedDigit english =
        DescribeSelectedDigit(shown, design.layout, design.frames[0], row.position, Language::English);
    const SelectedDigit russian =
        DescribeSelectedDigit(shown, design.layout, design.frames[0], row.position, Language::Russian);
    EXPECT_EQ(english.selected, *row.dec != '\0');
    EXPECT_EQ(english.place, row.place);
    EXPECT_EQ(russian.place, row.placeRussian);
    EXPECT_EQ(english.dec, row.dec);
    EXPECT_EQ(english.hex, row.hex);
    EXPECT_EQ(english.bin, row.bin);
    EXPECT_EQ(english.character, row.character);
    EXPECT_EQ(english.decoded, row.decoded);
    EXPECT_EQ(english.canSetCodeB, row.canSetCodeB);
    // The numbers do not depend on the language, so one comparison stands for the three forms of
    // the byte.
    EXPECT_EQ(russian.dec, english.dec);
}

// Shown in place of the digit's position when nothing can be described: no selection, a position
// past the end, or a matrix.
constexpr const char* kHint = "Select a digit with a click, then with the arrows; A–G and “.” switch its segments.";
constexpr const char* kHintRussian = "Выберите разряд щелчком, затем стрелками; A–G и «.» включают сегменты.";

// The same 4 appears in two forms. Undecoded, its register holds the segments: 0x33, which is 51
// or 00110011. Decoded, it holds the value 0x04, and the character is still 4. With a common anode
// the byte is still the digit's segments, though the chips keep it as bit D4 across registers 1 to
// 8.
INSTANTIATE_TEST_SUITE_P(
    Digits, SelectedDigitTest,
    ::testing::Values(
        Selected{"CommonCathode", [](DisplayDesign&) {}, 3, "Digit 3 of 8: driver 0, register 5 (DIG4)",
                 "Разряд 3 из 8: драйвер 0, регистр 5 (DIG4)", "51", "33", "00110011", "Character: 4", false,
                 false},
        Selected{"CommonAnode", [](DisplayDesign& d) { d.layout.commonAnode = true; }, 3,
                 "Digit 3 of 8: driver 0, bit D4 of registers 1–8", "Разряд 3 из 8: драйвер 0, бит D4 регистров 1–8",
                 "51", "33", "00110011", "Character: 4", false, false},
        Selected{"DrawnByHand", [](DisplayDesign& d) { d.frames[0].customDigits[3] = 0x80; }, 3,
                 "Digit 3 of 8: driver 0, register 5 (DIG4) — drawn by hand",
                 "Разряд 3 из 8: драйвер 0, регистр 5 (DIG4) — нарисован вручную", "128", "80", "10000000",
                 "Character: point", false, false},
        // Its register holds the Code B value, which the driver decodes.
        Selected{"DecodedAlone", [](DisplayDesign& d) { d.layout.decode = {Decode::Kind::Positions, {3}}; }, 3,
                 "Digit 3 of 8: driver 0, register 5 (DIG4)", "Разряд 3 из 8: драйвер 0, регистр 5 (DIG4)", "4", "04",
                 "00000100", "Character: 4", true, true},
        Selected{"AnotherOfTheChosen", [](DisplayDesign& d) { d.layout.decode = {Decode::Kind::Positions, {3}}; },
                 2, "Digit 2 of 8: driver 0, register 6 (DIG5)", "Разряд 2 из 8: драйвер 0, регистр 6 (DIG5)", "121",
                 "79", "01111001", "Character: 3", false, true},
        Selected{"DecodedByTheDriversChoice", [](DisplayDesign& d) { d.layout.decode = {Decode::Kind::Auto, {}}; },
                 3, "Digit 3 of 8: driver 0, register 5 (DIG4)", "Разряд 3 из 8: драйвер 0, регистр 5 (DIG4)", "4",
                 "04", "00000100", "Character: 4", true, false},
        Selected{"NoneSelected", [](DisplayDesign&) {}, -1, kHint, kHintRussian, "", "", "", "", false, false},
        Selected{"PastTheEnd", [](DisplayDesign&) {}, 8, kHint, kHintRussian, "", "", "", "", false, false},
        Selected{"Matrix", [](DisplayDesign& d) { d.layout = AsMatrix(d.layout, kFc16); }, 0, kHint, kHintRussian,
                 "", "", "", "", false, false}),
    [](const ::testing::TestParamInfo<Selected>& info) { return std::string(info.param.name); });

TEST(SelectedDigitWordsTest, SaysTheCodeBReadingInEitherLanguage)
{
    DisplayDesign design;
    design.frames[0].text = "12345678";
    const ShownFrame shown = ShowFrame(design, design.frames[0]);
    // The 4 is held as segments, 0x33. Code B reads the low four bits as the value, so the same
    // byte would show a 3 if decoding were switched on.
    EXPECT_EQ(DescribeSelectedDigit(shown, design.layout, design.frames[0], 3, Language::English).codeB,
              "In Code B mode: 3");
    const SelectedDigit russian = DescribeSelectedDigit(shown, design.layout, design.frames[0], 3, Language::Russian);
    EXPECT_EQ(russian.character, "Знак: 4");
    EXPECT_EQ(russian.codeB, "В режиме Code B: 3");
}

}  // namespace
}  // namespace quorvel
