// Every problem has its line in both languages; the English lines are the
// command line's (checked there, message by message).
#include "design/problem_catalogue.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Kind = LayoutProblem::Kind;

DisplayLayout Digits()
{
    DisplayLayout layout;
    layout.drivers = 2;
    return layout;
}

// Four modules of 8 columns in one row: the 32 columns that the messages below speak of.
DisplayLayout Matrix()
{
    DisplayLayout layout = AsMatrix(DisplayLayout{}, kFc16);
    layout.drivers = 4;
    return layout;
}

TEST(ProblemCatalogueTest, EveryProblemHasItsLineInBothLanguages)
{
    const TextDigits text = TextToDigits("A", true);
    // The kinds are listed by hand, so a new one is covered only once it is added here. Each is
    // tried with digits and with a matrix, as the wording may depend on the layout.
    for (const Kind kind : {Kind::TooLong, Kind::TooManyDrivers, Kind::BadSetting, Kind::DecodeOutside,
                            Kind::DecodeNeedsDriverWiring, Kind::DecodeNeedsCommonCathode, Kind::NoCodeB})
        for (const DisplayLayout& layout : {Digits(), Matrix()}) {
            // One problem with every field filled serves all kinds, so that whichever field a line
            // prints has a value. For TooLong, 40 is what the text needs and 16 what there is.
            const LayoutProblem problem{kind, 15, 40, 16, "--intensity"};
            const std::string english = ProblemText(problem, text, layout, Language::English);
            const std::string russian = ProblemText(problem, text, layout, Language::Russian);
            EXPECT_FALSE(english.empty());
            EXPECT_FALSE(russian.empty());
            // Catches a Russian line left in English.
            EXPECT_NE(english, russian);
            EXPECT_EQ(english.find("unexpected"), std::string::npos);
        }
}

TEST(ProblemCatalogueTest, SaysTheSameInRussianWithWhatTheWindowShows)
{
    const LayoutProblem wide{Kind::TooLong, -1, 40, 32};
    EXPECT_EQ(ProblemText(wide, {}, Matrix(), Language::English),
              "the text is 40 columns wide; the display has 32 (4 drivers in 1 row)");
    // The Russian line puts its numbers after the nouns, so one wording fits every count without
    // changing the word endings.
    EXPECT_EQ(ProblemText(wide, {}, Matrix(), Language::Russian),
              "текст шире индикатора: нужно столбцов 40, есть 32 (драйверов 4, рядов 1)");
    // The advice only has to mention scrolling text; the rest of its wording is free to change.
    EXPECT_NE(ProblemAdvice(wide, Matrix(), Language::Russian).find("Бегущая строка"), std::string::npos);
    // A problem without advice gives an empty string, which a caller has to allow for.
    EXPECT_EQ(ProblemAdvice(LayoutProblem{Kind::DecodeOutside}, Digits(), Language::English), "");

    // The 3 is the position that the lines print; the 2 shows up in none of them.
    const TextProblem unknown{TextProblem::Kind::UnknownCharacter, "ж", 3, 2};
    EXPECT_EQ(ProblemText(unknown, Digits(), Language::English), "'ж' at position 3 has no seven-segment glyph");
    EXPECT_EQ(ProblemText(unknown, Digits(), Language::Russian), "для «ж» (символ 3) нет знака");
    EXPECT_EQ(ProblemAdvice(unknown, Digits(), Language::Russian), "разряд пуст");
    // The leading space lets it be appended straight to a problem's line.
    EXPECT_EQ(MoreProblems(2, Language::English), " (and 2 more)");
}

// An editor's problem line: each sentence starts in capitals, Cyrillic
// too, and the characters shown in another form are named once each.
TEST(ProblemCatalogueTest, ProblemLinesAreSentences)
{
    DisplayDesign design;
    // With four digits "WOW" fits, so its lines are about characters alone, while "SOS SOS" is too
    // long as well.
    design.layout.drivers = 1;
    design.layout.digitsPerDriver = 4;
    const ShownFrame unknown = ShowFrame(design, Frame{"WOW", {}});
    const ShownFrame tooLong = ShowFrame(design, Frame{"SOS SOS", {}});
    // The cases point at the two frames shown above, which must outlive the table. "WOW" has two
    // unknown letters but expects one line for them, then one for the replaced 'O'.
    struct Case {
        const ShownFrame* shown;
        Language language;
        std::vector<std::string> starts;
    } cases[] = {
        {&unknown, Language::Russian, {"\xD0", "«O» показан как «o»"}},
        {&unknown, Language::English, {"'W'", "“O” is shown as “o”"}},
        {&tooLong, Language::English, {"The text needs", "“S” is shown as “5”, “O” is shown as “o”"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = ShownFrameProblems(*c.shown, design.layout, c.language);
        // Must stop the test on a mismatch, as the loop uses the same index for both lists.
        ASSERT_EQ(lines.size(), c.starts.size());
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix.
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].rfind(c.starts[i], 0), 0u) << lines[i];
    }
    // A Russian line starts with a capital letter (А..Я: D0 90..D0 AF).
    const std::string russian = ShownFrameProblems(unknown, design.layout, Language::Russian).front();
    // The lead byte D0 also begins the small letters а to п, so only the second byte proves a
    // capital. The cast matters where char is signed: 0x90 would be negative there.
    EXPECT_GE(static_cast<unsigned char>(russian[1]), 0x90) << russian;
    EXPECT_LE(static_cast<unsigned char>(russian[1]), 0xAF) << russian;
    EXPECT_TRUE(ShownFrameProblems(ShowFrame(design, Frame{"12", {}}), design.layout, Language::English).empty());
}

}  // namespace
}  // namespace quorvel
