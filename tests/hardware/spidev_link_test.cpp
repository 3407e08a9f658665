// The spidev link against a stand-in device (fake_spidev.cpp, preloaded by
// the test's environment), which writes down every setting and transfer.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "spidev_link.h"

using quorvel::DisplayLink;
using quorvel::Load;
using quorvel::SpidevLink;

namespace {

const QString kDevice = QStringLiteral("/dev/spidev9.9");

}  // namespace

class SpidevLinkTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString logPath_;

    QStringList Log() const
    {
        QFile file(logPath_);
        // A missing log reads as an empty list, so the comparison in the test fails and shows what
        // was expected.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        // A failure here skips all the cases, so none of them opens a real device of that name.
        QVERIFY2(qEnvironmentVariable("QUORVEL_FAKE_SPIDEV") == kDevice, "run with the stand-in device preloaded");
    }

    void init()
    {
        logPath_ = dir_.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".log"));
        // The name comes from the test function alone, so the rows of one table share a file;
        // without the removal a row would also read the lines of the row before it.
        QFile::remove(logPath_);
        qputenv("QUORVEL_FAKE_SPIDEV_LOG", logPath_.toLocal8Bit());
        qunsetenv("QUORVEL_FAKE_SPIDEV_OPEN_ERROR");
        qunsetenv("QUORVEL_FAKE_SPIDEV_FAIL_AT");
    }

    void SetsModeZeroEightBitsAndTheClockThenOneTransferPerLoad_data()
    {
        QTest::addColumn<std::uint32_t>("asked");
        QTest::addColumn<std::uint32_t>("clock");
        // An asked clock of 0 is a mark for the test itself: the link is then built without a
        // clock, to check its default.
        QTest::newRow("default 1 MHz") << std::uint32_t(0) << std::uint32_t(1'000'000);
        QTest::newRow("4 MHz") << std::uint32_t(4'000'000) << std::uint32_t(4'000'000);
        QTest::newRow("over the drivers' 10 MHz") << std::uint32_t(20'000'000) << std::uint32_t(10'000'000);
    }

    void SetsModeZeroEightBitsAndTheClockThenOneTransferPerLoad()
    {
        QFETCH(std::uint32_t, asked);
        QFETCH(std::uint32_t, clock);
        // Both branches make a temporary of the same type, so link is built in place; a QObject
        // could not be copied or moved here.
        SpidevLink link = asked ? SpidevLink(kDevice, asked) : SpidevLink(kDevice);
        QSignalSpy delivered(&link, &DisplayLink::LoadsDelivered);
        link.Open();
        QCOMPARE(link.CurrentState(), DisplayLink::State::Ready);
        // The parentheses matter: Load(128, 0xA5) is 128 bytes of 0xA5, while braces would give a
        // load of two bytes.
        link.SendLoads({{0x0F, 0x00, 0x0F, 0x00}, {0x0C, 0x01, 0x0C, 0x01}, Load(128, 0xA5)});
        QTRY_COMPARE(delivered.count(), 1);
        // Closed before the log is read, since "close" is the last line expected.
        link.Close();
        const QString hz = QString::number(clock);
        QStringList expected = {QStringLiteral("open"), QStringLiteral("mode 0"), QStringLiteral("bits 8"),
                                QStringLiteral("speed ") + hz};
        QString longest = QStringLiteral("transfer %1 Hz 8 bits:").arg(hz);
        for (int i = 0; i < 128; ++i)
            longest += QStringLiteral(" A5");
        // Every load is a message of its own with one transfer. Chip select rises between
        // messages, and that edge makes the drivers latch; loads joined in one message would push
        // each other through the chain.
        for (const QString& bytes : {QStringLiteral("transfer %1 Hz 8 bits: 0F 00 0F 00").arg(hz),
                                     QStringLiteral("transfer %1 Hz 8 bits: 0C 01 0C 01").arg(hz), longest})
            expected << QStringLiteral("message 1") << bytes;
        expected << QStringLiteral("close");
        QCOMPARE(Log(), expected);
        QCOMPARE(link.DeliveredCount(), std::uint64_t(3));
    }

    void SaysHowToGetADeviceItCannotOpen_data()
    {
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<QString>("advice");
        QTest::newRow("no permission") << QByteArray("EACCES") << QStringLiteral("группу spi");
        QTest::newRow("no device") << QByteArray("ENOENT") << QStringLiteral("Включен ли SPI");
    }

    void SaysHowToGetADeviceItCannotOpen()
    {
        QFETCH(QByteArray, error);
        QFETCH(QString, advice);
        // Set before Open(), which is the call that has to meet the error.
        qputenv("QUORVEL_FAKE_SPIDEV_OPEN_ERROR", error);
        SpidevLink link(kDevice);
        QSignalSpy errors(&link, &DisplayLink::ErrorOccurred);
        link.Open();
        QCOMPARE(link.CurrentState(), DisplayLink::State::Failed);
        QCOMPARE(errors.count(), 1);
        QVERIFY2(link.LastError().contains(kDevice), qPrintable(link.LastError()));
        QVERIFY2(link.LastError().contains(advice), qPrintable(link.LastError()));
        link.SendLoads({{0x01, 0x30}});
        // The refusal is the only line, so the load given afterwards caused neither a transfer nor
        // a second try to open.
        QCOMPARE(Log(), QStringList {QStringLiteral("open refused: ") + QString::fromLatin1(error)});
    }

    void ReportsAFailedTransferAndOpensAgain()
    {
        // With three loads given, a failure at 2 leaves one still waiting, which the link has to
        // drop.
        qputenv("QUORVEL_FAKE_SPIDEV_FAIL_AT", "2");
        SpidevLink link(kDevice);
        QSignalSpy errors(&link, &DisplayLink::ErrorOccurred);
        link.Open();
        link.SendLoads({{0x01, 0x30}, {0x02, 0x6D}, {0x03, 0x79}});
        QTRY_COMPARE(link.CurrentState(), DisplayLink::State::Failed);
        QCOMPARE(errors.count(), 1);
        QVERIFY2(link.LastError().contains(kDevice), qPrintable(link.LastError()));
        QCOMPARE(link.PendingCount(), std::size_t(0));
        // The failure itself has to close the device, and only once; it is counted before the link
        // opens again.
        QCOMPARE(Log().count(QStringLiteral("close")), 1);

        qunsetenv("QUORVEL_FAKE_SPIDEV_FAIL_AT");
        QSignalSpy delivered(&link, &DisplayLink::LoadsDelivered);
        link.Open();
        link.SendLoads({{0x03, 0x79}});
        QTRY_COMPARE(delivered.count(), 1);
        // The log goes on from the failed run, so only its last line is compared. The speed is the
        // default of 1 MHz, set anew by the second opening.
        QCOMPARE(Log().last(), QStringLiteral("transfer 1000000 Hz 8 bits: 03 79"));
    }
};

QTEST_GUILESS_MAIN(SpidevLinkTest)
#include "spidev_link_test.moc"
