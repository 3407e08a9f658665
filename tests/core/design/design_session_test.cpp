// The whole editing workflow on the design session, with nothing but the
// core: typing, drawing, frames, scrolling text, layout, undo and redo,
// saving and opening, and the edits and saves refused or capped because a
// design file could not hold them.
#include "design/design_file_reader.h"
#include "design/design_file_writer.h"
#include "design/design_session.h"

#include "matrix_designs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

DesignSession::Label Named(const char* name) { return std::make_shared<TextLabel>(name); }

std::string LabelText(const StepLabel* label)
{
    return label ? static_cast<const TextLabel*>(label)->text : std::string("(none)");
}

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
        folder_ = fs::temp_directory_path() /
                  ("quorvel-session-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string File(const char* name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(DesignSessionTest, TypingIsOneStepPerFrameAndUndoAndRedoTakeItBackAndAgain)
{
    DesignSession session;
    int told = 0;
    session.SetObserver([&] { ++told; });
    for (const char* text : {"1", "12", "12."})
        EXPECT_TRUE(session.TypeText(text, Named("Text")).changed);
    EXPECT_EQ(session.Current().text, "12.");
    EXPECT_EQ(session.Shown().patterns[1], 0xED);  // 2 with its point
    EXPECT_EQ(told, 3);
    EXPECT_EQ(session.HistorySize(), 1u);
    EXPECT_EQ(LabelText(session.UndoLabel()), "Text");
    EXPECT_TRUE(session.IsModified());
    EXPECT_FALSE(session.TypeText("12.", Named("Text")).changed);  // nothing changes: no step

    session.Undo();
    EXPECT_EQ(session.Design(), DisplayDesign{});
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(LabelText(session.RedoLabel()), "Text");
    session.Redo();
    EXPECT_EQ(session.Current().text, "12.");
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
    EXPECT_EQ(session.HistorySize(), 6u);
    while (session.CanUndo())
        session.Undo();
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
    EXPECT_EQ(digits.Current().customDigits.at(0), 0x7E);
    digits.DrawSegment(0, 0, Named("Segment"));  // back to the text's
    EXPECT_TRUE(digits.Current().customDigits.empty());
    EXPECT_FALSE(digits.DrawSegment(99, 0, Named("Segment")).changed);

    DesignSession matrix;
    matrix.Reset(MatrixDesign(2));
    matrix.DrawPixel({7, 15}, true, Named("Pixel"));
    EXPECT_EQ(matrix.Current().customPixels, (DrawnPixels{{{7, 15}, true}}));
    EXPECT_TRUE(matrix.Shown().lit.Lit(7, 15));
    matrix.ApplyTool(PictureTool::ShiftLeft, Named("Shift"));
    EXPECT_EQ(matrix.Current().customPixels, (DrawnPixels{{{7, 14}, true}}));
    matrix.ClearDrawing(Named("Clear"));
    EXPECT_TRUE(matrix.Current().customPixels.Empty());
    // Digits again: what was drawn on the matrix goes with it.
    matrix.Undo();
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
    session.SetDecodeAt(3, true, Named("Decode 3"));
    EXPECT_EQ(session.Design().layout.decode.positions, (std::vector<int>{0, 3, 7}));
    // Four digits: position 7 and the digit drawn at 6 are past the end.
    session.EditLayout([](DisplayLayout& l) { l.digitsPerDriver = 4; }, Named("Digits"));
    EXPECT_EQ(session.Design().layout.decode.positions, (std::vector<int>{0, 3}));
    EXPECT_TRUE(session.Current().customDigits.empty());
    session.Undo();
    EXPECT_EQ(session.Current().customDigits.size(), 1u);

    session.SetFrameMilliseconds(40, Named("Interval"));
    session.SetColour(LedColour::Green, Named("Colour"));
    session.TypeText("1", Named("Text"));  // a later edit keeps the colour
    EXPECT_EQ(session.Design().colour, LedColour::Green);
    session.Undo();
    session.Undo();
    EXPECT_EQ(session.Design().colour, kDefaultLedColour);
    EXPECT_EQ(session.Design().frameMilliseconds, 40);
}

TEST_F(DesignSessionTest, ScrollingTextBecomesFramesAsOneStep)
{
    DesignSession session;
    session.Reset(MatrixDesign(1));
    session.TypeText("Hello", Named("Text"));
    const auto outcome = session.ScrollText(Named("Scroll"));
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(outcome.notice);
    ASSERT_GT(session.Design().frames.size(), 2u);
    EXPECT_EQ(session.Design().frames.back().scroll, static_cast<int>(session.Design().frames.size()) - 1);
    session.Undo();
    EXPECT_EQ(session.Design().frames.size(), 1u);
    // A text that fits makes no frames.
    session.TypeText("Hi", Named("Text"));
    EXPECT_FALSE(session.ScrollText(Named("Scroll")).changed);
}

TEST_F(DesignSessionTest, KeepsEveryFramesRegistersAsTheFramesShowThem)
{
    DesignSession session;
    session.TypeText("1", Named("Text"));
    const auto agree = [&] {
        const auto& kept = session.FrameImages();
        ASSERT_EQ(kept.size(), session.Design().frames.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i], ShowFrame(session.Design(), session.Design().frames[i]).image) << "frame " << i;
    };
    agree();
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
    EXPECT_TRUE(session.IsModified());
    session.Redo();
    EXPECT_FALSE(session.IsModified());

    DesignSession other;
    ASSERT_FALSE(other.Open(File("a.json")));
    EXPECT_EQ(other.Design(), session.Design());
    EXPECT_FALSE(other.CanUndo());
    EXPECT_FALSE(other.IsModified());

    std::ofstream(File("bad.json")) << R"({"format": "quorvel-display-design", "version": 99})";
    const auto refused = other.Open(File("bad.json"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, DesignFileFailure::Kind::Damaged);
    EXPECT_NE(refused->error.find("newer"), std::string::npos);
    EXPECT_EQ(other.Design(), session.Design());  // nothing changed
    const auto missing = other.Open(File("none.json"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind, DesignFileFailure::Kind::File);
}

TEST_F(DesignSessionTest, AStepKeepsOnlyTheFramesItChangedAndTheHistoryIsBounded)
{
    DisplayDesign big;
    big.frames.assign(5000, Frame{std::string(64, '8'), {}});
    DesignSession session;
    session.Reset(big);
    session.SetCurrentFrame(2500);
    for (int i = 0; i < 60; ++i)
        session.DrawSegment(i % 8, i % 7, Named("Segment"));
    // Two frames a step, not two designs.
    EXPECT_LT(session.HistoryBytes(), 60u * 2 * 1024);
    while (session.CanUndo())
        session.Undo();
    EXPECT_EQ(session.Design(), Settled(big));
    EXPECT_EQ(session.CurrentFrame(), 2500);

    for (int i = 0; i < 1100; ++i)
        session.DrawSegment(0, i % 8, Named("Segment"));
    EXPECT_EQ(session.HistorySize(), DesignSession::kUndoSteps);
    EXPECT_LE(session.HistoryBytes(), DesignSession::kUndoBytes);
}

// A design of `frames` frames whose texts take `bytes` each.
DisplayDesign Heavy(std::size_t frames, std::size_t bytes)
{
    DisplayDesign design;
    design.layout.drivers = 64;
    design.frames.assign(frames, Frame{std::string(bytes, '8'), {}});
    return design;
}

TEST_F(DesignSessionTest, NeverMakesADesignItsFileCouldNotHold)
{
    // A long text made into scrolling frames stops where the file is full,
    // says so, and the file it saves opens again.
    DesignSession session;
    session.Reset(MatrixDesign(4));
    session.TypeText(std::string(2048, 'W'), Named("Text"));
    const auto scrolled = session.ScrollText(Named("Scroll"));
    ASSERT_TRUE(scrolled.changed);
    ASSERT_TRUE(scrolled.notice);
    EXPECT_EQ(scrolled.notice->kind, DesignNotice::Kind::FramesCutFileFull);
    EXPECT_EQ(scrolled.notice->count, session.Design().frames.size());
    EXPECT_TRUE(session.Cost().Fits());
    ASSERT_FALSE(session.Save(File("long.json")));
    EXPECT_TRUE(LoadDesign(Slurp(File("long.json"))).design);
    EXPECT_EQ(NoticeText(*scrolled.notice, Language::English),
              "The scrolling text was cut at " + GroupedNumber(scrolled.notice->count, Language::English) +
                  " frames: a design file (16 MB at most) holds no more.");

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
    session.Reset(Heavy(kMaxFrames, 1700));
    EXPECT_FALSE(session.Cost().Fits());
    const auto saved = session.Save(File("kept.json"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->kind, DesignFileFailure::Kind::TooLarge);
    EXPECT_EQ(Slurp(File("kept.json")), "kept");
    const auto longer = session.TypeText(std::string(1800, '8'), Named("Text"));
    EXPECT_FALSE(longer.changed);
    EXPECT_EQ(longer.notice, DesignNotice{DesignNotice::Kind::FileFull});
    EXPECT_TRUE(session.TypeText("8", Named("Text")).changed);
}

TEST(DesignNoticeTest, SaysItInEitherLanguage)
{
    const DesignNotice cut{DesignNotice::Kind::FramesCutAtMost, 10000};
    EXPECT_EQ(NoticeText(cut, Language::English), "The scrolling text was cut at 10,000 frames: a design holds no more.");
    EXPECT_EQ(NoticeText(cut, Language::Russian),
              "Бегущая строка обрезана до 10\u00A0000 кадров: больше в проекте не помещается.");
    for (const auto kind : {DesignNotice::Kind::FramesCutFileFull, DesignNotice::Kind::FramesFull,
                            DesignNotice::Kind::FileFull, DesignNotice::Kind::SaveTooLarge})
        for (const auto language : {Language::English, Language::Russian})
            EXPECT_FALSE(NoticeText({kind, 5}, language).empty());
    EXPECT_EQ(GroupedNumber(999, Language::English), "999");
    EXPECT_EQ(GroupedNumber(1234567, Language::English), "1,234,567");
}

}  // namespace
}  // namespace quorvel
