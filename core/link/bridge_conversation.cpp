#include "link/bridge_conversation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace quorvel {

void BridgeConversation::Begin()
{
    End();
    phase_ = Phase::Greeting;
    greetingLeft_ = kGreetingWithinMs;
    helloIn_ = kHelloEveryMs;
    Write(QUORVEL_BRIDGE_HELLO, {});
}

void BridgeConversation::End()
{
    phase_ = Phase::Idle;
    decoder_.Clear();
    output_.clear();
    events_.clear();
    load_.clear();
    tries_ = 0;
}

void BridgeConversation::Send(const Load& load)
{
    if (phase_ != Phase::Ready)
        throw std::logic_error("a load for the bridge while it is not ready for one");
    load_ = load;
    tries_ = 0;
    SendLoad();
}

void BridgeConversation::Feed(std::span<const std::uint8_t> bytes)
{
    // Nothing is awaited at other times; in the quiet especially, what comes
    // is the end of a damaged exchange.
    if (phase_ != Phase::Greeting && phase_ != Phase::Sending)
        return;
    decoder_.Feed(bytes);
    while (phase_ == Phase::Greeting || phase_ == Phase::Sending) {
        const std::optional<BridgeFrame> reply = decoder_.Next();
        if (!reply)
            return;
        OnReply(*reply);
    }
}

void BridgeConversation::Pass(int ms)
{
    ms = std::max(ms, 0);
    switch (phase_) {
    case Phase::Greeting:
        greetingLeft_ -= ms;
        if (greetingLeft_ <= 0) {
            FailWith({.kind = Failure::Kind::NoGreeting, .seconds = kGreetingWithinMs / 1000});
            return;
        }
        helloIn_ -= ms;
        if (helloIn_ <= 0) {
            helloIn_ = kHelloEveryMs;
            Write(QUORVEL_BRIDGE_HELLO, {});
        }
        return;
    case Phase::Sending:
        waitLeft_ -= ms;
        if (waitLeft_ <= 0)
            TryFailed(std::nullopt);
        return;
    case Phase::Quiet:
        waitLeft_ -= ms;
        if (waitLeft_ <= 0)
            SendLoad();
        return;
    case Phase::Idle:
    case Phase::Ready:
    case Phase::Failed:
        return;
    }
}

std::vector<std::uint8_t> BridgeConversation::TakeOutput()
{
    return std::exchange(output_, {});
}

std::optional<BridgeConversation::Event> BridgeConversation::TakeEvent()
{
    if (events_.empty())
        return std::nullopt;
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
}

std::optional<int> BridgeConversation::DueIn() const
{
    switch (phase_) {
    case Phase::Greeting:
        return std::max(std::min(helloIn_, greetingLeft_), 0);
    case Phase::Sending:
    case Phase::Quiet:
        return std::max(waitLeft_, 0);
    case Phase::Idle:
    case Phase::Ready:
    case Phase::Failed:
        break;
    }
    return std::nullopt;
}

void BridgeConversation::Write(std::uint8_t type, std::span<const std::uint8_t> payload)
{
    ++seq_;
    const std::vector<std::uint8_t> frame = EncodeFrame(kRequestStart, type, seq_, payload);
    output_.insert(output_.end(), frame.begin(), frame.end());
}

void BridgeConversation::SendLoad()
{
    // First, for it refuses a load too long.
    Write(QUORVEL_BRIDGE_LOAD, load_);
    // Each try listens afresh: whatever half reply came before is not its answer.
    decoder_.Clear();
    ++tries_;
    phase_ = Phase::Sending;
    waitLeft_ = kReplyWithinMs;
}

void BridgeConversation::OnReply(const BridgeFrame& reply)
{
    if (phase_ == Phase::Greeting) {
        // Any greeting will do: one to an earlier hello proves a bridge as well.
        const std::optional<Greeting> greeting = ParseGreeting(reply);
        if (!greeting)
            return;
        if (greeting->version != QUORVEL_BRIDGE_PROTOCOL_VERSION) {
            FailWith({.kind = Failure::Kind::OtherVersion,
                      .theirs = greeting->version,
                      .ours = QUORVEL_BRIDGE_PROTOCOL_VERSION});
            return;
        }
        phase_ = Phase::Ready;
        events_.push_back({.kind = Event::Kind::Greeted, .greeting = *greeting});
        return;
    }
    if (reply.seq != seq_)
        return;  // a late answer to an earlier frame
    if (reply.kind == QUORVEL_BRIDGE_OK) {
        phase_ = Phase::Ready;
        events_.push_back({.kind = Event::Kind::LoadDone});
        return;
    }
    TryFailed(reply.kind);
}

void BridgeConversation::TryFailed(std::optional<std::uint8_t> code)
{
    if (tries_ >= kLoadTries) {
        FailWith(
            {.kind = Failure::Kind::LoadRefused, .tries = tries_, .lastCode = code, .replyWithinMs = kReplyWithinMs});
        return;
    }
    phase_ = Phase::Quiet;
    waitLeft_ = kQuietMs;
}

void BridgeConversation::FailWith(const Failure& failure)
{
    phase_ = Phase::Failed;
    events_.push_back({.kind = Event::Kind::Failed, .failure = failure});
}

}  // namespace quorvel
