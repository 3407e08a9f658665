// The serial bridge link against the real firmware, run by simavr in
// quorvel-bridge-sim: what the link sends must be what the simulated AVR
// shifts out to the drivers.
#include <QSerialPort>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>

#include <pty.h>
#include <unistd.h>

#include "serial_bridge_link.h"
#include "simulated_bridge.h"

using quorvel::DisplayLink;
using quorvel::Load;
using quorvel::SerialBridgeLink;

Q_DECLARE_METATYPE(std::vector<std::uint8_t>)

namespace {

QString Hex(const Load& load)
{
  QStringList bytes;
  for (std::uint8_t byte : load)
    bytes << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
  return bytes.join(QLatin1Char(' '));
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
  std::vector<Load> loads = {{0x0F, 0x00, 0x0F, 0x00}, {0x0B, 0x07, 0x0B, 0x07}, {0x09, 0x00, 0x09, 0x00},
                             {0x0A, 0x08, 0x0A, 0x08}, {0x01, 0x6D, 0x01, 0x30}, {0x0C, 0x01, 0x0C, 0x01}};
  Load longest;
  for (int driver = 0; driver < 64; ++driver) {
    longest.push_back(0x08);
    longest.push_back(std::uint8_t(driver * 4));
  }
  loads.push_back(longest);
  return loads;
}

bool WaitReady(SerialBridgeLink& link)
{
  return QTest::qWaitFor([&] { return link.CurrentState() == DisplayLink::State::ready ||
                                      link.CurrentState() == DisplayLink::State::failed; },
                         10000) &&
         link.CurrentState() == DisplayLink::State::ready;
}

// Writes raw bytes to the bridge and returns the code of its answer.
int RawExchange(QSerialPort& port, const std::vector<std::uint8_t>& bytes)
{
  port.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  port.waitForBytesWritten(1000);
  quorvel::FrameDecoder decoder(quorvel::kReplyStart, quorvel::kMaxReplyBytes);
  QDeadlineTimer deadline(3000);
  while (!deadline.hasExpired()) {
    if (port.waitForReadyRead(100)) {
      const QByteArray got = port.readAll();
      decoder.Feed(std::span(reinterpret_cast<const std::uint8_t*>(got.constData()), std::size_t(got.size())));
      if (auto reply = decoder.Next())
        return reply->kind;
    }
  }
  return -1;
}

}  // namespace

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
    QVERIFY(WaitReady(link) || delivered.count() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(delivered.count(), 1, 10000);
    QCOMPARE(bridge.Loads(), Hex(StartUpAndLongest()));
    QCOMPARE(link.DeliveredCount(), std::uint64_t(StartUpAndLongest().size()));
    QCOMPARE(link.BridgeGreeting()->chipSelectPin, 10);
    QVERIFY(link.LastError().isEmpty());
  }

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
    QCOMPARE(loads.last(), QStringLiteral("01 27 01 27"));
  }

  void RefusesABrokenFrameAndChangesNothing_data()
  {
    QTest::addColumn<std::vector<std::uint8_t>>("frame");
    QTest::addColumn<int>("code");
    auto good = quorvel::EncodeFrame(quorvel::kRequestStart, QUORVEL_BRIDGE_LOAD, 5, Load{0x01, 0x30, 0x01, 0x30});
    auto damaged = good;
    damaged[5] ^= 0x01;
    auto swapped = good;
    std::swap(swapped[4], swapped[5]);
    auto cutOff = std::vector<std::uint8_t>(good.begin(), good.end() - 3);
    QTest::newRow("bad checksum") << damaged << QUORVEL_BRIDGE_ERROR_CHECKSUM;
    QTest::newRow("two bytes swapped") << swapped << QUORVEL_BRIDGE_ERROR_CHECKSUM;
    QTest::newRow("cut off") << cutOff << QUORVEL_BRIDGE_ERROR_CUT_OFF;
    QTest::newRow("too long") << std::vector<std::uint8_t>{0xA5, 0x4C, 0x05, 0x81, 0x01, 0x30}
                              << QUORVEL_BRIDGE_ERROR_LENGTH;
    QTest::newRow("empty load") << quorvel::EncodeFrame(quorvel::kRequestStart, QUORVEL_BRIDGE_LOAD, 5, {})
                                << QUORVEL_BRIDGE_ERROR_LENGTH;
    QTest::newRow("unknown type") << quorvel::EncodeFrame(quorvel::kRequestStart, 0x58, 5, Load{1, 2})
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
    QTest::qWait(100);
    QCOMPARE(bridge.Loads(), QStringList());
    // The bridge is back in step: after noise, a good frame goes through.
    const Load load{0x02, 0x5B, 0x02, 0x79};
    auto good = quorvel::EncodeFrame(quorvel::kRequestStart, QUORVEL_BRIDGE_LOAD, 6, load);
    good.insert(good.begin(), {0x00, 0x13, 0x5A});
    QCOMPARE(RawExchange(port, good), QUORVEL_BRIDGE_OK);
    QCOMPARE(bridge.Loads(), QStringList{Hex(load)});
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
    int device = -1;
    int portSide = -1;
    char portName[64] = {};
    QCOMPARE(openpty(&device, &portSide, portName, nullptr, nullptr), 0);
    // The device reads every hello; the one that answers gives a greeting of
    // protocol version 2.
    quorvel::FrameDecoder hellos(quorvel::kRequestStart, quorvel::kMaxLoadBytes);
    QSocketNotifier readable(device, QSocketNotifier::Read);
    connect(&readable, &QSocketNotifier::activated, this, [&] {
      std::uint8_t bytes[256];
      const ssize_t got = read(device, bytes, sizeof bytes);
      if (got <= 0)
        return;
      hellos.Feed(std::span(bytes, std::size_t(got)));
      while (auto hello = hellos.Next()) {
        if (!answers)
          continue;
        const auto greeting = quorvel::EncodeFrame(quorvel::kReplyStart, QUORVEL_BRIDGE_OK, hello->seq,
                                                   quorvel::Load{'Q', 'V', 'B', 2, 128, 10});
        QCOMPARE(write(device, greeting.data(), greeting.size()), ssize_t(greeting.size()));
      }
    });
    SerialBridgeLink link(QString::fromLatin1(portName));
    QSignalSpy errors(&link, &DisplayLink::ErrorOccurred);
    link.Open();
    link.SendLoads({{0x01, 0x30}});
    QTRY_COMPARE_WITH_TIMEOUT(link.CurrentState(), DisplayLink::State::failed, 10000);
    QCOMPARE(errors.count(), 1);
    QVERIFY2(link.LastError().contains(message), qPrintable(link.LastError()));
    QVERIFY2(link.LastError().contains(QString::fromLatin1(portName)), qPrintable(link.LastError()));
    // Nothing but hellos went to it.
    QVERIFY(hellos.SkippedBytes() == 0);
    close(portSide);
    close(device);
  }

  void ReportsAPortThatDisappearsAndConnectsAgain()
  {
    SimulatedBridge bridge;
    QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
    SerialBridgeLink link(bridge.PortPath());
    QSignalSpy errors(&link, &DisplayLink::ErrorOccurred);
    link.Open();
    QVERIFY(WaitReady(link));
    // Loads of different lengths: none makes another pointless.
    std::vector<Load> loads;
    for (int words = 1; words <= 60; ++words)
      loads.push_back(Load(std::size_t(2 * words), 0x01));
    link.SendLoads(loads);
    QTRY_VERIFY_WITH_TIMEOUT(link.DeliveredCount() >= 3, 10000);
    bridge.Stop();
    QTRY_COMPARE_WITH_TIMEOUT(link.CurrentState(), DisplayLink::State::failed, 10000);
    QCOMPARE(errors.count(), 1);
    QVERIFY2(link.LastError().contains(bridge.PortPath()), qPrintable(link.LastError()));
    QVERIFY2(link.LastError().contains(QStringLiteral("пропал")), qPrintable(link.LastError()));
    QCOMPARE(link.PendingCount(), std::size_t(0));
    // Loads given to a failed link are not kept for later.
    link.SendLoads({{0x03, 0x03}});
    QCOMPARE(link.PendingCount(), std::size_t(0));

    QVERIFY2(bridge.Start(), qPrintable(bridge.ErrorText()));
    link.Open();
    QVERIFY(WaitReady(link));
    QSignalSpy delivered(&link, &DisplayLink::LoadsDelivered);
    link.SendLoads({{0x02, 0x6D, 0x02, 0x30}});
    QTRY_COMPARE_WITH_TIMEOUT(delivered.count(), 1, 10000);
    QCOMPARE(bridge.Loads(), QStringList{QStringLiteral("02 6D 02 30")});
  }
};

QTEST_GUILESS_MAIN(SerialBridgeLinkTest)
#include "serial_bridge_link_test.moc"
