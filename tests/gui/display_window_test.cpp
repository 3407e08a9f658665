// The display window driven with real mouse and key events: what is typed
// and clicked reaches the design, the display shows the simulated chips,
// and the outputs are the core's own texts.
#include "GuiFixture.h"

#include "ConnectionPanel.h"
#include "DigitWidget.h"
#include "DisplayView.h"
#include "RegisterTableModel.h"
#include "DesignFileActions.h"
#include "DisplayDocument.h"
#include "DisplayWindow.h"
#include "FrameListModel.h"
#include "InterfaceLanguage.h"
#include "OutputTabWidget.h"
#include "design/design_file_writer.h"
#include "design/design_file_format.h"
#include "output/output_format.h"
#include "output/sketch_flash.h"
#include "display/segment_font.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
#include <QToolBar>

#include <functional>

using quorvel::DisplayDesign;

// The cases act on child widgets found by object name, then compare the window with results
// computed afresh by the core. verifyShowsTheDesign() is the common check; the helpers that type
// and click send real events, so the widgets' own handling is exercised too. Renaming a widget's
// object name breaks the lookups here.
class DisplayWindowTest : public GuiFixture
{
    Q_OBJECT

    std::unique_ptr<DisplayWindow> window;

    template <typename T = QWidget>
    T* find(const char* name) const
    {
        return childNamed<T>(window.get(), name);
    }

    QLineEdit* textLine() const { return find<QLineEdit>("TextEdit"); }
    DisplayView* display() const { return find<DisplayView>("Display"); }
    QString problemText() const { return find<QLabel>("ProblemLabel")->text(); }

    // Fills in the first frame, so it relies on a default DisplayDesign having one already. Cases
    // that want a list of frames of their own clear or replace it first.
    static DisplayDesign Design(int drivers, int digits, const char* text = "")
    {
        DisplayDesign design;
        design.layout.drivers = drivers;
        design.layout.digitsPerDriver = digits;
        design.frames[0].text = text;
        return design;
    }

    // Types into the text line as a keyboard does.
    void type(const QString& text)
    {
        textLine()->setFocus();
        typeText(textLine(), text);
    }

    // Positions count from 0 at the left. Bits are those of the digit register in the driver's own
    // wiring: 7 is the point, 6 is A and so on down to 0, which is G. A failed QVERIFY leaves only
    // this helper; the calling test runs on.
    void clickSegment(int position, int bit)
    {
        DigitWidget* digit = display()->digit(position);
        QVERIFY(digit);
        QTest::mouseClick(digit, Qt::LeftButton, Qt::NoModifier, digit->segmentCentre(bit));
    }

    // An output as the user reads it: its tab shown.
    QString outputText(const char* name) const
    {
        // Showing the tab is part of reading it, because a hidden tab's text is not kept up to
        // date. The tab stays current afterwards, so a case that cares which tab is shown has to
        // select it again.
        auto* text = find<QPlainTextEdit>(name);
        auto* tabs = find<OutputTabWidget>("OutputTabs");
        tabs->setCurrentWidget(text->parentWidget());
        tabs->flush();  // the edits just made, not left for the event loop
        return text->toPlainText();
    }

    // What the display draws, digit by digit.
    std::vector<quorvel::DigitReading> drawn() const
    {
        std::vector<quorvel::DigitReading> digits;
        for (int p = 0; p < display()->positions(); ++p)
            digits.push_back({display()->digit(p)->value(), display()->digit(p)->brightness()});
        return digits;
    }

    // The display, the register table's source and every output agree with
    // the core for the window's design, computed afresh.
    void verifyShowsTheDesign()
    {
        // The expected frame is computed from a copy of the design and not taken from
        // window->shown(), so a stale result kept by the window is noticed. A failed comparison
        // returns from this helper alone; callers in a loop can ask QTest::currentTestFailed().
        const DisplayDesign design = window->design();
        const quorvel::ShownFrame shown = quorvel::ShowFrame(design, design.frames[static_cast<std::size_t>(window->currentFrame())]);
        const std::vector<quorvel::DigitReading> digits = drawn();
        // The count is compared before anything is indexed by position, so a display with the
        // wrong number of digits ends the helper here and never reaches past the reading.
        QCOMPARE(static_cast<int>(digits.size()), design.layout.Positions());
        QCOMPARE(QString::fromStdString(quorvel::ReadingText(digits)), QString::fromStdString(quorvel::ReadingText(shown.reading)));
        // The texts were compared first because they read well in a failure message; the raw
        // segment byte and the intensity are then checked digit by digit.
        for (std::size_t p = 0; p < digits.size(); ++p) {
            QCOMPARE(digits[p].segments, shown.reading[p].segments);
            QCOMPARE(digits[p].intensity, shown.reading[p].intensity);
        }
        // The register table, its tab shown: every driver's every register, in hex.
        auto* tabs = find<OutputTabWidget>("OutputTabs");
        tabs->setCurrentIndex(0);
        tabs->flush();
        const QAbstractItemModel* table = find<QTableView>("RegisterTable")->model();
        QCOMPARE(table->rowCount(), design.layout.drivers);
        // A row is a driver and a column a register. AddressOf() turns the column into the address
        // that indexes the image. The value is padded to two hex digits in upper case, so a
        // register holding 10 must read "0A".
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                QCOMPARE(table->data(table->index(row, column)).toString(),
                         QStringLiteral("%1").arg(shown.image[static_cast<std::size_t>(row)][RegisterTableModel::AddressOf(column)], 2, 16, QLatin1Char('0')).toUpper());
        // The first entry spells out std::pair so that the list's element type can be deduced; the
        // others take their type from it. Since outputText() selects each tab in turn, the Arduino
        // tab is the current one when this helper returns.
        for (const auto& [format, name] : {std::pair{"hex", "OutputHex"}, {"c", "OutputC"}, {"bin", "OutputBin"},
                                           {"spi", "OutputSpi"}, {"arduino", "OutputArduino"}})
            QCOMPARE(outputText(name),
                     QString::fromStdString(quorvel::FindOutputFormat(format)->write(shown.image, design.layout)));
    }

private slots:
    // Each case in a fresh directory of its own, for the files it writes.
    void init()
    {
        // The directory comes before the window, so that whatever the window does from its
        // construction on happens inside it.
        enterFreshDirectory();
        window = std::make_unique<DisplayWindow>();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Runs after failed cases too, when the window may never have been made. The window is
    // destroyed before the directory is left, the reverse of the order in init().
    void cleanup()
    {
        if (window)
            window->setDesign({});  // nothing left to ask about
        window.reset();
        leaveFreshDirectory();
    }

    void opensInRussianWithOneEmptyFrame()
    {
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Индикатор целиком")));
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("Quorvel")));
        QCOMPARE(window->design(), DisplayDesign{});
        // A default design is one driver of eight digits.
        QCOMPARE(display()->positions(), 8);
        // Typing has to work as soon as the window opens, without a click into the text line
        // first.
        QCOMPARE(QApplication::focusWidget(), textLine());
        QVERIFY(!window->isModified());
        verifyShowsTheDesign();
    }

    void eachKeystrokeShowsTheTextAsTheChipsWould()
    {
        window->setDesign(Design(2, 8));
        int keystrokes = 0;
        for (const QChar ch : QStringLiteral("12.5 HELP")) {
            type(QString(ch));
            ++keystrokes;
            verifyShowsTheDesign();
        }
        QCOMPARE(window->design().frames[0].text, std::string("12.5 HELP"));
        QCOMPARE(QString::fromStdString(quorvel::ReadingText(drawn())), QStringLiteral("12.5 HELP        "));  // 8 digits, 8 blank
        // The glyph 2 is 0x6D, segments A, B, D, E and G. Its point adds D7, 0x80, which gives
        // 0xED. The point takes no digit of its own, so the 5 follows at position 2.
        QCOMPARE(display()->digit(1)->value(), 0xED);  // "2."
        QVERIFY(problemText().isEmpty());
    }

    void aCharacterWithoutAGlyphIsNamedWithoutABox()
    {
        window->setDesign(Design(1, 8));
        // The message counts characters from 1, so Ж in the middle is "символ 2", while the
        // display's positions count from 0 and have it at 1.
        type(QStringLiteral("1Ж2"));
        // A problem with the text must not open a box, which would take the keyboard away in the
        // middle of typing.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY2(problemText().contains(QStringLiteral("Ж")), qPrintable(problemText()));
        QVERIFY(problemText().contains(QStringLiteral("символ 2")));
        // The missing character keeps its place as a blank. If it were dropped instead, the 2
        // would move to position 1 and the rest of the text would no longer line up with what was
        // typed.
        QCOMPARE(display()->digit(1)->value(), 0);  // blank where Ж is
        QCOMPARE(display()->digit(2)->value(), 0x6D);  // and the 2 after it
        verifyShowsTheDesign();
        type(QStringLiteral("\b"));
        // The label follows the text as it is now: with Ж deleted again the message has to go by
        // itself.
        QTest::keyClick(textLine(), Qt::Key_Backspace);
        QTest::keyClick(textLine(), Qt::Key_Backspace);
        QVERIFY(problemText().isEmpty());
    }

    void aTextLongerThanTheDisplayIsCutAndSaid()
    {
        window->setDesign(Design(1, 4));
        type(QStringLiteral("123456"));
        // The start of the text is kept and the end is cut: of six digits the first four are
        // drawn.
        QCOMPARE(QString::fromStdString(quorvel::ReadingText(drawn())), QStringLiteral("1234"));
        QCOMPARE(problemText(), QStringLiteral("Текст длиннее индикатора: нужно разрядов 6, есть 4 "
                                               "(драйверов 1 по 4 разрядов) — конец не показан"));
        // The same problem in the other language, as the command line words it.
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::English);
        // A widget hears of a new language through an event, so the label is polled here and not
        // compared at once. The language belongs to the whole program and not to this window,
        // which is why it is set back before the next case.
        QTRY_COMPARE(problemText(),
                 QStringLiteral("The text needs 6 digits; the display has 4 (1 driver of 4) — the end is not shown"));
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::Russian);
    }

    void clickingASegmentDrawsThatDigit()
    {
        window->setDesign(Design(1, 4, "1"));
        clickSegment(2, 6);  // A of the third digit
        // The map is keyed by the position from 0. The text "1" leaves the third digit blank, so
        // lighting bit 6 alone gives 0x40, which the labels below repeat as 64 and 01000000.
        QCOMPARE(window->design().frames[0].customDigits, (std::map<int, std::uint8_t>{{2, 0x40}}));
        QCOMPARE(display()->digit(2)->value(), 0x40);
        QVERIFY(display()->digit(2)->isMarked());
        QVERIFY(find<QLabel>("CustomLabel")->text().contains(QStringLiteral("2")));
        QCOMPARE(display()->selectedPosition(), 2);
        QCOMPARE(find<QLabel>("DigitDecValue")->text(), QStringLiteral("64"));
        QCOMPARE(find<QLabel>("DigitHexValue")->text(), QStringLiteral("40"));
        QCOMPARE(find<QLabel>("DigitBinValue")->text(), QStringLiteral("01000000"));
        verifyShowsTheDesign();

        // A digit of the text, drawn over, and the point by the keyboard.
        clickSegment(0, 0);  // G of the "1"
        // A drawing starts from what the digit already shows. The "1" is B and C, 0x30, and G is
        // bit 0, which gives 0x31.
        QCOMPARE(window->design().frames[0].customDigits.at(0), 0x31);
        display()->setFocus();
        QTest::keyClick(display(), Qt::Key_Period);
        // The period key switches the point of the selected digit: 0x31 with D7 added is 0xB1. The
        // click just before had made position 0 the selected one.
        QCOMPARE(window->design().frames[0].customDigits.at(0), 0xB1);
        QVERIFY(find<QLabel>("DigitCharacterLabel")->text().contains(QStringLiteral("не символ")));

        // Clicked back to what the text shows, a digit is the text's again.
        QTest::keyClick(display(), Qt::Key_Period);
        // The point is off again, so taking G away leaves 0x30, the glyph of "1". A drawing equal
        // to the text's own digit must vanish from the map and not stay as an entry with the same
        // value. The click after this does the same for a blank digit, going from 0x40 to 0.
        clickSegment(0, 0);
        clickSegment(2, 6);
        QVERIFY(window->design().frames[0].customDigits.empty());
        QVERIFY(!display()->digit(2)->isMarked());
        verifyShowsTheDesign();
    }

    void selectingADigitDescribesIt()
    {
        window->setDesign(Design(2, 4, "12.5E"));
        // A click that hits no segment selects the digit without drawing on it, so customDigits
        // has to stay empty. This is how a user can look at a digit without changing the design.
        QTest::mouseClick(display()->digit(1), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));  // beside the segments
        QCOMPARE(display()->selectedPosition(), 1);
        QVERIFY(window->design().frames[0].customDigits.empty());
        // Position 1 holds "2." because the point shares a digit: 0xED, which is 237.
        QCOMPARE(find<QLabel>("DigitDecValue")->text(), QStringLiteral("237"));
        QCOMPARE(find<QLabel>("DigitHexValue")->text(), QStringLiteral("ED"));
        QCOMPARE(find<QLabel>("DigitBinValue")->text(), QStringLiteral("11101101"));
        QVERIFY(find<QLabel>("DigitCharacterLabel")->text().contains(QStringLiteral("2.")));
        // Code B looks at the low four bits and at D7. The low half of 0xED is 0xD, which stands
        // for L, and D7 lights the point.
        QVERIFY(find<QLabel>("DigitCodeBLabel")->text().contains(QStringLiteral("L с точкой")));
        QVERIFY(find<QLabel>("DigitPlaceLabel")->text().contains(QStringLiteral("драйвер 0")));
        QTest::keyClick(display(), Qt::Key_Right);
        QTest::keyClick(display(), Qt::Key_Right);
        QTest::keyClick(display(), Qt::Key_Right);
        // Three steps right from position 1 reach position 4. With four digits to a driver,
        // positions 0 to 3 belong to driver 0, so this is the first digit of driver 1.
        QCOMPARE(display()->selectedPosition(), 4);
        QVERIFY(find<QLabel>("DigitPlaceLabel")->text().contains(QStringLiteral("драйвер 1")));
    }

    void eachLayoutSettingReachesTheChips()
    {
        // One setting to try: a name for failure messages, an action on the real control, and a
        // test that the layout took the value.
        struct Row {
            const char* name;
            std::function<void()> set;
            std::function<bool(const quorvel::DisplayLayout&)> took;
        };
        // These factories return setters that run later, inside the loop, so the name and the
        // value are captured by copy; references to the parameters would be dangling by then.
        const auto spin = [this](const char* name, int value) { return [this, name, value] { find<QSpinBox>(name)->setValue(value); }; };
        const auto combo = [this](const char* name, int index) { return [this, name, index] { find<QComboBox>(name)->setCurrentIndex(index); }; };
        // A check box answers clicks on its indicator and label and not on the empty space of a
        // stretched widget. The click therefore goes near the left edge and not to the centre,
        // which is where QTest would put it by default.
        const auto check = [this](const char* name) { return [this, name] { QTest::mouseClick(find<QCheckBox>(name), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6)); }; };
        using L = quorvel::DisplayLayout;
        // Each value must differ from what Design(2, 4) starts with, or the control would report
        // no change and the row would fail on isModified(). Two rows lead to the same wiring, once
        // picked from the list and once typed as letters with the leading p for the point.
        const std::vector<Row> rows = {
            {"drivers", spin("DriversSpin", 3), [](const L& l) { return l.drivers == 3; }},
            {"digits per driver", spin("DigitsSpin", 6), [](const L& l) { return l.digitsPerDriver == 6; }},
            {"digit order", combo("DigitOrderCombo", 1), [](const L& l) { return l.digitOrder == quorvel::DigitOrder::LeftmostFirst; }},
            {"chain order", combo("ChainOrderCombo", 1), [](const L& l) { return l.chainOrder == quorvel::ChainOrder::FirstDriverRightmost; }},
            {"alignment", combo("AlignmentCombo", 1), [](const L& l) { return l.alignment == quorvel::Alignment::Right; }},
            {"wiring by name", [this] { find<QComboBox>("WiringCombo")->setCurrentIndex(1); }, [](const L& l) { return l.wiring.Name() == "gfedcba"; }},
            {"wiring as letters", [this] { find<QComboBox>("WiringCombo")->setEditText(QStringLiteral("pgfedcba")); },
             [](const L& l) { return l.wiring.Name() == "gfedcba"; }},
            {"common anode", check("CommonAnodeCheck"), [](const L& l) { return l.commonAnode; }},
            {"decode auto", combo("DecodeCombo", 1), [](const L& l) { return l.decode.kind == quorvel::Decode::Kind::Auto; }},
            {"intensity", spin("IntensitySpin", 3), [](const L& l) { return l.intensity == 3; }},
        };
        for (const Row& row : rows) {
            // Starting every row from the same design keeps one setting from hiding another. The
            // text takes four of the eight digits, so moving it to the right or reversing an order
            // has to change the register image.
            window->setDesign(Design(2, 4, "12.5E"));
            const quorvel::ShownFrame before = window->shown();
            row.set();
            QVERIFY2(row.took(window->design().layout), row.name);
            QVERIFY2(window->isModified(), row.name);
            QVERIFY2(window->shown().image != before.image, row.name);
            verifyShowsTheDesign();
            // A failure inside verifyShowsTheDesign() does not end this loop and does not know the
            // row, so the name is printed here.
            if (QTest::currentTestFailed())
                qWarning("in row %s", row.name);
        }
        // Each module is captioned with the driver that shows it.
        window->setDesign(Design(3, 4));
        QCOMPARE(display()->moduleCaptions(), QStringList({"драйвер 0", "драйвер 1", "драйвер 2"}));
        // With the first driver rightmost, the modules keep their places on the screen and only
        // the driver numbers run the other way.
        find<QComboBox>("ChainOrderCombo")->setCurrentIndex(1);
        QCOMPARE(display()->moduleCaptions(), QStringList({"драйвер 2", "драйвер 1", "драйвер 0"}));
    }

    void aDecodeMistakeShowsAsOnTheBoard()
    {
        window->setDesign(Design(1, 4, "A1"));
        find<QComboBox>("DecodeCombo")->setCurrentIndex(2);  // the digits chosen
        // The check box acts on the selected digit, so the selection has to come before the click.
        // Position 0 is the "A".
        display()->setSelectedPosition(0);
        auto* decode = find<QCheckBox>("DigitDecodeCheck");
        QVERIFY(decode->isEnabled());
        QTest::mouseClick(decode, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        QCOMPARE(window->design().layout.decode.positions, std::vector<int>{0});
        QVERIFY(decode->isChecked());
        // "A" has no Code B form: the chip shows the Code B reading of the byte it got.
        QVERIFY(display()->digit(0)->value() != quorvel::GlyphCode("A").value());
        QVERIFY2(problemText().contains(QStringLiteral("Code B")), qPrintable(problemText()));
        verifyShowsTheDesign();

        // Code B needs the driver's own wiring: another wiring turns it off.
        find<QComboBox>("WiringCombo")->setCurrentIndex(1);
        // The change of wiring resets the decode kind in the design itself and does not merely
        // disable the combo. Otherwise the chips would go on decoding while the window offered no
        // way to stop it.
        QCOMPARE(window->design().layout.decode.kind, quorvel::Decode::Kind::None);
        QVERIFY(!find<QComboBox>("DecodeCombo")->isEnabled());
    }

    void framesAreAddedCopiedMovedDeletedAndPlayed()
    {
        window->setDesign(Design(1, 4));
        type(QStringLiteral("1"));
        // A new frame comes after the current one, is empty and becomes current, so the key typed
        // next goes into it. A duplicate also becomes current but keeps its text, which is why
        // typing 3 there gives "23".
        find<QAction>("AddFrameAction")->trigger();
        type(QStringLiteral("2"));
        find<QAction>("DuplicateFrameAction")->trigger();
        type(QStringLiteral("3"));
        const auto texts = [this] {
            QStringList list;
            for (const quorvel::Frame& frame : window->design().frames)
                list << QString::fromStdString(frame.text);
            return list;
        };
        QCOMPARE(texts(), QStringList({"1", "2", "23"}));
        QCOMPARE(window->currentFrame(), 2);
        QCOMPARE(find<QListView>("FrameList")->model()->rowCount(), 3);
        QCOMPARE(find<QListView>("FrameList")->currentIndex().row(), 2);

        find<QAction>("FrameUpAction")->trigger();
        // The current frame is followed by its content and not by its number: "23" moves from row
        // 2 to row 1 and stays the one being edited.
        QCOMPARE(texts(), QStringList({"1", "23", "2"}));
        QCOMPARE(window->currentFrame(), 1);
        QCOMPARE(textLine()->text(), QStringLiteral("23"));
        auto* list = find<QListView>("FrameList");
        list->setCurrentIndex(list->model()->index(0, 0));
        QCOMPARE(textLine()->text(), QStringLiteral("1"));
        verifyShowsTheDesign();
        find<QAction>("DeleteFrameAction")->trigger();
        QCOMPARE(texts(), QStringList({"23", "2"}));

        // All frames as one C array, as the core writes it.
        find<QAction>("CopyFramesAction")->trigger();
        // The expected text takes the same two steps as playing does, first the frames in playing
        // order and then their register images, and passes these to the format's writeFrames().
        const DisplayDesign design = window->design();
        const std::vector<quorvel::RegisterImage> images = quorvel::PlayedImages(quorvel::PlayedFrames(design));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(quorvel::FindOutputFormat("c")->writeFrames(images, design.layout)));

        // Played, the frames follow each other at the interval.
        find<QSpinBox>("IntervalSpin")->setValue(200);
        QCOMPARE(window->design().frameMilliseconds, 200);
        find<QAction>("PlayAction")->trigger();
        // After the deletion two frames are left and frame 0 is current. Seeing 1 and then 0 shows
        // both a step forward and the wrap from the last frame to the first. The limit of 2000 ms
        // is ten intervals of 200 ms.
        QTRY_COMPARE_WITH_TIMEOUT(window->currentFrame(), 1, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(window->currentFrame(), 0, 2000);
        find<QAction>("PlayAction")->trigger();
        QVERIFY(!find<QAction>("PlayAction")->isChecked());
    }

    // The list is told only the rows a change touched: after every kind of
    // change it reads as a list made afresh, a row typed into is the only
    // row told, and showing another frame tells the rows nothing.
    void theFrameListFollowsOnlyTheRowsAChangeTouched()
    {
        DisplayDesign design = Design(1, 4);
        // A default design already has a frame, so the list is emptied before the six are added.
        design.frames.clear();
        for (const char* text : {"1", "2", "3", "4", "5", "6"})
            design.frames.push_back(quorvel::Frame{.text = text});
        window->setDesign(design);
        auto* list = find<QListView>("FrameList");
        const QAbstractItemModel* rows = list->model();
        // Builds a second model from the same document and compares it row by row with the one the
        // list uses. An update that touched too few rows shows up as a difference, named after the
        // step that caused it. The list's current row must also match the frame being shown.
        const auto asFresh = [&](const char* after) {
            FrameListModel fresh;
            fresh.setDocument(&window->document());
            QCOMPARE(rows->rowCount(), fresh.rowCount());
            for (int row = 0; row < fresh.rowCount(); ++row)
                QVERIFY2(rows->index(row, 0).data() == fresh.index(row, 0).data(),
                         qPrintable(QStringLiteral("%1: row %2").arg(QLatin1String(after)).arg(row)));
            QCOMPARE(list->currentIndex().row(), window->currentFrame());
        };
        // The spies are attached after setDesign(), so the rows it put in are not counted.
        QSignalSpy told(rows, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);

        list->setCurrentIndex(rows->index(3, 0));
        QCOMPARE(window->currentFrame(), 3);
        QCOMPARE(told.count() + inserted.count() + removed.count(), 0);
        type(QStringLiteral("4"));
        // Typing the key into row 3 must give one signal whose first and last row are both 3. A
        // model that reported its whole range would still read correctly but would make the view
        // redraw every row.
        QCOMPARE(told.count(), 1);
        QCOMPARE(told[0][0].toModelIndex().row(), 3);
        QCOMPARE(told[0][1].toModelIndex().row(), 3);
        asFresh("typing");

        // The steps build on each other, so their order matters. Six rows become seven with "add"
        // and eight with "duplicate". "delete" makes seven and the first undo eight again. The
        // second undo and the redo concern the drawn segment, since showing another frame is not a
        // step in the history.
        const std::pair<const char*, std::function<void()>> changes[] = {
            {"add", [&] { find<QAction>("AddFrameAction")->trigger(); }},
            {"duplicate", [&] { find<QAction>("DuplicateFrameAction")->trigger(); }},
            {"up", [&] { find<QAction>("FrameUpAction")->trigger(); }},
            {"segment", [&] { clickSegment(1, 7); }},
            {"show the first", [&] { list->setCurrentIndex(rows->index(0, 0)); }},
            {"delete", [&] { find<QAction>("DeleteFrameAction")->trigger(); }},
            {"undo", [&] { window->document().undo(); }},
            {"undo again", [&] { window->document().undo(); }},
            {"redo", [&] { window->document().redo(); }},
            {"the last", [&] { list->setCurrentIndex(rows->index(rows->rowCount() - 1, 0)); }},
            {"down at the end", [&] { find<QAction>("FrameDownAction")->trigger(); }},
            {"another design", [&] { window->setDesign(Design(1, 4, "9")); }},
        };
        for (const auto& [name, change] : changes) {
            change();
            asFresh(name);
        }
        // Moving a row and drawing a segment must count as neither insertion nor removal. The last
        // change goes from eight rows to one and has to arrive as a single removal.
        QCOMPARE(inserted.count(), 3);  // added, duplicated, the delete undone
        QCOMPARE(removed.count(), 2);   // deleted; another design of one frame
    }

    void severalFramesAreMovedAndDeletedAtOnceAndEachHasItsTime()
    {
        DisplayDesign design = Design(1, 4);
        design.frames.clear();
        for (const char* text : {"1", "2", "3", "4", "5"})
            design.frames.push_back(quorvel::Frame{.text = text});
        window->setDesign(design);
        const auto texts = [this] {
            QStringList list;
            for (const quorvel::Frame& frame : window->design().frames)
                list << QString::fromStdString(frame.text);
            return list;
        };
        auto* list = find<QListView>("FrameList");
        // setCurrentIndex() replaces the old selection with one row; the loop then adds the others
        // without clearing it. The first number given is therefore also the current frame.
        const auto select = [list](std::initializer_list<int> rows) {
            list->setCurrentIndex(list->model()->index(*rows.begin(), 0));
            for (const int row : rows)
                list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
        };
        select({1, 3});
        // Rows 1 and 3 each go up by one and past a neighbour that is not selected, ending at rows
        // 0 and 2. The whole move is one step in the history, and the selection travels with the
        // frames, so the moves and the deletion below need no new select().
        find<QAction>("FrameUpAction")->trigger();
        QCOMPARE(texts(), QStringList({"2", "1", "4", "3", "5"}));
        QCOMPARE(window->document().historySize(), 1);
        QVERIFY(!find<QAction>("FrameUpAction")->isEnabled());  // the first selected is at the top
        find<QAction>("FrameDownAction")->trigger();
        QCOMPARE(texts(), QStringList({"1", "2", "3", "4", "5"}));
        find<QAction>("DeleteFrameAction")->trigger();  // rows 1 and 3, still selected
        QCOMPARE(texts(), QStringList({"1", "3", "5"}));
        // Up, down and delete are three steps, however many frames each of them touched. The undo
        // text gives the number of frames, 2.
        QCOMPARE(window->document().historySize(), 3);
        QCOMPARE(window->document().undoText(), QStringLiteral("удаление кадров: 2"));

        // A time of the frame's own, for every frame selected; the lowest
        // value is the design's interval.
        select({0, 2});
        auto* time = find<QSpinBox>("FrameTimeSpin");
        QCOMPARE(time->text(), QStringLiteral("как интервал проекта"));
        // The value goes to the selected frames 0 and 2 and must leave frame 1 without a time. In
        // the list the row shows its number from 1, its text and the time: "3.  5  (120 мс)".
        time->setValue(120);
        QCOMPARE(window->design().frames[0].milliseconds, std::optional<int>(120));
        QCOMPARE(window->design().frames[1].milliseconds, std::nullopt);
        QCOMPARE(window->design().frames[2].milliseconds, std::optional<int>(120));
        QCOMPARE(list->model()->index(2, 0).data().toString(), QStringLiteral("3.  5  (120 мс)"));
        // The minimum stands for "no time of its own", so the frames go back to nullopt and do not
        // store the minimum as a number. The played frames are where the design's interval is
        // filled in for them.
        time->setValue(time->minimum());
        QCOMPARE(window->design().frames[0].milliseconds, std::nullopt);
        QCOMPARE(window->design().frames[2].milliseconds, std::nullopt);
        QCOMPARE(window->document().playedFrames().front().milliseconds, window->design().frameMilliseconds);
    }

    void undoAndRedoCoverEveryChange()
    {
        window->setDesign(Design(1, 4));
        // The states are recorded one after each undoable step, so five states stand for four
        // steps. The second driver has to come before the click, because position 5 does not exist
        // on a display of four digits.
        std::vector<DisplayDesign> states{window->design()};
        type(QStringLiteral("12"));  // typing is one step
        states.push_back(window->design());
        find<QSpinBox>("DriversSpin")->setValue(2);
        states.push_back(window->design());
        clickSegment(5, 3);
        states.push_back(window->design());
        find<QAction>("AddFrameAction")->trigger();
        states.push_back(window->design());
        QCOMPARE(window->document().historySize(), 4);

        textLine()->setFocus();
        // Goes back from the state before the last one to the first, four undos for five states.
        // The keys are sent to the text line on purpose: a QLineEdit has an undo of its own on
        // Ctrl+Z, and the design's undo has to win over it.
        for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i) {
            QTest::keyClick(textLine(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(window->design(), states[static_cast<std::size_t>(i)]);
            verifyShowsTheDesign();
        }
        // Back at the design that was set, the window counts as unmodified again, although the
        // history still holds steps to redo.
        QVERIFY(!window->isModified());
        // Both redo shortcuts are tried, Ctrl+Shift+Z for the first step and Ctrl+Y for the
        // remaining three.
        QTest::keyClick(textLine(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window->design(), states[1]);
        QCOMPARE(textLine()->text(), QStringLiteral("12"));
        for (std::size_t i = 2; i < states.size(); ++i) {
            QTest::keyClick(textLine(), Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(window->design(), states[i]);
        }
        // Redoing the added frame also has to show it, as adding it did.
        QCOMPARE(window->currentFrame(), 1);
    }

    void aDesignSavedOpensAsItWas()
    {
        // The design sets a value that is not the default in many parts of the file: wiring,
        // intensity, a drawn digit, a second frame with a character outside ASCII, and the
        // interval. A field lost in writing or reading would make the designs differ.
        DisplayDesign design = Design(2, 6, "12.5 HELP");
        design.layout.wiring = *quorvel::Wiring::Parse("gfedcba");
        design.layout.intensity = 12;
        design.frames[0].customDigits = {{7, 0x49}};
        design.frames.push_back({"°C", {}});
        design.frameMilliseconds = 250;
        window->setDesign(design);
        type(QStringLiteral("!"));  // a change to save
        QVERIFY(window->isModified());
        const QString path = dir->filePath(QStringLiteral("clock.json"));
        QVERIFY(window->saveDesignAs(path));
        QVERIFY(!window->isModified());
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("clock.json")));
        // Taken after the save, so it includes the "!" typed above and is what the file must hold.
        const DisplayDesign saved = window->design();

        DisplayWindow other;
        QVERIFY(other.openDesign(path));
        // The file goes into a second window, because the first one would compare equal from
        // memory alone.
        QCOMPARE(other.design(), saved);
        QCOMPARE(other.designPath(), path);
        QVERIFY(!other.isModified());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must be byte for byte what the core's SaveDesign() gives, with nothing added by
        // the window.
        QCOMPARE(file.readAll().toStdString(), quorvel::SaveDesign(saved));
    }

    void damagedAndNewerFilesAreRefusedAndChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("named");
        std::string newer = quorvel::SaveDesign(DisplayDesign{});
        // A design without frame times is written with this version number. The text is searched
        // for in the saved file, and std::string::replace() throws if find() came back
        // empty-handed, so a change of spacing in the format stops the test instead of quietly
        // leaving the file valid.
        const std::string version = "\"version\": " + std::to_string(quorvel::kDesignFormatVersionWithoutFrameTimes);
        newer.replace(newer.find(version), version.size(), "\"version\": 99");
        QTest::newRow("newer") << QByteArray::fromStdString(newer) << QStringLiteral("более новой версией Quorvel");
        // The first 40 characters of a good file are JSON that breaks off before it ends.
        QTest::newRow("cut short") << QByteArray::fromStdString(quorvel::SaveDesign(DisplayDesign{}).substr(0, 40))
                                   << QStringLiteral("в нём не JSON");
        std::string tooMany = quorvel::SaveDesign(DisplayDesign{});
        // The replaced text is 12 characters long. 65 is one more than the largest number of
        // drivers accepted, so this file is sound JSON with a single value out of range, and the
        // message has to name that value.
        tooMany.replace(tooMany.find("\"drivers\": 1"), 12, "\"drivers\": 65");
        QTest::newRow("65 drivers") << QByteArray::fromStdString(tooMany) << QStringLiteral("drivers");
        QTest::newRow("not a design") << QByteArray("{\"a\": 1}") << QStringLiteral("это не файл проекта");
    }

    void damagedAndNewerFilesAreRefusedAndChangeNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, named);
        const QString path = dir->filePath(QStringLiteral("bad.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing writes out what QFile still buffers; without it openDesign() could read a file
        // that is empty or incomplete.
        file.close();

        window->setDesign(Design(2, 4, "HELP"));
        // One typed character makes the window modified with one step in its history. The refusal
        // must leave both as they are, along with the design, which a window without edits could
        // not show.
        type(QStringLiteral("1"));
        const DisplayDesign before = window->design();
        QString shown;
        // This has to be set up before openDesign(): the box runs its own event loop, and the call
        // does not return until something closes the box.
        whenModalBoxOpens([&shown](QMessageBox* box) {
            shown = box->text();
            box->accept();
        });
        QVERIFY(!window->openDesign(path));
        QVERIFY2(shown.contains(named), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("bad.json")));
        QCOMPARE(window->design(), before);
        QVERIFY(window->isModified());
        // A refused file must not become the window's file, or the next save would write over it.
        QVERIFY(window->designPath().isEmpty());
        QCOMPARE(window->document().historySize(), 1);
    }

    void whatIsWrongWithADesignFileIsToldInTheInterfaceLanguage()
    {
        std::string tooMany = quorvel::SaveDesign(DisplayDesign{});
        tooMany.replace(tooMany.find("\"drivers\": 1"), 12, "\"drivers\": 65");
        const QString path = dir->filePath(QStringLiteral("bad.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(tooMany));
        file.close();
        // Tries to open the file and returns what the box said. It is called once for each
        // language, and the handler is installed anew each time because it serves one box.
        const auto refusal = [&] {
            QString shown;
            whenModalBoxOpens([&shown](QMessageBox* box) {
                shown = box->text();
                box->accept();
            });
            window->openDesign(path);
            return shown;
        };
        // The core reports which field is wrong and what range it allows. The window has to word
        // that report in its own language and must not paste in the command line's English. The
        // field name layout.drivers is the same in both.
        QCOMPARE(refusal(), QStringLiteral("Проект «%1» не открыт: layout.drivers должен быть целым числом от 1 до 64.\n"
                                           "Открытый проект не изменился.")
                                .arg(path));
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::English);
        const QString english = refusal();
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::Russian);
        QVERIFY2(english.contains(QStringLiteral(": layout.drivers must be a whole number from 1 to 64.")),
                 qPrintable(english));
    }

    void fileNamesInMessagesAreEscapedAsTheCommandLineQuotesThem()
    {
        // A line break and a character that turns the text around, in a
        // folder's name and in a file's.
        const QString folder = dir->filePath(QStringLiteral("a\nb"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/x\u202Ey.json");
        // The form a message must show: the line break becomes a backslash and an n, and U+202E
        // becomes <U+202E>. Unescaped, the first would split the message and the second would turn
        // round the text after it.
        const QString quoted = dir->path() + QStringLiteral("/a\\nb/x<U+202E>y.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"a\": 1}");
        file.close();
        QString shown;
        whenModalBoxOpens([&shown](QMessageBox* box) {
            shown = box->text();
            box->accept();
        });
        // The content is valid JSON but not a design, so the file is refused for what it holds,
        // and the message has to quote its awkward name.
        QVERIFY(!window->openDesign(path));
        QVERIFY2(shown.startsWith(QStringLiteral("Проект «%1» не открыт: ").arg(quoted)), qPrintable(shown));
        QVERIFY(!shown.contains(QChar(0x202E)));

        // A save where it cannot be written.
        const QString nowhere = folder + QStringLiteral("/no\u202Edir/d.json");
        // The folder in this path was never created, so the file cannot be opened for writing.
        whenModalBoxOpens([&shown](QMessageBox* box) {
            shown = box->text();
            box->accept();
        });
        QVERIFY(!window->saveDesignAs(nowhere));
        QVERIFY2(shown.startsWith(QStringLiteral("Проект не сохранён в «%1/no<U+202E>dir/d.json»: ")
                                      .arg(dir->path() + QStringLiteral("/a\\nb"))),
                 qPrintable(shown));

        // A sketch saved: the status line says where, escaped.
        auto* files = window->findChild<DesignFileActions*>();
        QVERIFY(files);
        // Choosing clock.ino gives clock/clock.ino, since the Arduino IDE wants a sketch in a
        // folder of its own name. A path that is not empty means the sketch was written.
        QVERIFY(!files->saveSketchAs(folder + QStringLiteral("/clock.ino")).isEmpty());
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Скетч сохранён: %1/a\\nb/clock/clock.ino").arg(dir->path()));
        // The title names the design's file escaped too.
        QVERIFY(window->saveDesignAs(folder + QStringLiteral("/z\u202Ez.json")));
        QVERIFY2(window->windowTitle().startsWith(QStringLiteral("z<U+202E>z.json")), qPrintable(window->windowTitle()));
    }

    void aSketchIsNamedAsTheArduinoIdeWantsAndNeverNested()
    {
        auto* files = window->findChild<DesignFileActions*>();
        QVERIFY(files);
        window->setDesign(Design(1, 8, "12"));
        // Saves as `chosen`, answering the question if one is asked.
        const auto saveAnswering = [&](const QString& chosen, QMessageBox::StandardButton answer, QString* asked) {
            // The handler's timer is held in a QPointer, which becomes null once the timer is
            // deleted. If no question was asked the timer is still there and has to be stopped, or
            // it would go on looking for a box and answer the question of a later save.
            const QPointer<QTimer> poll = whenModalBoxOpens([asked, answer](QMessageBox* box) {
                *asked = box->text();
                box->button(answer)->click();
            });
            const QString saved = files->saveSketchAs(dir->filePath(chosen));
            if (poll) {
                poll->stop();
                poll->deleteLater();
            }
            return saved;
        };

        // A name the IDE refuses is offered fixed, and written only when agreed.
        QString asked;
        // An empty path is the answer for "not saved". The name offered has the Cyrillic letters
        // in Latin ones and the space as an underscore. After Cancel not even the folder may
        // exist.
        QCOMPARE(saveAnswering(QStringLiteral("мой скетч.ino"), QMessageBox::Cancel, &asked), QString());
        QVERIFY2(asked.contains(QStringLiteral("Сохранить скетч как «moy_sketch»?")), qPrintable(asked));
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("moy_sketch"))));
        QCOMPARE(saveAnswering(QStringLiteral("мой скетч.ino"), QMessageBox::Save, &asked),
                 dir->filePath(QStringLiteral("moy_sketch/moy_sketch.ino")));
        QVERIFY(QFileInfo(dir->filePath(QStringLiteral("moy_sketch/moy_sketch.ino"))).isFile());

        // Chosen inside that sketch's folder: beside it, and said so.
        asked.clear();
        // Cancel is passed although no question is expected. Had one been asked, the save would
        // have been given up and the path would not match.
        QCOMPARE(saveAnswering(QStringLiteral("moy_sketch/clock.ino"), QMessageBox::Cancel, &asked),
                 dir->filePath(QStringLiteral("clock/clock.ino")));
        QVERIFY(asked.isEmpty());  // a good name: nothing asked
        // The sketch went up one level, to clock beside moy_sketch. Making a folder where the user
        // pointed would have put one sketch inside another.
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("moy_sketch/clock"))));
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Скетч сохранён рядом с папкой скетча «moy_sketch», не внутри неё: %1")
                     .arg(dir->filePath(QStringLiteral("clock/clock.ino"))));
        // The sketch's own file chosen: saved again in its place.
        QCOMPARE(saveAnswering(QStringLiteral("moy_sketch/moy_sketch.ino"), QMessageBox::Cancel, &asked),
                 dir->filePath(QStringLiteral("moy_sketch/moy_sketch.ino")));
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("moy_sketch/moy_sketch/moy_sketch.ino"))));
    }

    void closingAsksAboutUnsavedChanges()
    {
        type(QStringLiteral("8"));
        // Closes the window, answers the box and returns its question with the three button labels
        // joined by bars, so that one comparison covers all the wording. The answer is arranged
        // first because close() blocks while the box is open.
        const auto closeAnswering = [this](QMessageBox::StandardButton answer) {
            QString asked;
            whenModalBoxOpens([&asked, answer](QMessageBox* box) {
                asked = box->text() + '|' + box->button(QMessageBox::Save)->text() + '|' +
                        box->button(QMessageBox::Discard)->text() + '|' + box->button(QMessageBox::Cancel)->text();
                box->button(answer)->click();
            });
            window->close();
            return asked;
        };
        QCOMPARE(closeAnswering(QMessageBox::Cancel),
                 QStringLiteral("Сохранить изменения в проекте индикатора?|Сохранить|Не сохранять|Отмена"));
        QVERIFY(window->isVisible());
        QCOMPARE(window->design().frames[0].text, std::string("8"));

        // Save writes the file it came from, and then the window closes.
        const QString path = dir->filePath(QStringLiteral("eight.json"));
        // Once the design has a file, Save at closing can write there without asking for a name.
        QVERIFY(window->saveDesignAs(path));
        type(QStringLiteral("8"));
        closeAnswering(QMessageBox::Save);
        QVERIFY(!window->isVisible());
        DisplayWindow reopened;
        QVERIFY(reopened.openDesign(path));
        // Both characters must be in the file: the first was saved by saveDesignAs() and the
        // second by the answer to the box.
        QCOMPARE(reopened.design().frames[0].text, std::string("88"));

        // Closing has only hidden the window, which the test still owns, so the same object is
        // shown again for the third answer.
        window->show();
        type(QStringLiteral("8"));
        closeAnswering(QMessageBox::Discard);
        QVERIFY(!window->isVisible());
    }

    void eachCopyButtonCopiesItsOutput()
    {
        window->setDesign(Design(2, 8, "12.5 HELP"));
        for (const char* name : {"Spi", "Hex", "C", "Bin", "Arduino"}) {
            // The clipboard is emptied each time so that the text left by the button before cannot
            // pass for this one's.
            QGuiApplication::clipboard()->clear();
            // The click comes before outputText() brings the tab up and flushes it, so a button
            // has to copy the right text even if its tab has not been written yet.
            QTest::mouseClick(find<QPushButton>(qPrintable(QStringLiteral("Copy%1").arg(QLatin1String(name)))), Qt::LeftButton);
            QCOMPARE(QGuiApplication::clipboard()->text(), outputText(qPrintable(QStringLiteral("Output%1").arg(QLatin1String(name)))));
        }
        // The C text is what quorvel-segments --drivers=2 --format=c prints.
        const auto shown = window->shown();
        QCOMPARE(outputText("OutputC"),
                 QString::fromStdString(quorvel::FindOutputFormat("c")->write(shown.image, window->design().layout)));
        QVERIFY(outputText("OutputC").contains(QStringLiteral("0xED")));
        // Ctrl+Shift+C copies the tab shown; the register table's tab, its hex rows.
        find<QTabWidget>("OutputTabs")->setCurrentIndex(0);
        // The register table has no text of its own to copy, so the shortcut gives the hex output
        // for the same image.
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(quorvel::FindOutputFormat("hex")->write(shown.image, window->design().layout)));
    }

    void problemsStandUnderTheTextAndNameGlyphsShownInAnotherForm()
    {
        window->setDesign(Design(1, 8));
        auto* problem = find<QLabel>("ProblemLabel");
        // The label must be part of the window's body and not of the status bar, where the next
        // passing message could cover it.
        QVERIFY(!window->statusBar()->isAncestorOf(problem));
        QVERIFY(problem->isHidden());
        // Eight characters fill the eight digits, so the text is not too long, and the messages
        // are about the glyphs alone. O occurs twice but must be named once.
        type(QStringLiteral("HELLO OS"));
        QVERIFY(problem->isVisible());
        QVERIFY2(problemText().contains(QStringLiteral("«O» показан как «o»")), qPrintable(problemText()));
        QVERIFY2(problemText().contains(QStringLiteral("«S» показан как «5»")), qPrintable(problemText()));
        QCOMPARE(problemText().count(QStringLiteral("«O»")), 1);  // named once
        // The letters of HELP need no replacement, so there is nothing to say and the label goes
        // away.
        window->setDesign(Design(1, 8, "HELP"));
        QVERIFY(problem->isHidden());
    }

    // A burst of keystrokes writes the shown tab's text once, when the
    // edits settle; the hidden tabs wait until they are shown.
    void aBurstOfEditsMakesTheShownTabOnce()
    {
        window->setDesign(Design(2, 8));
        auto* tabs = find<OutputTabWidget>("OutputTabs");
        const int cTab = tabs->indexOf(find<QPlainTextEdit>("OutputC")->parentWidget());
        const int hexTab = tabs->indexOf(find<QPlainTextEdit>("OutputHex")->parentWidget());
        tabs->setCurrentIndex(cTab);
        // Whatever setDesign() and the tab change left to write is written before the spy is
        // attached; otherwise it would be counted with the typing.
        tabs->flush();
        QSignalSpy made(tabs, &OutputTabWidget::tabMade);
        type(QStringLiteral("12.5 HELP"));
        QCOMPARE(window->design().frames[0].text, std::string("12.5 HELP"));
        // The first wait lets the event loop run until the text is written. The flush after it
        // would write anything still pending, so a count of 1 for nine keystrokes means they were
        // gathered into one.
        QTRY_VERIFY(!made.isEmpty());
        tabs->flush();  // nothing left to write
        QCOMPARE(made.count(), 1);
        QCOMPARE(made[0][0].toInt(), cTab);
        const auto shown = window->shown();
        QCOMPARE(find<QPlainTextEdit>("OutputC")->toPlainText(),
                 QString::fromStdString(quorvel::FindOutputFormat("c")->write(shown.image, window->design().layout)));
        // The hex tab, hidden all along, is written when it is shown.
        tabs->setCurrentIndex(hexTab);
        // The hex tab is written as it is shown, without waiting for the event loop, so its text
        // can be compared at once. The signal carries the index of the tab written.
        QCOMPARE(made.count(), 2);
        QCOMPARE(made[1][0].toInt(), hexTab);
        QCOMPARE(find<QPlainTextEdit>("OutputHex")->toPlainText(),
                 QString::fromStdString(quorvel::FindOutputFormat("hex")->write(shown.image, window->design().layout)));
        // Shown again with no edit between, the C tab is not written again.
        tabs->setCurrentIndex(cTab);
        QCOMPARE(made.count(), 2);
    }

    void aSketchOfManyFramesIsWrittenOffTheWindowsThreadTheNewestWinning()
    {
        DisplayDesign design = Design(1, 8);
        // With 150 frames the sketch is a long text, and it may arrive some time after the edit.
        design.frames.assign(150, quorvel::Frame{"8"});
        window->setDesign(design);
        auto* sketch = find<QPlainTextEdit>("OutputSketch");
        auto* tabs = find<OutputTabWidget>("OutputTabs");
        tabs->setCurrentWidget(sketch->parentWidget());
        type(QStringLiteral("1"));
        type(QStringLiteral("2"));
        // Typing does not wait for it; once written, it is the newest design's.
        const auto expected = [&] {
            // Worked out again at every poll from the design as it stands. A result for "81" that
            // arrives first does not match, and the wait goes on until the text for "812" is
            // there.
            const quorvel::DisplayDesign& now = window->design();
            return QString::fromStdString(
                quorvel::FindOutputFormat("sketch")->writeDesign(window->document().playedFrames(), now.layout));
        };
        QTRY_COMPARE(sketch->toPlainText(), expected());
        QCOMPARE(window->design().frames[0].text, std::string("812"));
    }

    // A sketch that cannot fit an Uno or Nano is not written: the Sketch tab
    // and the problem line say how big it would be and what to do, and it
    // is written again once it fits. 60 frames of 64 drivers need 30 KB of
    // frames alone.
    void aSketchTooBigForTheBoardIsRefusedWithItsSize()
    {
        // One frame for 64 drivers of eight digits is 512 bytes, so 60 frames come to 30720 before
        // any code is added.
        DisplayDesign design = Design(64, 8);
        design.frames.assign(60, quorvel::Frame{"8"});
        window->setDesign(design);
        auto* sketch = find<QPlainTextEdit>("OutputSketch");
        auto* tabs = find<OutputTabWidget>("OutputTabs");
        tabs->setCurrentWidget(sketch->parentWidget());
        tabs->flush();
        const QString tooBig = window->document().sketchTooBig();
        QVERIFY(tooBig.contains(QStringLiteral("Uno")));
        QVERIFY(tooBig.contains(QStringLiteral("--flash=BYTES")));
        // The refusal has to rest on the core's own size estimate and limit, so both are asked
        // here directly.
        QVERIFY(quorvel::SketchFlashBytes(window->document().playedFrames(), design.layout).bytes > quorvel::kUnoSketchFlash);
        // A text edit gives the no-break spaces between the digits as spaces.
        QCOMPARE(sketch->toPlainText(), QString(tooBig).replace(QChar(0xA0), QLatin1Char(' ')));
        // A label keeps the no-break spaces, so here the message is looked for exactly as the
        // document gives it.
        QVERIFY2(problemText().contains(tooBig), qPrintable(problemText()));

        // Two frames are 1024 bytes and fit again. The refusal must then disappear from both
        // places, and the tab must hold the sketch for the current design.
        design.frames.resize(2);
        window->setDesign(design);
        tabs->flush();
        QVERIFY(window->document().sketchTooBig().isEmpty());
        QCOMPARE(sketch->toPlainText(), QString::fromStdString(quorvel::FindOutputFormat("sketch")->writeDesign(
                                            window->document().playedFrames(), design.layout)));
        QVERIFY(!problemText().contains(QStringLiteral("Uno")));
    }

    // «Копировать» right after an edit, before the tab's text was written
    // again, copies the text for the design as it is now.
    void copyingRightAfterAnEditCopiesTheNewText()
    {
        window->setDesign(Design(1, 8, "1"));
        auto* tabs = find<OutputTabWidget>("OutputTabs");
        // Two kinds of output are tried: C, written from the image of the frame shown, and Sketch,
        // written from the whole list of played frames.
        for (const char* name : {"C", "Sketch"}) {
            tabs->setCurrentWidget(find<QPlainTextEdit>(qPrintable(QStringLiteral("Output%1").arg(QLatin1String(name))))->parentWidget());
            tabs->flush();
            // Nothing is flushed between this key and the click, so the tab's text may still be
            // the old one when the button is pressed.
            type(QStringLiteral("2"));
            QGuiApplication::clipboard()->clear();
            QTest::mouseClick(find<QPushButton>(qPrintable(QStringLiteral("Copy%1").arg(QLatin1String(name)))), Qt::LeftButton);
            const DisplayDesign design = window->design();
            // A button's name in lower case is the key of its format, "Sketch" giving "sketch". A
            // format that has writeDesign is written from the frames; the others have just
            // write().
            const quorvel::OutputFormat& format = *quorvel::FindOutputFormat(QString::fromLatin1(name).toLower().toStdString());
            const std::string expected = format.writeDesign
                ? format.writeDesign(window->document().playedFrames(), design.layout)
                : format.write(window->shown().image, design.layout);
            QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(expected));
        }
    }

    void copyingSaysWhatItCopied()
    {
        window->setDesign(Design(2, 8, "12.5 HELP"));
        QTest::mouseClick(find<QPushButton>("CopyC"), Qt::LeftButton);
        // The unit depends on the output: the C array is told as drivers by bytes, the SPI text as
        // a number of lines.
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Скопировано: C, 2 × 8 байт"));
        QTest::mouseClick(find<QPushButton>("CopySpi"), Qt::LeftButton);
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Скопировано: SPI, строк: 13"));
    }

    void twoModulesStayInOneRowInEitherLanguage()
    {
        window->setDesign(Design(2, 8, "12.5 HELP"));
        window->resize(1040, 720);  // its first size
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(display()->modulesPerRow(), 2);
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::English);
        QTest::qWait(50);
        // The English count is kept and compared only after Russian is back. A failed QCOMPARE
        // returns at once and would leave the following cases running in English. The short waits
        // let the changed texts settle into the layout.
        const int english = display()->modulesPerRow();
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::Russian);
        QTest::qWait(50);
        QCOMPARE(english, 2);
        QCOMPARE(display()->modulesPerRow(), 2);
    }

    void aLongConnectionErrorPushesNoControlOverAnother()
    {
        window->resize(1280, 720);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The long text is 400 letters with a space after every 20, so it is twenty words that a
        // label can break into lines. It is put straight into the label, with no failing port
        // needed.
        find<QLabel>("ConnectionStateLabel")->setText(QStringLiteral("Ошибка: ") + QString(400, QLatin1Char('x')).replace(
                                                          QRegularExpression(QStringLiteral("(x{20})")), QStringLiteral("\\1 ")));
        QTest::qWait(50);
        // The controls have different parents, so their own coordinates cannot be compared; each
        // rectangle is moved into the window's coordinates first.
        const auto where = [this](const char* name) {
            QWidget* w = find<QWidget>(name);
            return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
        };
        QVERIFY(!where("WiringPicture").intersects(where("CommonAnodeCheck")));
        QVERIFY(!where("DecodeCombo").intersects(where("IntensitySpin")));
    }

    void theSelectedDigitShowsItsRegisterThroughAnyWiring()
    {
        DisplayDesign design = Design(1, 4, "1");
        // The letters name the segments from D7 down to D0, so A sits on D7, B on D6, C on D5 and
        // the point on D0.
        design.layout.wiring = *quorvel::Wiring::Parse("ABCDEFGP");
        window->setDesign(design);
        QTest::mouseClick(display()->digit(0), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // "1" lights B and C: D6 and D5 through this wiring.
        QCOMPARE(find<QLabel>("DigitHexValue")->text(), QStringLiteral("60"));
        QCOMPARE(find<QLabel>("DigitBinValue")->text(), QStringLiteral("01100000"));
        QVERIFY(find<QLabel>("DigitCharacterLabel")->text().contains(QStringLiteral("1")));
    }

    void typingWhileFramesPlayStopsThemAndEditsTheFrameShown()
    {
        DisplayDesign design = Design(1, 4);
        design.frames = {quorvel::Frame{"A", {}}, quorvel::Frame{"B", {}}, quorvel::Frame{"C", {}}};
        design.frameMilliseconds = 20;
        window->setDesign(design);
        auto* play = window->findChild<QAction*>(QStringLiteral("PlayAction"));
        const QString idle = play->text();
        play->trigger();
        QVERIFY(play->isChecked());
        QVERIFY(play->text() != idle);  // it reads as a stop now
        // At 20 ms a frame this wait covers several steps, so the frame on show when the key comes
        // is not known in advance. The test therefore asks for it after the key and does not
        // expect a fixed one.
        QTest::qWait(70);
        textLine()->setFocus();
        QTest::keyClick(textLine(), Qt::Key_1);
        const int frame = window->currentFrame();
        // Were the frames still running, this pause would carry the window on to another one and
        // the second key would land there.
        QTest::qWait(70);
        QTest::keyClick(textLine(), Qt::Key_2);
        QCOMPARE(window->currentFrame(), frame);  // the frames stopped at the first key
        QVERIFY(!play->isChecked());
        QCOMPARE(play->text(), idle);
        const std::string letters[] = {"A", "B", "C"};
        // Both keys must have gone into one frame behind its own letter: frame 1, for example,
        // becomes "B12".
        QCOMPARE(window->design().frames[static_cast<std::size_t>(frame)].text,
                 letters[frame] + "12");
    }

    void altOnePicksTheFirstTabInEitherLanguage()
    {
        window->setDesign(Design(1, 4, "1"));
        auto* tabs = find<QTabWidget>("OutputTabs");
        // Starts on another tab, so that arriving at 0 can only come from the shortcut. The key is
        // sent to the text line, since the shortcut has to work from there.
        tabs->setCurrentIndex(2);
        textLine()->setFocus();
        QTest::keyClick(textLine(), Qt::Key_1, Qt::AltModifier);
        QCOMPARE(tabs->currentIndex(), 0);
    }

    void tabGoesThroughTheWindowInReadingOrder()
    {
        window->setDesign(Design(1, 4, "12"));
        // The Code B box belongs to the selected digit, and Tab skips a disabled control. Without
        // a selection and the "digits chosen" mode it would be missing from the order.
        display()->setSelectedPosition(0);
        find<QComboBox>("DecodeCombo")->setCurrentIndex(2);  // the digit's Code B box takes part
        textLine()->setFocus();
        QStringList order;
        // Each Tab goes to whatever has the focus at that moment, so one control that swallows the
        // key or sends the focus astray shows in the list from there on. If nothing has the focus
        // the entry reads "(none)".
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // A spin box's or an editable combo's own line edit stands for it.
            while (focus && focus->objectName().isEmpty())
                focus = focus->parentWidget();
            order << (focus ? focus->objectName() : QStringLiteral("(none)"));
        }
        QCOMPARE(order, QStringList({"Display", "DigitDecodeCheck", "KindCombo", "DriversSpin", "DigitsSpin",
                                     "DigitOrderCombo", "ChainOrderCombo", "AlignmentCombo"}));
    }

    void aLargeDisplayWrapsIntoRowsOfModules()
    {
        window->setDesign(Design(64, 8));
        QCOMPARE(display()->positions(), 512);
        // 64 modules cannot stand side by side, so they have to wrap and must not shrink the
        // digits below the smallest width.
        QVERIFY(display()->modulesPerRow() < 64);
        QVERIFY(display()->digit(0)->width() >= DisplayView::kMinDigitWidth);
        // Module 1 starts after a gap wider than between digits.
        const auto x = [this](int p) { return display()->digit(p)->mapTo(display(), QPoint()).x(); };
        // With eight digits to a module, positions 7 and 8 lie on either side of the first gap.
        // The comparison needs these two modules in the same row; after a line break x(8) would be
        // smaller than x(7).
        const int inModule = x(1) - x(0);
        const int acrossModules = x(8) - x(7);
        QVERIFY(acrossModules > inModule);
        type(QStringLiteral("8.8.8.8."));
        verifyShowsTheDesign();
    }

    // ---- at the window's first size, on a 1366×768 screen ----

    // The interface language, taken by every window (its events delivered).
    static void switchTo(quorvel::InterfaceLanguage language)
    {
        // Widgets take the new texts when they handle the change event. Delivering the events here
        // lets the callers compare right away instead of polling.
        quorvel::SetInterfaceLanguage(language);
        QCoreApplication::processEvents();
    }

    void showAtFirstSize()
    {
        // init() uses a smaller window, so the cases about the first size have to ask for it
        // themselves.
        window->resize(1040, 720);  // its first size
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }

    // Whether a child shows whole inside the side pane's scrolled view.
    bool inSidePaneView(const char* name) const
    {
        // The child is mapped to the viewport, which is the visible part and not the whole
        // scrolled content. The test is for the full rectangle, so a child cut off at an edge does
        // not count.
        auto* scroll = find<QScrollArea>("SideScroll");
        QWidget* w = find<QWidget>(name);
        const QRect where(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        return scroll->viewport()->rect().contains(where);
    }

    // The connection sits low in the side pane; the toolbar's «Подключить…»
    // brings it into sight with the device list ready.
    void theToolbarsConnectBringsTheConnectionIntoSight()
    {
        showAtFirstSize();
        auto* connect = find<QAction>("ConnectAction");
        QCOMPARE(connect->text(), QStringLiteral("Подключить…"));
        QVERIFY(window->findChild<QToolBar*>(QStringLiteral("MainToolBar"))->actions().contains(connect));
        // Without this check the same question after the click could be answered yes by a panel
        // that had been in sight all along.
        QVERIFY(!inSidePaneView("ConnectionBox"));  // what users met: the panel out of sight
        window->activateWindow();
        // QApplication::focusWidget() gives null while no window of the program is active, so the
        // window must be active before the focus is asked about.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        connect->trigger();
        QVERIFY(inSidePaneView("ConnectionBox"));
        QWidget* focus = QApplication::focusWidget();
        // In an editable combo the focus can sit on its inner line edit, so a child of the combo
        // is accepted as well as the combo itself.
        QVERIFY(focus && (focus == find<QWidget>("DeviceCombo") || find<QWidget>("DeviceCombo")->isAncestorOf(focus)));
        switchTo(quorvel::InterfaceLanguage::English);
        QCOMPARE(connect->text(), QStringLiteral("Connect…"));
        switchTo(quorvel::InterfaceLanguage::Russian);
    }

    // The finder needs a live link: while there is none its tips say so,
    // and where to connect, in either language.
    void theFindersButtonSaysWhyItIsDisabled()
    {
        auto* finder = find<QPushButton>("FindTypeButton");
        QVERIFY(!finder->isEnabled());
        QCOMPARE(finder->toolTip(), QStringLiteral("Сначала подключите мост: «Подключить…» на панели инструментов"));
        // The same words go to the status bar, so hovering explains the disabled button in both
        // places.
        QCOMPARE(finder->statusTip(), finder->toolTip());
        switchTo(quorvel::InterfaceLanguage::English);
        QCOMPARE(finder->toolTip(), QStringLiteral("Connect a bridge first: Connect… in the toolbar"));
        QCOMPARE(finder->statusTip(), finder->toolTip());
        switchTo(quorvel::InterfaceLanguage::Russian);
    }

    // The list offers a bridge's USB port first and says when there is none.
    void theDeviceListPutsUsbPortsFirstAndSaysWhenThereAreNone_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("note");  // empty: none shown
        QTest::newRow("a PC's ports and an Arduino")
            << QStringList{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyACM0"} << "/dev/ttyACM0" << QString();
        QTest::newRow("a PC's ports alone") << QStringList{"/dev/ttyS0", "/dev/ttyS1"} << "/dev/ttyS0"
                                            << QStringLiteral("USB-портов (ttyUSB, ttyACM) не найдено");
        QTest::newRow("nothing at all") << QStringList{} << QString() << QStringLiteral("Устройств не найдено");
    }

    void theDeviceListPutsUsbPortsFirstAndSaysWhenThereAreNone()
    {
        QFETCH(QStringList, devices);
        QFETCH(QString, first);
        QFETCH(QString, note);
        QList<ConnectionPanel::Device> listed;
        for (const QString& device : devices)
            listed.append({device, QStringLiteral("about")});
        // The devices are handed to the panel directly, so the result does not depend on which
        // ports the machine running the test has.
        find<ConnectionPanel>("ConnectionBox")->showDevices(listed);
        auto* combo = find<QComboBox>("DeviceCombo");
        QCOMPARE(combo->count(), devices.size());
        // In the case without devices the combo has no item 0. Its data is then an invalid
        // QVariant, which reads as an empty string and equals the empty "first" of that row.
        QCOMPARE(combo->itemData(0).toString(), first);
        auto* label = find<QLabel>("DeviceNoteLabel");
        // The label is asked whether it would show within this window, not whether it is on the
        // screen now, because the panel may be scrolled out of sight.
        QCOMPARE(label->isVisibleTo(window.get()), !note.isEmpty());
        if (!note.isEmpty())
            QVERIFY2(label->text().startsWith(note), qPrintable(label->text()));
    }

    // Every register of a driver shows in the table at the first size, in
    // either language, without scrolling sideways; and a line of code of
    // 80 columns shows whole in every output tab.
    void registersAndCodeShowWholeAtTheFirstSize()
    {
        window->setDesign(Design(2, 8, "12.5 HELP"));
        showAtFirstSize();
        auto* tabs = find<OutputTabWidget>("OutputTabs");
        auto* table = find<QTableView>("RegisterTable");
        for (const auto language : {quorvel::InterfaceLanguage::Russian, quorvel::InterfaceLanguage::English}) {
            switchTo(language);
            tabs->setCurrentIndex(0);
            tabs->flush();
            QCoreApplication::processEvents();
            // The sum starts with the header that holds the row names, so the same width is added
            // to the viewport in the comparison. The scroll bar's range of 0 then confirms that
            // nothing is left to scroll to.
            int columns = table->verticalHeader()->width();
            for (int column = 0; column < table->model()->columnCount(); ++column)
                columns += table->columnWidth(column);
            QVERIFY2(columns <= table->viewport()->width() + table->verticalHeader()->width(),
                     qPrintable(QStringLiteral("%1 px of columns in %2 px").arg(columns).arg(table->width())));
            QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
            for (QPlainTextEdit* code : tabs->findChildren<QPlainTextEdit*>()) {
                // A page is laid out when it is shown, so each tab is brought up and its events
                // handled before its width is measured.
                tabs->setCurrentWidget(code->parentWidget());
                QCoreApplication::processEvents();
                // The width of 80 zeros in the tab's own font stands for a line of 80 columns. The
                // document's margin is taken off on both sides, since text cannot use it.
                const int eighty = QFontMetrics(code->font()).horizontalAdvance(QString(80, QLatin1Char('0')));
                QVERIFY2(code->viewport()->width() - 2 * code->document()->documentMargin() >= eighty,
                         qPrintable(QStringLiteral("%1: %2 px for %3").arg(code->objectName()).arg(code->viewport()->width()).arg(eighty)));
            }
        }
        switchTo(quorvel::InterfaceLanguage::Russian);
    }

    // The tabs' names: the sketch's translated, acronyms and names as they are.
    void theOutputTabsAreNamedInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::newRow("sketch") << "OutputSketch" << "Скетч" << "Sketch";
        QTest::newRow("spi") << "OutputSpi" << "SPI" << "SPI";
        QTest::newRow("c") << "OutputC" << "C" << "C";
        QTest::newRow("micropython") << "OutputMicropython" << "MicroPython" << "MicroPython";
    }

    void theOutputTabsAreNamedInTheInterfaceLanguage()
    {
        QFETCH(QString, output);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        auto* tabs = find<OutputTabWidget>("OutputTabs");
        // The tab is found through the page that holds the text widget, so the case does not
        // depend on the order of the tabs.
        const int tab = tabs->indexOf(find<QPlainTextEdit>(qPrintable(output))->parentWidget());
        QCOMPARE(tabs->tabText(tab), russian);
        switchTo(quorvel::InterfaceLanguage::English);
        // Switching there and back shows that the name is looked up anew at each change and not
        // translated once when the tab is made.
        QCOMPARE(tabs->tabText(tab), english);
        switchTo(quorvel::InterfaceLanguage::Russian);
        QCOMPARE(tabs->tabText(tab), russian);
        // The core's own title stays English, for the command line.
        QVERIFY(quorvel::FindOutputFormat("sketch")->title == std::string_view("Sketch"));
    }

    // Undo names its step after a colon, as one would say it.
    void undoNamesTheStepAsOneWouldSayIt_data()
    {
        // The number chooses the branch of the switch in the test, since a data table holds values
        // and not actions. The ampersand in the expected texts marks the menu's shortcut letter.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::newRow("drivers") << 0 << "&Отменить: драйверов 4" << "&Undo Drivers: 4";
        QTest::newRow("text") << 1 << "&Отменить: ввод текста" << "&Undo Text";
        QTest::newRow("frame") << 2 << "&Отменить: удаление кадра" << "&Undo Delete frame";
        QTest::newRow("brightness") << 3 << "&Отменить: яркость 3" << "&Undo Brightness: 3";
        QTest::newRow("common anode") << 4 << "&Отменить: общий анод" << "&Undo Common anode";
    }

    void undoNamesTheStepAsOneWouldSayIt()
    {
        QFETCH(int, step);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        window->setDesign(Design(1, 8));
        // Each branch leaves the step to be named as the last one in the history. For the deletion
        // a frame is added first, so that another remains when it goes; the step added by that is
        // then hidden behind the deletion.
        switch (step) {
        case 0: find<QSpinBox>("DriversSpin")->setValue(4); break;
        case 1: type(QStringLiteral("12")); break;
        case 2:
            find<QAction>("AddFrameAction")->trigger();
            window->document().deleteFrames({window->currentFrame()});
            break;
        case 3: find<QSpinBox>("IntensitySpin")->setValue(3); break;
        default: find<QCheckBox>("CommonAnodeCheck")->setChecked(true); break;
        }
        auto* undo = find<QAction>("UndoAction");
        QCOMPARE(undo->text(), russian);
        switchTo(quorvel::InterfaceLanguage::English);
        QCOMPARE(undo->text(), english);
        switchTo(quorvel::InterfaceLanguage::Russian);
        undo->trigger();
        // Once undone, the step moves to Redo and must keep its wording there, so the expected
        // text is the Undo text with the verb exchanged. The language is set back to Russian
        // before the trigger for this reason.
        QCOMPARE(find<QAction>("RedoAction")->text(), QString(russian).replace(QStringLiteral("&Отменить"), QStringLiteral("&Повторить")));
    }

    // A problem appearing under the text line moves nothing below it.
    void aProblemThatAppearsLeavesTheDisplayWhereItWas()
    {
        window->setDesign(Design(1, 8));
        showAtFirstSize();
        // The position is taken in the window's coordinates, so a shift of any container between
        // the window and the display shows up as well.
        const auto top = [this] { return display()->mapTo(window.get(), QPoint(0, 0)); };
        const QPoint before = top();
        // This text raises several problems together: replaced glyphs, characters with no glyph,
        // and twelve digits needed where there are eight. The message is therefore long, and room
        // for it must already be set aside.
        type(QStringLiteral("HELLO OS ЖЖЖ"));
        QCoreApplication::processEvents();
        QVERIFY(find<QLabel>("ProblemLabel")->isVisible());
        QCOMPARE(top(), before);
        window->setDesign(Design(1, 8, "HELP"));
        QCoreApplication::processEvents();
        // The message going away must not pull the display up either, or it would jump with every
        // correction to the text.
        QCOMPARE(top(), before);
    }
};

QUORVEL_GUI_TEST_MAIN(DisplayWindowTest)
#include "display_window_test.moc"
