// Live preview: the display window connected to the bridge firmware running
// in simavr. What the simulated AVR shifts out, run through the chips'
// simulator, must show what the window shows, keystroke by keystroke; and a
// port that disappears is told in the panel while the window goes on.
#include "GuiFixture.h"
#include "ConnectionPanel.h"
#include "DisplayWindow.h"
#include "display_link.h"
#include "max7219/display_reading.h"
#include "matrix/matrix_grid.h"
#include "DisplayDocument.h"
#include "simulated_bridge.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using quorvel::DisplayLink;

// Each case pairs a fresh window with its own SimulatedBridge. connectTo() starts the link and
// idle() is polled until nothing is queued. Then chipsShow() and windowShows() are compared as
// text. A comparison made before idle() holds could catch a load still on its way.
class DisplayPreviewTest : public GuiFixture
{
    Q_OBJECT

    std::unique_ptr<DisplayWindow> window;

    template <typename T>
    T* find(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    const DisplayLink* link() const
    {
        // The panel is found by object name as a plain QObject and then cast without a run-time
        // check, so whatever is called ConnectionBox has to be a ConnectionPanel.
        const auto* panel = window->findChild<QObject*>(QStringLiteral("ConnectionBox"));
        return panel ? static_cast<const ConnectionPanel*>(panel)->link() : nullptr;
    }

    // The link free and nothing waiting for it in the workbench.
    bool idle() const
    {
        // Loads can wait in two places, the link's own queue and the workbench, so a Ready link
        // alone does not prove the chips are up to date. A null link counts as not idle, which
        // lets callers poll from the moment of the click.
        return link() && link()->CurrentState() == DisplayLink::State::Ready && link()->PendingCount() == 0 &&
               window->document().workbench().LoadsWaiting() == 0;
    }

    // What the chips would show after every load the bridge shifted out.
    QString chipsShow(const SimulatedBridge& bridge) const { return bridge.Reading(window->design().layout); }

    QString windowShows() const
    {
        if (window->design().layout.IsMatrix())
            return QString::fromStdString(quorvel::DrawPicture(window->shown().lit));
        return QString::fromStdString(quorvel::ReadingText(window->shown().reading));
    }

    // Returns right after the click without waiting for the link; the callers poll idle() for
    // that.
    void connectTo(const SimulatedBridge& bridge)
    {
        auto* devices = find<QComboBox>("DeviceCombo");
        devices->setCurrentText(bridge.PortPath());
        QTest::mouseClick(find<QPushButton>("ConnectButton"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        window = std::make_unique<DisplayWindow>();
        quorvel::DisplayDesign design;
        design.layout.drivers = 2;
        design.layout.digitsPerDriver = 4;
        window->setDesign(design);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        // The window is null if init() stopped before making it. The bridge is a local of the
        // test, so it is already gone when this runs.
        if (window)
            window->setDesign({});
        window.reset();
    }

    void theChipsFollowEveryKeystroke()
    {
        SimulatedBridge bridge;
        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        connectTo(bridge);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(chipsShow(bridge), windowShows());  // the start-up sequence on connect

        auto* text = find<QLineEdit>("TextEdit");
        text->setFocus();
        // Nine characters fit the eight digits of two drivers by four, because the point shares
        // the digit of the 2. The bound on loads below comes to 9 + 9 * 2 = 27.
        const QString typed = QStringLiteral("-2.5 HELP");
        for (const QChar c : typed)
            QTest::keyClick(text, c.toLatin1());
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(windowShows(), QStringLiteral("-2.5 HELP"));
        QCOMPARE(chipsShow(bridge), windowShows());
        // After the start-up sequence only the loads that changed go out.
        QVERIFY(bridge.Loads().size() < 9 + static_cast<int>(typed.size()) * 2);

        // Removing the P has to reach the chips as a blank: a MAX7219 keeps a digit register until
        // another load overwrites it.
        QTest::keyClick(text, Qt::Key_Backspace);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(chipsShow(bridge), windowShows());
    }

    void aMatrixFollowsEveryKeystrokeAndPixel()
    {
        quorvel::DisplayDesign design;
        design.layout = quorvel::AsMatrix(design.layout, quorvel::kFc16);
        design.layout.drivers = 4;
        design.layout.rows = 2;
        window->setDesign(design);
        SimulatedBridge bridge;
        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        connectTo(bridge);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(chipsShow(bridge), windowShows());

        auto* text = find<QLineEdit>("TextEdit");
        text->setFocus();
        typeText(text, QStringLiteral("Да!"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        // Two blank pictures would also compare equal, so the text must first have lit something.
        QVERIFY(windowShows().contains(QLatin1Char('#')));
        QCOMPARE(chipsShow(bridge), windowShows());
        window->document().drawPixel(15, 15, true);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(chipsShow(bridge), windowShows());
    }

    void aPortThatDisappearsIsToldAndTheWindowGoesOn()
    {
        SimulatedBridge bridge;
        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        connectTo(bridge);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        bridge.Stop();
        auto* text = find<QLineEdit>("TextEdit");
        // These keys give the link something to send to the port that is gone; the wait below then
        // expects Failed. It calls through link() unchecked, so the panel must keep its link
        // object after a failure.
        QTest::keyClicks(text, QStringLiteral("88.88"));
        QTRY_VERIFY_WITH_TIMEOUT(link()->CurrentState() == DisplayLink::State::Failed, 10000);
        QVERIFY(find<QLabel>("ConnectionStateLabel")->text().startsWith(QStringLiteral("Ошибка: ")));
        QCOMPARE(find<QPushButton>("ConnectButton")->text(), QStringLiteral("Подключить"));
        QTest::keyClicks(text, QStringLiteral("1"));
        // Six characters make five digits, 8, 8., 8, 8 and 1, which leaves three of the eight
        // blank.
        QCOMPARE(windowShows(), QStringLiteral("88.881   "));
    }
};

QUORVEL_GUI_TEST_MAIN(DisplayPreviewTest)
#include "display_preview_test.moc"
