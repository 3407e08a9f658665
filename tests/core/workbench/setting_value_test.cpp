// A setting's value from text as the command line and the page give it:
// what it makes of a layout, and what it says when it refuses, in both
// languages. The English is the command line's own (segments_command_test
// checks it there too, through the program).
#include "workbench/setting_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace quorvel {
namespace {

// The same text can mean different things in the two places. A control may send "positions" for
// decoding and an empty text for no matrix, and both are refused as options; a flag with no text
// is the command line's way of switching it on.
constexpr SettingText kOption = SettingText::Option;
constexpr SettingText kControl = SettingText::Control;

// Two drivers instead of the default number, so a value that put the whole layout back to its
// defaults would be noticed.
DisplayLayout Digits()
{
    DisplayLayout layout;
    layout.drivers = 2;
    return layout;
}

// With eight digits to a driver, position 2 is on the first and 9 on the second. The rows use this
// layout to see whether a value keeps the chosen positions or drops them.
DisplayLayout ChosenDecoded()
{
    DisplayLayout layout = Digits();
    layout.decode = {Decode::Kind::Positions, {2, 9}};
    return layout;
}

// The rows are set after the conversion, so the layout has two of them whatever AsMatrix itself
// sets.
DisplayLayout Fc16()
{
    DisplayLayout layout = AsMatrix(Digits(), kFc16);
    layout.rows = 2;
    return layout;
}

// One accepted value: the setting and text go through the parser, while `change` makes the
// expected layout by hand from the same `before`.
struct Applied {
    const char* name;
    const char* setting;
    std::optional<std::string> text;  // none: a flag given on the command line
    SettingText written;
    DisplayLayout before;
    std::function<void(DisplayLayout&)> change;  // what the value does to `before`
};

class AppliedTest : public ::testing::TestWithParam<Applied> {};

TEST_P(AppliedTest, ChangesTheLayoutAsTheSettingSays)
{
    const Applied& row = GetParam();
    // The setting is dereferenced without a check, so a row must use a name that FindLayoutSetting
    // knows.
    const SettingValueOrError parsed =
        ParseSettingValue(*FindLayoutSetting(row.setting), row.text, row.written);
    // Stops a refused value here, before std::get would throw on it.
    ASSERT_TRUE(std::holds_alternative<SettingValue>(parsed));
    DisplayLayout layout = row.before;
    ApplySettingValue(std::get<SettingValue>(parsed), layout);
    DisplayLayout expected = row.before;
    row.change(expected);
    // Whole layouts are compared, so a value that also disturbs some other setting fails, and a
    // row whose `change` does nothing checks that the layout is left exactly as it was.
    EXPECT_EQ(layout, expected);
}

// Several rows give one spelling and expect another, to show that both mean the same: "gfedcba"
// and "PGFEDCBA" are one wiring, "FC16" finds kFc16 in capitals, and "dr0cr1rr0" is the generic
// module. The matrix rows build their expected layout with AsMatrix and AsDigits, so they check
// that the value does what those functions do, not what the functions themselves set. An empty
// matrix text turns a matrix back into digits but leaves a digit layout alone, with its decoded
// positions.
INSTANTIATE_TEST_SUITE_P(
    Values, AppliedTest,
    ::testing::Values(
        Applied{"Drivers", "drivers", "8", kOption, Digits(), [](DisplayLayout& l) { l.drivers = 8; }},
        Applied{"LeadingZeros", "drivers", "008", kOption, Digits(), [](DisplayLayout& l) { l.drivers = 8; }},
        Applied{"IntensityZero", "intensity", "0", kControl, Digits(), [](DisplayLayout& l) { l.intensity = 0; }},
        Applied{"Choice", "digits", "left", kOption, Digits(),
                [](DisplayLayout& l) { l.digitOrder = DigitOrder::LeftmostFirst; }},
        Applied{"FlagGiven", "common-anode", std::nullopt, kOption, Digits(),
                [](DisplayLayout& l) { l.commonAnode = true; }},
        Applied{"FlagOn", "serpentine", "true", kControl, Fc16(), [](DisplayLayout& l) { l.serpentine = true; }},
        Applied{"FlagOff", "common-anode", "false", kControl,
                [] { DisplayLayout l = Digits(); l.commonAnode = true; return l; }(),
                [](DisplayLayout& l) { l.commonAnode = false; }},
        Applied{"WiringByName", "wiring", "gfedcba", kOption, Digits(),
                [](DisplayLayout& l) { l.wiring = *Wiring::Parse("PGFEDCBA"); }},
        Applied{"WiringLetters", "wiring", "pgfedcba", kControl, Digits(),
                [](DisplayLayout& l) { l.wiring = *Wiring::Parse("gfedcba"); }},
        Applied{"DecodePositions", "decode", "0,1,5", kOption, Digits(),
                [](DisplayLayout& l) { l.decode = {Decode::Kind::Positions, {0, 1, 5}}; }},
        Applied{"DecodeAutoDropsThePositions", "decode", "auto", kControl, ChosenDecoded(),
                [](DisplayLayout& l) { l.decode = {Decode::Kind::Auto, {}}; }},
        Applied{"ControlsPositionsKeepsThoseChosen", "decode", "positions", kControl, ChosenDecoded(),
                [](DisplayLayout&) {}},
        Applied{"ControlsPositionsFromNone", "decode", "positions", kControl, Digits(),
                [](DisplayLayout& l) { l.decode.kind = Decode::Kind::Positions; }},
        Applied{"ModuleType", "matrix", "FC16", kOption, Digits(),
                [](DisplayLayout& l) { l = AsMatrix(l, kFc16); }},
        Applied{"AnotherModuleTypeStartsTheMatrixAgain", "matrix", "dr0cr1rr0", kOption, Fc16(),
                [](DisplayLayout& l) { l = AsMatrix(l, *ModuleTypeNamed("generic")); }},
        Applied{"ControlsDigits", "matrix", "", kControl, Fc16(), [](DisplayLayout& l) { l = AsDigits(l); }},
        Applied{"ControlsDigitsStayDigits", "matrix", "", kControl, ChosenDecoded(), [](DisplayLayout&) {}}),
    [](const ::testing::TestParamInfo<Applied>& info) { return std::string(info.param.name); });

// One refused value, with the kind of error and the whole message in both languages. The text is
// always present here, unlike in Applied, where a flag may come without one.
struct Refused {
    const char* name;
    const char* setting;
    const char* text;
    SettingText written;
    SettingValueError::Kind kind;
    const char* english;
    const char* russian;
};

class RefusedTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedTest, SaysWhyInEitherLanguage)
{
    const Refused& row = GetParam();
    const SettingValueOrError parsed =
        ParseSettingValue(*FindLayoutSetting(row.setting), std::string_view(row.text), row.written);
    ASSERT_TRUE(std::holds_alternative<SettingValueError>(parsed));
    const SettingValueError& error = std::get<SettingValueError>(parsed);
    // The kind is checked apart from the words, so a wrong kind shows even where the message
    // happens to read right.
    EXPECT_EQ(error.kind, row.kind);
    EXPECT_EQ(SettingValueErrorText(error, Language::English), row.english);
    EXPECT_EQ(SettingValueErrorText(error, Language::Russian), row.russian);
}

using Kind = SettingValueError::Kind;

// For a list of positions the message quotes the piece that failed, not the whole text: "0,512" is
// refused for '512' and "1,,2" for ''. The limit of 511 comes from 64 drivers of 8 digits, which
// makes 512 positions counted from zero. "auto" is a name only when it stands alone; in "auto,1"
// it is read as a number and refused. "0002" is refused although 2 rows are allowed, while "008"
// passes above: leading zeros are accepted up to three digits in all. Choices must match in case,
// so "Centre" is not "centre".
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedTest,
    ::testing::Values(
        Refused{"NotANumber", "drivers", "x", kOption, Kind::Number, "the number of drivers must be 1 to 64, not 'x'",
                "число драйверов: от 1 до 64, а не 'x'"},
        Refused{"PastTheHighest", "drivers", "65", kControl, Kind::Number,
                "the number of drivers must be 1 to 64, not '65'", "число драйверов: от 1 до 64, а не '65'"},
        Refused{"Empty", "intensity", "", kControl, Kind::Number, "the intensity must be 0 to 15, not ''",
                "яркость: от 0 до 15, а не ''"},
        Refused{"Signed", "per-driver", "+4", kOption, Kind::Number, "digits per driver must be 1 to 8, not '+4'",
                "разрядов на драйвер: от 1 до 8, а не '+4'"},
        Refused{"FourDigits", "rows", "0002", kOption, Kind::Number, "the number of rows must be 1 to 64, not '0002'",
                "число рядов: от 1 до 64, а не '0002'"},
        Refused{"Choice", "digits", "up", kOption, Kind::Choice, "unknown digit order 'up' (right, left)",
                "'up' — не порядок разрядов (right, left)"},
        Refused{"ChoiceInAnotherCase", "align", "Centre", kControl, Kind::Choice,
                "unknown alignment 'Centre' (left, right, centre)", "'Centre' — не выравнивание (left, right, centre)"},
        Refused{"Wiring", "wiring", "PABCDEFGG", kOption, Kind::Wiring,
                "unknown wiring 'PABCDEFGG' (max7219, gfedcba or 8 letters, each of P and A-G once)",
                "'PABCDEFGG' — не разводка (max7219, gfedcba или 8 букв, каждая из P и A-G по разу)"},
        Refused{"ModuleType", "matrix", "fc17", kControl, Kind::ModuleType,
                "unknown module type 'fc17' (generic, fc16, parola, icstation, or dr?cr?rr? with 0 or 1 for each ?)",
                "'fc17' — не тип модуля (generic, fc16, parola, icstation или dr?cr?rr?, где каждый ? — 0 или 1)"},
        Refused{"OptionsModuleTypeIsNeverEmpty", "matrix", "", kOption, Kind::ModuleType,
                "unknown module type '' (generic, fc16, parola, icstation, or dr?cr?rr? with 0 or 1 for each ?)",
                "'' — не тип модуля (generic, fc16, parola, icstation или dr?cr?rr?, где каждый ? — 0 или 1)"},
        Refused{"OptionsPositionsAreNumbers", "decode", "positions", kOption, Kind::Number,
                "a decoded position must be 0 to 511, not 'positions'",
                "декодируемый разряд: от 0 до 511, а не 'positions'"},
        Refused{"EmptyPosition", "decode", "1,,2", kOption, Kind::Number,
                "a decoded position must be 0 to 511, not ''", "декодируемый разряд: от 0 до 511, а не ''"},
        Refused{"PositionPastTheEnd", "decode", "0,512", kControl, Kind::Number,
                "a decoded position must be 0 to 511, not '512'", "декодируемый разряд: от 0 до 511, а не '512'"},
        Refused{"NamedThenPositions", "decode", "auto,1", kOption, Kind::Number,
                "a decoded position must be 0 to 511, not 'auto'", "декодируемый разряд: от 0 до 511, а не 'auto'"},
        Refused{"Flag", "serpentine", "yes", kControl, Kind::Flag, "serpentine must be true or false, not 'yes'",
                "змейка: true или false, а не 'yes'"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// A refused text is quoted as every message quotes one: escaped, and cut
// when it is long.
TEST(SettingValueTest, QuotesTheRefusedTextAsMessagesDo)
{
    // An escape character at the front tests the escaping, and the hundred letters after it make
    // the text long enough to be cut.
    const std::string pasted = "\x1b[2J" + std::string(100, 'x');
    const SettingValueOrError parsed = ParseSettingValue(*FindLayoutSetting("wiring"), pasted, kControl);
    const std::string said = SettingValueErrorText(std::get<SettingValueError>(parsed), Language::English);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins this way. The escape byte must appear as the four visible characters
    // \x1B.
    EXPECT_EQ(said.rfind("unknown wiring '\\x1B[2Jxxx", 0), 0u) << said;
    // The dots stand inside the closing quote, so the reader sees that the text was cut, and the
    // list of valid wirings still follows in full view.
    EXPECT_NE(said.find("...' (max7219"), std::string::npos) << said;
}

}  // namespace
}  // namespace quorvel
