/*
 * Checks the one list of layout settings that the command line and the design files share. The
 * first tests hold the list itself to its rules: unique names, and accessors and choices that
 * match each setting's kind. ValuesOf then walks the list to produce layouts that are saved and
 * loaded again, so a setting added to the list joins the round trip. The last two suites pin the
 * text written for each kind of value, and the exact messages when the command line or a design
 * file holds a value that is refused.
 */
#include "design/design_file_reader.h"
#include "design/design_file_writer.h"
#include "design/display_design.h"
#include "display/layout_settings.h"
#include "segments_command.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel {
namespace {

using Kind = LayoutSetting::Kind;

TEST(LayoutSettingsTest, AreListedOnceEachAndFoundByName)
{
    std::vector<std::string_view> names;
    std::set<char> shortNames;
    for (const LayoutSetting& setting : LayoutSettings()) {
        names.push_back(setting.name);
        // Comparing addresses shows that the lookup hands back the list's own entry and not a
        // copy, and that no earlier entry has the same name.
        EXPECT_EQ(FindLayoutSetting(setting.name), &setting) << setting.name;
        for (const char letter : {setting.shortName, setting.aliasShortName}) {
            // Zero stands for no short name, so it may occur many times. Real letters must be
            // unique across short names and aliases together, or an option would be ambiguous.
            if (letter) {
                EXPECT_TRUE(shortNames.insert(letter).second) << setting.name << ": -" << letter << " twice";
            }
        }
        // A flag is the one kind that takes no value, so it alone has no value name to show in the
        // help.
        EXPECT_EQ(setting.valueName.empty(), setting.kind == Kind::Flag) << setting.name;
        // A wiring or a module type does not fit the plain number that get and set deal in, so
        // these two kinds leave both pointers null. Code that walks the list must look at the kind
        // before it calls either.
        const bool heldApart = setting.kind == Kind::Wiring || setting.kind == Kind::Module;
        EXPECT_EQ(setting.get == nullptr, heldApart) << setting.name;
        EXPECT_EQ(setting.set == nullptr, heldApart) << setting.name;
        EXPECT_EQ(setting.choices.empty(), setting.kind != Kind::Choice && setting.kind != Kind::Decode)
            << setting.name;
        // Walks the help line by line. The last line has no newline, so find returns npos and min
        // brings it back to the text's size; start then passes the size and ends the loop. For
        // "ab\ncd" the lines measured are 0 to 2 and 3 to 5.
        for (std::size_t start = 0; start < setting.help.size();) {
            const std::size_t end = std::min(setting.help.find('\n', start), setting.help.size());
            EXPECT_LE(end - start, 54u) << setting.name << ": a help line too long for the help's column";
            start = end + 1;
        }
    }
    // The order is compared too, so a new setting must be added here at the same place as in the
    // list.
    EXPECT_EQ(names, (std::vector<std::string_view>{"drivers", "matrix", "rows", "serpentine", "per-driver", "digits",
                                                    "chain", "align", "wiring", "common-anode", "decode", "intensity"}));
    EXPECT_EQ(FindLayoutSetting("order"), nullptr);  // an alias of the command line only
    EXPECT_EQ(FindLayoutSetting("Drivers"), nullptr);
    EXPECT_EQ(FindLayoutSetting(""), nullptr);
}

// Takes each choice from name to value to layout and back to name. Settings that have no set
// function also have no choices, so the inner loop never calls a null pointer.
TEST(LayoutSettingsTest, EachChoiceIsItsNameInTheLayout)
{
    for (const LayoutSetting& setting : LayoutSettings()) {
        std::set<int> values;
        for (const LayoutChoice& choice : setting.choices) {
            EXPECT_TRUE(values.insert(choice.value).second) << setting.name << ": " << choice.name;
            EXPECT_EQ(ChoiceNamed(setting, choice.name), &choice);
            DisplayLayout layout;
            // Starting from a list of positions makes the decode choices prove themselves: with
            // the default layout, "none" would read back correctly even if set did nothing.
            layout.decode = {Decode::Kind::Positions, {3}};
            setting.set(layout, ChoiceNamed(setting, choice.name)->value);
            EXPECT_EQ(ChoiceOf(setting, layout), choice.name) << setting.name;
        }
        // Choice names are matched by case, so "LEFT" is not "left". A setting without choices
        // must answer null here as well.
        EXPECT_EQ(ChoiceNamed(setting, "LEFT"), nullptr) << setting.name;
    }
    // The first choice is the default, which the messages list first.
    EXPECT_EQ(ChoiceOf(*FindLayoutSetting("digits"), DisplayLayout{}), "right");
    EXPECT_EQ(ChoiceOf(*FindLayoutSetting("chain"), DisplayLayout{}), "left");
    EXPECT_EQ(ChoiceOf(*FindLayoutSetting("decode"), DisplayLayout{}), "none");

    DisplayLayout layout;
    const LayoutSetting& decode = *FindLayoutSetting("decode");
    layout.decode = {Decode::Kind::Positions, {0, 2}};
    decode.set(layout, ChoiceNamed(decode, "auto")->value);
    EXPECT_EQ(layout.decode, (Decode{Decode::Kind::Auto, {}}));  // the positions go with the choice
}

// Every value the list allows for a setting: its bounds, each choice, both
// sides of a flag; the wiring and the decode's positions by example.
std::vector<DisplayLayout> ValuesOf(const LayoutSetting& setting)
{
    // The number of drivers is fixed because a design file must state it; loading one without it
    // fails. Two drivers of 4 digits give positions 0 to 7, enough for the decoded positions used
    // below.
    DisplayLayout base;
    base.drivers = 2;
    base.digitsPerDriver = 4;
    // Settings that apply to a matrix need a matrix layout to be set on. For rows from 1 to 64 the
    // values tried are 1, 32 and 64, each a divisor of 64 drivers, as loading requires.
    if (setting.applies == LayoutSetting::Applies::Matrix) {
        base = AsMatrix(base, kFc16);
        base.drivers = 64;  // every number of rows divides it
    }
    std::vector<DisplayLayout> values;
    // Each value goes onto a fresh copy of base, so no layout carries a change made for another
    // value.
    const auto with = [&](int value) {
        DisplayLayout layout = base;
        setting.set(layout, value);
        values.push_back(layout);
    };
    // A new kind needs its own case here to put values into the round trip.
    switch (setting.kind) {
    case Kind::Number:
        // Both bounds and the middle, rounded down: a range of 0 to 15 gives 0, 7 and 15.
        for (const int value : {setting.low, (setting.low + setting.high) / 2, setting.high})
            with(value);
        break;
    case Kind::Choice:
    case Kind::Decode:
        for (const LayoutChoice& choice : setting.choices)
            with(choice.value);
        // The position list is filled in by hand because set takes only a number. It goes to the
        // last layout added, so this relies on the order of the decode choices.
        if (setting.kind == Kind::Decode)
            values.back().decode.positions = {0, 5, 7};
        break;
    case Kind::Flag:
        with(0);
        with(1);
        break;
    case Kind::Wiring:
        // Two wirings that have names and one that is known only by its letters, since the file
        // writes these differently.
        for (const char* wiring : {"max7219", "gfedcba", "abcdefgp"}) {
            values.push_back(base);
            values.back().wiring = *Wiring::Parse(wiring);
        }
        break;
    case Kind::Module:
        for (const ModuleTypeName& type : ModuleTypeNames())
            values.push_back(AsMatrix(base, type.type));
        break;
    }
    return values;
}

// Compares whole layouts, so a setting that is saved well but disturbs another field on loading
// fails as well. The assertion comes before the dereference and shows the loader's error together
// with the saved text.
TEST(LayoutSettingsTest, DesignFilesKeepEveryValueOfEverySetting)
{
    for (const LayoutSetting& setting : LayoutSettings()) {
        for (const DisplayLayout& layout : ValuesOf(setting)) {
            DisplayDesign design;
            design.layout = layout;
            const std::string saved = SaveDesign(design);
            const DesignOrError loaded = LoadDesign(saved);
            ASSERT_TRUE(loaded.design) << setting.name << ": " << loaded.error << "\n" << saved;
            EXPECT_EQ(loaded.design->layout, layout) << setting.name << ":\n" << saved;
        }
    }
}

// How a design file writes each kind of value.
struct SavedCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(DisplayLayout&);
    std::string saved;  // a part of the file
};

void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

class SavedSettingTest : public testing::TestWithParam<SavedCase> {};

// Searches for a part of the saved text, with its commas, spaces and line breaks. A change of the
// writer's formatting therefore fails here even if the file would still load.
TEST_P(SavedSettingTest, IsWrittenAsTheCommandLineNamesIt)
{
    DisplayDesign design;
    GetParam().change(design.layout);
    const std::string saved = SaveDesign(design);
    EXPECT_NE(saved.find(GetParam().saved), std::string::npos) << saved;
}

// Shows which of several names is written. The letters "PGFEDCBA" have a name and are saved as
// "gfedcba"; "gfedcbap" has none and is saved as upper-case letters. In the same way dr1cr1rr1
// becomes "icstation", while dr0cr0rr1 belongs to no named board and keeps its properties.
INSTANTIATE_TEST_SUITE_P(Kinds, SavedSettingTest, testing::Values(
    SavedCase{"Number", [](DisplayLayout& l) { l.digitsPerDriver = 5; }, "\"per-driver\": 5,"},
    SavedCase{"Choice", [](DisplayLayout& l) { l.digitOrder = DigitOrder::LeftmostFirst; }, "\"digits\": \"left\","},
    SavedCase{"Flag", [](DisplayLayout& l) { l.commonAnode = true; }, "\"common-anode\": true,"},
    SavedCase{"WiringByItsName", [](DisplayLayout& l) { l.wiring = *Wiring::Parse("PGFEDCBA"); },
              "\"wiring\": \"gfedcba\""},
    SavedCase{"WiringByItsLetters", [](DisplayLayout& l) { l.wiring = *Wiring::Parse("gfedcbap"); },
              "\"wiring\": \"GFEDCBAP\""},
    SavedCase{"DecodeByName", [](DisplayLayout& l) { l.decode.kind = Decode::Kind::Auto; }, "\"decode\": \"auto\","},
    SavedCase{"DecodePositionsAsAList", [](DisplayLayout& l) { l.decode = {Decode::Kind::Positions, {1, 4}}; },
              "\"decode\": [\n      1,\n      4\n    ],"},
    SavedCase{"ModuleTypeByItsBoardsName", [](DisplayLayout& l) { l = AsMatrix(l, *ModuleTypeNamed("dr1cr1rr1")); },
              "\"matrix\": \"icstation\","},
    SavedCase{"ModuleTypeByItsProperties", [](DisplayLayout& l) { l = AsMatrix(l, *ModuleTypeNamed("dr0cr0rr1")); },
              "\"matrix\": \"dr0cr0rr1\","}),
    [](const testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

// A value refused, on the command line and in a design file alike.
struct RefusedCase {
    // The two halves concern the same setting but need not hold the same bad value: where the
    // command line gets "two" for the drivers, the file leaves them out, an error that only a file
    // can have.
    const char* name;
    std::vector<std::string> args;  // before the TEXT "1"
    std::string message;            // the command line's, whole
    std::string layout;             // a design file's "layout"
    std::string fileError;          // LoadDesign's, whole
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedSettingTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSettingTest, IsRefusedWithWhatIsAllowed)
{
    const RefusedCase& c = GetParam();
    std::vector<std::string> args = c.args;
    // The text to show comes last and is itself valid, so that the setting is the only thing to
    // refuse.
    args.push_back("1");
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunSegments(args, in, out, err), kExitUsage);
    // The case holds just the message; the program's name and the hint about the help are added
    // here, as they are the same for each case. Comparing the whole of err also shows that nothing
    // else was printed.
    EXPECT_EQ(err.str(), "quorvel-segments: " + c.message + "\nTry 'quorvel-segments --help'.\n");

    // The rest of the file is kept valid, with one empty frame, so the error can come only from
    // the layout.
    const DesignOrError loaded = LoadDesign(R"({"format": "quorvel-display-design", "version": 1, "layout": )" +
                                            c.layout + R"(, "frames": [{}]})");
    EXPECT_FALSE(loaded.design);
    EXPECT_EQ(loaded.error, c.fileError);
}

// The bounds can differ between the two sides. The command line allows decoded positions up to 64
// * 8 - 1 = 511, before the display's size is settled, while a file with one driver of 4 digits
// allows 0 to 3. The arguments also vary in form: "-N", "65" apart, "-n9" joined, "--drivers=0"
// with an equals sign. In "-i", "-1" the second is read as the value, not as another option.
INSTANTIATE_TEST_SUITE_P(Values, RefusedSettingTest, testing::Values(
    RefusedCase{"TooManyDrivers", {"-N", "65"}, "the number of drivers must be 1 to 64, not '65'",
                R"({"drivers": 65})", "layout.drivers must be a whole number from 1 to 64"},
    RefusedCase{"NoDrivers", {"--drivers=0"}, "the number of drivers must be 1 to 64, not '0'",
                R"({"drivers": 0})", "layout.drivers must be a whole number from 1 to 64"},
    RefusedCase{"DriversNotANumber", {"--drivers=two"}, "the number of drivers must be 1 to 64, not 'two'",
                R"({"per-driver": 4})", "layout.drivers is missing"},
    RefusedCase{"NineDigitsPerDriver", {"-n9"}, "digits per driver must be 1 to 8, not '9'",
                R"({"drivers": 1, "per-driver": 9})", "layout.per-driver must be a whole number from 1 to 8"},
    RefusedCase{"IntensityTooHigh", {"-i", "16"}, "the intensity must be 0 to 15, not '16'",
                R"({"drivers": 1, "intensity": 16})", "layout.intensity must be a whole number from 0 to 15"},
    RefusedCase{"IntensityNotANumber", {"-i", "-1"}, "the intensity must be 0 to 15, not '-1'",
                R"({"drivers": 1, "intensity": "8"})", "layout.intensity must be a whole number from 0 to 15"},
    RefusedCase{"DigitOrder", {"-d", "up"}, "unknown digit order 'up' (right, left)",
                R"({"drivers": 1, "digits": "up"})", "layout.digits must be \"right\" or \"left\", not \"up\""},
    RefusedCase{"ChainOrder", {"--chain=Right"}, "unknown chain order 'Right' (left, right)",
                R"({"drivers": 1, "chain": "Right"})", "layout.chain must be \"left\" or \"right\", not \"Right\""},
    RefusedCase{"Alignment", {"-a", ""}, "unknown alignment '' (left, right, centre)",
                R"({"drivers": 1, "align": 1})", "layout.align must be text"},
    RefusedCase{"Wiring", {"-o", "PABCDEFF"},
                "unknown wiring 'PABCDEFF' (max7219, gfedcba or 8 letters, each of P and A-G once)",
                R"({"drivers": 1, "wiring": "PABCDEFF"})",
                "layout.wiring \"PABCDEFF\" is not max7219, gfedcba or 8 letters, each of P and A-G once"},
    RefusedCase{"CommonAnodeWithAValue", {"--common-anode=yes"}, "option '--common-anode' takes no value",
                R"({"drivers": 1, "common-anode": "yes"})", "layout.common-anode must be true or false"},
    RefusedCase{"DecodeByAnotherName", {"--decode=positions"}, "a decoded position must be 0 to 511, not 'positions'",
                R"({"drivers": 1, "decode": "positions"})",
                "layout.decode must be \"none\", \"auto\" or a list of positions"},
    RefusedCase{"DecodedPositionTooHigh", {"--decode=0,512"}, "a decoded position must be 0 to 511, not '512'",
                R"({"drivers": 1, "per-driver": 4, "decode": [0, 4]})",
                "each of layout.decode's positions must be a whole number from 0 to 3"},
    RefusedCase{"ModuleType", {"--matrix=fc"},
                "unknown module type 'fc' (generic, fc16, parola, icstation, or dr?cr?rr? with 0 or 1 for each ?)",
                R"({"drivers": 1, "matrix": "fc"})",
                "layout.matrix \"fc\" is not a module type (generic, fc16, parola, icstation, or dr?cr?rr? with 0 or "
                "1 for each ?)"},
    RefusedCase{"NoRows", {"-m", "fc16", "--rows=0"}, "the number of rows must be 1 to 64, not '0'",
                R"({"drivers": 1, "matrix": "fc16", "rows": 0})", "layout.rows must be a whole number from 1 to 64"},
    RefusedCase{"RowsThatDoNotDivide", {"-mfc16", "-N3", "-r2"}, "--rows=2 does not divide the 3 drivers",
                R"({"drivers": 3, "matrix": "fc16", "rows": 2})", "layout.rows (2) must divide layout.drivers (3)"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
