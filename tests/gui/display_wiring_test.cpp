// The display window as part of the program: opened from the editor, kept
// in installation.ini as Form3, and asked about before the program ends.
#include "GuiFixture.h"
#include "Unit3.h"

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
        QVERIFY(!Form3);  // start-up makes none
        QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(Form3);
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        TForm3* first = Form3;
        Form3->hide();
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        // From a code field too, and it is the same window.
        QTest::mouseClick(field("EditSymbolHEX1"), Qt::LeftButton);
        QTest::keyClick(field("EditSymbolHEX1"), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Form3, first);
        QVERIFY(Form3->isVisible());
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
        QVERIFY(Form3 && Form3->isVisible());
    }

    void itsPositionIsKeptAsForm3OnlyOnceItHasBeenOpened()
    {
        QVERIFY(editor->close());
        QVERIFY(!positionsFile().contains(QStringLiteral("[Form3]")));

        restartWindows();
        windows->showDisplay();
        Form3->move(321, 234);
        const QPoint placed = Form3->pos();
        QVERIFY(editor->close());
        const QString saved = positionsFile();
        QVERIFY2(saved.contains(QStringLiteral("[Form3]\nLeft=%1\nTop=%2").arg(placed.x()).arg(placed.y())),
                 qPrintable(saved));
        QVERIFY(!Form3->isVisible());  // it goes with the editor

        // The next run puts it back there when it is first opened.
        restartWindows();
        windows->showDisplay();
        QCOMPARE(Form3->pos(), placed);
    }

    void anUnsavedDesignIsAskedAboutBeforeTheProgramEnds()
    {
        windows->showDisplay();
        QTest::keyClicks(Form3->findChild<QLineEdit*>(QStringLiteral("TextEdit")), QStringLiteral("12"));
        QVERIFY(Form3->isModified());

        QString asked;
        whenModalBoxOpens([&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        QVERIFY(!editor->close());  // cancelled: nothing ends, nothing is lost
        QCOMPARE(asked, QStringLiteral("Сохранить изменения в проекте индикатора?"));
        QVERIFY(editor->isVisible());
        QVERIFY(Form3->isVisible());
        QVERIFY(!QFile::exists(QStringLiteral("installation.ini")));

        whenModalBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
        QVERIFY(editor->close());
        QVERIFY(!Form3->isVisible());
        QVERIFY(QFile::exists(QStringLiteral("installation.ini")));
    }
};

QUORVEL_GUI_TEST_MAIN(DisplayWiringTest)
#include "display_wiring_test.moc"
