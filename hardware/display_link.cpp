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
    if (state_ == State::closed || state_ == State::failed || loads.empty())
        return;
    pending_.Add(std::move(loads));
    if (state_ == State::ready)
        TransmitNext();
}

void DisplayLink::Opening()
{
    pending_.Clear();
    SetState(State::opening);
}

void DisplayLink::Opened()
{
    SetState(State::ready);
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
    SetState(State::ready);
    emit LoadsDelivered();
}

void DisplayLink::Fail(const QString& message)
{
    pending_.Clear();
    lastError_ = message;
    SetState(State::failed);
    emit ErrorOccurred(message);
}

void DisplayLink::Closed()
{
    pending_.Clear();
    SetState(State::closed);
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
    SetState(State::sending);
    Transmit(pending_.TakeFirst());
}

}  // namespace quorvel
