// Finding the module type on a chain of two modules behind the bridge
// firmware, run by simavr in quorvel-bridge-sim: each probe goes through a
// real SerialBridgeLink, the simulated chips latch what the AVR shifted out,
// and the modules, wired as a type and an end say, light the pixel that the
// user would click.
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "matrix/module_finder.h"
#include "max7219/max7219_chain.h"
#include "max7219/spi_loads.h"
#include "output/code_format.h"
#include "serial_bridge_link.h"
#include "simulated_bridge.h"

using quorvel::ChainOrder;
using quorvel::DisplayLayout;
using quorvel::DisplayLink;
using quorvel::ModuleType;

Q_DECLARE_METATYPE(quorvel::ModuleType)
Q_DECLARE_METATYPE(quorvel::ChainOrder)

namespace {

DisplayLayout RowOfTwo(ModuleType type, ChainOrder end)
{
    DisplayLayout layout = quorvel::AsMatrix({}, type);
    layout.drivers = 2;
    layout.chainOrder = end;
    return layout;
}

}  // namespace

class ModuleFinderBridgeTest : public QObject
{
    Q_OBJECT

    // One simulator and one link for every case, as one board on the desk.
    SimulatedBridge bridge;
    std::unique_ptr<quorvel::SerialBridgeLink> link;
    // The chips of the chain, fed every load the bridge shifted out.
    quorvel::Max7219Chain chips{2};
    qsizetype loadsRead = 0;

    // Sends the loads and waits until the chips have them.
    bool Send(const std::vector<quorvel::Load>& loads)
    {
        QSignalSpy delivered(link.get(), &DisplayLink::LoadsDelivered);
        link->SendLoads(loads);
        if (!QTest::qWaitFor([&] { return delivered.count() > 0; }, 10000))
            return false;
        const QStringList shifted = bridge.Loads();
        for (; loadsRead < shifted.size(); ++loadsRead)
            chips.Load(*quorvel::ParseLoad(shifted[loadsRead].toStdString()));
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        link = std::make_unique<quorvel::SerialBridgeLink>(bridge.PortPath());
        link->Open();
        QVERIFY(QTest::qWaitFor([&] { return link->CurrentState() != DisplayLink::State::Opening; }, 10000));
        QVERIFY2(link->CurrentState() == DisplayLink::State::Ready, qPrintable(link->LastError()));
    }

    void cleanupTestCase()
    {
        link.reset();
        bridge.Stop();
    }

    void FindsTheTypeAndTheEnd_data()
    {
        QTest::addColumn<ModuleType>("type");
        QTest::addColumn<ChainOrder>("end");
        for (const quorvel::ModuleTypeName& named : quorvel::ModuleTypeNames().subspan(4)) {
            QTest::addRow("%s from the left", named.name.data()) << named.type << ChainOrder::FirstDriverLeftmost;
            QTest::addRow("%s from the right", named.name.data()) << named.type << ChainOrder::FirstDriverRightmost;
        }
    }

    // The window has the modules as fc16 entering at the other end.
    void FindsTheTypeAndTheEnd()
    {
        QFETCH(ModuleType, type);
        QFETCH(ChainOrder, end);
        const DisplayLayout truth = RowOfTwo(type, end);
        const DisplayLayout guess = RowOfTwo(quorvel::kFc16, end == ChainOrder::FirstDriverLeftmost
                                                                  ? ChainOrder::FirstDriverRightmost
                                                                  : ChainOrder::FirstDriverLeftmost);
        std::vector<quorvel::Pixel> clicks;
        for (const quorvel::Probe& probe : quorvel::FinderProbes(guess.drivers)) {
            QVERIFY2(Send(quorvel::StartupLoads(quorvel::ProbeImage(guess, probe), guess)), qPrintable(link->LastError()));
            const quorvel::Picture shown = quorvel::ReadMatrix(chips.Chips(), truth);
            std::vector<quorvel::Pixel> lit;
            for (int row = 0; row < shown.height; ++row)
                for (int column = 0; column < shown.width; ++column)
                    if (shown.Lit(row, column))
                        lit.push_back({row, column});
            QVERIFY2(lit.size() == 1, quorvel::DrawPicture(shown).c_str());
            clicks.push_back(lit.front());
        }
        const quorvel::FinderResult found = quorvel::FindModuleType(guess, clicks);
        QVERIFY2(found.Found(), qPrintable(QStringLiteral("problem %1").arg(int(found.problem->kind))));
        QCOMPARE(QString::fromUtf8(quorvel::PropertiesOf(found.type)), QString::fromUtf8(quorvel::PropertiesOf(type)));
        QCOMPARE(found.chainOrder, end);
    }
};

QTEST_GUILESS_MAIN(ModuleFinderBridgeTest)
#include "module_finder_bridge_test.moc"
