// A frame list's titles, as both front ends show them, in both languages.
#include "workbench/frame_title.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quorvel {
namespace {

// One row of the table: `make` edits a newly made frame, and both titles are then read from that
// same frame. `name` becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct Titled {
    const char* name;
    // Counted from zero, while the title counts from one: 11 gives "12.".
    int index;
    std::function<void(Frame&)> make;
    const char* english;
    const char* russian;
};

class FrameTitleTest : public ::testing::TestWithParam<Titled> {};

TEST_P(FrameTitleTest, SaysTheFramesNumberTextAndMarks)
{
    const Titled& row = GetParam();
    Frame frame;
    row.make(frame);
    EXPECT_EQ(FrameTitle(row.index, frame, Language::English), row.english);
    EXPECT_EQ(FrameTitle(row.index, frame, Language::Russian), row.russian);
}

// The last row fixes the order of the marks: number, text, scroll offset, pencil, time. Index 9
// with text HELLO, scroll 3, a drawn pixel and 250 milliseconds gives "10.  HELLO  ←3  ✎  (250
// ms)". The spacing between the parts is compared too.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTitleTest,
    ::testing::Values(
        Titled{"Text", 0, [](Frame& f) { f.text = "12.5 HELP"; }, "1.  12.5 HELP", "1.  12.5 HELP"},
        Titled{"Blank", 11, [](Frame&) {}, "12.  (blank)", "12.  (пусто)"},
        // A frame holding only a drawing is not a blank one.
        Titled{"OnlyDrawnDigits", 1, [](Frame& f) { f.customDigits[2] = 0x7E; }, "2.  (drawn)", "2.  (рисунок)"},
        Titled{"OnlyDrawnPixels", 2, [](Frame& f) { f.customPixels.Set({3, 4}, true); }, "3.  (drawn)",
               "3.  (рисунок)"},
        Titled{"DrawnOverText", 0,
               [](Frame& f) {
                   f.text = "HELLO";
                   // The pixel is set to unlit, and the frame still gets the pencil: what counts
                   // is that a pixel was set by hand, not that it is lit.
                   f.customPixels.Set({0, 0}, false);
               },
               "1.  HELLO  ✎", "1.  HELLO  ✎"},
        Titled{"Scrolling", 1,
               [](Frame& f) {
                   f.text = "Привет";
                   f.scrolling = true;
               },
               "2.  Scrolling text: Привет", "2.  Бегущая строка: Привет"},
        Titled{"ScrollingBlank", 0, [](Frame& f) { f.scrolling = true; }, "1.  Scrolling text: (blank)",
               "1.  Бегущая строка: (пусто)"},
        Titled{"ItsOwnTime", 4,
               [](Frame& f) {
                   f.text = "A";
                   // A frame that leaves its time alone shows none, as the other rows without this
                   // line check.
                   f.milliseconds = 40;
               },
               "5.  A  (40 ms)", "5.  A  (40 мс)"},
        Titled{"EveryMarkInOrder", 9,
               [](Frame& f) {
                   f.text = "HELLO";
                   f.scroll = 3;
                   f.customPixels.Set({1, 1}, true);
                   f.milliseconds = 250;
               },
               "10.  HELLO  ←3  ✎  (250 ms)", "10.  HELLO  ←3  ✎  (250 мс)"}),
    [](const ::testing::TestParamInfo<Titled>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
