#include "serial_bridge_link.h"

#include <QFile>

#include <span>

#include <fcntl.h>
#include <unistd.h>

namespace quorvel {

namespace {

constexpr int kBaudRate = 115200;

// Where QSerialPort looks for a port given by name ("ttyACM0") or by path.
QString SystemLocation(const QString& portName)
{
    return portName.startsWith(QLatin1Char('/')) || portName.startsWith(QLatin1String("./"))
            || portName.startsWith(QLatin1String("../"))
        ? portName
        : QStringLiteral("/dev/") + portName;
}

// False for what opens but is no terminal (/dev/null, a file), which
// QSerialPort refuses with the system's "Inappropriate ioctl for device";
// true when it cannot tell.
bool IsTerminal(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool terminal = isatty(fd) != 0;
    ::close(fd);
    return terminal;
}

}  // namespace

SerialBridgeLink::SerialBridgeLink(const QString& portName, QObject* parent)
    : DisplayLink(portName, parent)
{
    port_.setPortName(portName);
    timer_.setSingleShot(true);
    connect(&port_, &QSerialPort::readyRead, this, &SerialBridgeLink::OnReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialBridgeLink::OnPortError);
    connect(&timer_, &QTimer::timeout, this, [this] {
        CatchUp();
        Advance();
    });
}

void SerialBridgeLink::Open()
{
    if (portOpen_)
        Close();
    port_.setBaudRate(kBaudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    Opening();
    if (!port_.open(QIODevice::ReadWrite)) {
        const QString hint = port_.error() == QSerialPort::PermissionError
            ? tr(" Нужны права на порт: добавьте пользователя в группу dialout "
                 "(sudo usermod -aG dialout $USER) и войдите в систему заново.")
            : QString();
        const QString reason
            = port_.error() == QSerialPort::UnsupportedOperationError && !IsTerminal(SystemLocation(Device()))
            ? tr("не последовательный порт")
            : port_.errorString();
        Fail(tr("Не удалось открыть порт %1: %2.%3").arg(Device(), reason, hint));
        return;
    }
    portOpen_ = true;
    port_.clear();
    greeting_.reset();
    clock_.start();
    told_ = 0;
    conversation_.Begin();
    Advance();
}

void SerialBridgeLink::Close()
{
    ShutPort();
    Closed();
}

void SerialBridgeLink::ShutPort()
{
    timer_.stop();
    conversation_.End();
    if (portOpen_) {
        portOpen_ = false;
        port_.close();
    }
}

void SerialBridgeLink::Transmit(const Load& load)
{
    CatchUp();
    conversation_.Send(load);
    Advance();
}

void SerialBridgeLink::CatchUp()
{
    const qint64 now = clock_.elapsed();
    conversation_.Pass(int(now - told_));
    told_ = now;
}

void SerialBridgeLink::Advance()
{
    const std::vector<std::uint8_t> bytes = conversation_.TakeOutput();
    if (!bytes.empty()
        && port_.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        FailAndClose(tr("Порт %1 не принимает данные: %2.").arg(Device(), port_.errorString()));
        return;
    }
    // Each of these may come back here (a load done hands over the next);
    // a failure, or a slot that closes the link, ends it.
    while (portOpen_) {
        const std::optional<BridgeConversation::Event> event = conversation_.TakeEvent();
        if (!event)
            break;
        switch (event->kind) {
        case BridgeConversation::Event::Kind::Greeted:
            greeting_ = event->greeting;
            Opened();
            break;
        case BridgeConversation::Event::Kind::LoadDone:
            LoadDone();
            break;
        case BridgeConversation::Event::Kind::Failed:
            FailAndClose(FailureMessage(event->failure));
            return;
        }
    }
    if (!portOpen_)
        return;
    if (const std::optional<int> due = conversation_.DueIn())
        timer_.start(*due);
    else
        timer_.stop();
}

void SerialBridgeLink::OnReadyRead()
{
    const QByteArray bytes = port_.readAll();
    if (!portOpen_)
        return;
    CatchUp();
    conversation_.Feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    Advance();
}

QString SerialBridgeLink::FailureMessage(const BridgeConversation::Failure& failure) const
{
    switch (failure.kind) {
    case BridgeConversation::Failure::Kind::NoGreeting:
        return tr("Устройство на порту %1 не отвечает как мост Quorvel: нет приветствия за %2 с. "
                  "Залит ли в плату скетч quorvel_bridge?")
            .arg(Device())
            .arg(failure.seconds);
    case BridgeConversation::Failure::Kind::OtherVersion:
        return tr("На порту %1 мост Quorvel с протоколом версии %2, а программа знает версию %3. "
                  "Залейте в плату скетч quorvel_bridge из этой версии программы.")
            .arg(Device())
            .arg(failure.theirs)
            .arg(failure.ours);
    case BridgeConversation::Failure::Kind::LoadRefused:
        break;
    }
    const QString reason = failure.lastCode
        ? tr("ответ «%1»").arg(QString::fromStdString(ReplyCodeName(*failure.lastCode)))
        : tr("нет ответа за %1 мс").arg(failure.replyWithinMs);
    return tr("Мост на порту %1 не принял данные %2 раза подряд (последний раз: %3).")
        .arg(Device())
        .arg(failure.tries)
        .arg(reason);
}

void SerialBridgeLink::OnPortError(QSerialPort::SerialPortError error)
{
    // Failures to open are reported by Open() itself.
    if (error == QSerialPort::NoError || !portOpen_)
        return;
    // A port that vanished (ResourceError), or whose other end hung up so
    // that reading it gives end of file (ReadError), leaves Qt an unrelated
    // system message, whatever errno last held ("Inappropriate ioctl for
    // device"); other errors say what went wrong.
    const QString reason = error == QSerialPort::ResourceError || error == QSerialPort::ReadError
        ? tr("связь с устройством оборвалась")
        : port_.errorString();
    FailAndClose(tr("Порт %1 пропал: %2. Проверьте кабель и подключитесь снова.").arg(Device(), reason));
}

void SerialBridgeLink::FailAndClose(const QString& message)
{
    ShutPort();
    Fail(message);
}

}  // namespace quorvel
