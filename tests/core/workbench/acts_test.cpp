// The table of acts (tests/acts/acts.json) on the workbench alone: each
// case's design opened, its acts done as a front end does them, and what
// the workbench then holds read as a front end shows it. The display
// window and the web page run the same table through their own controls.
#include "workbench/frame_title.h"
#include "workbench/selected_digit.h"
#include "workbench/workbench.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <fstream>

namespace quorvel {
namespace {

using json = nlohmann::json;

// Wraps plain words as the label the workbench's editing calls ask for. No expectation below reads
// a label back, so the wording cannot change a result.
Workbench::Label Named(const std::string& name) { return std::make_shared<TextLabel>(name); }

// The build has to define QUORVEL_ACTS_TABLE as the path of the table. A missing file or broken
// JSON makes the parse throw, so the test fails instead of passing with no cases run.
json Table()
{
    std::ifstream in(QUORVEL_ACTS_TABLE);
    return json::parse(in);
}

Pixel PixelOf(const json& point) { return {point[0].get<int>(), point[1].get<int>()}; }

// The first key that matches decides the act, so an object holding two of them does just the
// earlier one in this chain. `selected` belongs to the caller, which lets a selection outlast its
// act and reach the expectations.
void Do(Workbench& bench, int& selected, const json& act)
{
    if (act.contains("type")) {
        bench.TypeText(act["type"].get<std::string>(), Named("typing"));
    } else if (act.contains("drag")) {
        const json& points = act["drag"];
        // The first point opens the stroke and the others extend it, so a drag of one point is a
        // press and a release with no movement. The list needs at least that one point.
        bench.BeginStroke(PixelOf(points[0]), true, Named("stroke"));
        for (std::size_t i = 1; i < points.size(); ++i)
            bench.StrokeTo(PixelOf(points[i]));
        bench.EndStroke();
    } else if (act.contains("segment")) {
        bench.DrawSegment(act["segment"][0].get<int>(), act["segment"][1].get<int>(), Named("segment"));
    } else if (act.contains("select")) {
        selected = act["select"].get<int>();
    } else if (act.contains("addFrame")) {
        bench.AddFrame(Named("frame"));
    } else if (act.contains("showFrame")) {
        bench.ShowFrame(act["showFrame"].get<int>());
    } else if (act.contains("play")) {
        bench.Play();
    } else {
        // FAIL returns from this helper alone, which must be void for that. The case is marked
        // failed and the caller goes on to its next act.
        FAIL() << "no such act: " << act.dump();
    }
}

// LEDs lit on the simulated chips: a matrix's pixels, or the digits' segments.
int Lit(const Workbench& bench)
{
    const ShownFrame& shown = bench.Shown();
    int lit = 0;
    if (bench.Design().layout.IsMatrix()) {
        // A pixel counts once however bright it is; the level matters only as zero or not.
        for (const std::uint8_t level : shown.lit.levels)
            lit += level != 0;
    } else {
        // The point counts as a segment too: 0x80 adds one, and 0x5B, the pattern of 5, adds five.
        for (const auto& digit : shown.reading)
            lit += std::popcount(static_cast<unsigned>(digit.segments));
    }
    return lit;
}

TEST(ActsTest, EveryCaseOfTheTableOnTheWorkbench)
{
    const json table = Table();
    for (const json& c : table["cases"]) {
        // All cases share one test, so this name is what tells which of them a failure belongs to.
        SCOPED_TRACE(c["name"].get<std::string>());
        Workbench bench;
        // OpenBytes gives back something that tests true when the design is refused. The assertion
        // then ends the whole test, and the cases after this one do not run.
        ASSERT_FALSE(bench.OpenBytes(c["design"].dump()));
        // No digit is selected until an act selects one.
        int selected = -1;
        for (const json& act : c["acts"])
            Do(bench, selected, act);
        const json& expect = c["expect"];
        if (expect.contains("frameTitles")) {
            // A case that lists titles must give them under both "en" and "ru".
            for (const auto& [language, words] : {std::pair{"en", Language::English}, {"ru", Language::Russian}}) {
                std::vector<std::string> titles;
                for (std::size_t i = 0; i < bench.Design().frames.size(); ++i)
                    titles.push_back(FrameTitle(static_cast<int>(i), bench.Design().frames[i], words));
                EXPECT_EQ(titles, expect["frameTitles"][language].get<std::vector<std::string>>()) << language;
            }
        }
        if (expect.contains("codeBEnabled")) {
            const SelectedDigit digit = DescribeSelectedDigit(bench.Shown(), bench.Design().layout, bench.Current(),
                                                              selected, Language::English);
            EXPECT_EQ(digit.canSetCodeB, expect["codeBEnabled"].get<bool>());
        }
        if (expect.contains("playing")) {
            EXPECT_EQ(bench.Playing(), expect["playing"].get<bool>());
        }
        if (expect.contains("lit")) {
            EXPECT_EQ(Lit(bench), expect["lit"].get<int>());
        }
        if (expect.contains("undoSteps")) {
            EXPECT_EQ(bench.Session().StepsDone(), expect["undoSteps"].get<std::size_t>());
        }
    }
}

}  // namespace
}  // namespace quorvel
