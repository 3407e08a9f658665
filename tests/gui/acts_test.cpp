// The table of acts (tests/acts/acts.json) in the display window: for each
// case a fresh window opens the case's design from a file, the acts are done
// through its widgets as a user does them (keys in the text line, drags on
// the matrix at the LEDs' centres, clicks on segments and digits, the frame
// list and its actions, Play), and what the window then shows is read and
// compared with what the case expects. The workbench and the web page run
// the same table.
#include "GuiFixture.h"

#include "DigitWidget.h"
#include "DisplayView.h"
#include "DisplayWindow.h"
#include "FramesPanel.h"
#include "InterfaceLanguage.h"
#include "MatrixView.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QTest>

#include <bit>
#include <memory>

class ActsTest : public GuiFixture
{
    Q_OBJECT

    std::unique_ptr<DisplayWindow> window;

    template <typename T = QWidget>
    T* find(const char* name) const
    {
        return childNamed<T>(window.get(), name);
    }

    MatrixView* matrix() const { return find<MatrixView>("Matrix"); }
    DisplayView* display() const { return find<DisplayView>("Display"); }

    static QJsonObject Table()
    {
        QFile file(QStringLiteral(QUORVEL_ACTS));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("no table of acts at %s", QUORVEL_ACTS);
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // The design as a file of the test's directory, opened as the user opens one.
    void open(const QJsonObject& design)
    {
        writeFile(QStringLiteral("design.json"), QJsonDocument(design).toJson());
        QVERIFY(window->openDesign(QDir(dir->path()).filePath(QStringLiteral("design.json"))));
    }

    void move(const QPoint& to)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(to), matrix()->mapToGlobal(QPointF(to)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(matrix(), &event);
    }

    QPoint ledCentre(const QJsonValue& pixel) const
    {
        const QJsonArray at = pixel.toArray();
        return matrix()->ledRect(at[0].toInt(), at[1].toInt()).center();
    }

    void act(const QJsonObject& act)
    {
        if (act.contains(QLatin1String("type"))) {
            // The text line's new text, typed over what it holds.
            auto* line = find<QLineEdit>("TextEdit");
            line->setFocus();
            line->selectAll();
            const QString text = act[QLatin1String("type")].toString();
            if (text.isEmpty())
                QTest::keyClick(line, Qt::Key_Delete);
            typeText(line, text);
        } else if (act.contains(QLatin1String("drag"))) {
            const QJsonArray leds = act[QLatin1String("drag")].toArray();
            QTest::mousePress(matrix(), Qt::LeftButton, Qt::NoModifier, ledCentre(leds.first()));
            for (qsizetype i = 1; i < leds.size(); ++i)
                move(ledCentre(leds[i]));
            QTest::mouseRelease(matrix(), Qt::LeftButton, Qt::NoModifier, ledCentre(leds.last()));
        } else if (act.contains(QLatin1String("segment"))) {
            const QJsonArray at = act[QLatin1String("segment")].toArray();
            DigitWidget* digit = display()->digit(at[0].toInt());
            QVERIFY(digit);
            QTest::mouseClick(digit, Qt::LeftButton, Qt::NoModifier, digit->segmentCentre(at[1].toInt()));
        } else if (act.contains(QLatin1String("select"))) {
            // A click on the digit's corner, away from its segments.
            DigitWidget* digit = display()->digit(act[QLatin1String("select")].toInt());
            QVERIFY(digit);
            QTest::mouseClick(digit, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        } else if (act.contains(QLatin1String("addFrame"))) {
            find<QAction>("AddFrameAction")->trigger();
        } else if (act.contains(QLatin1String("showFrame"))) {
            auto* list = find<QListView>("FrameList");
            const QModelIndex row = list->model()->index(act[QLatin1String("showFrame")].toInt(), 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(row).center());
        } else if (act.contains(QLatin1String("play"))) {
            find<QAction>("PlayAction")->trigger();
        } else {
            QFAIL(qPrintable(QStringLiteral("an act this runner does not know: %1")
                                 .arg(QString::fromUtf8(QJsonDocument(act).toJson(QJsonDocument::Compact)))));
        }
    }

    QStringList frameTitles(quorvel::InterfaceLanguage language) const
    {
        quorvel::SetInterfaceLanguage(language);
        QCoreApplication::processEvents();
        QStringList titles;
        const QAbstractItemModel* rows = find<QListView>("FrameList")->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            titles << rows->index(row, 0).data().toString();
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::Russian);
        QCoreApplication::processEvents();
        return titles;
    }

    // The LEDs the display shows lit: a matrix's pixels, or the digits' segments.
    int litLeds() const
    {
        int lit = 0;
        if (window->design().layout.IsMatrix()) {
            for (const std::uint8_t level : matrix()->picture().levels)
                lit += level != 0;
            return lit;
        }
        for (int position = 0; position < display()->positions(); ++position)
            lit += std::popcount(static_cast<unsigned>(display()->digit(position)->value()));
        return lit;
    }

    // How often Undo can be pressed.
    int undoSteps() const
    {
        auto* undo = find<QAction>("UndoAction");
        int steps = 0;
        while (undo->isEnabled() && steps <= DisplayDocument::kUndoSteps) {
            undo->trigger();
            ++steps;
        }
        return steps;
    }

private slots:
    void init()
    {
        enterFreshDirectory();
        window = std::make_unique<DisplayWindow>();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::Russian);
        if (window)
            window->setDesign({});  // nothing left to ask about
        window.reset();
        leaveFreshDirectory();
    }

    void theWindowShowsWhatTheActsLeave_data()
    {
        QTest::addColumn<QJsonObject>("act");
        for (const QJsonValue& one : Table()[QLatin1String("cases")].toArray())
            QTest::newRow(qPrintable(one[QLatin1String("name")].toString())) << one.toObject();
    }

    void theWindowShowsWhatTheActsLeave()
    {
        QFETCH(QJsonObject, act);
        open(act[QLatin1String("design")].toObject());
        for (const QJsonValue& one : act[QLatin1String("acts")].toArray()) {
            this->act(one.toObject());
            if (QTest::currentTestFailed())
                return;
        }

        // Read in the table's order, undo last, as it undoes what it counts.
        const QJsonObject expect = act[QLatin1String("expect")].toObject();
        const QJsonObject titles = expect[QLatin1String("frameTitles")].toObject();
        QStringList english, russian;
        if (!titles.isEmpty()) {
            english = frameTitles(quorvel::InterfaceLanguage::English);
            russian = frameTitles(quorvel::InterfaceLanguage::Russian);
        }
        const bool codeB = find<QCheckBox>("DigitDecodeCheck")->isEnabled();
        const bool playing = find<QAction>("PlayAction")->isChecked() || find<FramesPanel>("FramesBox")->isPlaying();
        const int lit = litLeds();
        const int steps = undoSteps();

        // The titles compared last: a difference there leaves the rest told.
        if (expect.contains(QLatin1String("codeBEnabled")))
            QCOMPARE(codeB, expect[QLatin1String("codeBEnabled")].toBool());
        if (expect.contains(QLatin1String("playing")))
            QCOMPARE(playing, expect[QLatin1String("playing")].toBool());
        if (expect.contains(QLatin1String("lit")))
            QCOMPARE(lit, expect[QLatin1String("lit")].toInt());
        if (expect.contains(QLatin1String("undoSteps")))
            QCOMPARE(steps, expect[QLatin1String("undoSteps")].toInt());
        if (!titles.isEmpty()) {
            QCOMPARE(english, titles[QLatin1String("en")].toVariant().toStringList());
            QCOMPARE(russian, titles[QLatin1String("ru")].toVariant().toStringList());
        }
    }
};

QUORVEL_GUI_TEST_MAIN(ActsTest)
#include "acts_test.moc"
