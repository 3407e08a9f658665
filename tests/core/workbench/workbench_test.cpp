// The workbench with nothing but the core: what it tells its views, the
// strokes, the player, the loads it keeps for a link and the finder that
// borrows the chips.
#include "workbench/workbench.h"

#include "../design/matrix_designs.h"
#include "matrix/matrix_grid.h"
#include "max7219/max7219_chain.h"
#include "max7219/registers.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

Workbench::Label Named(const char* name) { return std::make_shared<TextLabel>(name); }

std::string LabelText(const StepLabel* label)
{
    return label ? static_cast<const TextLabel*>(label)->text : std::string("(none)");
}

// Every change the workbench told, in order.
struct Told {
    explicit Told(Workbench& bench)
    {
        bench.SetObserver([this](const WorkbenchChange& change) { changes.push_back(change); });
    }
    unsigned Parts() const
    {
        unsigned parts = 0;
        for (const WorkbenchChange& change : changes)
            parts |= change.parts;
        return parts;
    }
    std::vector<WorkbenchChange> changes;
};

std::vector<Load> TakeAll(Workbench& bench)
{
    std::vector<Load> loads;
    while (auto load = bench.NextLoad())
        loads.push_back(*load);
    return loads;
}

TEST(WorkbenchTest, ADragIsOneStepWithItsGapsFilled)
{
    Workbench bench;
    bench.Reset(MatrixDesign(1));
    bench.BeginStroke({0, 0}, true, Named("stroke"));
    bench.StrokeTo({0, 1});
    bench.StrokeTo({0, 4});  // a fast drag: 2 and 3 are filled in
    bench.EndStroke();
    EXPECT_EQ(bench.Session().HistorySize(), 1u);
    EXPECT_EQ(LabelText(bench.Session().UndoLabel()), "stroke");
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(bench.Shown().picture.Lit(0, column), column <= 4) << column;

    // The next stroke is a step of its own, even when its press changes
    // nothing and it drags on from there.
    bench.BeginStroke({0, 4}, true, Named("second"));
    bench.StrokeTo({1, 4});
    bench.EndStroke();
    EXPECT_EQ(bench.Session().HistorySize(), 2u);
    bench.Undo();
    EXPECT_FALSE(bench.Shown().picture.Lit(1, 4));
    EXPECT_TRUE(bench.Shown().picture.Lit(0, 4));
    bench.Undo();
    EXPECT_FALSE(bench.Shown().picture.Lit(0, 0));

    // Off the display, nothing is drawn; a stroke that comes onto it from
    // there draws what is on it.
    bench.BeginStroke({-3, 0}, true, Named("from outside"));
    bench.StrokeTo({1, 0});
    EXPECT_TRUE(bench.Shown().picture.Lit(0, 0));
    EXPECT_TRUE(bench.Shown().picture.Lit(1, 0));
    EXPECT_EQ(LabelText(bench.Session().UndoLabel()), "from outside");
    // A stroke on digits draws nothing.
    Workbench digits;
    EXPECT_FALSE(digits.BeginStroke({0, 0}, true, Named("x")).changed);
    EXPECT_FALSE(digits.Stroking());
}

TEST(WorkbenchTest, AnyEditStopsThePlayerAndSaysSo)
{
    Workbench bench;
    bench.AddFrame(Named("frame"));
    ASSERT_TRUE(bench.CanPlay());
    Told told(bench);
    EXPECT_GT(bench.Play(), 0);
    EXPECT_TRUE(bench.Playing());
    EXPECT_TRUE(told.Parts() & WorkbenchChange::Player);
    bench.PlayNext();
    EXPECT_EQ(bench.CurrentFrame(), 0);  // round the end

    const std::function<void(Workbench&)> edits[] = {
        [](Workbench& b) { b.TypeText("7", Named("typing")); },
        [](Workbench& b) { b.DrawSegment(0, 7, Named("segment")); },
        [](Workbench& b) { b.AddFrame(Named("frame")); },
        [](Workbench& b) { b.SetFrameMilliseconds(300, Named("interval")); },
        [](Workbench& b) { b.Undo(); },
        // An edit that changes nothing stops the player too, one the
        // display has no place for and one of another kind of display.
        [](Workbench& b) { b.ClearDrawing(Named("nothing to clear")); },
        [](Workbench& b) { b.DrawSegment(99, 0, Named("no such digit")); },
        [](Workbench& b) { b.BeginStroke({0, 0}, true, Named("a stroke on digits")); },
    };
    for (const auto& edit : edits) {
        bench.Play();
        told.changes.clear();
        edit(bench);
        EXPECT_FALSE(bench.Playing());
        EXPECT_TRUE(told.Parts() & WorkbenchChange::Player);
    }
    // Showing another frame is no edit: the player goes on.
    bench.Play();
    bench.ShowFrame(1);
    EXPECT_TRUE(bench.Playing());
    // A file that can't be opened changes nothing, the player included.
    EXPECT_TRUE(bench.OpenBytes("{"));
    EXPECT_TRUE(bench.Playing());
    bench.Stop();
    EXPECT_FALSE(bench.Playing());
    EXPECT_EQ(bench.PlayNext(), 0);
}

TEST(WorkbenchTest, StoppedMidScrollTheFrameShowsItsStartAgain)
{
    Workbench bench;
    bench.Reset(MatrixDesign(1));
    bench.TypeText("Hello", Named("typing"));
    bench.SetScrolling(true, Named("scrolling"));
    const RegisterImage still = bench.Shown().image;
    bench.LinkOpened();
    bench.LinkReady();
    TakeAll(bench);
    bench.Play();
    for (int step = 0; step < 5; ++step)
        bench.PlayNext();
    ASSERT_TRUE(bench.Session().CurrentStep());
    TakeAll(bench);
    bench.Stop();
    EXPECT_FALSE(bench.Session().CurrentStep());
    EXPECT_EQ(bench.Shown().image, still);
    EXPECT_FALSE(TakeAll(bench).empty());  // and the chips show it too
}

TEST(WorkbenchTest, ItsNoticesSayWhatChanged)
{
    Workbench bench;
    bench.AddFrame(Named("frame"));
    bench.AddFrame(Named("frame"));
    bench.ShowFrame(1);
    Told told(bench);
    const auto last = [&] { return told.changes.back(); };

    bench.TypeText("12", Named("typing"));
    EXPECT_TRUE(last().Has(WorkbenchChange::Frames));
    EXPECT_TRUE(last().Has(WorkbenchChange::Current));
    EXPECT_TRUE(last().Has(WorkbenchChange::History));
    EXPECT_FALSE(last().Has(WorkbenchChange::Layout));
    EXPECT_TRUE(last().session.Touches(1));
    EXPECT_FALSE(last().session.Touches(0));
    EXPECT_FALSE(last().session.Touches(2));

    bench.AddFrame(Named("frame"));  // after frame 1: frames 2 and on are new
    EXPECT_EQ(last().session.first, 2u);
    EXPECT_EQ(last().session.gone, 0u);
    EXPECT_EQ(last().session.come, 1u);
    EXPECT_TRUE(last().session.Touches(3));

    bench.ShowFrame(0);
    EXPECT_EQ(last().parts, unsigned{WorkbenchChange::Current});

    bench.EditLayout([](DisplayLayout& layout) { layout.intensity = 3; }, Named("intensity"));
    EXPECT_TRUE(last().Has(WorkbenchChange::Layout));
    EXPECT_FALSE(last().Has(WorkbenchChange::Frames));

    bench.Saved("design.json");
    EXPECT_EQ(last().parts, unsigned{WorkbenchChange::File});

    told.changes.clear();
    bench.TypeText(bench.Current().text, Named("typing"));  // as it is: no step, nothing told
    EXPECT_TRUE(told.changes.empty());
}

TEST(WorkbenchTest, SetsASettingFromTextOrSaysWhyNot)
{
    Workbench bench;
    const auto set = [&](const char* name, const char* text) {
        return bench.SetSetting(*FindLayoutSetting(name), text, Named(name));
    };
    const Workbench::SettingOutcome refused = set("drivers", "65");
    ASSERT_TRUE(refused.refused);
    EXPECT_FALSE(refused.changed);
    EXPECT_EQ(SettingValueErrorText(*refused.refused, Language::English),
              "the number of drivers must be 1 to 64, not '65'");
    EXPECT_EQ(bench.Session().HistorySize(), 0u);

    EXPECT_TRUE(set("drivers", "2").changed);
    EXPECT_EQ(bench.Design().layout.drivers, 2);
    EXPECT_TRUE(set("matrix", "fc16").changed);  // through SetMatrix: a matrix of FC-16 modules
    EXPECT_EQ(bench.Design().layout.matrix, kFc16);
    EXPECT_TRUE(set("matrix", "").changed);
    EXPECT_FALSE(bench.Design().layout.IsMatrix());
    EXPECT_EQ(bench.Session().HistorySize(), 3u);
}

TEST(WorkbenchTest, TheChipsGetTheStartUpThenWhatChangedNewestWinning)
{
    Workbench bench;
    bench.EditLayout([](DisplayLayout& layout) { layout.digitsPerDriver = 4; }, Named("digits"));
    EXPECT_FALSE(bench.NextLoad());  // no link yet
    Told told(bench);
    bench.LinkOpened();
    EXPECT_TRUE(told.Parts() & WorkbenchChange::Preview);
    const std::vector<Load> startUp = TakeAll(bench);
    ASSERT_FALSE(startUp.empty());
    EXPECT_EQ(startUp.back(), (Load{max7219::kShutdown, 0x01}));  // shutdown off last

    bench.LinkReady();
    for (const char* text : {"1", "12", "123", "1234", "4321", "8888"})
        bench.TypeText(text, Named("typing"));
    // Typed faster than the link takes it: only the newest of each register.
    EXPECT_EQ(TakeAll(bench).size(), 4u);

    bench.LinkFailed();  // what waited is dropped; the next image goes whole
    bench.TypeText("8", Named("typing"));
    EXPECT_FALSE(bench.NextLoad());
    bench.LinkReady();
    bench.TypeText("88", Named("typing"));
    EXPECT_EQ(TakeAll(bench).size(), startUp.size());
}

TEST(WorkbenchTest, TheFinderBorrowsTheChipsAndGivesThemBack)
{
    Workbench bench;
    bench.Reset(MatrixDesign(2));
    bench.TypeText("Hi", Named("typing"));
    bench.LinkOpened();
    bench.LinkReady();
    TakeAll(bench);

    bench.StartFinder();
    ASSERT_TRUE(bench.Finder());
    const std::vector<Load> probe = TakeAll(bench);
    EXPECT_FALSE(probe.empty());
    // Edits go on in the design, not to the chips, while the finder has them.
    bench.TypeText("Ho", Named("typing"));
    EXPECT_FALSE(bench.NextLoad());

    // Two FC-16 modules entered from the right: driver 0's register 1 is the
    // right module's top row, D7 at its left. Each click lights the next probe.
    for (const Pixel click : {Pixel{0, 8}, Pixel{0, 15}, Pixel{0, 0}, Pixel{0, 7}}) {
        bench.FinderPick(click);
        EXPECT_EQ(TakeAll(bench).empty(), bench.Finder()->Done());
    }
    ASSERT_TRUE(bench.Finder()->Found());
    // Found as the design has it already: the design stays, no step.
    const std::size_t steps = bench.Session().HistorySize();
    EXPECT_FALSE(bench.ApplyFinder(Named("module type")).changed);
    EXPECT_EQ(bench.Session().HistorySize(), steps);
    EXPECT_FALSE(bench.Finder());
    // The chips show the design again.
    EXPECT_FALSE(TakeAll(bench).empty());
}

// Modules of another type than the design says: the finder's clicks where
// they really light; applied, the chips get the design wired as found,
// whether they are sent every change or only on demand.
TEST(WorkbenchTest, WhatTheFinderFoundGoesToTheChipsApplied)
{
    for (const bool everyChange : {true, false}) {
        SCOPED_TRACE(everyChange ? "every change" : "on demand");
        Workbench bench;
        bench.Reset(MatrixDesign(2));
        bench.TypeText("Hi", Named("typing"));
        bench.SetSendEveryChange(everyChange);
        bench.LinkOpened();
        bench.LinkReady();
        bench.SendAll();
        Max7219Chain chips(2);
        const auto deliver = [&] {
            while (auto load = bench.NextLoad())
                chips.Load(*load);
        };
        DisplayLayout truth = bench.Design().layout;
        truth.matrix = ModuleType{true, true, false};  // parola
        truth.chainOrder = ChainOrder::FirstDriverLeftmost;

        bench.StartFinder();
        while (!bench.Finder()->Done()) {
            deliver();
            const Picture shown = ReadMatrix(chips.Chips(), truth);
            std::optional<Pixel> lit;
            for (int row = 0; row < shown.height; ++row)
                for (int column = 0; column < shown.width; ++column)
                    if (shown.Lit(row, column))
                        lit = Pixel{row, column};
            ASSERT_TRUE(lit);
            bench.FinderPick(*lit);
        }
        ASSERT_TRUE(bench.Finder()->Found());
        EXPECT_TRUE(bench.ApplyFinder(Named("module type")).changed);
        EXPECT_EQ(*bench.Design().layout.matrix, *truth.matrix);
        EXPECT_EQ(LabelText(bench.Session().UndoLabel()), "module type");
        deliver();
        EXPECT_EQ(chips.Chips(), bench.Shown().image);
    }
}

}  // namespace
}  // namespace quorvel
