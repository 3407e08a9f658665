/*
 * Runs the state machine common to the links and lets one load at a time out of the pending queue.
 * SendLoads() starts the first when the link is ready; after that each LoadDone() from the derived
 * class pulls the next, until the queue is empty.
 */
#include "display_link.h"

#include <utility>

namespace quorvel {

DisplayLink::DisplayLink(QString device, QObject* parent)
    : QObject(parent)
    , device_(std::move(device))
{
}

void DisplayLink::SendLoads(std::vector<Load> loads)
{
    if (state_ == State::Closed || state_ == State::Failed || loads.empty())
        return;
    pending_.Add(std::move(loads));
    if (state_ == State::Ready)
        TransmitNext();
}

void DisplayLink::Opening()
{
    pending_.Clear();
    SetState(State::Opening);
}

void DisplayLink::Opened()
{
    SetState(State::Ready);
    if (!pending_.Empty())
        TransmitNext();
}

void DisplayLink::LoadDone()
{
    ++delivered_;
    if (!pending_.Empty()) {
        TransmitNext();
        return;
    }
    SetState(State::Ready);
    emit LoadsDelivered();
}

void DisplayLink::Fail(const QString& message)
{
    pending_.Clear();
    lastError_ = message;
    SetState(State::Failed);
    emit ErrorOccurred(message);
}

void DisplayLink::Closed()
{
    pending_.Clear();
    SetState(State::Closed);
}

void DisplayLink::SetState(State state)
{
    if (state == state_)
        return;
    state_ = state;
    emit StateChanged(state);
}

void DisplayLink::TransmitNext()
{
    // Set before Transmit(), which may fail on the spot: set afterwards, Sending would overwrite
    // Failed.
    SetState(State::Sending);
    Transmit(pending_.TakeFirst());
}

}  // namespace quorvel
