// The whole editing workflow on the design session, with nothing but the
// core: typing, drawing, frames, scrolling text, layout, undo and redo,
// saving and opening, and the edits and saves refused or capped because a
// design file could not hold them.
#include "design/design_file_reader.h"
#include "design/design_file_writer.h"
#include "design/design_session.h"

#include "matrix/matrix_font.h"
#include "matrix_designs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Drives DesignSession the way an editor would and checks what each edit leaves behind. A test
// starts from an empty session or from a design given to Reset, applies edits that each carry a
// label from Named, and then compares the design, the shown frame, the played frames and the
// history. Undo and redo are run over the same edits to show that they restore the design and the
// current frame. Saving and opening go through real files in a folder the fixture makes for each
// test, with Slurp reading back the bytes.
DesignSession::Label Named(const char* name) { return std::make_shared<TextLabel>(name); }

// The downcast is unchecked: it holds because the labels in these tests are made by Named, which
// makes nothing but TextLabel. A null label, meaning there is no step, becomes "(none)".
std::string LabelText(const StepLabel* label)
{
    return label ? static_cast<const TextLabel*>(label)->text : std::string("(none)");
}

// Reads in binary so that the length equals the bytes on disk, which the tests compare with the
// session's own count. A file that cannot be opened reads as an empty string.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesignSessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name is part of the path, so tests of this fixture do not see each
        // other's files.
        folder_ = fs::temp_directory_path() /
                  ("quorvel-session-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left; a stale file could otherwise make
        // a test pass or fail wrongly.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // GoogleTest runs this even after a failed ASSERT in the body, so the folder goes either way.
    void TearDown() override { fs::remove_all(folder_); }
    // Only builds the path. The file need not exist, which the test of a missing file relies on.
    std::string File(const char* name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(DesignSessionTest, TypingIsOneStepPerFrameAndUndoAndRedoTakeItBackAndAgain)
{
    DesignSession session;
    int told = 0;
    // Counts the calls through a reference to a local, so the count must outlive the session's
    // last change.
    session.SetObserver([&](const SessionChange&) { ++told; });
    for (const char* text : {"1", "12", "12."})
        EXPECT_TRUE(session.TypeText(text, Named("Text")).changed);
    EXPECT_EQ(session.Current().text, "12.");
    // By segment bits, with D7 the point and D6 to D0 A to G, a 2 lights A, B, D, E and G: 0x6D.
    // The point adds 0x80, giving 0xED. It shares the position of the 2 instead of taking one of
    // its own.
    EXPECT_EQ(session.Shown().patterns[1], 0xED);  // 2 with its point
    EXPECT_EQ(told, 3);
    // Three typings in a row on the same frame merge into one step, although the observer heard of
    // each.
    EXPECT_EQ(session.HistorySize(), 1u);
    EXPECT_EQ(LabelText(session.UndoLabel()), "Text");
    EXPECT_TRUE(session.IsModified());
    EXPECT_FALSE(session.TypeText("12.", Named("Text")).changed);  // nothing changes: no step

    session.Undo();
    // One undo goes back to before the first typing, not to "12".
    EXPECT_EQ(session.Design(), DisplayDesign{});
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(LabelText(session.RedoLabel()), "Text");
    session.Redo();
    EXPECT_EQ(session.Current().text, "12.");
    // Three typings, one undo and one redo. Typing the same text again was not announced.
    EXPECT_EQ(told, 5);
}

TEST_F(DesignSessionTest, FramesAreAddedCopiedMovedAndDeletedAndAllUndone)
{
    DesignSession session;
    session.TypeText("A", Named("Text"));
    session.AddFrame(Named("Add"));
    EXPECT_EQ(session.CurrentFrame(), 1);
    session.TypeText("B", Named("Text"));
    session.DuplicateFrame(Named("Copy"));
    session.MoveFrame(-2, Named("Up"));
    EXPECT_EQ(session.CurrentFrame(), 0);
    std::vector<std::string> texts;
    for (const Frame& frame : session.Design().frames)
        texts.push_back(frame.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"B", "B", "A"}));
    session.DeleteFrame(Named("Delete"));
    EXPECT_EQ(session.Design().frames.size(), 2u);
    session.StepFrame(-1);  // round the end; no step
    EXPECT_EQ(session.CurrentFrame(), 1);
    // Two typings, an add, a copy, a move and a delete. The second typing is a step of its own
    // because it follows the add, and going to another frame leaves no step.
    EXPECT_EQ(session.HistorySize(), 6u);
    while (session.CanUndo())
        session.Undo();
    // The undos bring back the frame that was current as well as the frames themselves.
    EXPECT_EQ(session.Design(), DisplayDesign{});
    EXPECT_EQ(session.CurrentFrame(), 0);
    while (session.CanRedo())
        session.Redo();
    EXPECT_EQ(session.Design().frames.size(), 2u);
}

TEST_F(DesignSessionTest, DrawingSegmentsPixelsAndToolsOverTheText)
{
    DesignSession digits;
    digits.TypeText("8", Named("Text"));
    digits.DrawSegment(0, 0, Named("Segment"));  // G off: 8 becomes 0
    // An 8 lights all seven segments, 0x7F; switching off bit 0, which is G, leaves 0x7E.
    EXPECT_EQ(digits.Current().customDigits.at(0), 0x7E);
    digits.DrawSegment(0, 0, Named("Segment"));  // back to the text's
    // A drawn digit equal to what the text gives is dropped rather than stored, so the frame
    // compares equal to one never drawn on.
    EXPECT_TRUE(digits.Current().customDigits.empty());
    // A position the display does not have is refused without a step.
    EXPECT_FALSE(digits.DrawSegment(99, 0, Named("Segment")).changed);

    DesignSession matrix;
    matrix.Reset(MatrixDesign(2));
    matrix.DrawPixel({7, 15}, true, Named("Pixel"));
    EXPECT_EQ(matrix.Current().customPixels, (DrawnPixels{{{7, 15}, true}}));
    EXPECT_TRUE(matrix.Shown().lit.Lit(7, 15));
    matrix.ApplyTool(PictureTool::ShiftLeft, Named("Shift"));
    // The tool moves the drawn pixel itself from column 15 to 14; it does not add a second one.
    EXPECT_EQ(matrix.Current().customPixels, (DrawnPixels{{{7, 14}, true}}));
    matrix.ClearDrawing(Named("Clear"));
    EXPECT_TRUE(matrix.Current().customPixels.Empty());
    // Digits again: what was drawn on the matrix goes with it.
    matrix.Undo();
    // No matrix type means a digit display. The change of layout and the loss of the drawn pixels
    // are one step, so the single undo below brings back both.
    matrix.SetMatrix(std::nullopt, Named("Digits"));
    EXPECT_FALSE(matrix.Design().layout.IsMatrix());
    EXPECT_TRUE(matrix.Current().customPixels.Empty());
    matrix.Undo();
    EXPECT_EQ(matrix.Current().customPixels, (DrawnPixels{{{7, 14}, true}}));
}

TEST_F(DesignSessionTest, LayoutIntervalAndColourAreStepsAndFitTheFrames)
{
    DesignSession session;
    session.EditLayout([](DisplayLayout& l) { l.decode = {Decode::Kind::Positions, {0, 7}}; }, Named("Decode"));
    session.DrawSegment(6, 7, Named("Segment"));
    // Position 3 is inserted in order between 0 and 7, not appended.
    session.SetDecodeAt(3, true, Named("Decode 3"));
    EXPECT_EQ(session.Design().layout.decode.positions, (std::vector<int>{0, 3, 7}));
    // Four digits: position 7 and the digit drawn at 6 are past the end.
    session.EditLayout([](DisplayLayout& l) { l.digitsPerDriver = 4; }, Named("Digits"));
    EXPECT_EQ(session.Design().layout.decode.positions, (std::vector<int>{0, 3}));
    EXPECT_TRUE(session.Current().customDigits.empty());
    session.Undo();
    // The digit lost to the narrower display belongs to the same step as the layout, so undoing
    // the layout restores it too.
    EXPECT_EQ(session.Current().customDigits.size(), 1u);

    session.SetFrameMilliseconds(40, Named("Interval"));
    session.SetColour(LedColour::Green, Named("Colour"));
    session.TypeText("1", Named("Text"));  // a later edit keeps the colour
    EXPECT_EQ(session.Design().colour, LedColour::Green);
    // The two undos take back the typing and then the colour; the interval, set before them, stays
    // at 40.
    session.Undo();
    session.Undo();
    EXPECT_EQ(session.Design().colour, kDefaultLedColour);
    EXPECT_EQ(session.Design().frameMilliseconds, 40);
}

// The display column of the leftmost lit pixel of a picture's top 8 rows,
// and of the rightmost; -1 when none is lit.
std::pair<int, int> LitColumns(const Picture& picture)
{
    // Columns are scanned from left to right, so the first hit fixes the left edge and each later
    // one overwrites the right edge. Lit columns 2 and 5 give {2, 5}.
    int first = -1, last = -1;
    for (int column = 0; column < picture.width; ++column)
        for (int row = 0; row < 8; ++row)
            if (picture.Lit(row, column)) {
                if (first < 0)
                    first = column;
                last = column;
            }
    return {first, last};
}

TEST_F(DesignSessionTest, AScrollingTextIsOneFrameWhoseStepsFollowItsText)
{
    DesignSession session;
    session.Reset(MatrixDesign(1));  // 8 columns
    session.TypeText("I", Named("Text"));
    // Taken from the font instead of written as a number, so a redrawn letter does not break the
    // test.
    const int width = static_cast<int>(TextToColumns("I", true).columns.size());
    const auto outcome = session.ScrollText(Named("Scroll"));
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(outcome.notice);
    ASSERT_EQ(session.Design().frames.size(), 1u);
    EXPECT_TRUE(session.Current().scrolling);
    EXPECT_FALSE(session.ScrollText(Named("Scroll")).changed);  // already scrolling

    // It enters at the right edge and leaves at the left, a column a step.
    const std::vector<PlayedFrame> played = session.Played();
    // At step k the text's first column stands at 7 - k, and the last step has its last column at
    // 0. A text 3 columns wide would take 8 + 3 - 1 = 10 steps, numbered 0 to 9.
    ASSERT_EQ(played.size(), static_cast<std::size_t>(8 + width - 1));
    EXPECT_EQ(session.StepCount(), played.size());
    const auto step = [&](int at) { return ShowStep(session.Design(), session.Current(), at); };
    EXPECT_EQ(LitColumns(step(0).picture).first, 7);  // its first column at the rightmost
    EXPECT_EQ(LitColumns(step(1).picture).first, 6);
    EXPECT_EQ(LitColumns(step(static_cast<int>(played.size()) - 1).picture).second, 0);  // its last at the leftmost
    for (std::size_t i = 0; i < played.size(); ++i) {
        // Played must agree with ShowStep at each step, so what is played cannot differ from what
        // is shown.
        EXPECT_EQ(played[i].image, step(static_cast<int>(i)).image) << "step " << i;
        EXPECT_EQ(played[i].scroll, std::optional<int>(static_cast<int>(i)));
        EXPECT_EQ(played[i].milliseconds, kScrollStepMilliseconds);
        EXPECT_EQ(played[i].text, "I");
    }
    // Edited, the still shows the text's start at the left edge, standing
    // in no TooLong problem however long, and every step follows the text.
    EXPECT_EQ(LitColumns(session.Shown().picture).first, 0);
    session.TypeText("Hello, world", Named("Text"));
    EXPECT_FALSE(session.Shown().problem);
    const std::vector<PlayedFrame> longer = session.Played();
    EXPECT_EQ(longer.size(), static_cast<std::size_t>(8 + TextToColumns("Hello, world", true).columns.size() - 1));
    EXPECT_EQ(longer.front().text, "Hello, world");
    // At step 8 the text's first column is at 7 - 8 = -1, just off the left edge. A different
    // picture there shows that the images were made again from the new text.
    EXPECT_NE(longer[8].image, played[8].image);
    // Pixels drawn by hand stand over every step.
    session.DrawPixel({7, 0}, true, Named("Pixel"));
    for (const PlayedFrame& frame : session.Played())
        EXPECT_TRUE(frame.drawn);
    EXPECT_TRUE(ShowStep(session.Design(), session.Current(), 3).picture.Lit(7, 0));

    // The first undo removes the pixel and the second the longer text. Typing after the scroll did
    // not merge with the typing before it, so "I" comes back still scrolling.
    session.Undo();
    session.Undo();
    EXPECT_EQ(session.Played().size(), played.size());
    // Takes back the switch to scrolling, which leaves a single still picture to play.
    session.Undo();
    EXPECT_FALSE(session.Current().scrolling);
    EXPECT_EQ(session.Played().size(), 1u);
    session.Redo();
    EXPECT_TRUE(session.Current().scrolling);
    EXPECT_EQ(session.Played(), played);

    // Stopped, the text stands still and is cut again.
    session.TypeText("Hello, world", Named("Text"));
    EXPECT_TRUE(session.StopScrolling(Named("Stop")).changed);
    EXPECT_FALSE(session.Current().scrolling);
    EXPECT_EQ(session.Played().size(), 1u);
    // Standing still, the text has to fit 8 columns, so the problem that scrolling had lifted is
    // reported again.
    EXPECT_TRUE(session.Shown().problem);

    // Digits have no scrolling text.
    DesignSession digits;
    // The text is 11 characters long, so the refusal comes from the kind of display and not from a
    // text too short to need scrolling.
    digits.TypeText("12345678901", Named("Text"));
    EXPECT_FALSE(digits.ScrollText(Named("Scroll")).changed);
}

TEST_F(DesignSessionTest, PlayingShowsEveryStepForItsTimeAndAnEditShowsTheStillAgain)
{
    DesignSession session;
    DisplayDesign design = MatrixDesign(1);
    design.frameMilliseconds = 300;
    design.frames = {Frame{.text = "A"}, Frame{.text = "I", .scrolling = true, .milliseconds = 30}, Frame{.text = "B"}};
    session.Reset(design);
    const int steps = 8 + static_cast<int>(TextToColumns("I", true).columns.size()) - 1;
    // Moves on first and then returns how long the newly shown picture stands. From the still "A"
    // it goes to step 0 of frame 1 and returns that frame's 30.
    EXPECT_EQ(session.PlayStep(), 30);
    EXPECT_EQ(session.CurrentFrame(), 1);
    EXPECT_EQ(session.CurrentStep(), std::optional<int>(0));
    EXPECT_EQ(LitColumns(session.Shown().picture).first, 7);
    for (int i = 1; i < steps; ++i) {
        EXPECT_EQ(session.PlayStep(), 30);
        EXPECT_EQ(session.CurrentStep(), std::optional<int>(i));
    }
    // After the last step play goes on to frame 2, which has no time of its own and so uses the
    // design's 300.
    EXPECT_EQ(session.PlayStep(), 300);
    EXPECT_EQ(session.CurrentFrame(), 2);
    EXPECT_EQ(session.CurrentStep(), std::nullopt);
    session.PlayStep();
    EXPECT_EQ(session.CurrentFrame(), 0);  // round the end
    // From frame 0 the two calls lead to step 0 and then step 1 of the scrolling frame, the
    // position the next check expects to be kept.
    session.PlayStep();
    session.PlayStep();
    session.TypeText("I", Named("Text"));  // no change of text, no step: still at step 1
    EXPECT_EQ(session.CurrentStep(), std::optional<int>(1));
    session.TypeText("II", Named("Text"));
    EXPECT_EQ(session.CurrentStep(), std::nullopt);
    EXPECT_EQ(LitColumns(session.Shown().picture).first, 0);
    // Played from its still, a scrolling frame plays its steps from the first.
    EXPECT_EQ(session.PlayStep(), 30);
    EXPECT_EQ(session.CurrentFrame(), 1);
    EXPECT_EQ(session.CurrentStep(), std::optional<int>(0));
}

TEST_F(DesignSessionTest, EachFramePlaysForItsOwnTimeOrTheDesigns)
{
    DesignSession session;
    DisplayDesign design = MatrixDesign(1);
    design.frameMilliseconds = 250;
    design.frames = {Frame{.text = "A"}, Frame{.text = "B"}, Frame{.text = "C"}, Frame{.text = "D"}};
    session.Reset(design);
    session.SetCurrentFrame(1);
    EXPECT_TRUE(session.SetFrameTime(120, Named("Time")).changed);
    // One call sets both frames as one step. 5 is below the minimum and is raised to it, not
    // refused.
    EXPECT_TRUE(session.SetFrameTime({2, 3}, 5, Named("Time")).changed);  // kept within the bounds
    EXPECT_EQ(session.HistorySize(), 2u);
    std::vector<int> times;
    for (const PlayedFrame& frame : session.Played())
        times.push_back(frame.milliseconds);
    EXPECT_EQ(times, (std::vector<int>{250, 120, kMinFrameMilliseconds, kMinFrameMilliseconds}));
    // Giving no time removes the frame's own, so it follows the design's interval again.
    EXPECT_TRUE(session.SetFrameTime({3}, std::nullopt, Named("Time")).changed);
    EXPECT_EQ(session.Played().back().milliseconds, 250);
    session.SetFrameMilliseconds(400, Named("Interval"));
    // The first frame has no time of its own and follows the new interval, while the second keeps
    // its 120.
    EXPECT_EQ(session.Played().front().milliseconds, 400);
    EXPECT_EQ(session.Played()[1].milliseconds, 120);
    // The three undos take back the interval, the cleared time of frame 3 and the time set on
    // frames 2 and 3. Only the 120 of frame 1 is left.
    session.Undo();
    session.Undo();
    session.Undo();
    EXPECT_EQ(session.Played()[2].milliseconds, 250);
    EXPECT_EQ(session.CurrentFrame(), 1);
}

// Runs the texts together without a separator, so the order can be read back only when each
// frame's text is a single letter.
std::string Texts(const DesignSession& session)
{
    std::string texts;
    for (const Frame& frame : session.Design().frames)
        texts += frame.text;
    return texts;
}

TEST_F(DesignSessionTest, SeveralFramesAreDeletedOrMovedAsOneStep)
{
    DisplayDesign design;
    design.frames = {Frame{.text = "A"}, Frame{.text = "B"}, Frame{.text = "C"}, Frame{.text = "D"}, Frame{.text = "E"}};
    struct Case {
        const char* name;
        std::function<DesignSession::Outcome(DesignSession&)> edit;
        std::string texts;  // after it; "ABCDE" when refused
        // The index expected after the edit. Frame C, at 2, is current before each edit, and the
        // current frame follows C to its new place.
        int current;
    };
    // Indices may come unsorted, repeated or out of range: {4, 3, 4} deletes D and E once each,
    // and {7, -1} deletes nothing. Moving {2, 3} up by one carries C and D together past B, giving
    // ACDBE. Moving {1, 3} up moves B and D each past its own neighbour, giving BADCE, and C ends
    // at 3. If one of the chosen frames cannot move, none does.
    const std::vector<Case> cases = {
        {"DeleteTwoApart", [](auto& s) { return s.DeleteFrames({3, 1}, Named("Delete")); }, "ACE", 1},
        {"DeleteTheLast", [](auto& s) { return s.DeleteFrames({4, 3, 4}, Named("Delete")); }, "ABC", 2},
        {"DeleteAllRefused", [](auto& s) { return s.DeleteFrames({0, 1, 2, 3, 4}, Named("Delete")); }, "ABCDE", 2},
        {"DeleteNoneThere", [](auto& s) { return s.DeleteFrames({7, -1}, Named("Delete")); }, "ABCDE", 2},
        {"MoveRunUp", [](auto& s) { return s.MoveFrames({2, 3}, -1, Named("Up")); }, "ACDBE", 1},
        {"MoveApartUp", [](auto& s) { return s.MoveFrames({1, 3}, -1, Named("Up")); }, "BADCE", 3},
        {"MoveApartDown", [](auto& s) { return s.MoveFrames({0, 2}, 1, Named("Down")); }, "BADCE", 3},
        {"MoveTwoPlaces", [](auto& s) { return s.MoveFrames({0}, 2, Named("Down")); }, "BCADE", 1},
        {"MovePastTheTopRefused", [](auto& s) { return s.MoveFrames({0, 2}, -1, Named("Up")); }, "ABCDE", 2},
        {"MovePastTheEndRefused", [](auto& s) { return s.MoveFrames({4}, 1, Named("Down")); }, "ABCDE", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignSession session;
        session.Reset(design);
        session.SetCurrentFrame(2);
        const bool changed = c.edit(session).changed;
        // An unchanged "ABCDE" stands for a refusal, so a case whose edit succeeds must end in
        // another string.
        EXPECT_EQ(changed, c.texts != "ABCDE");
        EXPECT_EQ(Texts(session), c.texts);
        EXPECT_EQ(session.CurrentFrame(), c.current);
        EXPECT_EQ(session.HistorySize(), changed ? 1u : 0u);
        // The kept images have to follow the frames through a delete or a move, and stay as they
        // were after a refusal.
        EXPECT_EQ(session.FrameImages().size(), session.Design().frames.size());
        // In the refused cases the history is empty, and this undo must then do nothing.
        session.Undo();
        EXPECT_EQ(Texts(session), "ABCDE");
        EXPECT_EQ(session.CurrentFrame(), 2);
    }
}

TEST_F(DesignSessionTest, ScrollingTextsAndFrameTimesSaveAndOpenAndOldScrolledFramesOpenAsBefore)
{
    DesignSession session;
    session.Reset(MatrixDesign(4));
    session.TypeText("Привет, мир!", Named("Text"));
    session.ScrollText(Named("Scroll"));
    session.SetFrameTime(40, Named("Time"));
    session.AddFrame(Named("Add"));
    session.TypeText("Hi", Named("Text"));
    // Save returns a failure or nothing, so false here means that it was written.
    ASSERT_FALSE(session.Save(File("ticker.json")));
    const std::string text = Slurp(File("ticker.json"));
    // Only the byte count is under test; the values are taken from the same cost and match
    // themselves.
    EXPECT_EQ(session.Cost(), (FileCost{text.size(), session.Cost().values}));
    // The scrolling text and the frame's own time are what call for version 3; without them the
    // same design is written as version 2 below.
    EXPECT_NE(text.find("\"version\": 3"), std::string::npos);
    EXPECT_NE(text.find("\"scrolling\": true"), std::string::npos);
    EXPECT_NE(text.find("\"milliseconds\": 40"), std::string::npos);
    DesignSession other;
    ASSERT_FALSE(other.Open(File("ticker.json")));
    EXPECT_EQ(other.Design(), session.Design());
    EXPECT_EQ(other.Played(), session.Played());

    // Neither used, the file is as the release before wrote it, version 2.
    session.StopScrolling(Named("Stop"));
    // These edits act on the current frame. Frame 0 holds the text and the time, so it has to be
    // chosen before they can be taken away.
    session.SetCurrentFrame(0);
    session.StopScrolling(Named("Stop"));
    session.SetFrameTime(std::nullopt, Named("Time"));
    ASSERT_FALSE(session.Save(File("plain.json")));
    // The line end is part of the search, so a longer number beginning with 2 would not match.
    EXPECT_NE(Slurp(File("plain.json")).find("\"version\": 2\n"), std::string::npos);
    EXPECT_EQ(Slurp(File("plain.json")).find("scrolling"), std::string::npos);

    // A frame a column, as the earlier version made a scrolling text: each
    // plays once, as it stands, and says how far it scrolled.
    DisplayDesign old = MatrixDesign(1);
    old.frames = ScrollingFrames(old, Frame{.text = "Hello"});
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is opened on the next line.
    std::ofstream(File("old.json")) << SaveDesign(old);
    ASSERT_FALSE(other.Open(File("old.json")));
    EXPECT_EQ(other.Design(), old);
    const std::vector<PlayedFrame> played = other.Played();
    ASSERT_EQ(played.size(), old.frames.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].scroll, std::optional<int>(static_cast<int>(i)));
        EXPECT_EQ(played[i].image, ShowFrame(old, old.frames[i]).image);
        EXPECT_EQ(played[i].milliseconds, old.frameMilliseconds);
    }
}

TEST_F(DesignSessionTest, NeverPlaysMoreFramesThanADesignHolds)
{
    // 64 modules are 512 columns, and 2048 'W's about 12,000 more.
    DesignSession session;
    session.Reset(MatrixDesign(64));
    session.TypeText(std::string(2048, 'W'), Named("Text"));
    // Works on a copy with the flag set, so the steps can be counted without asking the session to
    // scroll.
    Frame scrolling = session.Current();
    scrolling.scrolling = true;
    const auto would = static_cast<std::size_t>(FrameSteps(session.Design().layout, scrolling));
    // Guards the test itself: with a narrower font the text might fit, and the refusal below would
    // prove nothing.
    ASSERT_GT(would, kMaxFrames);
    const auto refused = session.ScrollText(Named("Scroll"));
    EXPECT_FALSE(refused.changed);
    // The notice carries the number of frames the design would have played, not the limit.
    EXPECT_EQ(refused.notice, (DesignNotice{DesignNotice::Kind::StepsFull, would}));
    EXPECT_FALSE(session.Current().scrolling);

    // A scrolling text of about 9,900 columns on one module fits; it may not
    // grow past the bound, by typing, a wider display or a copy; it may shrink.
    const std::size_t advance = TextToColumns("WW", true).columns.size() - TextToColumns("W", true).columns.size();
    // The difference between "WW" and "W" is one letter with its gap. If that is 6, 9900 / 6 =
    // 1650 letters take about 9,900 columns and, with 7 more steps on one module, stay under
    // 10,000. Thirty more letters add 180 columns and pass it.
    const std::string text(9900 / advance, 'W');
    session.Reset(MatrixDesign(1));
    session.TypeText(text, Named("Text"));
    ASSERT_TRUE(session.ScrollText(Named("Scroll")).changed);
    EXPECT_LE(session.StepCount(), kMaxFrames);
    EXPECT_EQ(session.StepCount(), session.Played().size());
    const auto longer = session.TypeText(text + std::string(30, 'W'), Named("Text"));
    EXPECT_FALSE(longer.changed);
    EXPECT_EQ(longer.notice->kind, DesignNotice::Kind::StepsFull);
    // The display's width counts towards the steps: 64 modules are 512 columns and so add 511
    // steps where one module adds 7.
    const auto wider = session.EditLayout([](DisplayLayout& l) { l.drivers = 64; }, Named("Drivers"));
    EXPECT_FALSE(wider.changed);
    EXPECT_EQ(wider.notice->kind, DesignNotice::Kind::StepsFull);
    EXPECT_TRUE(session.EditLayout([](DisplayLayout& l) { l.drivers = 2; }, Named("Drivers")).changed);
    EXPECT_EQ(session.StepCount(), session.Played().size());
    // A copy would play the whole scrolling text a second time and nearly double the total,
    // whereas the empty frame added next is a single picture.
    EXPECT_FALSE(session.DuplicateFrame(Named("Copy")).changed);
    EXPECT_TRUE(session.AddFrame(Named("Add")).changed);
    EXPECT_EQ(session.StepCount(), session.Played().size());
    session.Undo();
    session.Undo();
    EXPECT_EQ(session.StepCount(), session.Played().size());

    // A file of more is refused.
    DisplayDesign many = session.Design();
    many.frames.push_back(many.frames.back());
    const DesignOrError loaded = LoadDesign(SaveDesign(many));
    EXPECT_FALSE(loaded.design);
    // The first frame alone stays within the bound, so the error names the second, where the
    // running total passes it.
    EXPECT_NE(loaded.error.find("frames[1] plays more than 10000 frames"), std::string::npos) << loaded.error;
}

TEST_F(DesignSessionTest, KeepsEveryFramesRegistersAsTheFramesShowThem)
{
    DesignSession session;
    session.TypeText("1", Named("Text"));
    // Compares the images kept by the session with ones worked out afresh from the design. A
    // failed ASSERT leaves only this lambda, but in time to keep the loop from indexing past a
    // shorter list.
    const auto agree = [&] {
        const auto& kept = session.FrameImages();
        ASSERT_EQ(kept.size(), session.Design().frames.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i], StepImages(session.Design(), session.Design().frames[i])) << "frame " << i;
    };
    agree();
    // Each edit works on what the one before left, so the order matters. The three undos take back
    // the delete, the move and the wider layout, and the redo applies the wider layout again.
    const std::vector<std::function<void()>> edits = {
        [&] { session.AddFrame(Named("Add")); },
        [&] { session.TypeText("2", Named("Text")); },
        [&] { session.DuplicateFrame(Named("Copy")); },
        [&] { session.DrawSegment(0, 7, Named("Segment")); },
        [&] { session.EditLayout([](DisplayLayout& l) { l.drivers = 2; }, Named("Drivers")); },
        [&] { session.MoveFrame(-1, Named("Up")); },
        [&] { session.DeleteFrame(Named("Delete")); },
        [&] { session.Undo(); },
        [&] { session.Undo(); },
        [&] { session.Undo(); },
        [&] { session.Redo(); },
    };
    for (const auto& edit : edits) {
        edit();
        agree();
    }
}

TEST_F(DesignSessionTest, SavesOpensAndKnowsWhatIsUnsaved)
{
    DesignSession session;
    session.Reset(MatrixDesign(4, 2));
    session.TypeText("Ab", Named("Text"));
    session.DrawPixel({15, 31}, true, Named("Pixel"));
    session.SetColour(LedColour::Blue, Named("Colour"));
    ASSERT_FALSE(session.Save(File("a.json")));
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(session.Path(), File("a.json"));
    EXPECT_EQ(session.Cost(), (FileCost{Slurp(File("a.json")).size(), session.Cost().values}));
    session.Undo();
    // Modified means different from the design last saved, so undoing past the save sets it and
    // redoing back to that point clears it.
    EXPECT_TRUE(session.IsModified());
    session.Redo();
    EXPECT_FALSE(session.IsModified());

    DesignSession other;
    ASSERT_FALSE(other.Open(File("a.json")));
    EXPECT_EQ(other.Design(), session.Design());
    // Opening starts a new history; there is no undoing back to the design before it.
    EXPECT_FALSE(other.CanUndo());
    EXPECT_FALSE(other.IsModified());

    std::ofstream(File("bad.json")) << R"({"format": "quorvel-display-design", "version": 99})";
    const auto refused = other.Open(File("bad.json"));
    ASSERT_TRUE(refused);
    // A file from a newer version is reported as the same kind as a broken one, and only the error
    // text tells them apart.
    EXPECT_EQ(refused->kind, DesignFileFailure::Kind::Damaged);
    EXPECT_NE(refused->error.find("newer"), std::string::npos);
    EXPECT_EQ(other.Design(), session.Design());  // nothing changed
    const auto missing = other.Open(File("none.json"));
    ASSERT_TRUE(missing);
    // A file that is not there is a different kind of failure from one that was read and refused.
    EXPECT_EQ(missing->kind, DesignFileFailure::Kind::File);
}

TEST_F(DesignSessionTest, AStepKeepsOnlyTheFramesItChangedAndTheHistoryIsBounded)
{
    DisplayDesign big;
    big.frames.assign(5000, Frame{std::string(64, '8'), {}});
    DesignSession session;
    session.Reset(big);
    session.SetCurrentFrame(2500);
    // The position and the segment run in cycles of 8 and 7, so the first 56 pairs are all
    // different. The last four repeat the first four and switch those segments back, and still
    // count as steps.
    for (int i = 0; i < 60; ++i)
        session.DrawSegment(i % 8, i % 7, Named("Segment"));
    // Two frames a step, not two designs.
    EXPECT_LT(session.HistoryBytes(), 60u * 2 * 1024);
    while (session.CanUndo())
        session.Undo();
    // Reset fits a design to its display, so the comparison is with the settled form and not with
    // the one passed in.
    EXPECT_EQ(session.Design(), Settled(big));
    EXPECT_EQ(session.CurrentFrame(), 2500);

    // More edits than the history holds: the oldest steps are dropped while new ones are still
    // taken.
    for (int i = 0; i < 1100; ++i)
        session.DrawSegment(0, i % 8, Named("Segment"));
    EXPECT_EQ(session.HistorySize(), DesignSession::kUndoSteps);
    EXPECT_LE(session.HistoryBytes(), DesignSession::kUndoBytes);
}

// A design of `frames` frames whose texts take `bytes` each.
DisplayDesign Heavy(std::size_t frames, std::size_t bytes)
{
    // Builds the design directly, past the checks that a session makes on each edit, so that it
    // can be larger than a file may be.
    DisplayDesign design;
    design.layout.drivers = 64;
    design.frames.assign(frames, Frame{std::string(bytes, '8'), {}});
    return design;
}

TEST_F(DesignSessionTest, NeverMakesADesignItsFileCouldNotHold)
{
    DesignSession session;
    // No frame past the most a design holds.
    session.Reset(Heavy(kMaxFrames, 1));
    const auto added = session.AddFrame(Named("Add"));
    EXPECT_FALSE(added.changed);
    EXPECT_EQ(added.notice, DesignNotice{DesignNotice::Kind::FramesFull});
    EXPECT_EQ(session.Design().frames.size(), kMaxFrames);

    // A design already too large (made elsewhere) is not saved, and the
    // file there stays as it was; edits that would make it larger are
    // refused, those that make it smaller are not.
    std::ofstream(File("kept.json")) << "kept";
    // 10,000 texts of 1,700 bytes come to 17,000,000 bytes before any of the JSON around them.
    session.Reset(Heavy(kMaxFrames, 1700));
    EXPECT_FALSE(session.Cost().Fits());
    const auto saved = session.Save(File("kept.json"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->kind, DesignFileFailure::Kind::TooLarge);
    EXPECT_EQ(Slurp(File("kept.json")), "kept");
    // 1,800 bytes stay under the 2,048 allowed for one text, so it is the size of the whole file
    // that refuses this edit.
    const auto longer = session.TypeText(std::string(1800, '8'), Named("Text"));
    EXPECT_FALSE(longer.changed);
    EXPECT_EQ(longer.notice, DesignNotice{DesignNotice::Kind::FileFull});
    // Goes through although the other 9,999 frames still hold 1,700 bytes each: an edit is judged
    // by whether it makes the design smaller, so a design too large can be cut down step by step.
    EXPECT_TRUE(session.TypeText("8", Named("Text")).changed);
}

TEST(DesignNoticeTest, SaysItInEitherLanguage)
{
    const DesignNotice steps{DesignNotice::Kind::StepsFull, 12345};
    EXPECT_EQ(NoticeText(steps, Language::English),
              "Not done: the design would play 12,345 frames, the scrolling texts' steps counted; it may play at "
              "most 10,000.");
    // The thousands are parted by a no-break space, U+00A0, where the English has a comma; an
    // ordinary space would fail the comparison.
    EXPECT_EQ(NoticeText(steps, Language::Russian),
              "Не сделано: проект показывал бы 12\u00A0345 кадров с шагами бегущих строк, а можно не больше "
              "10\u00A0000.");
    for (const auto kind : {DesignNotice::Kind::FramesFull, DesignNotice::Kind::FileFull, DesignNotice::Kind::SaveTooLarge})
        for (const auto language : {Language::English, Language::Russian})
            EXPECT_FALSE(NoticeText({kind, 5}, language).empty());
    // Below a thousand no separator appears, and from there on digits are grouped in threes from
    // the right.
    EXPECT_EQ(GroupedNumber(999, Language::English), "999");
    EXPECT_EQ(GroupedNumber(1234567, Language::English), "1,234,567");
}

}  // namespace
}  // namespace quorvel
