// What the live preview sends, without a window: a workbench is edited as a
// window would, a stand-in link writes down every load that reaches its
// chips, and the chips' simulator says what they hold afterwards. The link
// is handed one load at a time; what waits stays in the workbench.
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "live_preview.h"
#include "make_display_link.h"
#include "max7219/max7219_chain.h"
#include "serial_bridge_link.h"
#include "spidev_link.h"
#include "workbench/workbench.h"

using quorvel::DisplayLayout;
using quorvel::DisplayLink;
using quorvel::LivePreview;
using quorvel::Load;
using quorvel::RegisterImage;
using quorvel::Workbench;

namespace {

// Opens at once. Fast, it puts each load on the chips as it is given; slow,
// it holds the load on the way until the test delivers it.
class FakeLink final : public DisplayLink
{
public:
    FakeLink(const QString& device, bool slow)
        : DisplayLink(device, nullptr)
        , slow_(slow)
    {
    }

    void Open() override
    {
        // Both state changes run inside the call, so the link is Ready by the time Connect returns
        // and the tests need no event loop.
        Opening();
        Opened();
    }
    void Close() override { Closed(); }
    void Break(const QString& why) { Fail(why); }

    // Stands for the slow link finishing its load. Returns false when nothing is on the way, which
    // is what ends the loop in DeliverAll.
    bool DeliverOne()
    {
        if (!onTheWay_)
            return false;
        delivered.push_back(std::move(*onTheWay_));
        // Emptied before LoadDone, because LoadDone can bring the next load into Transmit before
        // it returns. A reset after it would throw that new load away.
        onTheWay_.reset();
        LoadDone();
        return true;
    }
    void DeliverAll()
    {
        // Each delivery can put the next load on the way, so this goes on until the workbench has
        // nothing more to hand over, not just for the one load held at the start.
        while (DeliverOne()) {
        }
    }

    std::vector<Load> delivered;  // in the order the chips got them

protected:
    void Transmit(const Load& load) override
    {
        if (slow_) {
            // No LoadDone here: the link stays busy with this load, and later ones have to wait
            // until DeliverOne reports it done.
            onTheWay_ = load;
            return;
        }
        // Written down before LoadDone, which may call Transmit again from inside. The other way
        // round, the later load would stand first in the list.
        delivered.push_back(load);
        LoadDone();
    }

private:
    bool slow_;
    // Holds one load at most. Transmit overwrites it without a check, so the next load may come
    // only after LoadDone.
    std::optional<Load> onTheWay_;
};

// The default intensity of 8 is also the one in the data rows that expect no intensity load.
DisplayLayout Chain(int drivers, int digits, int intensity = 8)
{
    DisplayLayout layout;
    layout.drivers = drivers;
    layout.digitsPerDriver = digits;
    layout.intensity = intensity;
    return layout;
}

quorvel::DisplayDesign Design(const DisplayLayout& layout, const char* text)
{
    quorvel::DisplayDesign design;
    design.layout = layout;
    design.frames[0].text = text;
    return design;
}

Workbench::Label Named(const char* name)
{
    return std::make_shared<quorvel::TextLabel>(name);
}

// The register each load writes (the first driver's word that is not a no-op).
QList<int> Registers(const std::vector<Load>& loads)
{
    QList<int> registers;
    for (const Load& load : loads) {
        // Stays -1 for a load of nothing but no-ops, so such a load shows up in a comparison
        // instead of vanishing from the list.
        int address = -1;
        // A load is a run of address and data pairs, the addresses at even places. Writing i + 1 <
        // size() keeps an empty load from wrapping below zero. A load that writes register 1 in
        // both drivers gives a single 1, the same as one that pairs it with a no-op.
        for (std::size_t i = 0; i + 1 < load.size() && address < 0; i += 2)
            if (load[i] != quorvel::max7219::kNoOp)
                address = load[i];
        registers << address;
    }
    return registers;
}

// Display test off, scan limit, decode mode, intensity, the digits, shutdown off.
QList<int> StartUp(int digitRegisters)
{
    // StartUp(4) is nine loads: 0F 0B 09 0A 01 02 03 04 0C.
    QList<int> registers = {0x0F, 0x0B, 0x09, 0x0A};
    for (int k = 1; k <= digitRegisters; ++k)
        registers << k;
    registers << 0x0C;
    return registers;
}

// Turns the registers into text, so that a failed QCOMPARE prints both sides readably. Bytes are
// padded to two hex digits, 5 as "05", and the drivers are parted by a bar.
QString Dump(const RegisterImage& image)
{
    QStringList drivers;
    for (const quorvel::ChipRegisters& chip : image) {
        QStringList bytes;
        for (const std::uint8_t byte : chip)
            bytes << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
        drivers << bytes.join(QLatin1Char(' '));
    }
    return drivers.join(QStringLiteral(" | "));
}

// What freshly powered chips hold after `loads`.
QString ChipsAfter(const std::vector<Load>& loads, int drivers)
{
    // A new chain for each call, so the result rests on the given loads alone. Handing over only
    // the later loads therefore checks that they are enough without the earlier ones.
    quorvel::Max7219Chain chain(drivers);
    for (const Load& load : loads)
        chain.Load(load);
    return Dump(chain.Chips());
}

// Copies the loads from index first on. Tests take delivered.size() before an edit and pass it
// here. It must not exceed the list's size; equal to it, the result is empty.
std::vector<Load> Since(const std::vector<Load>& loads, std::size_t first)
{
    return {loads.begin() + static_cast<std::ptrdiff_t>(first), loads.end()};
}

}  // namespace

class LivePreviewTest : public QObject
{
    Q_OBJECT

private:
    // Read when a link is made, so a test has to set it before Connect.
    bool slow_ = false;
    QStringList asked_;  // the devices links were made for
    // Not owned: the unique_ptr goes to the preview, and this pointer only lets the test look at
    // the link and drive it.
    FakeLink* fake_ = nullptr;  // the newest link made
    // Kept in the fixture because the preview works on it by reference. The previews are locals of
    // the test functions, so they are gone before cleanup drops the workbench.
    std::unique_ptr<Workbench> bench_;

    // A preview of a fresh workbench, told of its Preview notices as a
    // window tells it.
    std::unique_ptr<LivePreview> MakePreview(const quorvel::DisplayDesign& design = {})
    {
        bench_ = std::make_unique<Workbench>();
        bench_->Reset(design);
        auto preview = std::make_unique<LivePreview>(*bench_, [this](const QString& device) {
            asked_ << device;
            auto link = std::make_unique<FakeLink>(device, slow_);
            fake_ = link.get();
            return link;
        });
        // Captures the preview object's address, not the local unique_ptr, which is moved out on
        // return. The workbench must not be edited through this observer once the preview is gone.
        bench_->SetObserver([preview = preview.get()](const quorvel::WorkbenchChange& change) {
            if (change.Has(quorvel::WorkbenchChange::Preview))
                preview->SendNext();
        });
        return preview;
    }

    // Replaces the whole text rather than adding to it: type("8") followed by type("88") leaves
    // "88".
    void type(const char* text) { bench_->TypeText(text, Named("typing")); }
    void edit(const std::function<void(DisplayLayout&)>& change) { bench_->EditLayout(change, Named("layout")); }
    // The expected side of the comparisons: the image the workbench works out for the design as it
    // stands at the call.
    QString chipsShouldShow() const { return Dump(bench_->Shown().image); }

private slots:
    void init()
    {
        slow_ = false;
        asked_.clear();
        fake_ = nullptr;
    }

    void cleanup() { bench_.reset(); }

    void ConnectSendsTheWholeStartUpSequenceInOrder_data()
    {
        QTest::addColumn<bool>("designFirst");
        QTest::newRow("the design, then connect") << true;
        QTest::newRow("connect, then another design") << false;
    }

    void ConnectSendsTheWholeStartUpSequenceInOrder()
    {
        QFETCH(bool, designFirst);
        const quorvel::DisplayDesign design = Design(Chain(2, 4), "12345678");
        auto preview = MakePreview(designFirst ? design : quorvel::DisplayDesign{});
        QSignalSpy states(preview.get(), &LivePreview::StateChanged);
        preview->Connect(QStringLiteral("/dev/ttyACM7"));
        // In the second case connecting has already sent the default design. Those loads are
        // skipped, so that what follows must be a full sequence brought by the Reset alone.
        const std::size_t first = designFirst ? 0 : fake_->delivered.size();
        if (!designFirst)
            bench_->Reset(design);

        QCOMPARE(asked_, QStringList {QStringLiteral("/dev/ttyACM7")});
        QCOMPARE(Registers(Since(fake_->delivered, first)), StartUp(4));
        QCOMPARE(ChipsAfter(Since(fake_->delivered, first), 2), chipsShouldShow());
        QVERIFY(preview->IsConnected());
        QCOMPARE(preview->Link()->Device(), QStringLiteral("/dev/ttyACM7"));
        QCOMPARE(preview->Link()->CurrentState(), DisplayLink::State::Ready);
        QCOMPARE(bench_->LoadsWaiting(), std::size_t(0));
        QVERIFY(!states.isEmpty());

        preview->Disconnect();
        QVERIFY(!preview->Link());
        QVERIFY(!preview->IsConnected());
        QCOMPARE(states.last().at(0).value<DisplayLink::State>(), DisplayLink::State::Closed);
        // With no link, edits leave nothing waiting.
        type("8");
        QCOMPARE(bench_->LoadsWaiting(), std::size_t(0));
    }

    void ALaterEditSendsOnlyTheRegistersThatChanged_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("intensity");
        QTest::addColumn<QList<int>>("registers");
        // 1234 | 5678: register 1 is the rightmost digit of each driver.
        QTest::newRow("one digit") << QStringLiteral("12345672") << 8 << QList<int> {1};
        // 1234 becomes 1238 and 5678 becomes 5672. Both changes are in register 1, and one load
        // carries a word for each driver, so one register is expected, not two.
        QTest::newRow("the same digit of both drivers") << QStringLiteral("12385672") << 8 << QList<int> {1};
        // 1234 becomes 8284: the leftmost digit is register 4 and the third is register 2, while
        // the 2 and the 4 between them stay and are not sent.
        QTest::newRow("two digits of one driver") << QStringLiteral("82845678") << 8 << QList<int> {2, 4};
        QTest::newRow("intensity") << QStringLiteral("12345678") << 3 << QList<int> {0x0A};
        QTest::newRow("nothing") << QStringLiteral("12345678") << 8 << QList<int> {};
    }

    void ALaterEditSendsOnlyTheRegistersThatChanged()
    {
        QFETCH(QString, after);
        QFETCH(int, intensity);
        QFETCH(QList<int>, registers);
        auto preview = MakePreview(Design(Chain(2, 4), "12345678"));
        preview->Connect(QStringLiteral("ttyUSB0"));
        const std::size_t startUp = fake_->delivered.size();

        type(after.toLatin1().constData());
        // Runs for each row, even where the intensity stays 8; an edit that changes no register
        // has to send nothing.
        edit([intensity](DisplayLayout& l) { l.intensity = intensity; });
        QCOMPARE(Registers(Since(fake_->delivered, startUp)), registers);
        // Takes the loads from the start, since the few registers sent after the edit mean
        // something only on top of the start-up sequence.
        QCOMPARE(ChipsAfter(fake_->delivered, 2), chipsShouldShow());
    }

    void WithEveryChangeOffNothingGoesUntilSendAll()
    {
        auto preview = MakePreview(Design(Chain(2, 4), "12345678"));
        QVERIFY(preview->SendsEveryChange());
        preview->Connect(QStringLiteral("ttyUSB0"));
        const std::size_t startUp = fake_->delivered.size();

        preview->SetSendEveryChange(false);
        QVERIFY(!preview->SendsEveryChange());
        QVERIFY(!bench_->SendsEveryChange());
        type("8");
        type("88");
        QCOMPARE(fake_->delivered.size(), startUp);

        preview->SendAll();
        // SendAll sends the full sequence, not just the digits that differ from the last sending.
        QCOMPARE(Registers(Since(fake_->delivered, startUp)), StartUp(4));
        QCOMPARE(ChipsAfter(fake_->delivered, 2), chipsShouldShow());

        // Back on: the next change against what was sent last.
        preview->SetSendEveryChange(true);
        const std::size_t sent = fake_->delivered.size();
        type("888");
        // The text starts at the left, so the third 8 lands in the third digit of the first
        // driver: registers count 4, 3, 2 from the left.
        QCOMPARE(Registers(Since(fake_->delivered, sent)), QList<int> {2});
        QCOMPARE(ChipsAfter(fake_->delivered, 2), chipsShouldShow());
    }

    void AfterAFailureTheWholeSequenceGoesAgain()
    {
        auto preview = MakePreview(Design(Chain(2, 4), "12345678"));
        QSignalSpy states(preview.get(), &LivePreview::StateChanged);
        preview->Connect(QStringLiteral("ttyUSB0"));
        const std::size_t startUp = fake_->delivered.size();

        fake_->Break(QStringLiteral("the port is gone"));
        QCOMPARE(states.last().at(0).value<DisplayLink::State>(), DisplayLink::State::Failed);
        QCOMPARE(preview->Link()->LastError(), QStringLiteral("the port is gone"));
        QVERIFY(!preview->IsConnected());
        type("8");
        QCOMPARE(fake_->delivered.size(), startUp);
        QCOMPARE(bench_->LoadsWaiting(), std::size_t(0));

        // Opens the same link again without going through Connect. Exactly one start-up sequence
        // is expected below, so opening alone sends nothing and the next edit brings it all.
        fake_->Open();
        // One digit from what was sent before the failure, yet all of it goes.
        type("12345671");
        QCOMPARE(Registers(Since(fake_->delivered, startUp)), StartUp(4));
        QCOMPARE(ChipsAfter(Since(fake_->delivered, startUp), 2), chipsShouldShow());
    }

    void AnotherShapeOfChainSendsTheWholeSequence_data()
    {
        QTest::addColumn<int>("drivers");
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("commonAnode");
        QTest::newRow("a longer chain") << 3 << 4 << false;
        QTest::newRow("a shorter chain") << 1 << 4 << false;
        // Registers the chips never got come into use.
        QTest::newRow("more digits per driver") << 2 << 6 << false;
        QTest::newRow("common anode") << 2 << 4 << true;
        QTest::newRow("fewer digits per driver") << 2 << 3 << false;
    }

    void AnotherShapeOfChainSendsTheWholeSequence()
    {
        QFETCH(int, drivers);
        QFETCH(int, digits);
        QFETCH(bool, commonAnode);
        auto preview = MakePreview(Design(Chain(2, 4), "1234"));
        preview->Connect(QStringLiteral("ttyUSB0"));
        const std::size_t startUp = fake_->delivered.size();

        // The three fields change in one edit, so there is one new shape to send. Separate edits
        // could each bring a sequence of their own.
        edit([=](DisplayLayout& l) {
            l.drivers = drivers;
            l.digitsPerDriver = digits;
            l.commonAnode = commonAnode;
        });
        // The count comes from the edited layout, not from the digits column, so the test does not
        // assume that the two are equal.
        QCOMPARE(Registers(Since(fake_->delivered, startUp)), StartUp(bench_->Design().layout.DigitRegisters()));
        QCOMPARE(ChipsAfter(Since(fake_->delivered, startUp), drivers), chipsShouldShow());
    }

    void ConnectDropsTheEarlierLink()
    {
        auto preview = MakePreview(Design(Chain(1, 4), "1234"));
        preview->Connect(QStringLiteral("ttyUSB0"));
        FakeLink* first = fake_;
        const std::size_t startUp = first->delivered.size();
        preview->Connect(QStringLiteral("ttyUSB1"));
        QCOMPARE(first->CurrentState(), DisplayLink::State::Closed);
        QVERIFY(preview->Link() == fake_);
        QCOMPARE(asked_, (QStringList {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")}));
        // The new link's list starts empty, so the whole of it has to be one start-up sequence,
        // although the design has not changed since the first link got it.
        QCOMPARE(Registers(fake_->delivered), StartUp(4));
        // The first link gets nothing more.
        type("4321");
        QCOMPARE(first->delivered.size(), startUp);
        QCOMPARE(ChipsAfter(fake_->delivered, 1), chipsShouldShow());
    }

    void TheTransportFollowsTheDevicePath_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("spidev");
        QTest::newRow("spidev 0.0") << QStringLiteral("/dev/spidev0.0") << true;
        QTest::newRow("spidev 1.1") << QStringLiteral("/dev/spidev1.1") << true;
        QTest::newRow("USB serial path") << QStringLiteral("/dev/ttyACM0") << false;
        QTest::newRow("port name") << QStringLiteral("ttyUSB0") << false;
        // The full path decides, not the name alone: without /dev/ in front this counts as a
        // serial port.
        QTest::newRow("spidev not under /dev") << QStringLiteral("spidev0.0") << false;
    }

    void TheTransportFollowsTheDevicePath()
    {
        QFETCH(QString, device);
        QFETCH(bool, spidev);
        // The link is only made, not opened, so the devices need not exist.
        const std::unique_ptr<DisplayLink> link = quorvel::MakeDisplayLink(device);
        QCOMPARE(qobject_cast<quorvel::SpidevLink*>(link.get()) != nullptr, spidev);
        QCOMPARE(qobject_cast<quorvel::SerialBridgeLink*>(link.get()) != nullptr, !spidev);
        QCOMPARE(link->Device(), device);
        QCOMPARE(link->CurrentState(), DisplayLink::State::Closed);
    }

    // The preview's own links: a device that is not there fails at once.
    void APreviewMakesItsLinksByThePath_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("spidev");
        // The test relies on the machine having neither this device nor the port below; otherwise
        // the Failed state would not be certain.
        QTest::newRow("spidev") << QStringLiteral("/dev/spidev97.97") << true;
        QTest::newRow("serial") << QStringLiteral("/dev/quorvel-no-such-port") << false;
    }

    void APreviewMakesItsLinksByThePath()
    {
        QFETCH(QString, device);
        QFETCH(bool, spidev);
        Workbench bench;
        // Built without a factory, unlike in MakePreview, so the preview chooses the kind of link
        // itself.
        LivePreview preview(bench);
        QSignalSpy states(&preview, &LivePreview::StateChanged);
        preview.Connect(device);
        QVERIFY(preview.Link());
        QCOMPARE(qobject_cast<const quorvel::SpidevLink*>(preview.Link()) != nullptr, spidev);
        QCOMPARE(preview.Link()->CurrentState(), DisplayLink::State::Failed);
        QVERIFY(!preview.Link()->LastError().isEmpty());
        QCOMPARE(states.last().at(0).value<DisplayLink::State>(), DisplayLink::State::Failed);
        QCOMPARE(bench.LoadsWaiting(), std::size_t(0));
    }

    // Typing while a slow link still sends the start-up sequence: each
    // register once, in start-up order, the newest value, shutdown off last,
    // so the display never lights with a register not yet written. The link
    // holds only the load on its way; the rest wait in the workbench.
    void AChangeDuringStartUpKeepsShutdownOffLast_data()
    {
        QTest::addColumn<int>("drivers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // The last digit goes from 4 to 8 to 7 while its load waits. Register 1 must go out once,
        // with the 7; the 8 never reaches the chips.
        QTest::newRow("one driver") << 1 << QStringLiteral("1238") << QStringLiteral("1237");
        QTest::newRow("two drivers, a digit of each")
            << 2 << QStringLiteral("12385678") << QStringLiteral("12375677");
    }

    void AChangeDuringStartUpKeepsShutdownOffLast()
    {
        QFETCH(int, drivers);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        slow_ = true;
        auto preview = MakePreview(Design(Chain(drivers, 4), drivers == 1 ? "1234" : "12345678"));
        preview->Connect(QStringLiteral("ttyUSB0"));
        QVERIFY(fake_->delivered.empty());  // display test off on the way
        // The load on its way has already been given to Transmit, so the link has none queued
        // behind it.
        QCOMPARE(fake_->PendingCount(), std::size_t(0));

        type(typed.toLatin1().constData());
        type(after.toLatin1().constData());
        QCOMPARE(fake_->PendingCount(), std::size_t(0));
        QVERIFY(bench_->LoadsWaiting() > 0);
        fake_->DeliverAll();
        QCOMPARE(Registers(fake_->delivered), StartUp(4));
        QCOMPARE(ChipsAfter(fake_->delivered, drivers), chipsShouldShow());
        QCOMPARE(bench_->LoadsWaiting(), std::size_t(0));
    }
};

// No widgets are used, so a core application without a GUI platform is enough.
QTEST_GUILESS_MAIN(LivePreviewTest)
#include "live_preview_test.moc"
