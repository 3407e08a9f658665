// The display window as part of the program: opened from the editor, kept
// in installation.ini as [Form3], and asked about before the program ends.
#include "GuiFixture.h"
#include "DisplayWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

// Takes the display window and the editor through whole program runs: opening, restarting,
// dropping a file, closing. Each test gets new windows from init and steers them through the
// shared pointers editor, windows and TheDisplayWindow. What must outlive a run is checked first
// as text in installation.ini and then, after restartWindows, on the reopened window. An answer to
// a modal question is armed with whenModalBoxOpens before the call that raises the box, because
// that call returns only once the box is closed.
class DisplayWiringTest : public GuiFixture
{
    Q_OBJECT

    QString positionsFile() const { return QString::fromUtf8(readFile(QStringLiteral("installation.ini"))); }

private slots:
    void init() { createWindows(); }
    void cleanup() { destroyWindows(); }

    void ctrlDOpensOneDisplayWindowMadeOnFirstUse()
    {
        QVERIFY(!TheDisplayWindow);  // start-up makes none
        QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(TheDisplayWindow);
        QVERIFY(QTest::qWaitForWindowExposed(TheDisplayWindow));
        // Kept to compare addresses later: a shortcut that made a second window would leave
        // another pointer in TheDisplayWindow.
        DisplayWindow* first = TheDisplayWindow;
        // Hidden, not destroyed, so the second Ctrl+D has to show this same object again.
        TheDisplayWindow->hide();
        editor->activateWindow();
        // Activation comes from the window system some time later; the click and the key below
        // need the editor active first.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        // From a code field too, and it is the same window.
        QTest::mouseClick(field("EditSymbolHEX1"), Qt::LeftButton);
        QTest::keyClick(field("EditSymbolHEX1"), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(TheDisplayWindow, first);
        QVERIFY(TheDisplayWindow->isVisible());
    }

    void theRightClickMenusOfferTheWholeDisplay()
    {
        QMenu menu;
        // The editor adds its entries to a menu owned by this test, so they can be looked up by
        // caption without a popup on the screen.
        editor->addCopyActions(&menu);
        QAction* entry = nullptr;
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("Индикатор целиком…"))
                entry = action;
        // Stops the test here when the caption was not found, before the null entry is used below.
        QVERIFY(entry);
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        entry->trigger();
        QVERIFY(TheDisplayWindow && TheDisplayWindow->isVisible());
    }

    void itsPositionIsKeptAsForm3OnlyOnceItHasBeenOpened()
    {
        // In this run nothing opened the display window, so the save made on closing must leave
        // its section out.
        QVERIFY(editor->close());
        QVERIFY(!positionsFile().contains(QStringLiteral("[Form3]")));

        restartWindows();
        windows->showDisplay();
        TheDisplayWindow->move(321, 234);
        // Read back instead of taking 321, 234 for granted, since a window manager may place the
        // window elsewhere.
        const QPoint placed = TheDisplayWindow->pos();
        QVERIFY(editor->close());
        const QString saved = positionsFile();
        // The line breaks are part of the check: Left and Top must follow the section heading
        // directly. A window placed at 321, 234 needs "[Form3]", "Left=321", "Top=234" on three
        // successive lines.
        QVERIFY2(saved.contains(QStringLiteral("[Form3]\nLeft=%1\nTop=%2").arg(placed.x()).arg(placed.y())),
                 qPrintable(saved));
        QVERIFY(!TheDisplayWindow->isVisible());  // it goes with the editor

        // The next run puts it back there when it is first opened.
        restartWindows();
        windows->showDisplay();
        QCOMPARE(TheDisplayWindow->pos(), placed);
    }

    void anUnsavedDesignIsAskedAboutBeforeTheProgramEnds()
    {
        windows->showDisplay();
        // Typing goes through the real text field, so the design becomes modified the way a user
        // would make it so.
        QTest::keyClicks(TheDisplayWindow->findChild<QLineEdit*>(QStringLiteral("TextEdit")), QStringLiteral("12"));
        QVERIFY(TheDisplayWindow->isModified());

        QString asked;
        // Writes to a local by reference, which holds because close() below does not return before
        // the box is answered.
        whenModalBoxOpens([&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        QVERIFY(!editor->close());  // cancelled: nothing ends, nothing is lost
        QCOMPARE(asked, QStringLiteral("Сохранить изменения в проекте индикатора?"));
        QVERIFY(editor->isVisible());
        QVERIFY(TheDisplayWindow->isVisible());
        // The question has to come before the saving of positions: after Cancel the file must not
        // exist yet.
        QVERIFY(!QFile::exists(QStringLiteral("installation.ini")));

        // The second answer lets the close go through, and now the file must appear although the
        // design itself was thrown away.
        whenModalBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
        QVERIFY(editor->close());
        QVERIFY(!TheDisplayWindow->isVisible());
        QVERIFY(QFile::exists(QStringLiteral("installation.ini")));
    }

    void startedWithDisplayItIsTheMainWindowAndTheEditorAMenuAway()
    {
        // The windows made by init are dropped, so that this run can begin with the display window
        // while the editor stays hidden.
        destroyWindows();
        startWindows();
        // The two values written here, 2 drivers and the text HELLO, are the ones looked for after
        // the start, to show that the file was read.
        writeFile(QStringLiteral("design.json"), "{\"format\": \"quorvel-display-design\", \"version\": 1, "
                                                  "\"layout\": {\"drivers\": 2}, \"frames\": [{\"text\": \"HELLO\"}]}");
        windows->startWithDisplay(QStringLiteral("design.json"));
        QVERIFY(QTest::qWaitForWindowExposed(TheDisplayWindow));
        QVERIFY(!editor->isVisible());
        QCOMPARE(TheDisplayWindow->design().layout.drivers, 2);
        QCOMPARE(TheDisplayWindow->design().frames[0].text, std::string("HELLO"));

        TheDisplayWindow->findChild<QAction*>(QStringLiteral("EditorAction"))->trigger();
        QVERIFY(editor->isVisible());
        // Closing the editor leaves the display window, unasked.
        QTest::keyClicks(TheDisplayWindow->findChild<QLineEdit*>(QStringLiteral("TextEdit")), QStringLiteral("!"));
        // The typed "!" has modified the design, yet no answer is armed: with the display window
        // as the main one, closing the editor must raise no question.
        QVERIFY(editor->close());
        QVERIFY(TheDisplayWindow->isVisible());

        // Closing the display window asks about the design, then saves the
        // positions and ends the program.
        whenModalBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
        QVERIFY(!TheDisplayWindow->close());
        // Removes what earlier steps may have written, so the checks at the end can pass only on a
        // file written by the last close.
        QFile::remove(QStringLiteral("installation.ini"));
        whenModalBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
        TheDisplayWindow->move(250, 150);
        QVERIFY(TheDisplayWindow->close());
        QCoreApplication::processEvents();  // the program's end, asked for: no loop runs here to end
        QVERIFY(positionsFile().contains(QStringLiteral("[Form3]\nLeft=")));
        QVERIFY(positionsFile().contains(QStringLiteral("[Form1]")));
    }

    void recentDesignsAndTheirFolderAreKeptForTheNextRun()
    {
        // A folder below the current one makes the later dialogFolder check tell: falling back to
        // the current folder would give another path.
        QDir().mkdir(QStringLiteral("designs"));
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("designs/clock.json"));
        windows->showDisplay();
        QVERIFY(TheDisplayWindow->saveDesignAs(path));
        // Looked for before the editor closes, so the list must be written by the save itself and
        // not wait for the program's end.
        QVERIFY(positionsFile().contains(QStringLiteral("[RecentDesigns]")));
        QVERIFY(editor->close());

        restartWindows();
        windows->showDisplay();
        QCOMPARE(TheDisplayWindow->recentDesigns(), QStringList{path});
        QCOMPARE(TheDisplayWindow->dialogFolder(), QFileInfo(path).path());
        auto* recent = TheDisplayWindow->findChild<QMenu*>(QStringLiteral("RecentMenu"));
        QCOMPARE(recent->actions().size(), 1);
        // Starts from an empty design with no tie to the saved file; the typing that follows makes
        // it unsaved work that the recent entry would replace.
        TheDisplayWindow->setDesign({});
        QTest::keyClicks(TheDisplayWindow->findChild<QLineEdit*>(QStringLiteral("TextEdit")), QStringLiteral("12"));
        // Must be armed before the trigger, since opening another design first asks about the
        // unsaved one.
        whenModalBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
        recent->actions().front()->trigger();
        QCOMPARE(TheDisplayWindow->designPath(), path);
        // Together with the path this shows that Discard led on to the load, and that a design
        // just loaded counts as unmodified.
        QVERIFY(!TheDisplayWindow->isModified());
    }

    void aDesignDroppedOnTheWindowOpens()
    {
        writeFile(QStringLiteral("dropped.json"), "{\"format\": \"quorvel-display-design\", \"version\": 1, "
                                                   "\"layout\": {\"drivers\": 3}, \"frames\": [{\"text\": \"8\"}]}");
        windows->showDisplay();
        // The drag events keep only a pointer to this data, so it must live until both have been
        // delivered.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("dropped.json")))});
        const QPoint at = TheDisplayWindow->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(TheDisplayWindow, &enter);
        // sendEvent returns after the handler has run, so the answer can be read at once. In a
        // real drag the drop would follow only an accepted enter.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(TheDisplayWindow, &drop);
        // Retried, so the design may also be opened after the drop handler has returned.
        QTRY_COMPARE(TheDisplayWindow->design().layout.drivers, 3);
    }

    void itsSizeIsKeptInForm3()
    {
        windows->showDisplay();
        TheDisplayWindow->resize(1200, 690);
        QVERIFY(editor->close());
        QVERIFY(positionsFile().contains(QStringLiteral("Width=1200\nHeight=690")));
        restartWindows();
        windows->showDisplay();
        QCOMPARE(TheDisplayWindow->size(), QSize(1200, 690));
    }

    void aMaximisedWindowComesBackMaximisedOverItsNormalPlaceAndSize()
    {
        windows->showDisplay();
        TheDisplayWindow->resize(1200, 690);
        TheDisplayWindow->move(321, 234);
        // Taken before maximising, because afterwards pos() describes the maximised window and not
        // the normal place to be restored.
        const QPoint placed = TheDisplayWindow->pos();
        TheDisplayWindow->showMaximized();
        // The window state changes when the window system answers, hence the retry before closing.
        QTRY_VERIFY(TheDisplayWindow->isMaximized());
        QVERIFY(editor->close());
        const QString saved = positionsFile();
        // Although the window is closed maximised, the file must hold its normal geometry, with
        // the flag apart. The newline after Maximized=1 makes the match cover the whole value.
        QVERIFY2(saved.contains(QStringLiteral("[Form3]\nLeft=%1\nTop=%2\nWidth=1200\nHeight=690\nMaximized=1\n")
                                    .arg(placed.x())
                                    .arg(placed.y())),
                 qPrintable(saved));

        // Maximised again, and back to the normal place and size when no
        // longer.
        restartWindows();
        windows->showDisplay();
        QTRY_VERIFY(TheDisplayWindow->isMaximized());
        TheDisplayWindow->showNormal();
        QTRY_VERIFY(!TheDisplayWindow->isMaximized());
        // Size and state may arrive separately, so the size is retried as well after the state has
        // changed.
        QTRY_COMPARE(TheDisplayWindow->size(), QSize(1200, 690));
        QCOMPARE(TheDisplayWindow->pos(), placed);

        // A window left normal is kept so, and opens so.
        QVERIFY(editor->close());
        QVERIFY2(positionsFile().contains(QStringLiteral("Maximized=0")), qPrintable(positionsFile()));
        restartWindows();
        windows->showDisplay();
        QVERIFY(!TheDisplayWindow->isMaximized());
        QCOMPARE(TheDisplayWindow->pos(), placed);
    }

    void aRightClickAnywhereOnTheDigitGivesItsMenu()
    {
        // On a label and between two segments, not only on a segment.
        const QRect label = editor->findChild<QWidget*>(QStringLiteral("Label1"))->geometry();
        const QRect segment = editor->findChild<QWidget*>(QStringLiteral("DigitLed1"))->geometry();
        // The second point lies two pixels left of the segment and at half its height. With
        // DigitLed1 at 40, 72 and sized 18 by 97 that is 38, 120.
        for (const QPoint& point : {label.center(), QPoint(segment.left() - 2, segment.center().y())}) {
            // childAt gives null where no child lies, and then the editor itself is the widget
            // that receives the click.
            QWidget* under = editor->childAt(point);
            if (!under)
                under = editor;
            // The event needs the point twice: relative to the receiving widget and on the screen.
            QContextMenuEvent event(QContextMenuEvent::Mouse, under->mapFrom(editor, point), editor->mapToGlobal(point));
            QApplication::sendEvent(under, &event);
            QMenu* menu = nullptr;
            // The assignment sits inside the retried condition, so menu holds the popup as soon as
            // one is open.
            QTRY_VERIFY2((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())),
                         qPrintable(QStringLiteral("no menu at %1,%2").arg(point.x()).arg(point.y())));
            // Closed before the next point; otherwise the first menu would still be the active
            // popup and would satisfy the next check.
            menu->close();
        }
    }
};

QUORVEL_GUI_TEST_MAIN(DisplayWiringTest)
#include "display_wiring_test.moc"
