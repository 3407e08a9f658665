/*
 * Checks the step between two designs: applied forward to the older one it must give the newer,
 * applied back to the newer it must give the older. The parameterized cases each edit a copy of a
 * starting design and also count the frames the step stores. A separate test covers the question
 * whether a step changes nothing but the text of one given frame.
 */
#include "design/design_step.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvel {
namespace {

DisplayDesign Frames(std::initializer_list<const char*> texts)
{
    // The frame list is emptied before filling, so a case holds exactly the texts it names and its
    // indices and counts don't depend on what a default design starts with.
    DisplayDesign design;
    design.frames.clear();
    for (const char* text : texts)
        design.frames.push_back(Frame{text, {}});
    return design;
}

struct StepCase {
    const char* name;
    DisplayDesign before;
    std::function<void(DisplayDesign&)> edit;
    // A changed frame counts twice, once per side, and an added or deleted one once. Swapping
    // frames 1 and 2 of four gives 2 + 2 = 4; a change to settings alone gives 0.
    std::size_t keptFrames;  // frames kept by the step, before and after together
};

class DesignStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(DesignStepTest, GoesBothWaysKeepingOnlyWhatChanged)
{
    const StepCase& c = GetParam();
    DisplayDesign after = c.before;
    c.edit(after);
    const DesignStep step = StepBetween(c.before, after);
    EXPECT_EQ(step.Forward(c.before), after);
    EXPECT_EQ(step.Back(after), c.before);
    // Without this count, a step that stored both designs whole would still pass the two checks
    // above.
    EXPECT_EQ(step.framesBefore.size() + step.framesAfter.size(), c.keptFrames);
}

// Each name becomes part of a test's name, so it must be unique here and hold only letters, digits
// or underscores. Inserting an "A" among equal ones must still cost one frame, though the place of
// insertion can't be told from the result.
INSTANTIATE_TEST_SUITE_P(
    Edits, DesignStepTest,
    testing::Values(
        StepCase{"TypeInTheMiddle", Frames({"A", "B", "C", "D"}), [](DisplayDesign& d) { d.frames[2].text = "CC"; }, 2},
        StepCase{"DrawInTheFirst", Frames({"A", "B"}), [](DisplayDesign& d) { d.frames[0].customDigits[1] = 0x08; }, 2},
        StepCase{"AddAfter", Frames({"A", "B"}), [](DisplayDesign& d) { d.frames.insert(d.frames.begin() + 1, Frame{}); },
                 1},
        StepCase{"AddAtTheEnd", Frames({"A", "B"}), [](DisplayDesign& d) { d.frames.push_back(Frame{}); }, 1},
        StepCase{"CopyOfARepeatedFrame", Frames({"A", "A", "A"}),
                 [](DisplayDesign& d) { d.frames.insert(d.frames.begin() + 1, d.frames[1]); }, 1},
        StepCase{"Delete", Frames({"A", "B", "C"}), [](DisplayDesign& d) { d.frames.erase(d.frames.begin()); }, 1},
        StepCase{"MoveUp", Frames({"A", "B", "C", "D"}), [](DisplayDesign& d) { std::swap(d.frames[1], d.frames[2]); },
                 4},
        StepCase{"Layout", Frames({"A", "B"}), [](DisplayDesign& d) { d.layout.intensity = 3; }, 0},
        StepCase{"Interval", Frames({"A"}), [](DisplayDesign& d) { d.frameMilliseconds = 40; }, 0},
        StepCase{"Colour", Frames({"A"}), [](DisplayDesign& d) { d.colour = LedColour::Green; }, 0},
        StepCase{"Nothing", Frames({"A"}), [](DisplayDesign&) {}, 0}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(DesignStepTest, KnowsATextEditOfOneFrame)
{
    const DisplayDesign before = Frames({"A", "B"});
    DisplayDesign typed = before;
    typed.frames[1].text = "BB";
    EXPECT_TRUE(StepBetween(before, typed).ChangesOnlyTextOf(1));
    EXPECT_FALSE(StepBetween(before, typed).ChangesOnlyTextOf(0));
    DisplayDesign drawn = before;
    drawn.frames[1].customDigits[0] = 1;
    EXPECT_FALSE(StepBetween(before, drawn).ChangesOnlyTextOf(1));
    // Starts from the typed design, so the text edit is present and only the added layout change
    // can turn the answer to false.
    DisplayDesign laidOut = typed;
    laidOut.layout.drivers = 2;
    EXPECT_FALSE(StepBetween(before, laidOut).ChangesOnlyTextOf(1));
    // Made to scroll or timed while typed, it is no longer typing alone:
    // undoing the typing must not take those back.
    for (const auto& change : std::vector<std::function<void(Frame&)>>{[](Frame& f) { f.scrolling = true; },
                                                                      [](Frame& f) { f.milliseconds = 40; }}) {
        DisplayDesign changed = typed;
        change(changed.frames[1]);
        EXPECT_FALSE(StepBetween(before, changed).ChangesOnlyTextOf(1));
    }
}

}  // namespace
}  // namespace quorvel
