// A display link through the serial bridge: an Arduino running
// firmware/quorvel_bridge on a serial port (docs/bridge-protocol.md). The
// conversation, its waits and tries are the core's (link/bridge_conversation.h);
// this link moves its bytes and keeps its clock.
//
//   Open: port 115200 8N1 -> the conversation greets -> ready
//         no greeting in time, or another version -> failed, port closed
//         no terminal at all (/dev/null, a file) -> failed, "not a serial port"
//   Transmit: the conversation sends the load, again after a refusal -> LoadDone
//             refused every try -> failed, port closed
//   the port gone, or a write refused -> failed, port closed; Open() may be called again
//
//   readyRead -> Feed       TakeOutput -> write
//   one single-shot timer, set to DueIn -> Pass(the milliseconds really passed)
//
// Everything runs from the event loop of the thread the link lives in.
#pragma once

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <optional>

#include "display_link.h"
#include "link/bridge_conversation.h"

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
    // Tells the conversation the time that passed since it last heard.
    void CatchUp();
    // After the conversation was told anything: writes what it has to say,
    // acts on what happened and sets the timer for when it next needs the time.
    void Advance();
    void OnReadyRead();
    void OnPortError(QSerialPort::SerialPortError error);
    QString FailureMessage(const BridgeConversation::Failure& failure) const;
    void FailAndClose(const QString& message);
    // Stops the conversation and closes the port, telling no one.
    void ShutPort();

    QSerialPort port_;
    BridgeConversation conversation_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 told_ = 0;  // the clock's reading the conversation was last told
    bool portOpen_ = false;
    std::optional<Greeting> greeting_;
};

}  // namespace quorvel
