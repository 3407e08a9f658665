/*
 * Sends loads to a Linux SPI device while the blocking ioctl stays off the link's own thread.
 * Transmit emits TransferRequested, a worker object living on thread_ runs the transfer, and its
 * Transferred signal comes back queued to OnTransferred, which completes the load or fails the
 * link. The worker is handed the descriptor fd_ by number, so Close and the destructor end the
 * thread and wait for it before they close the device.
 */
#include "spidev_link.h"

#include <QMetaType>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/spi/spidev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace quorvel {

// Lives on the link's thread and does the transfers, which block.
class SpidevTransfers : public QObject
{
    Q_OBJECT

public:
    void Transfer(int fd, const quorvel::Load& load, std::uint32_t clockHz)
    {
        // The braces zero the fields not set below; with rx_buf null, whatever is shifted in
        // during the transfer is dropped.
        spi_ioc_transfer transfer {};
        transfer.tx_buf = reinterpret_cast<std::uintptr_t>(load.data());
        transfer.len = std::uint32_t(load.size());
        transfer.speed_hz = clockHz;
        transfer.bits_per_word = 8;
        const int result = ioctl(fd, SPI_IOC_MESSAGE(1), &transfer);
        // errno belongs to the calling thread, so it is read here and travels as a plain number, 0
        // meaning success.
        emit Transferred(result < 0 ? errno : 0);
    }

signals:
    void Transferred(int error);
};

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

SpidevLink::SpidevLink(const QString& devicePath, std::uint32_t clockHz, QObject* parent)
    : DisplayLink(devicePath, parent)
    , clockHz_(std::min(clockHz, kMaxClockHz))
{
    // A queued signal copies its arguments through the meta-type system, so Load is registered
    // before the thread starts.
    qRegisterMetaType<quorvel::Load>("quorvel::Load");
    StartThread();
}

SpidevLink::~SpidevLink()
{
    thread_.quit();
    thread_.wait();
    CloseDevice();
}

void SpidevLink::Open()
{
    CloseDevice();
    Opening();
    const QByteArray path = Device().toLocal8Bit();
    fd_ = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM)
            Fail(tr("Нет доступа к %1. Добавьте пользователя в группу spi (sudo usermod -aG spi $USER) "
                    "и войдите в систему заново.")
                     .arg(Device()));
        else if (error == ENOENT)
            Fail(tr("Нет устройства %1. Включен ли SPI (на Raspberry Pi: raspi-config, "
                    "Interface Options, SPI)?")
                     .arg(Device()));
        else
            Fail(tr("Не удалось открыть %1: %2.").arg(Device(), SystemReason(error)));
        return;
    }
    std::uint8_t mode = SPI_MODE_0;
    std::uint8_t bits = 8;
    std::uint32_t clock = clockHz_;
    const char* failed = nullptr;
    if (ioctl(fd_, SPI_IOC_WR_MODE, &mode) < 0)
        failed = QT_TR_NOOP("режим SPI 0");
    else if (ioctl(fd_, SPI_IOC_WR_BITS_PER_WORD, &bits) < 0)
        failed = QT_TR_NOOP("8 бит в слове");
    else if (ioctl(fd_, SPI_IOC_WR_MAX_SPEED_HZ, &clock) < 0)
        failed = QT_TR_NOOP("частоту");
    if (failed) {
        // Saved first, because the close in CloseDevice may overwrite errno and the message would
        // then give the wrong reason.
        const int error = errno;
        CloseDevice();
        Fail(tr("%1 не принимает %2: %3.").arg(Device(), tr(failed), SystemReason(error)));
        return;
    }
    Opened();
}

void SpidevLink::Close()
{
    // The thread's queue runs a transfer on the way to its end; a fresh
    // thread then serves the next Open().
    thread_.quit();
    thread_.wait();
    CloseDevice();
    StartThread();
    Closed();
}

void SpidevLink::StartThread()
{
    // Made without a parent, since moveToThread refuses an object that has one; the finished
    // signal deletes it instead.
    auto* transfers = new SpidevTransfers;
    transfers->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, transfers, &QObject::deleteLater);
    connect(this, &SpidevLink::TransferRequested, transfers, &SpidevTransfers::Transfer);
    connect(transfers, &SpidevTransfers::Transferred, this, &SpidevLink::OnTransferred);
    thread_.start();
}

void SpidevLink::Transmit(const Load& load)
{
    emit TransferRequested(fd_, load, clockHz_);
}

void SpidevLink::OnTransferred(int error)
{
    // A result already queued when the link was closed arrives after the state has changed, and is
    // dropped here.
    if (CurrentState() != State::Sending)
        return;
    if (error != 0) {
        CloseDevice();
        Fail(tr("Передача в %1 не удалась: %2.").arg(Device(), SystemReason(error)));
        return;
    }
    LoadDone();
}

void SpidevLink::CloseDevice()
{
    if (fd_ >= 0)
        ::close(fd_);
    // With -1 a second call does nothing, rather than closing a number the system may have given
    // to another file.
    fd_ = -1;
}

}  // namespace quorvel

#include "spidev_link.moc"
