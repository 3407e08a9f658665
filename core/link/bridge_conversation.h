// The host's side of the serial bridge's conversation (docs/bridge-protocol.md),
// written once for every front end: no port and no clock of its own. The
// front end moves the bytes and tells it the time that passed; it says what
// to write, when it next needs the time, and what happened.
//
//   Begin()  ─▶ hello now and every kHelloEveryMs ─▶ a greeting, to any hello:
//               of this protocol version ─▶ Greeted, Ready
//               of another ─▶ Failed{OtherVersion}
//               none within kGreetingWithinMs ─▶ Failed{NoGreeting}
//   Send(load) ─▶ load frame ─▶ OK with its seq ─▶ LoadDone, Ready
//               an error reply, or none within kReplyWithinMs
//                 ─▶ Quiet for kQuietMs, what arrives dropped ─▶ the same load
//                    again under a new seq; kLoadTries in all ─▶ Failed{LoadRefused}
//
//   the front end:  bytes read ─▶ Feed      TakeOutput() ─▶ bytes to write
//                   its timer  ─▶ Pass(ms)  DueIn() ─▶ when to set it for
//                   TakeEvent() ─▶ Greeted, LoadDone, Failed
//
// Tell it the time that passed before anything else (Feed, Send), so that
// what it starts waits from now. A reply whose seq is not the frame's on
// the way is ignored; so is anything while nothing is awaited. A port that
// fails to write or goes away is the front end's to report: End() then.
#pragma once

#include "link/bridge_frame.h"
#include "max7219/spi_loads.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace quorvel {

class BridgeConversation
{
public:
    // An Uno restarts when its port opens and its bootloader keeps it about
    // a second: hello goes this often until a greeting comes back, for at
    // most kGreetingWithinMs.
    static constexpr int kHelloEveryMs = 250;
    static constexpr int kGreetingWithinMs = 4000;
    // A load's frame (134 bytes at most) takes 12 ms on the line; the rest
    // is slack for USB.
    static constexpr int kReplyWithinMs = 500;
    // Twice the bridge's cut-off time: whatever half frame it holds is dropped.
    static constexpr int kQuietMs = 2 * QUORVEL_BRIDGE_BYTE_TIMEOUT_MS;
    // Tries of one load before the link fails.
    static constexpr int kLoadTries = 3;

    enum class Phase {
        Idle,  // not begun, or ended
        Greeting,  // hellos going out
        Ready,  // greeted; nothing on the way
        Sending,  // a load's frame on the way, its OK awaited
        Quiet,  // after a failed try, before the next
        Failed,  // given up until Begin()
    };

    // Why it gave up.
    struct Failure {
        enum class Kind { NoGreeting, OtherVersion, LoadRefused };
        Kind kind = Kind::NoGreeting;
        int seconds = 0;  // NoGreeting: how long hellos went unanswered
        int theirs = 0;  // OtherVersion: the bridge's protocol version
        int ours = 0;  // OtherVersion: the one this program speaks
        int tries = 0;  // LoadRefused: how often the load went
        // LoadRefused: the last try's reply code (ReplyCodeName names it),
        // or none when no reply came within replyWithinMs.
        std::optional<std::uint8_t> lastCode;
        int replyWithinMs = 0;
    };

    struct Event {
        enum class Kind { Greeted, LoadDone, Failed };
        Kind kind = Kind::LoadDone;
        Greeting greeting;  // Greeted: what the bridge said of itself
        Failure failure;  // Failed
    };

    // The port is open: greet the bridge, from the start whatever came before.
    void Begin();
    // The port is closed: nothing more to write or wait for.
    void End();
    // One load for the chips. Only while Ready: throws std::logic_error
    // otherwise, std::length_error for a load over kMaxLoadBytes.
    void Send(const Load& load);

    // Bytes read from the port.
    void Feed(std::span<const std::uint8_t> bytes);
    // The milliseconds that passed since it was last told the time.
    void Pass(int ms);

    // The bytes to write now, in order; each is taken once.
    std::vector<std::uint8_t> TakeOutput();
    // What happened, oldest first; each is taken once.
    std::optional<Event> TakeEvent();
    // Milliseconds until a Pass changes anything; none while nothing is awaited.
    std::optional<int> DueIn() const;
    Phase CurrentPhase() const { return phase_; }

private:
    void Write(std::uint8_t type, std::span<const std::uint8_t> payload);
    void SendLoad();
    void OnReply(const BridgeFrame& reply);
    void TryFailed(std::optional<std::uint8_t> code);
    void FailWith(const Failure& failure);

    Phase phase_ = Phase::Idle;
    FrameDecoder decoder_ {kReplyStart, kMaxReplyBytes};
    std::vector<std::uint8_t> output_;
    std::deque<Event> events_;
    std::uint8_t seq_ = 0;
    // Greeting: until the next hello, and until it gives up.
    int helloIn_ = 0;
    int greetingLeft_ = 0;
    // Sending: until the reply is late; Quiet: until the next try.
    int waitLeft_ = 0;
    Load load_;
    int tries_ = 0;
};

}  // namespace quorvel
