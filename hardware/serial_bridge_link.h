// A display link through the serial bridge: an Arduino running
// firmware/quorvel_bridge on a serial port (docs/bridge-protocol.md).
//
//   Open: port 115200 8N1 -> hello every 250 ms -> greeting "QVB" v1 -> ready
//         no greeting in 4 s, or another version -> failed, port closed
//         no terminal at all (/dev/null, a file) -> failed, "not a serial port"
//   Transmit: load frame -> OK -> LoadDone
//             error reply or 500 ms of silence -> 100 ms quiet, same load again (3 tries)
//   the port gone, or a write refused -> failed, port closed; Open() may be called again
//
// Everything runs from the event loop of the thread the link lives in.
#pragma once

#include <QSerialPort>
#include <QTimer>

#include <optional>

#include "display_link.h"
#include "link/bridge_frame.h"

namespace quorvel {

class SerialBridgeLink final : public DisplayLink
{
    Q_OBJECT

public:
    // portName: as QSerialPortInfo lists it ("ttyACM0") or a path ("/dev/ttyUSB0").
    explicit SerialBridgeLink(const QString& portName, QObject* parent = nullptr);

    void Open() override;
    void Close() override;
    // What the bridge said of itself; empty until the link has been ready.
    std::optional<Greeting> BridgeGreeting() const { return greeting_; }

protected:
    void Transmit(const Load& load) override;

private:
    enum class Waiting { Nothing, Greeting, LoadReply, Quiet };

    void SendFrame(std::uint8_t type, std::span<const std::uint8_t> payload);
    void SendHello();
    void SendCurrentLoad();
    void OnReadyRead();
    void OnReply(const BridgeFrame& reply);
    void OnPortError(QSerialPort::SerialPortError error);
    void TryAgain(const QString& reason);
    void FailAndClose(const QString& message);
    // Stops the timers and closes the port, telling no one.
    void ShutPort();
    void StopTimers();

    QSerialPort port_;
    FrameDecoder decoder_ {kReplyStart, kMaxReplyBytes};
    QTimer helloTimer_;
    QTimer connectTimer_;
    QTimer replyTimer_;
    QTimer quietTimer_;
    Waiting waiting_ = Waiting::Nothing;
    bool portOpen_ = false;
    std::uint8_t seq_ = 0;
    Load current_;
    int tries_ = 0;
    std::optional<Greeting> greeting_;
};

}  // namespace quorvel
