// The display window as part of the program: opened from the editor, kept
// in installation.ini as [Form3], and asked about before the program ends.
#include "GuiFixture.h"
#include "DisplayWindow.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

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
        DisplayWindow* first = TheDisplayWindow;
        TheDisplayWindow->hide();
        editor->activateWindow();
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
        editor->addCopyActions(&menu);
        QAction* entry = nullptr;
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("Индикатор целиком…"))
                entry = action;
        QVERIFY(entry);
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        entry->trigger();
        QVERIFY(TheDisplayWindow && TheDisplayWindow->isVisible());
    }

    void itsPositionIsKeptAsForm3OnlyOnceItHasBeenOpened()
    {
        QVERIFY(editor->close());
        QVERIFY(!positionsFile().contains(QStringLiteral("[Form3]")));

        restartWindows();
        windows->showDisplay();
        TheDisplayWindow->move(321, 234);
        const QPoint placed = TheDisplayWindow->pos();
        QVERIFY(editor->close());
        const QString saved = positionsFile();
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
        QTest::keyClicks(TheDisplayWindow->findChild<QLineEdit*>(QStringLiteral("TextEdit")), QStringLiteral("12"));
        QVERIFY(TheDisplayWindow->isModified());

        QString asked;
        whenModalBoxOpens([&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        QVERIFY(!editor->close());  // cancelled: nothing ends, nothing is lost
        QCOMPARE(asked, QStringLiteral("Сохранить изменения в проекте индикатора?"));
        QVERIFY(editor->isVisible());
        QVERIFY(TheDisplayWindow->isVisible());
        QVERIFY(!QFile::exists(QStringLiteral("installation.ini")));

        whenModalBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
        QVERIFY(editor->close());
        QVERIFY(!TheDisplayWindow->isVisible());
        QVERIFY(QFile::exists(QStringLiteral("installation.ini")));
    }
};

QUORVEL_GUI_TEST_MAIN(DisplayWiringTest)
#include "display_wiring_test.moc"
