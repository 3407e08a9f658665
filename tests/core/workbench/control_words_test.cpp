// The words on both front ends' controls: everything the core lists has
// its word in both languages, each said once, and the words read as the
// display window has always shown them.
#include "workbench/control_words.h"

#include "display/layout_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace quorvel {
namespace {

using Of = ControlWord::Of;

// Worded in both languages, and not merely its core name.
void ExpectWorded(const std::string& english, const std::string& russian, std::string_view name)
{
    // The English word may be the same as the core name, so it only has to be there.
    EXPECT_FALSE(english.empty()) << name;
    // A label with no word falls back to the core name, as the last check of
    // ReadsAsTheWindowShowsIt has it for a choice. Russian equal to that name therefore means a
    // missing word.
    EXPECT_NE(russian, std::string(name)) << name;
    EXPECT_NE(english, russian) << name;
}

// Goes from the core's lists to the words, so a setting, choice, colour, kind or tool added to the
// core without its words fails here. The next test goes the other way, from the words to the core.
TEST(ControlWordsTest, EverythingTheCoreListsIsWordedInBothLanguages)
{
    for (const LayoutSetting& setting : LayoutSettings()) {
        ExpectWorded(SettingLabel(setting.name, Language::English), SettingLabel(setting.name, Language::Russian),
                     setting.name);
        // A choice is looked up together with its setting, because one name can need different
        // words: "left" reads "left module" under "chain".
        for (const LayoutChoice& choice : setting.choices)
            ExpectWorded(ChoiceLabel(setting.name, choice.name, Language::English),
                         ChoiceLabel(setting.name, choice.name, Language::Russian), choice.name);
    }
    // These two rows are labelled like settings but are named by hand here, and the next test
    // likewise accepts them without asking FindLayoutSetting.
    for (const std::string_view row : {"kind", "colour"})
        ExpectWorded(SettingLabel(row, Language::English), SettingLabel(row, Language::Russian), row);
    for (const LedColourName& colour : LedColours())
        ExpectWorded(ColourLabel(colour.colour, Language::English), ColourLabel(colour.colour, Language::Russian),
                     colour.name);
    for (const DisplayKind& kind : DisplayKinds())
        ExpectWorded(DisplayKindLabel(kind.name, Language::English), DisplayKindLabel(kind.name, Language::Russian),
                     kind.name);
    for (const PictureToolName& tool : PictureTools())
        ExpectWorded(PictureToolLabel(tool.tool, Language::English), PictureToolLabel(tool.tool, Language::Russian),
                     tool.name);
}

TEST(ControlWordsTest, EachWordIsSaidOnceAndForSomethingThereIs)
{
    // A word is identified by what it is for, its name and its choice together, so "left" may
    // appear under several settings but not twice under one. The set holds views of the words' own
    // text, not copies.
    std::set<std::tuple<Of, std::string_view, std::string_view>> seen;
    for (const ControlWord& word : ControlWords()) {
        EXPECT_TRUE(seen.emplace(word.of, word.name, word.choice).second) << word.name << " " << word.choice;
        // There is no default, so a new kind of word would pass through unchecked until it gets
        // its own case here.
        switch (word.of) {
        case Of::Setting:
            EXPECT_TRUE(FindLayoutSetting(word.name) || word.name == "kind" || word.name == "colour") << word.name;
            break;
        case Of::Choice:
            // An assertion, not an expectation, because the next line dereferences the setting
            // that was found.
            ASSERT_NE(FindLayoutSetting(word.name), nullptr) << word.name;
            EXPECT_NE(ChoiceNamed(*FindLayoutSetting(word.name), word.choice), nullptr) << word.choice;
            break;
        case Of::Colour: EXPECT_TRUE(LedColourNamed(word.name)) << word.name; break;
        case Of::Kind: EXPECT_TRUE(word.name == "digits" || word.name == "matrix") << word.name; break;
        case Of::Tool: EXPECT_TRUE(PictureToolNamed(word.name)) << word.name; break;
        }
    }
}

TEST(ControlWordsTest, ReadsAsTheWindowShowsIt)
{
    // Takes a function from language to label and calls it for English, then Russian, so a row
    // names its control once and gets the pair in the same order as the expected words.
    const auto both = [](auto word) { return std::pair{word(Language::English), word(Language::Russian)}; };
    // The wording is compared letter for letter, so changing a label on the controls means
    // changing it here as well.
    const std::pair<std::pair<std::string, std::string>, std::pair<const char*, const char*>> rows[] = {
        {both([](Language l) { return SettingLabel("drivers", l); }), {"Drivers in the chain", "Драйверов в цепочке"}},
        {both([](Language l) { return SettingLabel("kind", l); }), {"Display", "Индикатор"}},
        {both([](Language l) { return ChoiceLabel("align", "centre", l); }), {"centred", "по центру"}},
        {both([](Language l) { return ChoiceLabel("chain", "left", l); }), {"left module", "левый модуль"}},
        {both([](Language l) { return ColourLabel(LedColour::Amber, l); }), {"amber", "янтарный"}},
        {both([](Language l) { return DisplayKindLabel("matrix", l); }), {"8×8 matrix", "матрица 8×8"}},
        {both([](Language l) { return PictureToolLabel(PictureTool::FlipVertical, l); }),
         {"Flip top to bottom", "Отразить сверху вниз"}},
    };
    for (const auto& [said, expected] : rows) {
        EXPECT_EQ(said.first, expected.first);
        EXPECT_EQ(said.second, expected.second);
    }
    // A choice the list has no word for shows its core name.
    EXPECT_EQ(ChoiceLabel("align", "justify", Language::Russian), "justify");
}

TEST(ControlWordsTest, ListsTheKindsAndToolsByName)
{
    EXPECT_EQ(DisplayKindOf(AsMatrix(DisplayLayout{}, kFc16)), "matrix");
    EXPECT_EQ(DisplayKindOf(DisplayLayout{}), "digits");
    // An assertion, so that front() is not called on an empty list. Adding or removing a tool
    // changes this count.
    ASSERT_EQ(PictureTools().size(), 8u);
    EXPECT_EQ(PictureTools().front().name, "clear");
    EXPECT_EQ(PictureToolNamed("shift-left"), PictureTool::ShiftLeft);
    // Names are matched with regard to case: one capital letter and there is no such tool.
    EXPECT_EQ(PictureToolNamed("Shift-left"), std::nullopt);
}

}  // namespace
}  // namespace quorvel
