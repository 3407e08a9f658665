// What a window needs from a connection to real MAX7219 chips, whichever
// way they hang on the computer: a serial bridge (SerialBridgeLink) or a
// Linux spidev device (SpidevLink).
//
//   Open() -> opening -> ready            (or failed, with LastError())
//   SendLoads(loads) -> pending (newest wins) -> Transmit(one load) -> ... -> ready, LoadsDelivered()
//   Close() -> closed;  a failure -> failed, ErrorOccurred(message), pending dropped
//
// Nothing here blocks the caller: the links work from the event loop or
// from a thread of their own. Loads given before the link is ready wait
// until it is, so a window may call Open() and then send the whole
// start-up sequence at once.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

#include "preview/pending_loads.h"

namespace quorvel {

class DisplayLink : public QObject
{
    Q_OBJECT

public:
    enum class State { Closed, Opening, Ready, Sending, Failed };
    Q_ENUM(State)

    // The port or device, as the user picked it: "/dev/ttyACM0", "/dev/spidev0.0".
    QString Device() const { return device_; }
    State CurrentState() const { return state_; }
    // The last failure's message, for the user; empty before the first one.
    QString LastError() const { return lastError_; }
    // Loads waiting behind the one on the way.
    std::size_t PendingCount() const { return pending_.Size(); }
    // Loads that have reached the chips since the link was made.
    std::uint64_t DeliveredCount() const { return delivered_; }

    virtual void Open() = 0;
    virtual void Close() = 0;
    // Sends the loads in order, each on the chips before the next goes. Loads
    // still waiting that these make pointless are dropped (see PendingLoads).
    // Ignored while the link is closed or failed.
    void SendLoads(std::vector<Load> loads);

signals:
    void StateChanged(quorvel::DisplayLink::State state);
    void ErrorOccurred(const QString& message);
    // Every load given so far is on the chips.
    void LoadsDelivered();

protected:
    DisplayLink(QString device, QObject* parent);

    // Puts one load on the way; the link answers with LoadDone() or Fail().
    virtual void Transmit(const Load& load) = 0;

    void Opening();
    void Opened();
    void LoadDone();
    void Fail(const QString& message);
    void Closed();

private:
    void SetState(State state);
    void TransmitNext();

    QString device_;
    State state_ = State::Closed;
    QString lastError_;
    PendingLoads pending_;
    std::uint64_t delivered_ = 0;
};

}  // namespace quorvel
