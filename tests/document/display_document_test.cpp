// The display design's whole workflow on the document alone, with no
// window: typing, drawing, frames, layout, undo and redo, saving and opening.
#include "DisplayDocument.h"
#include "design/display_design.h"
#include "output/output_format.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using quorvel::DisplayDesign;

// QtTest runs the private slots as tests. Each makes its own document, so none depends on another
// or on their order; Patterns stands outside the slots so that it isn't run as a test.
class DisplayDocumentTest : public QObject
{
    Q_OBJECT

    static std::vector<std::uint8_t> Patterns(const DisplayDocument& document) { return document.shown().patterns; }

private slots:
    void typingMakesOneStepPerFrameAndUndoTakesItBack()
    {
        DisplayDocument document;
        QSignalSpy changed(&document, &DisplayDocument::changed);
        for (const QString& text : {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("12.")})
            document.typeText(text);
        QCOMPARE(document.design().frames[0].text, std::string("12."));
        // D7 is the point, then A to G down to D0. A 1 lights B and C: 0x20 + 0x10 = 0x30.
        QCOMPARE(Patterns(document)[0], std::uint8_t{0x30});
        // A, B, D, E and G make 0x6D, and the point adds 0x80. The point takes no position of its
        // own.
        QCOMPARE(Patterns(document)[1], std::uint8_t{0xED});  // 2 with its point
        // At least one notice for each typing, though the three merge into one step.
        QVERIFY(changed.count() >= 3);
        QVERIFY(document.isModified());
        QCOMPARE(document.historySize(), 1);  // typing in one frame is one step

        document.undo();
        QCOMPARE(document.design(), DisplayDesign{});
        // Clean again because undo came back to the state the document started in, not because
        // anything was saved.
        QVERIFY(!document.isModified());
        document.redo();
        QCOMPARE(document.design().frames[0].text, std::string("12."));
    }

    void aDigitDrawnBackToTheTextIsTheTextsAgain()
    {
        DisplayDocument document;
        document.typeText(QStringLiteral("8"));
        document.drawSegment(0, 0);  // G off: 8 becomes 0
        // 0x7F with bit 0 turned over is 0x7E. The drawn digit is kept apart from the text, under
        // its position.
        QCOMPARE(document.frame().customDigits.at(0), std::uint8_t{0x7E});
        QCOMPARE(Patterns(document)[0], std::uint8_t{0x7E});
        document.drawSegment(0, 0);  // G on again
        // A drawn pattern equal to what the text gives is dropped, not kept as a custom digit that
        // happens to match.
        QVERIFY(document.frame().customDigits.empty());
        document.drawSegment(99, 0);  // off the display: nothing, and no step
        // One for the typing and one for each click on the display: clicks don't merge as typing
        // does, even on the same segment.
        QCOMPARE(document.historySize(), 3);
    }

    void framesAreAddedCopiedMovedAndDeletedAsSteps()
    {
        DisplayDocument document;
        document.typeText(QStringLiteral("A"));
        document.addFrame();
        QCOMPARE(document.currentFrame(), 1);
        document.typeText(QStringLiteral("B"));
        document.duplicateFrame();
        QCOMPARE(document.design().frames.size(), std::size_t{3});
        // The frames are A, B, B with the copy current at 2. The current frame follows the one
        // moved, so it becomes 1.
        document.moveFrames({document.currentFrame()}, -1);
        QCOMPARE(document.currentFrame(), 1);
        document.deleteFrames({document.currentFrame()});
        QCOMPARE(document.design().frames.size(), std::size_t{2});
        // With two frames, two steps come back to where they began, so the check below also holds
        // the deletion to leaving frame 1 current.
        document.stepFrame(+1);
        document.stepFrame(+1);  // round the end
        QCOMPARE(document.currentFrame(), 1);
        const int steps = document.historySize();
        document.setCurrentFrame(0);  // showing another frame is no step
        QCOMPARE(document.historySize(), steps);
        while (document.canUndo())
            document.undo();
        QCOMPARE(document.design(), DisplayDesign{});
        QCOMPARE(document.currentFrame(), 0);
    }

    // A drag is one step, named for the pixel it began on; what it touched
    // is told: the frame, the frame shown, the history, the file.
    void aDragIsOneStepNamedForItsFirstPixel()
    {
        DisplayDocument document;
        DisplayDesign design;
        design.layout = quorvel::AsMatrix(design.layout, quorvel::kFc16);
        // Setting a design is no undo step, so the history below counts the stroke alone.
        // Listening starts after it, so its notice isn't among those checked.
        document.setDesign(design);
        QList<DisplayDocument::Change> told;
        connect(&document, &DisplayDocument::changed, &document,
                [&told](const DisplayDocument::Change& change) { told << change; });
        document.beginStroke(2, 1, true);
        document.strokeTo(2, 5);  // 2..4 filled in
        document.strokeTo(6, 5);
        document.endStroke();
        QCOMPARE(document.historySize(), 1);
        QCOMPARE(document.undoText(), QStringLiteral("точка 2:1"));
        // Row 2 gives columns 1 to 5, then column 5 gives rows 3 to 6. The corner (2,5) counts
        // once.
        QCOMPARE(document.frame().customPixels.Count(), std::size_t{5 + 4});
        QVERIFY(!told.isEmpty());
        for (const DisplayDocument::Change& change : told) {
            QVERIFY(change.Has(DisplayDocument::Change::Frames));
            QVERIFY(change.Has(DisplayDocument::Change::Current));
            QVERIFY(!change.Has(DisplayDocument::Change::Layout));
            // The stroke changes frame 0 in place, so every notice must name that one frame and no
            // other.
            QCOMPARE(change.session.first, std::size_t{0});
            QCOMPARE(change.session.come, std::size_t{1});
        }
        // Outside a stroke a move draws nothing.
        document.strokeTo(7, 7);
        QCOMPARE(document.historySize(), 1);
        document.undo();
        QVERIFY(document.frame().customPixels.Empty());
    }

    void aLayoutEditIsSettledForTheDisplay()
    {
        DisplayDocument document;
        document.editLayout([] { return QStringLiteral("decode"); }, [](quorvel::DisplayLayout& l) {
            l.decode = {quorvel::Decode::Kind::Positions, {0, 7}};
        });
        document.setDecodeAt(3, true);
        // The new position goes in at its place in ascending order, not at the end.
        QCOMPARE(document.design().layout.decode.positions, (std::vector<int>{0, 3, 7}));
        // Four digits: the decoded position 7 is past the end and goes.
        document.editLayout([] { return QStringLiteral("digits"); }, [](quorvel::DisplayLayout& l) {
            l.digitsPerDriver = 4;
        });
        // Position 3 is the last of the four and stays; only what lies beyond the display is
        // removed.
        QCOMPARE(document.design().layout.decode.positions, (std::vector<int>{0, 3}));
        // Code B needs the driver's own wiring.
        document.editLayout([] { return QStringLiteral("wiring"); }, [](quorvel::DisplayLayout& l) {
            l.wiring = *quorvel::Wiring::Parse("gfedcba");
        });
        // The chip's decoder lights segments in its own fixed order, so with another wiring it
        // would show wrong shapes. The decoding is therefore turned off whole, not position by
        // position.
        QCOMPARE(document.design().layout.decode.kind, quorvel::Decode::Kind::None);
    }

    void aStepKeepsOnlyWhatItChanged()
    {
        DisplayDesign big;
        big.frames.assign(5000, quorvel::Frame{std::string(64, '8'), {}});
        DisplayDocument document;
        document.setDesign(big);
        document.setCurrentFrame(2500);
        // The pairs of digit and segment repeat only after 56 clicks, so the last four turn
        // segments of digits 0 to 3 back on.
        for (int i = 0; i < 60; ++i)
            document.drawSegment(i % 8, i % 7);
        // Two whole designs a step would be 60 × 2 × 5000 frames.
        QVERIFY(document.historySize() == 60);
        while (document.canUndo())
            document.undo();
        // Coming back to the exact design needs all 60 steps kept: had the oldest been dropped,
        // some segments would stay changed.
        QCOMPARE(document.design(), big);
        QCOMPARE(document.currentFrame(), 2500);
        while (document.canRedo())
            document.redo();
        // Each digit's seven segments were turned off once and at most one came back, so no digit
        // is an 8 again and all eight stay custom.
        QCOMPARE(document.frame().customDigits.size(), std::size_t{8});
    }

    void aPastedTextIsCutToWhatAFrameHolds()
    {
        DisplayDocument document;
        // Two-byte characters, so the cut falls between the bytes of one.
        document.typeText(QString(static_cast<int>(quorvel::kMaxFrameTextBytes), QChar(0x0416)));
        const std::string& text = document.frame().text;
        QVERIFY(text.size() <= quorvel::kMaxFrameTextBytes);
        // Only a whole character may be dropped, so at most one byte of the limit is left unused,
        // when the limit is odd.
        QVERIFY(text.size() >= quorvel::kMaxFrameTextBytes - 1);
        // Half a character at the end would decode to a replacement character and fail here.
        QCOMPARE(QString::fromStdString(text), QString(static_cast<int>(text.size() / 2), QChar(0x0416)));
    }

    void aFileThatIsNoDesignFileIsRefusedAtOnce()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        DisplayDocument document;
        document.typeText(QStringLiteral("12"));
        // Opening a FIFO with no writer blocks, and /dev/zero never ends, so a plain read would
        // hang the test. Each must come back with a message instead.
        for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.path()})
            QVERIFY2(!document.open(path).isEmpty(), qPrintable(path));
        QCOMPARE(document.design().frames[0].text, std::string("12"));
        // Saved over a FIFO: refused without blocking either.
        QVERIFY(!document.save(fifo).isEmpty());
    }

    void theSketchIsWrittenForEveryFrame()
    {
        QTemporaryDir dir;
        DisplayDocument document;
        document.typeText(QStringLiteral("12"));
        document.addFrame();
        document.typeText(QStringLiteral("34"));
        const QString path = dir.filePath(QStringLiteral("anim.ino"));
        // An empty string means success; a problem comes back as its text.
        QCOMPARE(document.exportDesign(*quorvel::FindOutputFormat("sketch"), path), QString());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray sketch = written.readAll();
        QVERIFY(sketch.contains("PROGMEM"));
        QVERIFY(sketch.contains("frameCount = 2;"));
        // Frames are numbered from 0, so this is the second. Its text is padded with spaces to the
        // display's eight positions.
        QVERIFY(sketch.contains("// frame 1: \"34      \""));
    }

    void savingAndOpeningKeepTheDesignAndTheCleanState()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("d.json"));
        DisplayDocument document;
        document.typeText(QStringLiteral("HELP"));
        document.addFrame();
        document.typeText(QStringLiteral("12"));
        QCOMPARE(document.save(path), QString());
        QCOMPARE(document.path(), path);
        QVERIFY(!document.isModified());

        DisplayDocument other;
        // Gives the second document a change and a step of its own, so that opening has something
        // to replace and to forget.
        other.typeText(QStringLiteral("x"));
        QCOMPARE(other.open(path), QString());
        QCOMPARE(other.design(), document.design());
        // The file was saved with frame 1 shown, but opening starts at the first frame.
        QCOMPARE(other.currentFrame(), 0);
        QVERIFY(!other.isModified());
        QVERIFY(!other.canUndo());

        // A damaged file changes nothing and says why.
        QFile damaged(dir.filePath(QStringLiteral("bad.json")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Format and version are right, so the refusal comes from the layout, and the message must
        // name the missing field by its path.
        damaged.write("{\"format\": \"quorvel-display-design\", \"version\": 1, \"layout\": {}}");
        // QFile buffers what is written; closing puts it on disk before the document reads it.
        damaged.close();
        const QString problem = other.open(damaged.fileName());
        QVERIFY2(problem.contains(QStringLiteral("layout.drivers")), qPrintable(problem));
        QCOMPARE(other.design(), document.design());
        QCOMPARE(other.path(), path);
        QVERIFY(!other.save(dir.filePath(QStringLiteral("no/such/dir/d.json"))).isEmpty());
        // A failed save, like a failed open, leaves the document tied to the file it had.
        QCOMPARE(other.path(), path);
    }
};

// The document needs no window, so a core application is enough and the test runs without a
// display. The moc include below is needed because the Q_OBJECT class is declared in a source
// file.
QTEST_GUILESS_MAIN(DisplayDocumentTest)
#include "display_document_test.moc"
