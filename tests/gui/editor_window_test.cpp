// The editor window driven with real mouse and key events.
#include "GuiFixture.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QOpenGLContext>
#include <QSignalSpy>

// Works the editor window with mouse, keyboard and clipboard, and reads the outcome through the
// fixture: texts() lists DEC, HEX and BIN in that order, litByte() packs the lit cells with cell n
// as bit n, and errors collects the messages shown. Functions ending in _data supply the rows for
// the test of the same name. Tests that need the real message box remove the collecting presenter
// first and arm an answer before raising it. The test that runs the application's own loop stands
// last.
class EditorWindowTest : public GuiFixture
{
    Q_OBJECT

private slots:
    void init() { createWindows(); }
    void cleanup() { destroyWindows(); }

    void startsUnlitWithAgreeingZeroTexts()
    {
        QCOMPARE(litByte(), 0);
        for (int bit = 0; bit < 8; ++bit)
            QCOMPARE(cell(bit)->color(), quorvel::clGreen);
        // DEC and HEX start without padding, while BIN starts with a digit for each of the eight
        // cells.
        QCOMPARE(texts(), QStringList({"0", "0", "00000000"}));
        QCOMPARE(editor->windowTitle(), QStringLiteral("Quorvel"));
        QCOMPARE(QApplication::focusWidget(), button("Button1"));
    }

    void startsWithoutTheBrowserEngineOrOpenGL()
    {
        // Both load only when help is first asked for.
        QFile maps(QStringLiteral("/proc/self/maps"));
        // This file lists what is mapped into the running process, library paths included, so a
        // loaded library shows by its name. It exists on Linux, which ties the test to that
        // platform.
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(!mapped.contains("WebEngine"));
        // Built without Qt's private headers, the program asks Qt for the
        // shared OpenGL context, and Qt makes it at start-up.
        if (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
            QSKIP("built without Qt's private headers: OpenGL is loaded at start-up");
        QVERIFY(!mapped.contains("libGLX_mesa"));
        // No shared context may exist either: making one would already have started OpenGL.
        QCOMPARE(QOpenGLContext::globalShareContext(), nullptr);
    }

    void hasAFixedSizeWithoutAMaximiseButton()
    {
        QCOMPARE(editor->size(), QSize(226, 430));
        // Equal minimum and maximum are what keep the window from being resized, whatever the
        // window manager offers.
        QCOMPARE(editor->minimumSize(), editor->maximumSize());
        QVERIFY(!(editor->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(editor->windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void placesEveryControlAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // A row without a caption passes an empty text, which turns the caption comparison off for
        // that control.
        const auto row = [](const char* name, QRect r, const char* text = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << r << QString::fromUtf8(text);
        };
        row("DigitLed6", {56, 56, 65, 17});
        row("DigitLed1", {40, 72, 18, 97});
        row("DigitLed5", {120, 72, 17, 97});
        row("DigitLed0", {56, 168, 65, 17});
        row("DigitLed2", {40, 184, 17, 97});
        row("DigitLed4", {120, 184, 17, 97});
        row("DigitLed3", {56, 280, 65, 17});
        row("DigitLed7", {136, 280, 17, 17});
        row("Label1", {72, 72, 27, 13}, "A=D6");
        row("Label6", {142, 112, 27, 13}, "B=D5");
        row("Label7", {141, 216, 27, 13}, "C=D4");
        row("Label2", {80, 296, 28, 13}, "D=D3");
        row("Label5", {10, 216, 27, 13}, "E=D2");
        row("Label4", {11, 112, 26, 13}, "F=D1");
        row("Label3", {72, 184, 28, 13}, "G=D0");
        row("Label8", {157, 282, 35, 13}, "DP=D7");
        // The leading spaces belong to the caption and are compared too.
        row("StaticText1", {8, 8, 209, 33}, "     Щелкайте по сегментам индикатора для получения кода символа!");
        row("StaticText11", {8, 320, 105, 17}, "DEC");
        row("StaticText12", {8, 344, 105, 17}, "HEX");
        row("StaticText13", {8, 368, 105, 17}, "BIN");
        row("EditSymbolDEC1", {48, 321, 64, 15}, "0");
        row("EditSymbolHEX1", {48, 345, 64, 15}, "0");
        row("EditSymbolBIN1", {48, 369, 64, 15}, "00000000");
        row("ButtonDHB1", {118, 320, 99, 17}, "Показать!");
        row("ButtonDHB2", {118, 344, 99, 17}, "Показать!");
        row("ButtonDHB3", {118, 368, 99, 17}, "Показать!");
        row("PanelAllButton1", {0, 389, 226, 41});
        // geometry() counts from the parent widget, so the 8 here is measured from the top of the
        // button's container, not of the window.
        row("Button16", {16, 8, 91, 25}, "Выход");
        row("Button1", {120, 8, 91, 25}, "Справка");
    }

    void placesEveryControlAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        auto* widget = control(qPrintable(name));
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), geometry);
        // A widget without a text property gives an invalid value, which the checks below use to
        // pass over bare cells and panels.
        const QVariant shown = widget->property("text");
        if (!text.isEmpty())
            QCOMPARE(shown.toString(), text);
        // Every caption fits its box in the window's font.
        if (shown.isValid() && !shown.toString().isEmpty() && !qobject_cast<QLineEdit*>(widget) &&
            name != "StaticText1")
            QVERIFY2(widget->fontMetrics().horizontalAdvance(shown.toString()) <= geometry.width(), qPrintable(name));
    }

    void giveTheCodeFieldsTheirHints()
    {
        QCOMPARE(field("EditSymbolDEC1")->toolTip(), QStringLiteral("Значение от 0 до 255"));
        QCOMPARE(field("EditSymbolHEX1")->toolTip(), QStringLiteral("Значение от 0 до FF"));
        QCOMPARE(field("EditSymbolBIN1")->toolTip(), QStringLiteral("Значение от 0 до 1111 1111"));
    }

    void clickingTheTopBarGivesSixtyFour()
    {
        // Cell 6 stands for bit 6, so the code is 1 shifted left by 6: 64, hexadecimal 40.
        QTest::mouseClick(cell(6), Qt::LeftButton);
        QCOMPARE(cell(6)->color(), quorvel::clLime);
        QCOMPARE(texts(), QStringList({"64", "40", "01000000"}));
        QCOMPARE(litByte(), 0x40);
    }

    void clickingABAndCShowsASeven()
    {
        // Bits 6, 5 and 4 add up as 64 + 32 + 16 = 112, hexadecimal 70.
        for (int bit : {6, 5, 4})
            QTest::mouseClick(cell(bit), Qt::LeftButton);
        QCOMPARE(texts(), QStringList({"112", "70", "01110000"}));
    }

    void aSecondClickUnlightsTheCell()
    {
        QTest::mouseClick(cell(7), Qt::LeftButton);
        QTest::mouseClick(cell(7), Qt::LeftButton);
        QCOMPARE(litByte(), 0);
        QCOMPARE(texts(), QStringList({"0", "0", "00000000"}));
    }

    void aDoubleClickTogglesOnce()
    {
        // Through the window, so that Qt itself tells the double click.
        const QPoint centre = cell(0)->mapTo(editor, cell(0)->rect().center());
        // The second press of the pair arrives as a double click and must not toggle again; two
        // toggles would bring the byte back to 0 instead of 0x01.
        QTest::mouseDClick(editor->windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(litByte(), 0x01);
    }

    void onlyALeftPressAndReleaseOverTheSameCellCounts()
    {
        QTest::mouseClick(cell(0), Qt::RightButton);
        QCOMPARE(litByte(), 0);
        // Pressed over the cell, released outside it.
        QTest::mousePress(cell(0), Qt::LeftButton);
        // The release point lies left of and above the cell, so the press made inside it must come
        // to nothing.
        QTest::mouseRelease(cell(0), Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(litByte(), 0);
    }

    void showButtonsWriteTheOtherFields_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("lit");
        // 300 is 0x12C. DEC and HEX keep the whole number, while BIN and the cells show its low
        // byte 0x2C, 00101100.
        QTest::newRow("DEC 300") << "EditSymbolDEC1" << "300" << "ButtonDHB1" << QStringList{"300", "12C", "00101100"} << 0x2C;
        // The largest signed 32-bit number is still accepted.
        QTest::newRow("DEC 2147483647") << "EditSymbolDEC1" << "2147483647" << "ButtonDHB1"
                                        << QStringList{"2147483647", "7FFFFFFF", "11111111"} << 0xFF;
        // Typing already turns ff into FF on its way into the field, which is why HEX is expected
        // in capitals.
        QTest::newRow("HEX ff") << "EditSymbolHEX1" << "ff" << "ButtonDHB2" << QStringList{"255", "FF", "11111111"} << 0xFF;
        // Eight F digits fill 32 bits and are read as a signed number, so DEC shows -1.
        QTest::newRow("HEX FFFFFFFF") << "EditSymbolHEX1" << "FFFFFFFF" << "ButtonDHB2"
                                      << QStringList{"-1", "FFFFFFFF", "11111111"} << 0xFF;
        // Nine ones are 511, or 0x1FF. BIN keeps all nine digits, while the cells drop the highest
        // one.
        QTest::newRow("BIN 9 digits") << "EditSymbolBIN1" << "111111111" << "ButtonDHB3"
                                      << QStringList{"511", "1FF", "111111111"} << 0xFF;
        // The field being read is left as typed: 101 is not padded to 00000101, as it would be
        // when written from DEC or HEX.
        QTest::newRow("BIN 101") << "EditSymbolBIN1" << "101" << "ButtonDHB3" << QStringList{"5", "5", "101"} << 0x05;
    }

    void showButtonsWriteTheOtherFields()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, buttonName);
        QFETCH(QStringList, after);
        QFETCH(int, lit);
        typeInto(qPrintable(fieldName), typed);
        QTest::mouseClick(button(qPrintable(buttonName)), Qt::LeftButton);
        // Checked first, so that a refused show fails with its message and not with puzzling
        // texts.
        QCOMPARE(errors, QStringList());
        QCOMPARE(texts(), after);
        QCOMPARE(litByte(), lit);
    }

    void aRefusedShowTellsWhyAndChangesNothing_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty DEC") << "EditSymbolDEC1" << "" << "ButtonDHB1" << "'' is not a valid integer value.";
        // One more than the largest signed 32-bit number, so the digits are valid but the value
        // does not fit.
        QTest::newRow("DEC too big") << "EditSymbolDEC1" << "2147483648" << "ButtonDHB1"
                                     << "'2147483648' is not a valid integer value.";
        QTest::newRow("HEX 1G") << "EditSymbolHEX1" << "1G" << "ButtonDHB2" << "'1G' is not a valid hexadecimal value.";
        QTest::newRow("BIN 1x1") << "EditSymbolBIN1" << "1x1" << "ButtonDHB3" << "'1x1' is not a valid binary value.";
    }

    void aRefusedShowTellsWhyAndChangesNothing()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, pasted);
        QFETCH(QString, buttonName);
        QFETCH(QString, error);
        // Lights a cell first, so the editor holds 64 and not its starting zeros; a refused show
        // that reset the editor would then be noticed.
        QTest::mouseClick(cell(6), Qt::LeftButton);
        field(qPrintable(fieldName))->setText(pasted);  // as if pasted: no key rule on the way
        // Taken after the bad text is in place, because that text too must survive the refusal.
        const QStringList before = texts();

        QTest::mouseClick(button(qPrintable(buttonName)), Qt::LeftButton);
        QCOMPARE(errors, QStringList{error});
        QCOMPARE(texts(), before);
        QCOMPARE(litByte(), 0x40);
        // The editor stays usable.
        QTest::mouseClick(cell(6), Qt::LeftButton);
        QCOMPARE(litByte(), 0);
    }

    void theErrorDisplayIsACriticalBoxCaptionedQuorvel()
    {
        // An empty presenter brings back the real message box, which otherwise is replaced by the
        // errors list.
        quorvel::SetErrorPresenter({});  // the real box
        field("EditSymbolDEC1")->clear();
        QString caption, text;
        QMessageBox::Icon icon{};
        QMessageBox::StandardButtons buttons;
        Qt::WindowModality modality{};
        // The properties are copied while the box is open, since it need not exist any more once
        // the click below has ended it.
        whenModalBoxOpens([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            modality = box->windowModality();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(button("ButtonDHB1"), Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Quorvel"));
        QCOMPARE(text, QStringLiteral("'' is not a valid integer value."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(modality, Qt::ApplicationModal);
    }

    void theErrorDisplayShowsAPastedTagAsText()
    {
        // A pasted text that looked like HTML was shown as rich text: bold,
        // or an image loaded from a local file.
        quorvel::SetErrorPresenter({});  // the real box
        field("EditSymbolDEC1")->setText(QStringLiteral("<b>1</b>"));
        // Starts from a value other than the expected one, so the comparison fails if no box was
        // opened.
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        whenModalBoxOpens([&](QMessageBox* box) {
            format = box->textFormat();
            // Looks up the label by the name Qt gives it inside a message box. If there is none,
            // shown stays empty and the comparison fails.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            shown = label ? label->text() : QString();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(button("ButtonDHB1"), Qt::LeftButton);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, QStringLiteral("'<b>1</b>' is not a valid integer value."));
    }

    // The last character decides: a full stop is added when its code lies above that of the full
    // stop, 0x2E. The letter e, 0x65, gets one; the quote, 0x27, and the comma, 0x2C, lie below
    // and get none; a text already ending in a full stop is equal and stays as it is.
    void theErrorTextGetsAFullStopOnlyAfterACharacterAboveIt_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Unable to write" << "Unable to write.";
        QTest::newRow("quote sorts below") << "'x' is it'" << "'x' is it'";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("comma") << "a," << "a,";
        // An empty message has no last character to look at and must stay empty.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("cyrillic") << "Ошибка" << "Ошибка.";
    }

    void theErrorTextGetsAFullStopOnlyAfterACharacterAboveIt()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(quorvel::ErrorDisplayText(message), shown);
    }

    void typedCharactersPassTheFieldRules_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("DEC swallows a") << "EditSymbolDEC1" << "1a2" << "12";
        // A sign cannot be typed into DEC, although a show from HEX can write a negative number
        // there.
        QTest::newRow("DEC swallows a sign") << "EditSymbolDEC1" << "-7" << "7";
        QTest::newRow("HEX upper-cases a") << "EditSymbolHEX1" << "a1f" << "A1F";
        QTest::newRow("HEX swallows g") << "EditSymbolHEX1" << "1g" << "1";
        QTest::newRow("BIN swallows 2") << "EditSymbolBIN1" << "1021" << "101";
        // The digit before the Cyrillic letter stays: the rule drops single characters and not the
        // whole input.
        QTest::newRow("Cyrillic swallowed") << "EditSymbolDEC1" << "5Ж" << "5";
    }

    void typedCharactersPassTheFieldRules()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        typeInto(qPrintable(fieldName), typed);
        QCOMPARE(field(qPrintable(fieldName))->text(), text);
    }

    void backspaceAndEditingKeysWork()
    {
        typeInto("EditSymbolHEX1", "ABC");
        CodeField* hex = field("EditSymbolHEX1");
        QTest::keyClick(hex, Qt::Key_Backspace);
        QCOMPARE(hex->text(), QStringLiteral("AB"));
        QTest::keyClick(hex, Qt::Key_Home);
        // Delete at the start removes the A, which shows that Home moved the cursor; from the end
        // it would remove nothing.
        QTest::keyClick(hex, Qt::Key_Delete);
        QCOMPARE(hex->text(), QStringLiteral("B"));
    }

    void clipboardAndUndoShortcutsWork()
    {
        QTest::mouseClick(cell(6), Qt::LeftButton);  // HEX 40, DEC 64
        CodeField* hex = field("EditSymbolHEX1");
        CodeField* dec = field("EditSymbolDEC1");
        QTest::mouseClick(hex, Qt::LeftButton);
        QTest::keyClick(hex, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(hex, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("40"));

        QTest::mouseClick(dec, Qt::LeftButton);
        // Selecting first makes the paste replace 64; without it the field would hold both texts.
        QTest::keyClick(dec, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dec, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dec->text(), QStringLiteral("40"));
        // One undo must take back the whole paste, replaced text included.
        QTest::keyClick(dec, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(dec->text(), QStringLiteral("64"));

        // Pasting is not filtered: a letter arrives in DEC, and shows an error.
        QGuiApplication::clipboard()->setText(QStringLiteral("FF"));
        QTest::keyClick(dec, Qt::Key_A, Qt::ControlModifier);
        // Shift+Insert is the older shortcut for pasting and has to work beside Ctrl+V.
        QTest::keyClick(dec, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(dec->text(), QStringLiteral("FF"));
        QTest::keyClick(dec, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dec, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(dec->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("FF"));
    }

    void aLongPasteStaysWhole()
    {
        // Past Qt's default field limit of 32767 characters.
        const QString pasted = QString(40000, QLatin1Char('0')) + QStringLiteral("1F");
        QGuiApplication::clipboard()->setText(pasted);
        CodeField* hex = field("EditSymbolHEX1");
        QTest::mouseClick(hex, Qt::LeftButton);
        QTest::keyClick(hex, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(hex, Qt::Key_V, Qt::ControlModifier);
        // Sizes are compared, not texts, so a failure does not print forty thousand characters.
        QCOMPARE(hex->text().size(), pasted.size());
        QTest::mouseClick(button("ButtonDHB2"), Qt::LeftButton);
        // The leading zeros add nothing to the value: 1F is 31, or 00011111. HEX, as the field
        // read from, keeps its full length.
        QCOMPARE(texts(), QStringList({"31", pasted, "00011111"}));
    }

    void tabFollowsTheKeyboardOrderAndSelectsFields()
    {
        // The list ends with the button it begins with, to show that Tab goes round in a circle.
        // The show buttons come in reverse, from the lowest to the top one.
        const QStringList order{"Button1", "Button16", "EditSymbolDEC1", "EditSymbolHEX1",
                                "EditSymbolBIN1", "ButtonDHB3", "ButtonDHB2", "ButtonDHB1", "Button1"};
        QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
            // The cast gives null on a button, so the selection is checked on the code fields
            // alone. Reached by Tab, a field has its whole text selected and typing replaces it.
            if (auto* f = qobject_cast<CodeField*>(QApplication::focusWidget()))
                QCOMPARE(f->selectedText(), f->text());
        }
        // Goes back across the point where the circle closes, from Button1 to the last of the show
        // buttons.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ButtonDHB1"));
    }

    void aMouseClickIntoAFieldSelectsNothing()
    {
        QTest::mouseClick(field("EditSymbolBIN1"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), field("EditSymbolBIN1"));
        // Unlike Tab, a click leaves the text unselected, so a character typed next is added and
        // does not replace the number.
        QCOMPARE(field("EditSymbolBIN1")->selectedText(), QString());
    }

    void arrowKeysMoveWithinTheButtonsContainer_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("right") << "ButtonDHB3" << int(Qt::Key_Right) << "ButtonDHB2";
        QTest::newRow("down") << "ButtonDHB2" << int(Qt::Key_Down) << "ButtonDHB1";
        // Fields and show buttons share one ring for the arrow keys, so going forward from
        // ButtonDHB1 leads to the first field.
        QTest::newRow("wraps to the first") << "ButtonDHB1" << int(Qt::Key_Right) << "EditSymbolDEC1";
        QTest::newRow("left") << "ButtonDHB3" << int(Qt::Key_Left) << "EditSymbolBIN1";
        QTest::newRow("panel right") << "Button16" << int(Qt::Key_Right) << "Button1";
        // Up goes backwards, yet from either panel button the arrows lead to the other one and do
        // not leave for the code fields.
        QTest::newRow("panel wraps") << "Button1" << int(Qt::Key_Up) << "Button16";
    }

    void arrowKeysMoveWithinTheButtonsContainer()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        button(qPrintable(from))->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(button(qPrintable(from)), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
    }

    void enterAndSpacePressTheFocusedButton()
    {
        typeInto("EditSymbolDEC1", "112");
        button("ButtonDHB1")->setFocus(Qt::TabFocusReason);
        // Return must press the focused show button: 112 gives hexadecimal 70.
        QTest::keyClick(button("ButtonDHB1"), Qt::Key_Return);
        QCOMPARE(texts(), QStringList({"112", "70", "01110000"}));

        typeInto("EditSymbolHEX1", "1");
        button("ButtonDHB2")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button("ButtonDHB2"), Qt::Key_Space);
        QCOMPARE(texts(), QStringList({"1", "1", "00000001"}));
    }

    void aFailingSaveIsShownAndTheEditorClosesAllTheSame()
    {
        // Stands for a save that fails while the window is closing. The exception has to be turned
        // into a message and must neither leave close() nor keep the window open.
        editor->setCloseQuery([] { throw std::runtime_error("Unable to write to /ro/installation.ini"); });
        editor->close();
        QVERIFY(!editor->isVisible());
        // The thrown text ends in a letter; the full stop is added by the error display.
        QCOMPARE(errors, QStringList{"Unable to write to /ro/installation.ini."});
    }

    void withoutAHelpWindowHelpAndMinimisingBothDoNothing()
    {
        // The help button used Form2 unchecked and crashed; minimising checked.
        Form2 = nullptr;
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
        editor->showMinimized();
        editor->showNormal();
        // Put back before the checks, because a failing one leaves the function at once and would
        // let the pointer stay null.
        Form2 = help;
        QCOMPARE(errors, QStringList());
        QVERIFY(!help->isVisible());
    }

    void minimisingTheEditorTakesTheHelpWindowAlong()
    {
        help->show();
        // Minimising is tested on a window that is really on the screen, so the test waits for
        // that.
        QVERIFY(QTest::qWaitForWindowExposed(help));
        editor->showMinimized();
        // The state of the second window arrives later through the window system, hence the
        // retries here and after the restore.
        QTRY_VERIFY(help->isMinimized());
        editor->showNormal();
        QTRY_VERIFY(!help->isMinimized());
        QVERIFY(help->isVisible());
    }

    void aRightClickCopiesTheDigitAsCode_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("copied");
        // The digit shows 7 with its point: A, B, C and DP, 0xF0.
        QTest::newRow("cell, C literal") << "DigitLed3" << 0 << "0xF0";
        // The same byte written bit by bit, with DP as the leftmost digit.
        QTest::newRow("cell, binary literal") << "DigitLed7" << 1 << "0b11110000";
        // In this order A is bit 0, B bit 1, C bit 2 and DP stays bit 7, so the digit becomes 1 +
        // 2 + 4 + 128 = 0x87.
        QTest::newRow("cell, DP-G..A order") << "DigitLed0" << 2 << "0x87";
        QTest::newRow("field, C literal") << "EditSymbolHEX1" << 0 << "0xF0";
    }

    void aRightClickCopiesTheDigitAsCode()
    {
        QFETCH(QString, where);
        QFETCH(int, entry);
        QFETCH(QString, copied);
        for (int bit : {6, 5, 4, 7})
            QTest::mouseClick(cell(bit), Qt::LeftButton);
        // Emptied so that text left by an earlier row cannot pass for the copied one.
        QGuiApplication::clipboard()->clear();

        QWidget* target = control(qPrintable(where));
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(target, &menuEvent);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        // The menu also holds entries of other kinds, so the copy entries are picked by how their
        // captions begin, and the row's index counts among these alone.
        QList<QAction*> ours;
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("Копировать")))
                ours << action;
        QCOMPARE(ours.size(), 3);
        ours[entry]->trigger();
        // Triggering an action directly does not close its menu, and an open popup would catch the
        // input of later tests.
        menu->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(litByte(), 0xF0);  // the right click changed no segment
    }

    void theDigitTellsWhatItShows_data()
    {
        QTest::addColumn<QList<int>>("bits");
        QTest::addColumn<QString>("tip");
        // The Code B line follows from the low four bits. Bits 6, 5 and 4 make 0x70, whose low
        // four bits are 0, so the same byte that looks like a 7 reads as 0 there.
        QTest::newRow("seven") << QList<int>{6, 5, 4} << "Символ: 7\nВ режиме Code B: 0";
        // Bits 5, 4, 2, 1 and 0 make 0x37; its low four bits are 7.
        QTest::newRow("H") << QList<int>{5, 4, 2, 1, 0} << "Символ: H\nВ режиме Code B: 7";
        // Bit 7 is the point in both readings: 0x80 has low bits 0, so Code B gives 0 with the
        // point.
        QTest::newRow("point only") << QList<int>{7} << "Символ: точка\nВ режиме Code B: 0 с точкой";
        // 0x48 matches no glyph of the font, but its low four bits still give 8.
        QTest::newRow("no glyph") << QList<int>{6, 3} << "Символ: не символ шрифта\nВ режиме Code B: 8";
        QTest::newRow("blank") << QList<int>{} << "Символ: пусто\nВ режиме Code B: 0";
    }

    void theDigitTellsWhatItShows()
    {
        QFETCH(QList<int>, bits);
        QFETCH(QString, tip);
        for (int bit : bits)
            QTest::mouseClick(cell(bit), Qt::LeftButton);
        // The tip belongs to the whole digit, so the eight cells must carry the same text, lit or
        // not.
        for (int bit = 0; bit < 8; ++bit)
            QCOMPARE(cell(bit)->toolTip(), tip);
    }

    // Last: it runs the application's own loop to its end.
    void theExitButtonEndsTheProgramEvenWithTheHelpWindowShown()
    {
        int saves = 0;
        editor->setCloseQuery([&] { ++saves; });
        // Queued with no delay, so it runs once exec() below has started its loop; a quit asked
        // for before that would have no loop to end.
        QTimer::singleShot(0, this, [this] {
            // A window still open can keep Qt from ending the program by itself when the editor
            // closes, so the exit button has to end the loop too.
            help->show();
            QTest::mouseClick(button("Button16"), Qt::LeftButton);
        });
        bool stuck = false;
        // A guard against hanging: if the button fails to end the loop, this leaves it after ten
        // seconds with code 1, and the comparison with 0 fails.
        QTimer::singleShot(10000, this, [&] { stuck = true; QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!stuck);
        QVERIFY(!editor->isVisible());
        // The close query must run exactly once, although the button both closes the editor and
        // ends the program.
        QCOMPARE(saves, 1);
    }
};

QUORVEL_GUI_TEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
