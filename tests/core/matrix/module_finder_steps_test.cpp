/*
 * Drives ModuleFinderSteps the way a window would: show the image of the current probe, pass on a
 * click or the report that nothing lit, and read the result. The English and Russian texts are
 * made from the state of the steps by FinderPrompt and FinderOutcome, so they are checked after
 * each change of state. The tests cover a full walk to a found type, an end without light followed
 * by a restart, and a layout that cannot be probed.
 */
#include "matrix/module_finder_steps.h"
#include "matrix/module_finder_words.h"

#include "matrix_layouts.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// Whether `text` holds `part`, with the text shown when it doesn't.
testing::AssertionResult Holds(const std::string& text, const std::string& part)
{
    // Just a part of the text is searched for, so the words around it may change without failing
    // the test.
    if (text.find(part) != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text << "\" lacks \"" << part << "\"";
}

// Two FC-16 modules in a row, entered from the right: driver 0's register 1
// is the right module's top row, D7 at its left (column 8), D0 at its right.
const std::vector<Pixel> kFc16FromTheRight{{0, 8}, {0, 15}, {0, 0}, {0, 7}};

TEST(ModuleFinderSteps, WalksADigitDisplayAsFc16ModulesToTheirType)
{
    // A default layout is a digit display. The steps must turn it into a matrix by themselves,
    // which the first assertion checks.
    DisplayLayout digits;
    digits.drivers = 2;
    digits.chainOrder = kLeft;
    ModuleFinderSteps steps(digits);
    ASSERT_TRUE(steps.Layout().IsMatrix());
    ASSERT_TRUE(steps.Usable());
    // There are two probes for each driver, so two drivers make four steps.
    EXPECT_EQ(steps.Probes().size(), 4u);
    EXPECT_EQ(FinderPrompt(steps, Language::English), "Step 1 of 4: driver 0. Where did the LED light? Click it.");

    // A click inside a module is refused at once, and the step stays.
    EXPECT_FALSE(steps.Pick({3, 3}));
    EXPECT_TRUE(steps.Clicks().empty());
    EXPECT_TRUE(Holds(FinderOutcome(steps, Language::English), "can't have lit there"));
    EXPECT_TRUE(Holds(FinderOutcome(steps, Language::Russian), "загореться не может"));

    for (const Pixel click : kFc16FromTheRight) {
        // Read before the click, because an accepted click moves on to the next probe. The last
        // click ends the walk, so the image is not read after it.
        EXPECT_EQ(steps.CurrentImage(), ProbeImage(steps.Layout(), steps.CurrentProbe()));
        EXPECT_TRUE(steps.Pick(click));
        // An accepted click clears the refusal left by the click at {3, 3}.
        EXPECT_FALSE(steps.Refused());
    }
    ASSERT_TRUE(steps.Found());
    EXPECT_FALSE(steps.Pick({0, 0})) << "a done finder takes no more clicks";
    EXPECT_EQ(steps.FoundLayout().matrix, kFc16);
    // The walk began with the first driver on the left. Driver 0 lit columns 8 and 15, the right
    // module, so the found layout has the other end.
    EXPECT_EQ(steps.FoundLayout().chainOrder, kRight);
    EXPECT_EQ(FinderPrompt(steps, Language::English), "");
    const std::string english = FinderOutcome(steps, Language::English);
    EXPECT_TRUE(Holds(english, "Module type: fc16 (dr1cr0rr0). The chain enters the top row on the right."));
    EXPECT_TRUE(Holds(english, "\nMD_MAX72XX: MD_MAX72XX::FC16_HW"));
    EXPECT_TRUE(Holds(FinderOutcome(steps, Language::Russian), "Тип модуля: fc16 (dr1cr0rr0). Цепочка входит в верхний ряд справа."));
}

TEST(ModuleFinderSteps, NothingLitEndsWithWhatToCheckAndRestartBeginsAgain)
{
    ModuleFinderSteps steps(Matrix(kFc16, 2, 1, kRight));
    steps.Pick(kFc16FromTheRight[0]);
    steps.Pick(kFc16FromTheRight[1]);
    // Two clicks have settled driver 0, so the current probe is number 2, counted from 0, which is
    // the first one of driver 1.
    steps.NothingLit();
    ASSERT_TRUE(steps.Done());
    EXPECT_FALSE(steps.Found());
    EXPECT_EQ(steps.UnlitProbe(), 2);
    EXPECT_TRUE(Holds(FinderOutcome(steps, Language::English), "Driver 1 lit nothing"));

    // Drops the clicks and the unlit probe together, so the prompt is back at step 1 and there is
    // no outcome to show.
    steps.Restart();
    EXPECT_FALSE(steps.Done());
    EXPECT_TRUE(steps.Clicks().empty());
    EXPECT_EQ(FinderPrompt(steps, Language::Russian), "Шаг 1 из 4: драйвер 0. Где загорелась точка? Щёлкните по ней.");
    EXPECT_EQ(FinderOutcome(steps, Language::English), "");
}

TEST(ModuleFinderSteps, ALayoutThatCannotBeProbedIsDoneAtOnce)
{
    // Four drivers do not divide into three rows. The steps are done without a click and without a
    // result, and the outcome says what to set first.
    ModuleFinderSteps steps(Matrix(kFc16, 4, 3, kRight));
    EXPECT_FALSE(steps.Usable());
    EXPECT_TRUE(steps.Done());
    EXPECT_TRUE(Holds(FinderOutcome(steps, Language::English), "Set the number of drivers and rows of modules first"));
}

}  // namespace
}  // namespace quorvel
