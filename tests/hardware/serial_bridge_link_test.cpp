// The serial bridge link against the real firmware, run by simavr in
// quorvel-bridge-sim: what the link sends must be what the simulated AVR
// shifts out to the drivers. Faults the firmware does not make on its own
// (another device, a lost or stale answer) come from a scripted device on
// a pseudo-terminal.
#include <QFile>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include <pty.h>
#include <unistd.h>

#include "output/code_format.h"
#include "design/display_design.h"
#include "max7219/spi_loads.h"
#include "serial_bridge_link.h"
#include "simulated_bridge.h"

using quorvel::DisplayLink;
using quorvel::Load;
using quorvel::SerialBridgeLink;

// Lets a test table carry a whole frame as raw bytes, which the broken-frame cases fetch with
// QFETCH.
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)

namespace {

// Gives a load the form in which the simulator lists it, such as "01 27 01 27", so that sent and
// shifted-out loads compare as strings.
QString Hex(const Load& load)
{
    return QString::fromStdString(quorvel::FormatLoad(load));
}

QStringList Hex(const std::vector<Load>& loads)
{
    QStringList lines;
    for (const Load& load : loads)
        lines << Hex(load);
    return lines;
}

// The start-up sequence of two drivers showing "12", then a load as long
// as a load may be (64 drivers).
std::vector<Load> StartUpAndLongest()
{
    // Each load holds one register and value pair per driver, so four bytes serve two drivers.
    std::vector<Load> loads = {{0x0F, 0x00, 0x0F, 0x00}, {0x0B, 0x07, 0x0B, 0x07}, {0x09, 0x00, 0x09, 0x00},
                               {0x0A, 0x08, 0x0A, 0x08}, {0x01, 0x6D, 0x01, 0x30}, {0x0C, 0x01, 0x0C, 0x01}};
    Load longest;
    // 64 drivers of two bytes make 128 bytes. The value differs for every driver and ends at 63 *
    // 4 = 252, still within a byte, so a lost or misplaced pair shows up in the comparison.
    for (int driver = 0; driver < 64; ++driver) {
        longest.push_back(0x08);
        longest.push_back(std::uint8_t(driver * 4));
    }
    loads.push_back(longest);
    return loads;
}

// Failed ends the wait as well, so a link that cannot open is reported at once and not after the
// full 10 seconds. The state is then checked again, because the wait alone does not tell which of
// the two it met.
bool WaitReady(SerialBridgeLink& link)
{
    return QTest::qWaitFor(
               [&] {
                   return link.CurrentState() == DisplayLink::State::Ready
                       || link.CurrentState() == DisplayLink::State::Failed;
               },
               10000)
        && link.CurrentState() == DisplayLink::State::Ready;
}

// Writes raw bytes to the bridge and returns the code of its answer.
int RawExchange(QSerialPort& port, const std::vector<std::uint8_t>& bytes)
{
    port.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    port.waitForBytesWritten(1000);
    quorvel::FrameDecoder decoder(quorvel::kReplyStart, quorvel::kMaxReplyBytes);
    // The answer may come in pieces, so reading goes on in steps of 100 ms until the decoder has a
    // whole frame or 3 seconds are over. A cut-off frame needs some of that time: the bridge can
    // only notice it by waiting for bytes that do not come.
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        if (port.waitForReadyRead(100)) {
            const QByteArray got = port.readAll();
            decoder.Feed(std::span(reinterpret_cast<const std::uint8_t*>(got.constData()), std::size_t(got.size())));
            if (auto reply = decoder.Next())
                return reply->kind;
        }
    }
    // A reply's code is an unsigned byte, so -1 cannot be mistaken for one and means that no whole
    // answer came.
    return -1;
}

// A device on a pseudo-terminal that answers each request as a script says:
// the script gets the request and how many loads came before it, and gives
// the bytes to send back (none for silence).
class ScriptedDevice
{
public:
    using Script = std::function<std::vector<std::uint8_t>(const quorvel::BridgeFrame& request, int loadsBefore)>;

    // Opens the pseudo-terminal and listens on its device end. The script runs from the event loop
    // of the link's own thread, so the device answers only while the test waits, for example in
    // WaitReady or a QTRY_ macro.
    explicit ScriptedDevice(Script script)
        : script_(std::move(script))
    {
        // openpty takes no size for the name; a path such as /dev/pts/12 fits with plenty of room.
        char name[64] = {};
        if (openpty(&device_, &portSide_, name, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        portName_ = QString::fromLatin1(name);
        readable_ = std::make_unique<QSocketNotifier>(device_, QSocketNotifier::Read);
        // The connection captures this and ends when the notifier is destroyed, so it cannot call
        // Read() on a dead object.
        QObject::connect(readable_.get(), &QSocketNotifier::activated, [this] { Read(); });
    }

    // The notifier goes first: it must not watch a descriptor that is already closed, or whose
    // number has been given to another file.
    ~ScriptedDevice()
    {
        readable_.reset();
        close(portSide_);
        close(device_);
    }

    QString PortName() const { return portName_; }
    // Requests in order of arrival, hellos included; a test that wants the loads picks them out by
    // kind.
    const std::vector<quorvel::BridgeFrame>& Requests() const { return requests_; }
    std::size_t SkippedBytes() const { return decoder_.SkippedBytes(); }

private:
    void Read()
    {
        // One wake-up reads at most 256 bytes. A request that comes in pieces stays in the decoder
        // until a later wake-up completes it, and several requests in one read are answered in
        // turn.
        std::uint8_t bytes[256];
        const ssize_t got = read(device_, bytes, sizeof bytes);
        if (got <= 0)
            return;
        decoder_.Feed(std::span(bytes, std::size_t(got)));
        while (auto request = decoder_.Next()) {
            // Counted before the new request joins the list, so the first load sees 0 and its
            // first repeat sees 1. Hellos do not count.
            const int loadsBefore = int(std::count_if(requests_.begin(), requests_.end(), [](const quorvel::BridgeFrame& f) {
                return f.kind == QUORVEL_BRIDGE_LOAD;
            }));
            requests_.push_back(*request);
            const std::vector<std::uint8_t> answer = script_(*request, loadsBefore);
            if (!answer.empty() && write(device_, answer.data(), answer.size()) != ssize_t(answer.size()))
                qFatal("the scripted device could not answer");
        }
    }

    Script script_;
    int device_ = -1;
    // Held open for the device's whole life, so that the terminal does not hang up when the link
    // closes its own descriptor of the same port.
    int portSide_ = -1;
    QString portName_;
    std::unique_ptr<QSocketNotifier> readable_;
    // The device plays the bridge, so it looks for the start byte of requests; RawExchange plays
    // the program and looks for that of replies.
    quorvel::FrameDecoder decoder_ {quorvel::kRequestStart, quorvel::kMaxLoadBytes};
    std::vector<quorvel::BridgeFrame> requests_;
};

// The code travels in the field where a request has its type. The seq has to repeat that of the
// request, or the link does not take the reply for its answer.
std::vector<std::uint8_t> Reply(std::uint8_t code, std::uint8_t seq, const Load& payload = {})
{
    return quorvel::EncodeFrame(quorvel::kReplyStart, code, seq, payload);
}

// The version is a parameter so that a script can play a bridge of another protocol: the refusal
// test passes 2.
std::vector<std::uint8_t> Greeting(std::uint8_t seq, std::uint8_t version = QUORVEL_BRIDGE_PROTOCOL_VERSION)
{
    return Reply(QUORVEL_BRIDGE_OK, seq, {'Q', 'V', 'B', version, 128, 10});
}

}  // namespace

// Each case builds its own bridge or scripted device and its own link, so no queue, seq or list of
// loads passes from one case to the next. Signal spies for errors are set up before Open(), since
// the link may fail inside that very call.
class SerialBridgeLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void SendsEveryLoadInOrder()
    {
        SimulatedBridge bridge;
        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        SerialBridgeLink link(bridge.PortPath());
        QSignalSpy delivered(&link, &DisplayLink::LoadsDelivered);
        link.Open();
        // Loads given while the link still opens wait for the greeting.
        link.SendLoads(StartUpAndLongest());
        // The waiting loads may be on their way or delivered before the wait looks at the state,
        // so a finished delivery also proves that the link opened.
        QVERIFY(WaitReady(link) || delivered.count() > 0);
        // One signal for the whole batch: seven loads go out, LoadsDelivered comes once, and
        // DeliveredCount() counts the loads one by one.
        QTRY_COMPARE_WITH_TIMEOUT(delivered.count(), 1, 10000);
        QCOMPARE(bridge.Loads(), Hex(StartUpAndLongest()));
        QCOMPARE(link.DeliveredCount(), std::uint64_t(StartUpAndLongest().size()));
        QCOMPARE(link.BridgeGreeting()->chipSelectPin, 10);
        QVERIFY(link.LastError().isEmpty());
    }

    // A design sent through the bridge: the chips' simulator, fed what the
    // simulated AVR shifted out, shows what the design shows.
    void TheSimulatedDisplayShowsTheDesign()
    {
        quorvel::DisplayDesign design;
        design.layout.drivers = 2;
        design.layout.chainOrder = quorvel::ChainOrder::FirstDriverRightmost;
        // The text takes cells 0 to 12, as a dot shares the cell of the digit before it: "12.5" is
        // three cells. The second part lights 0x80, the dot, in cell 15, the last of the two
        // drivers' 16. Cells 13 and 14 stay blank, so the reading ends in two blanks and a blank
        // cell with a dot.
        const quorvel::Frame frame{"12.5 HELP -3.14", {{15, 0x80}}};
        const quorvel::ShownFrame shown = quorvel::ShowFrame(design, frame);
        SimulatedBridge bridge;
        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        SerialBridgeLink link(bridge.PortPath());
        QSignalSpy delivered(&link, &DisplayLink::LoadsDelivered);
        link.Open();
        link.SendLoads(quorvel::StartupLoads(shown.image, design.layout));
        QTRY_COMPARE_WITH_TIMEOUT(delivered.count(), 1, 10000);

        QCOMPARE(bridge.Reading(design.layout), QStringLiteral("12.5 HELP -3.14   ."));
    }

    // The loop does not return to the event loop, so all forty calls are made before the test can
    // handle an answer. The first load leaves at once and the rest take each other's place in the
    // queue, since they write the same register of the same drivers.
    void SendsOnlyTheNewestWhenEditsComeFaster()
    {
        SimulatedBridge bridge;
        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        SerialBridgeLink link(bridge.PortPath());
        link.Open();
        QVERIFY(WaitReady(link));
        QSignalSpy delivered(&link, &DisplayLink::LoadsDelivered);
        // Forty keystrokes at once on digit 1 of two drivers.
        for (int key = 0; key < 40; ++key) {
            link.SendLoads({{0x01, std::uint8_t(key), 0x01, std::uint8_t(key)}});
            QVERIFY(link.PendingCount() <= 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(delivered.count(), 1, 10000);
        const QStringList loads = bridge.Loads();
        QVERIFY2(loads.size() < 40, qPrintable(loads.join(QLatin1Char('|'))));
        QCOMPARE(loads.first(), QStringLiteral("01 00 01 00"));
        // 0x27 is 39, the last key: whatever was dropped in between, the display ends in the
        // newest state.
        QCOMPARE(loads.last(), QStringLiteral("01 27 01 27"));
    }

    // Every frame is bad in one way only, so that the code in the answer names that fault and not
    // another.
    void RefusesABrokenFrameAndChangesNothing_data()
    {
        QTest::addColumn<std::vector<std::uint8_t>>("frame");
        QTest::addColumn<int>("code");
        auto good = quorvel::EncodeFrame(quorvel::kRequestStart, QUORVEL_BRIDGE_LOAD, 5, Load {0x01, 0x30, 0x01, 0x30});
        auto damaged = good;
        // Start, type, seq and length take bytes 0 to 3, so byte 5 is the second payload byte:
        // 0x30 becomes 0x31 while the checksum stays as it was.
        damaged[5] ^= 0x01;
        auto swapped = good;
        // The payload begins 30 01 in place of 01 30. A plain sum of the bytes would not change,
        // so this row requires a checksum that depends on their order.
        std::swap(swapped[4], swapped[5]);
        // The length byte still promises four payload bytes, but the last three bytes of the frame
        // are missing.
        auto cutOff = std::vector<std::uint8_t>(good.begin(), good.end() - 3);
        QTest::newRow("bad checksum") << damaged << QUORVEL_BRIDGE_ERROR_CHECKSUM;
        QTest::newRow("two bytes swapped") << swapped << QUORVEL_BRIDGE_ERROR_CHECKSUM;
        QTest::newRow("cut off") << cutOff << QUORVEL_BRIDGE_ERROR_CUT_OFF;
        // The length byte 0x81 is 129, one more than the 128 bytes of the longest load. Only two
        // bytes follow it, so the bridge has to refuse on the length itself, without waiting for
        // the rest.
        QTest::newRow("too long") << std::vector<std::uint8_t> {0xA5, 0x4C, 0x05, 0x81, 0x01, 0x30}
                                  << QUORVEL_BRIDGE_ERROR_LENGTH;
        QTest::newRow("empty load") << quorvel::EncodeFrame(quorvel::kRequestStart, QUORVEL_BRIDGE_LOAD, 5, {})
                                    << QUORVEL_BRIDGE_ERROR_LENGTH;
        // The frame is well formed and its checksum is right, so only the type can be the reason
        // for the refusal.
        QTest::newRow("unknown type") << quorvel::EncodeFrame(quorvel::kRequestStart, 0x58, 5, Load {1, 2})
                                      << QUORVEL_BRIDGE_ERROR_UNKNOWN_TYPE;
    }

    void RefusesABrokenFrameAndChangesNothing()
    {
        QFETCH(std::vector<std::uint8_t>, frame);
        QFETCH(int, code);
        SimulatedBridge bridge;
        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        QSerialPort port(bridge.PortPath());
        port.setBaudRate(115200);
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        QCOMPARE(RawExchange(port, frame), code);
        // Time for a load to reach the drivers, if the bridge shifted one out in spite of its
        // refusal; without it the empty list could just be read too early.
        QTest::qWait(100);
        QCOMPARE(bridge.Loads(), QStringList());
        // The bridge is back in step: after noise, a good frame goes through.
        const Load load {0x02, 0x5B, 0x02, 0x79};
        auto good = quorvel::EncodeFrame(quorvel::kRequestStart, QUORVEL_BRIDGE_LOAD, 6, load);
        // None of the three noise bytes is the start byte 0xA5, so the bridge can drop them one by
        // one before the real frame begins.
        good.insert(good.begin(), {0x00, 0x13, 0x5A});
        QCOMPARE(RawExchange(port, good), QUORVEL_BRIDGE_OK);
        QCOMPARE(bridge.Loads(), QStringList {Hex(load)});
    }

    void RefusesADeviceThatIsNotABridge_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("message");
        QTest::newRow("silent") << false << QStringLiteral("не отвечает как мост Quorvel");
        QTest::newRow("another version") << true << QStringLiteral("протоколом версии 2, а программа знает версию 1");
    }

    void RefusesADeviceThatIsNotABridge()
    {
        QFETCH(bool, answers);
        QFETCH(QString, message);
        // An empty answer makes the device stay silent, so the link has to give up by its own
        // timeout.
        ScriptedDevice device([&](const quorvel::BridgeFrame& request, int) {
            return answers ? Greeting(request.seq, 2) : std::vector<std::uint8_t> {};
        });
        SerialBridgeLink link(device.PortName());
        QSignalSpy errors(&link, &DisplayLink::ErrorOccurred);
        link.Open();
        // Given while the link still opens, so it waits for a greeting that never proves good; the
        // check of the requests below shows that it did not go out.
        link.SendLoads({{0x01, 0x30}});
        QTRY_COMPARE_WITH_TIMEOUT(link.CurrentState(), DisplayLink::State::Failed, 10000);
        QCOMPARE(errors.count(), 1);
        QVERIFY2(link.LastError().contains(message), qPrintable(link.LastError()));
        QVERIFY2(link.LastError().contains(device.PortName()), qPrintable(link.LastError()));
        // Nothing but hellos went to it.
        QVERIFY(!device.Requests().empty());
        for (const quorvel::BridgeFrame& request : device.Requests())
            QCOMPARE(request.kind, std::uint8_t(QUORVEL_BRIDGE_HELLO));
        // Bytes outside whole frames would not appear among the requests, so they are checked
        // apart.
        QCOMPARE(device.SkippedBytes(), std::size_t(0));
    }

    // After a refusal or silence the link sends the same load again under a
    // new seq; a reply to an earlier seq is not taken for the answer.
    void SendsARefusedLoadAgain_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<int>("loadFrames");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("a checksum error once") << QStringLiteral("checksum") << 2 << true;
        QTest::newRow("a cut-off error once") << QStringLiteral("cut off") << 2 << true;
        QTest::newRow("no answer once") << QStringLiteral("silence") << 2 << true;
        QTest::newRow("an OK to another seq") << QStringLiteral("stale") << 2 << true;
        // Three frames are the first try and two repeats; after the third refusal the link fails.
        QTest::newRow("refused every time") << QStringLiteral("always") << 3 << false;
    }

    void SendsARefusedLoadAgain()
    {
        QFETCH(QString, trouble);
        QFETCH(int, loadFrames);
        QFETCH(bool, delivered);
        ScriptedDevice device([&](const quorvel::BridgeFrame& request, int loadsBefore) {
            if (request.kind == QUORVEL_BRIDGE_HELLO)
                return Greeting(request.seq);
            // Has to come before the check of earlier loads, which would otherwise accept the
            // first repeat.
            if (trouble == QStringLiteral("always"))
                return Reply(QUORVEL_BRIDGE_ERROR_CHECKSUM, request.seq);
            if (loadsBefore > 0)
                return Reply(QUORVEL_BRIDGE_OK, request.seq);
            if (trouble == QStringLiteral("checksum"))
                return Reply(QUORVEL_BRIDGE_ERROR_CHECKSUM, request.seq);
            if (trouble == QStringLiteral("cut off"))
                return Reply(QUORVEL_BRIDGE_ERROR_CUT_OFF, request.seq);
            // An OK, but for the seq before this one; the cast lets 0 wrap to 255. The link has to
            // ignore it and send again, just as after silence.
            if (trouble == QStringLiteral("stale"))
                return Reply(QUORVEL_BRIDGE_OK, std::uint8_t(request.seq - 1));
            // Only the "silence" row gets here.
            return std::vector<std::uint8_t> {};
        });
        SerialBridgeLink link(device.PortName());
        QSignalSpy done(&link, &DisplayLink::LoadsDelivered);
        link.Open();
        QVERIFY(WaitReady(link));
        const Load load {0x04, 0x7F, 0x04, 0x7F};
        link.SendLoads({load});
        // Either outcome ends the wait, so the row that fails does not run into the timeout; the
        // next line checks that it was the expected one.
        QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1 || link.CurrentState() == DisplayLink::State::Failed, 10000);
        QCOMPARE(done.count() == 1, delivered);
        std::vector<quorvel::BridgeFrame> loads;
        for (const quorvel::BridgeFrame& request : device.Requests())
            if (request.kind == QUORVEL_BRIDGE_LOAD)
                loads.push_back(request);
        QCOMPARE(int(loads.size()), loadFrames);
        for (std::size_t i = 0; i < loads.size(); ++i) {
            QCOMPARE(loads[i].payload, load);
            if (i > 0)
                QVERIFY(loads[i].seq != loads[i - 1].seq);
        }
        if (!delivered)
            QVERIFY2(link.LastError().contains(QStringLiteral("не принял данные 3 раза подряд")),
                     qPrintable(link.LastError()));
    }

    // A stray `cat` of a file to the port: the bridge takes it all, at the
    // line's pace, skips it as noise and answers a hello afterwards.
    void AnswersAfterABurstOfNoise()
    {
        SimulatedBridge bridge;
        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        {
            // The block closes the port before the link opens the same one.
            QSerialPort port(bridge.PortPath());
            port.setBaudRate(115200);
            QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
            // A fixed seed gives the same 4096 bytes in every run. About 4096 / 256 = 16 of them
            // can be expected to equal the start byte, so the bridge also has to get out of frames
            // that only seem to begin.
            std::mt19937 random(20240611);
            QByteArray noise(4096, '\0');
            for (char& byte : noise)
                byte = char(random());
            port.write(noise);
            // At 115200 baud and ten bits a byte the line carries 11520 bytes a second, so the
            // noise takes about 0.36 seconds; 10 seconds leave a wide margin.
            QVERIFY(port.waitForBytesWritten(10000));
        }
        SerialBridgeLink link(bridge.PortPath());
        link.Open();
        QVERIFY2(WaitReady(link), qPrintable(link.LastError()));
        QSignalSpy delivered(&link, &DisplayLink::LoadsDelivered);
        link.SendLoads({{0x03, 0x4F, 0x03, 0x4F}});
        QTRY_COMPARE_WITH_TIMEOUT(delivered.count(), 1, 10000);
        QCOMPARE(bridge.Loads().last(), QStringLiteral("03 4F 03 4F"));
    }

    void RefusesWhatIsNotASerialPort_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("/dev/null") << QStringLiteral("/dev/null");
        QTest::newRow("a regular file") << QString();
    }

    void RefusesWhatIsNotASerialPort()
    {
        QFETCH(QString, device);
        QTemporaryDir dir;
        // The regular file has no path known beforehand, so it is made here and its path put into
        // device. It is closed at the end of the block, before the link tries it.
        if (device.isEmpty()) {
            device = dir.filePath(QStringLiteral("bridge.txt"));
            QFile file(device);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SerialBridgeLink link(device);
        QSignalSpy errors(&link, &DisplayLink::ErrorOccurred);
        link.Open();
        // Checked without waiting: the refusal has to come within Open() itself.
        QCOMPARE(link.CurrentState(), DisplayLink::State::Failed);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(link.LastError(), QStringLiteral("Не удалось открыть порт %1: не последовательный порт.").arg(device));
    }

    // The board unplugged in the middle of sending, or while the link only
    // waits for the next edit.
    void ReportsAPortThatDisappearsAndConnectsAgain_data()
    {
        QTest::addColumn<bool>("sending");
        QTest::newRow("while sending") << true;
        QTest::newRow("while idle") << false;
    }

    void ReportsAPortThatDisappearsAndConnectsAgain()
    {
        QFETCH(bool, sending);
        SimulatedBridge bridge;
        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        SerialBridgeLink link(bridge.PortPath());
        QSignalSpy errors(&link, &DisplayLink::ErrorOccurred);
        link.Open();
        QVERIFY(WaitReady(link));
        if (sending) {
            // Loads of different lengths: none makes another pointless.
            std::vector<Load> loads;
            // The loads grow from 2 to 120 bytes, 3660 in all. Waiting for three deliveries makes
            // sure that sending is under way when the bridge stops, with later loads still in the
            // queue.
            for (int words = 1; words <= 60; ++words)
                loads.push_back(Load(std::size_t(2 * words), 0x01));
            link.SendLoads(loads);
            QTRY_VERIFY_WITH_TIMEOUT(link.DeliveredCount() >= 3, 10000);
        }
        bridge.Stop();
        QTRY_COMPARE_WITH_TIMEOUT(link.CurrentState(), DisplayLink::State::Failed, 10000);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(link.LastError(),
                 QStringLiteral("Порт %1 пропал: связь с устройством оборвалась. Проверьте кабель и подключитесь снова.")
                     .arg(bridge.PortPath()));
        // The failure also drops the loads that were still waiting, so a new connection does not
        // begin with old ones.
        QCOMPARE(link.PendingCount(), std::size_t(0));
        // Loads given to a failed link are not kept for later.
        link.SendLoads({{0x03, 0x03}});
        QCOMPARE(link.PendingCount(), std::size_t(0));

        QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
        // The same link object opens again on the path it was built with, so the restarted bridge
        // has to be found there.
        link.Open();
        QVERIFY(WaitReady(link));
        QSignalSpy delivered(&link, &DisplayLink::LoadsDelivered);
        link.SendLoads({{0x02, 0x6D, 0x02, 0x30}});
        QTRY_COMPARE_WITH_TIMEOUT(delivered.count(), 1, 10000);
        // Exactly one load: neither the rest of the first batch nor the load given to the failed
        // link may turn up after the new connection.
        QCOMPARE(bridge.Loads(), QStringList {QStringLiteral("02 6D 02 30")});
    }
};

// Runs the cases under a QCoreApplication: the port, the notifier and the timers need an event
// loop, but no display.
QTEST_GUILESS_MAIN(SerialBridgeLinkTest)
#include "serial_bridge_link_test.moc"
