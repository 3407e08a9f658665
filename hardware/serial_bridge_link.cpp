#include "serial_bridge_link.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

namespace quorvel {

namespace {

using namespace std::chrono_literals;

// An Uno restarts when its port opens; its bootloader keeps it a second.
constexpr auto kHelloInterval = 250ms;
constexpr auto kConnectTime = 4s;
// A 134-byte frame takes 12 ms on the line; the rest is slack for USB.
constexpr auto kReplyTime = 500ms;
// Twice the bridge's cut-off time: whatever half frame it holds is dropped.
constexpr auto kQuietTime = std::chrono::milliseconds(2 * QUORVEL_BRIDGE_BYTE_TIMEOUT_MS);
constexpr int kTries = 3;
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
    helloTimer_.setInterval(kHelloInterval);
    connectTimer_.setSingleShot(true);
    connectTimer_.setInterval(kConnectTime);
    replyTimer_.setSingleShot(true);
    replyTimer_.setInterval(kReplyTime);
    quietTimer_.setSingleShot(true);
    quietTimer_.setInterval(kQuietTime);

    connect(&port_, &QSerialPort::readyRead, this, &SerialBridgeLink::OnReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialBridgeLink::OnPortError);
    connect(&helloTimer_, &QTimer::timeout, this, &SerialBridgeLink::SendHello);
    connect(&connectTimer_, &QTimer::timeout, this, [this] {
        FailAndClose(tr("Устройство на порту %1 не отвечает как мост Quorvel: нет приветствия за %2 с. "
                        "Залит ли в плату скетч quorvel_bridge?")
                         .arg(Device())
                         .arg(std::chrono::duration_cast<std::chrono::seconds>(kConnectTime).count()));
    });
    connect(&replyTimer_, &QTimer::timeout, this,
            [this] { TryAgain(tr("нет ответа за %1 мс").arg(kReplyTime.count())); });
    connect(&quietTimer_, &QTimer::timeout, this, [this] {
        port_.clear(QSerialPort::Input);
        decoder_.Clear();
        SendCurrentLoad();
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
    decoder_.Clear();
    greeting_.reset();
    waiting_ = Waiting::Greeting;
    // The timers first: a hello that cannot be written stops them again.
    helloTimer_.start();
    connectTimer_.start();
    SendHello();
}

void SerialBridgeLink::Close()
{
    ShutPort();
    Closed();
}

void SerialBridgeLink::ShutPort()
{
    StopTimers();
    waiting_ = Waiting::Nothing;
    if (portOpen_) {
        portOpen_ = false;
        port_.close();
    }
}

void SerialBridgeLink::Transmit(const Load& load)
{
    current_ = load;
    tries_ = 0;
    SendCurrentLoad();
}

void SerialBridgeLink::SendFrame(std::uint8_t type, std::span<const std::uint8_t> payload)
{
    ++seq_;
    const std::vector<std::uint8_t> frame = EncodeFrame(kRequestStart, type, seq_, payload);
    if (port_.write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size())) != qint64(frame.size()))
        FailAndClose(tr("Порт %1 не принимает данные: %2.").arg(Device(), port_.errorString()));
}

void SerialBridgeLink::SendHello()
{
    SendFrame(QUORVEL_BRIDGE_HELLO, {});
}

void SerialBridgeLink::SendCurrentLoad()
{
    ++tries_;
    waiting_ = Waiting::LoadReply;
    replyTimer_.start();
    SendFrame(QUORVEL_BRIDGE_LOAD, current_);
}

void SerialBridgeLink::OnReadyRead()
{
    const QByteArray bytes = port_.readAll();
    if (waiting_ == Waiting::Quiet || waiting_ == Waiting::Nothing)
        return;
    decoder_.Feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    while (portOpen_) {
        const std::optional<BridgeFrame> reply = decoder_.Next();
        if (!reply)
            return;
        OnReply(*reply);
    }
}

void SerialBridgeLink::OnReply(const BridgeFrame& reply)
{
    if (waiting_ == Waiting::Greeting) {
        // Any greeting will do: one to an earlier hello proves a bridge as well.
        const std::optional<Greeting> greeting = ParseGreeting(reply);
        if (!greeting)
            return;
        StopTimers();
        if (greeting->version != QUORVEL_BRIDGE_PROTOCOL_VERSION) {
            FailAndClose(tr("На порту %1 мост Quorvel с протоколом версии %2, а программа знает версию %3. "
                            "Залейте в плату скетч quorvel_bridge из этой версии программы.")
                             .arg(Device())
                             .arg(greeting->version)
                             .arg(QUORVEL_BRIDGE_PROTOCOL_VERSION));
            return;
        }
        greeting_ = greeting;
        waiting_ = Waiting::Nothing;
        Opened();
        return;
    }
    if (waiting_ != Waiting::LoadReply || reply.seq != seq_)
        return;
    replyTimer_.stop();
    if (reply.kind == QUORVEL_BRIDGE_OK) {
        waiting_ = Waiting::Nothing;
        LoadDone();
        return;
    }
    TryAgain(tr("ответ «%1»").arg(QString::fromStdString(ReplyCodeName(reply.kind))));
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

void SerialBridgeLink::TryAgain(const QString& reason)
{
    if (tries_ >= kTries) {
        FailAndClose(tr("Мост на порту %1 не принял данные %2 раза подряд (последний раз: %3).")
                         .arg(Device())
                         .arg(kTries)
                         .arg(reason));
        return;
    }
    waiting_ = Waiting::Quiet;
    quietTimer_.start();
}

void SerialBridgeLink::FailAndClose(const QString& message)
{
    ShutPort();
    Fail(message);
}

void SerialBridgeLink::StopTimers()
{
    helloTimer_.stop();
    connectTimer_.stop();
    replyTimer_.stop();
    quietTimer_.stop();
}

}  // namespace quorvel
