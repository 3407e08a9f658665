// What the live preview sends, without a window: a stand-in link writes
// down every load that reaches its chips, and the chips' simulator says what
// they hold afterwards.
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "live_preview.h"
#include "make_display_link.h"
#include "max7219/max7219_chain.h"
#include "serial_bridge_link.h"
#include "spidev_link.h"

using quorvel::DisplayLayout;
using quorvel::DisplayLink;
using quorvel::LivePreview;
using quorvel::Load;
using quorvel::RegisterImage;

using Patterns = std::vector<std::uint8_t>;

namespace {

// Segment patterns, no-decode order.
constexpr std::uint8_t k1 = 0x30, k2 = 0x6D, k3 = 0x79, k4 = 0x33, k5 = 0x5B, k6 = 0x5F, k7 = 0x70, k8 = 0x7F;

// Opens at once. Fast, it puts each load on the chips as it is given; slow,
// it holds the load on the way until the test delivers it.
class FakeLink final : public DisplayLink
{
public:
    // The speed is fixed when the link is made; changing the test's flag later does not reach it.
    FakeLink(const QString& device, bool slow)
        : DisplayLink(device, nullptr)
        , slow_(slow)
    {
    }

    // Goes through both states within the call, so the link is ready when it returns. A test also
    // calls this to bring a failed link back.
    void Open() override
    {
        Opening();
        Opened();
    }
    void Close() override { Closed(); }
    // Lets a test fail the link at a moment of its choosing.
    void Break(const QString& why) { Fail(why); }

    bool DeliverOne()
    {
        if (!onTheWay_)
            return false;
        // The load is moved out and the slot emptied before LoadDone, because LoadDone can hand
        // the next load to Transmit at once. Emptying the slot afterwards would throw that one
        // away.
        delivered.push_back(std::move(*onTheWay_));
        onTheWay_.reset();
        LoadDone();
        return true;
    }
    void DeliverAll()
    {
        // Also delivers the loads that start during the loop, until a LoadDone brings no new one.
        while (DeliverOne()) {
        }
    }

    std::vector<Load> delivered;  // in the order the chips got them

protected:
    // Fast, the load is recorded and reported done in the same call, so a whole queue drains
    // before Connect or SetImage returns and the tests need no event loop. Slow, LoadDone is held
    // back and the loads behind it wait.
    void Transmit(const Load& load) override
    {
        if (slow_) {
            onTheWay_ = load;
            return;
        }
        delivered.push_back(load);
        LoadDone();
    }

private:
    bool slow_;
    // One slot is enough as long as the next load comes only after LoadDone.
    std::optional<Load> onTheWay_;
};

DisplayLayout Chain(int drivers, int digits, int intensity = 8)
{
    DisplayLayout layout;
    layout.drivers = drivers;
    layout.digitsPerDriver = digits;
    layout.intensity = intensity;
    return layout;
}

// Positions past the end of `patterns` stay blank.
RegisterImage ImageOf(const DisplayLayout& layout, Patterns patterns)
{
    // Also cuts a list that is too long: of the eight digits, one driver with four digits gets the
    // first four, while three such drivers get all eight and four blanks.
    patterns.resize(static_cast<std::size_t>(layout.Positions()), 0);
    return quorvel::BuildImage(layout, patterns).image;
}

// The register each load writes (the first driver's word that is not a no-op).
QList<int> Registers(const std::vector<Load>& loads)
{
    QList<int> registers;
    for (const Load& load : loads) {
        int address = -1;
        // A load is a row of address and data pairs, one for each driver, so the step is two. For
        // two drivers where only the second changes, the first pair is a no-op and the second
        // gives the address. A load of nothing but no-ops gives -1, which matches no expected
        // list.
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
    // StartUp(4) gives 0F 0B 09 0A 01 02 03 04 0C. That is one entry for each register, not for
    // each driver, since one load carries a word for each chip in the chain.
    QList<int> registers = {0x0F, 0x0B, 0x09, 0x0A};
    for (int k = 1; k <= digitRegisters; ++k)
        registers << k;
    registers << 0x0C;
    return registers;
}

// Text rather than the image itself, so that a failed comparison prints the registers of both
// sides in hex.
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
    // A new chain each time, so a register that was never sent keeps its power-up value and shows
    // up as a difference. Given only the later loads, this tells whether they would be enough for
    // chips that had lost everything.
    quorvel::Max7219Chain chain(drivers);
    for (const Load& load : loads)
        chain.Load(load);
    return Dump(chain.Chips());
}

// The loads after an earlier count, which must not be larger than the list is now.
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
    FakeLink* fake_ = nullptr;  // the newest link made

    // The preview calls this factory for its links. The pointer is noted before ownership passes
    // to the preview, so fake_ may be used only while that link lives.
    std::unique_ptr<LivePreview> MakePreview()
    {
        return std::make_unique<LivePreview>([this](const QString& device) {
            asked_ << device;
            auto link = std::make_unique<FakeLink>(device, slow_);
            fake_ = link.get();
            return link;
        });
    }

    // For two drivers of four digits, the first four belong to the first driver.
    const Patterns kDigits = {k1, k2, k3, k4, k5, k6, k7, k8};

private slots:
    // Qt Test runs all rows on one object, so what an earlier row left behind is cleared here.
    void init()
    {
        slow_ = false;
        asked_.clear();
        fake_ = nullptr;
    }

    void ConnectSendsTheWholeStartUpSequenceInOrder_data()
    {
        // Sending needs both an image and a link. Whichever comes second must set off the same
        // sequence.
        QTest::addColumn<bool>("imageFirst");
        QTest::newRow("image, then connect") << true;
        QTest::newRow("connect, then image") << false;
    }

    void ConnectSendsTheWholeStartUpSequenceInOrder()
    {
        QFETCH(bool, imageFirst);
        const DisplayLayout layout = Chain(2, 4);
        const RegisterImage image = ImageOf(layout, kDigits);
        auto preview = MakePreview();
        // Watches from before the connection, so no state change is missed.
        QSignalSpy states(preview.get(), &LivePreview::StateChanged);
        if (imageFirst)
            preview->SetImage(image, layout);
        preview->Connect(QStringLiteral("/dev/ttyACM7"));
        if (!imageFirst)
            preview->SetImage(image, layout);

        QCOMPARE(asked_, QStringList {QStringLiteral("/dev/ttyACM7")});
        QCOMPARE(Registers(fake_->delivered), StartUp(4));
        // The order of registers says nothing about the values, so the loads are also played into
        // simulated chips and compared with the image.
        QCOMPARE(ChipsAfter(fake_->delivered, 2), Dump(image));
        QVERIFY(preview->IsConnected());
        QCOMPARE(preview->Link()->Device(), QStringLiteral("/dev/ttyACM7"));
        QCOMPARE(preview->Link()->CurrentState(), DisplayLink::State::Ready);
        QVERIFY(!states.isEmpty());

        // The link is gone afterwards, yet the last signal must still report Closed, or a listener
        // would go on showing a connection.
        preview->Disconnect();
        QVERIFY(!preview->Link());
        QVERIFY(!preview->IsConnected());
        QCOMPARE(states.last().at(0).value<DisplayLink::State>(), DisplayLink::State::Closed);
    }

    void ALaterImageSendsOnlyTheRegistersThatChanged_data()
    {
        QTest::addColumn<Patterns>("after");
        QTest::addColumn<int>("intensity");
        QTest::addColumn<QList<int>>("registers");
        // 1 2 3 4 | 5 6 7 8: register 1 is the rightmost digit of each driver.
        QTest::newRow("one digit") << Patterns {k1, k2, k3, k4, k5, k6, k7, k2} << 8 << QList<int> {1};
        // Each driver's fourth digit changes, and both sit in register 1. One load carries both
        // words, hence a single 1 in the list.
        QTest::newRow("the same digit of both drivers")
            << Patterns {k1, k2, k3, k8, k5, k6, k7, k2} << 8 << QList<int> {1};
        // The first and third digits from the left are registers 4 and 2, and they go in ascending
        // order.
        QTest::newRow("two digits of one driver") << Patterns {k8, k2, k8, k4, k5, k6, k7, k8} << 8 << QList<int> {2, 4};
        QTest::newRow("intensity") << kDigits << 3 << QList<int> {0x0A};
        // An equal image must cause no traffic at all.
        QTest::newRow("nothing") << kDigits << 8 << QList<int> {};
    }

    void ALaterImageSendsOnlyTheRegistersThatChanged()
    {
        QFETCH(Patterns, after);
        QFETCH(int, intensity);
        QFETCH(QList<int>, registers);
        const DisplayLayout before = Chain(2, 4);
        auto preview = MakePreview();
        preview->SetImage(ImageOf(before, kDigits), before);
        preview->Connect(QStringLiteral("ttyUSB0"));
        // Marks where the start-up loads end, so that what follows can be judged alone.
        const std::size_t startUp = fake_->delivered.size();

        const DisplayLayout layout = Chain(2, 4, intensity);
        const RegisterImage image = ImageOf(layout, after);
        preview->SetImage(image, layout);
        QCOMPARE(Registers(Since(fake_->delivered, startUp)), registers);
        // The loads from the start are replayed here: the few later ones build on registers that
        // the start-up has set.
        QCOMPARE(ChipsAfter(fake_->delivered, 2), Dump(image));
    }

    void WithEveryChangeOffNothingGoesUntilSendAll()
    {
        const DisplayLayout layout = Chain(2, 4);
        auto preview = MakePreview();
        QVERIFY(preview->SendsEveryChange());
        preview->SetImage(ImageOf(layout, kDigits), layout);
        preview->Connect(QStringLiteral("ttyUSB0"));
        const std::size_t startUp = fake_->delivered.size();

        preview->SetSendEveryChange(false);
        QVERIFY(!preview->SendsEveryChange());
        // While sending is off, an image is kept but not sent, and a newer one takes its place.
        // The k8 image here is never seen by the chips.
        preview->SetImage(ImageOf(layout, {k8}), layout);
        const RegisterImage edited = ImageOf(layout, {k8, k8});
        preview->SetImage(edited, layout);
        QCOMPARE(fake_->delivered.size(), startUp);

        // Sends the full sequence, although the chips were set up before and only digits differ.
        preview->SendAll();
        QCOMPARE(Registers(Since(fake_->delivered, startUp)), StartUp(4));
        QCOMPARE(ChipsAfter(fake_->delivered, 2), Dump(edited));

        // Back on: the next change against what was sent last.
        preview->SetSendEveryChange(true);
        const std::size_t sent = fake_->delivered.size();
        // Differs from the image sent by SendAll in the third digit alone, which is register 2.
        // Compared with the start-up image, more registers would have to go.
        const RegisterImage next = ImageOf(layout, {k8, k8, k8});
        preview->SetImage(next, layout);
        QCOMPARE(Registers(Since(fake_->delivered, sent)), QList<int> {2});
        QCOMPARE(ChipsAfter(fake_->delivered, 2), Dump(next));
    }

    void AfterAFailureTheWholeSequenceGoesAgain()
    {
        const DisplayLayout layout = Chain(2, 4);
        auto preview = MakePreview();
        QSignalSpy states(preview.get(), &LivePreview::StateChanged);
        preview->SetImage(ImageOf(layout, kDigits), layout);
        preview->Connect(QStringLiteral("ttyUSB0"));
        const std::size_t startUp = fake_->delivered.size();

        // Everything sent so far had been delivered, so only the failure itself can cause the full
        // sequence below.
        fake_->Break(QStringLiteral("the port is gone"));
        QCOMPARE(states.last().at(0).value<DisplayLink::State>(), DisplayLink::State::Failed);
        QCOMPARE(preview->Link()->LastError(), QStringLiteral("the port is gone"));
        QVERIFY(!preview->IsConnected());
        // An image set on a failed link goes nowhere.
        preview->SetImage(ImageOf(layout, {k8}), layout);
        QCOMPARE(fake_->delivered.size(), startUp);

        // Reopens the same link directly, without a new Connect.
        fake_->Open();
        // One digit from what was sent before the failure, yet all of it goes.
        const RegisterImage image = ImageOf(layout, {k1, k2, k3, k4, k5, k6, k7, k1});
        preview->SetImage(image, layout);
        // The exact list also means that reopening sent nothing by itself: the sequence goes out
        // with the next image, once.
        QCOMPARE(Registers(Since(fake_->delivered, startUp)), StartUp(4));
        // Only the loads after the failure are replayed, so they must be complete without help
        // from the earlier ones.
        QCOMPARE(ChipsAfter(Since(fake_->delivered, startUp), 2), Dump(image));
    }

    void AnotherShapeOfChainSendsTheWholeSequence_data()
    {
        QTest::addColumn<int>("drivers");
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("commonAnode");
        // Each row differs from two drivers of four digits. A difference between images makes
        // sense only for the same chain, so any of these changes calls for a new start.
        QTest::newRow("a longer chain") << 3 << 4 << false;
        QTest::newRow("a shorter chain") << 1 << 4 << false;
        // Registers the chips never got come into use.
        QTest::newRow("more digits per driver") << 2 << 6 << false;
        QTest::newRow("common anode") << 2 << 4 << true;
        // The registers in use here were all written before, yet the new shape alone is reason
        // enough.
        QTest::newRow("fewer digits per driver") << 2 << 3 << false;
    }

    void AnotherShapeOfChainSendsTheWholeSequence()
    {
        QFETCH(int, drivers);
        QFETCH(int, digits);
        QFETCH(bool, commonAnode);
        const DisplayLayout before = Chain(2, 4);
        auto preview = MakePreview();
        preview->SetImage(ImageOf(before, kDigits), before);
        preview->Connect(QStringLiteral("ttyUSB0"));
        const std::size_t startUp = fake_->delivered.size();

        DisplayLayout layout = Chain(drivers, digits);
        layout.commonAnode = commonAnode;
        const RegisterImage image = ImageOf(layout, kDigits);
        preview->SetImage(image, layout);
        // The number comes from the layout and not from the digits, since common anode wiring need
        // not use one register for each digit.
        QCOMPARE(Registers(Since(fake_->delivered, startUp)), StartUp(layout.DigitRegisters()));
        QCOMPARE(ChipsAfter(Since(fake_->delivered, startUp), drivers), Dump(image));
    }

    void AnEmptyImageSendsNothing()
    {
        const DisplayLayout layout = Chain(2, 4);
        auto preview = MakePreview();
        preview->Connect(QStringLiteral("ttyUSB0"));
        // With no image that can be put on the chips, neither setting it nor asking for everything
        // may send a load.
        preview->SetImage({}, layout);
        preview->SendAll();
        QVERIFY(fake_->delivered.empty());

        const RegisterImage image = ImageOf(layout, kDigits);
        preview->SetImage(image, layout);
        const std::size_t startUp = fake_->delivered.size();
        QCOMPARE(Registers(fake_->delivered), StartUp(4));
        // An empty image after a good one must not blank the display or touch the record of what
        // was sent.
        preview->SetImage({}, layout);
        preview->SendAll();
        QCOMPARE(fake_->delivered.size(), startUp);

        // The chips still hold the last image that could be put on them.
        const RegisterImage next = ImageOf(layout, {k1, k2, k3, k4, k5, k6, k7, k1});
        preview->SetImage(next, layout);
        // Only the last digit goes from k8 to k1. Had the empty image replaced the record, the
        // whole sequence would have gone out again.
        QCOMPARE(Registers(Since(fake_->delivered, startUp)), QList<int> {1});
        QCOMPARE(ChipsAfter(fake_->delivered, 2), Dump(next));
    }

    void ConnectDropsTheEarlierLink()
    {
        const DisplayLayout layout = Chain(1, 4);
        auto preview = MakePreview();
        preview->SetImage(ImageOf(layout, {k1, k2, k3, k4}), layout);
        preview->Connect(QStringLiteral("ttyUSB0"));
        FakeLink* first = fake_;
        preview->Connect(QStringLiteral("ttyUSB1"));
        // The earlier link is read after the second Connect, so the preview has to close it
        // without deleting it within that call.
        QCOMPARE(first->CurrentState(), DisplayLink::State::Closed);
        QVERIFY(preview->Link() == fake_);
        QCOMPARE(asked_, (QStringList {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")}));
        // The image has not changed, but the new link may lead to other chips, so it gets the full
        // sequence.
        QCOMPARE(Registers(fake_->delivered), StartUp(4));
    }

    void TheTransportFollowsTheDevicePath_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("spidev");
        QTest::newRow("spidev 0.0") << QStringLiteral("/dev/spidev0.0") << true;
        QTest::newRow("spidev 1.1") << QStringLiteral("/dev/spidev1.1") << true;
        QTest::newRow("USB serial path") << QStringLiteral("/dev/ttyACM0") << false;
        QTest::newRow("port name") << QStringLiteral("ttyUSB0") << false;
        // The name alone is not enough: without /dev in front it is taken for a serial port name,
        // like ttyUSB0.
        QTest::newRow("spidev not under /dev") << QStringLiteral("spidev0.0") << false;
    }

    void TheTransportFollowsTheDevicePath()
    {
        QFETCH(QString, device);
        QFETCH(bool, spidev);
        // The link is made but not opened, so none of these devices has to exist.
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
        // Both names are picked to be missing on the machine that runs the test, as the checks
        // rely on the open failing.
        QTest::newRow("spidev") << QStringLiteral("/dev/spidev97.97") << true;
        QTest::newRow("serial") << QStringLiteral("/dev/quorvel-no-such-port") << false;
    }

    void APreviewMakesItsLinksByThePath()
    {
        QFETCH(QString, device);
        QFETCH(bool, spidev);
        // Made without a factory, so this preview uses its own way of making links and no fake is
        // involved.
        LivePreview preview;
        QSignalSpy states(&preview, &LivePreview::StateChanged);
        preview.Connect(device);
        // A failed link stays in place, so its error text can still be read.
        QVERIFY(preview.Link());
        QCOMPARE(qobject_cast<const quorvel::SpidevLink*>(preview.Link()) != nullptr, spidev);
        QCOMPARE(preview.Link()->CurrentState(), DisplayLink::State::Failed);
        QVERIFY(!preview.Link()->LastError().isEmpty());
        QCOMPARE(states.last().at(0).value<DisplayLink::State>(), DisplayLink::State::Failed);
    }

    // Typing while a slow link still sends the start-up sequence: each
    // register once, in start-up order, the newest value, shutdown off last,
    // so the display never lights with a register not yet written.
    void AChangeDuringStartUpKeepsShutdownOffLast_data()
    {
        QTest::addColumn<int>("drivers");
        QTest::addColumn<Patterns>("typed");
        QTest::addColumn<Patterns>("after");
        // The last digit goes from k4 to k8 and then to k7, all in register 1. The k8 typed in
        // between must be overtaken by k7 before that register is sent.
        QTest::newRow("one driver") << 1 << Patterns {k1, k2, k3, k8} << Patterns {k1, k2, k3, k7};
        // Both drivers change in the same register, so a single load has to bring the newest value
        // for each of them.
        QTest::newRow("two drivers, a digit of each")
            << 2 << Patterns {k1, k2, k3, k8, k5, k6, k7, k8} << Patterns {k1, k2, k3, k7, k5, k6, k7, k7};
    }

    void AChangeDuringStartUpKeepsShutdownOffLast()
    {
        QFETCH(int, drivers);
        QFETCH(Patterns, typed);
        QFETCH(Patterns, after);
        // Set before Connect, so the link made there holds its first load and the rest of the
        // sequence waits behind it.
        slow_ = true;
        const DisplayLayout layout = Chain(drivers, 4);
        auto preview = MakePreview();
        preview->SetImage(ImageOf(layout, kDigits), layout);
        preview->Connect(QStringLiteral("ttyUSB0"));
        QVERIFY(fake_->delivered.empty());  // display test off on the way

        // Register 1 is still waiting at this point, so both changes have to replace its value
        // where it stands in the queue.
        preview->SetImage(ImageOf(layout, typed), layout);
        const RegisterImage image = ImageOf(layout, after);
        preview->SetImage(image, layout);
        fake_->DeliverAll();
        // A change added at the end of the queue would show here as a second 1 after 0C, with the
        // display already lit on the older digit.
        QCOMPARE(Registers(fake_->delivered), StartUp(4));
        QCOMPARE(ChipsAfter(fake_->delivered, drivers), Dump(image));
        // No load may be left over for a register whose value was replaced while it waited.
        QCOMPARE(fake_->PendingCount(), std::size_t(0));
    }
};

// Runs without a window system, which these tests don't need.
QTEST_GUILESS_MAIN(LivePreviewTest)
#include "live_preview_test.moc"
