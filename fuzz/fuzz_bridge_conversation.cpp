// The bridge's conversation driven by any line: bytes that may hold
// greetings and replies (good, damaged or with another seq), time passing
// in any steps, loads sent whenever it is ready. It never waits for ever:
// whatever the line says, told enough time it is ready, failed or idle;
// every event fits the phase it leaves; and what it writes is whole
// request frames.
#include "FuzzCheck.h"
#include "link/bridge_conversation.h"

#include <cstdint>
#include <vector>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BridgeConversation talk;
    talk.Begin();
    FrameDecoder written(kRequestStart, kMaxLoadBytes);
    std::uint8_t lastSeq = 0;
    const auto drain = [&] {
        const std::vector<std::uint8_t> out = talk.TakeOutput();
        written.Feed(out);
        while (const auto frame = written.Next()) {
            FUZZ_CHECK(frame->kind == QUORVEL_BRIDGE_HELLO || frame->kind == QUORVEL_BRIDGE_LOAD);
            lastSeq = frame->seq;
        }
        while (const auto event = talk.TakeEvent()) {
            if (event->kind == BridgeConversation::Event::Kind::Failed)
                FUZZ_CHECK(talk.CurrentPhase() == BridgeConversation::Phase::Failed);
        }
        FUZZ_CHECK(!talk.DueIn() || *talk.DueIn() >= 0);
    };
    drain();
    // Each op: a byte saying what, and its argument.
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        const std::uint8_t op = data[at], arg = data[at + 1];
        switch (op % 5) {
        case 0: talk.Pass(arg); break;
        case 1: talk.Feed(std::span(data + at + 1, std::min<std::size_t>(size - at - 1, arg % 24))); break;
        case 2: {  // the bridge's greeting or a reply to the last frame, maybe with another seq
            const std::uint8_t seq = arg & 1 ? lastSeq : static_cast<std::uint8_t>(lastSeq + arg);
            const std::vector<std::uint8_t> greeting{'Q', 'V', 'B', static_cast<std::uint8_t>(arg % 3), 128, 10};
            const std::vector<std::uint8_t> reply = arg & 2
                ? EncodeFrame(kReplyStart, QUORVEL_BRIDGE_OK, seq, greeting)
                : EncodeFrame(kReplyStart, static_cast<std::uint8_t>(arg >> 2), seq, {});
            talk.Feed(reply);
            break;
        }
        case 3:
            if (talk.CurrentPhase() == BridgeConversation::Phase::Ready)
                talk.Send(Load{static_cast<std::uint8_t>(arg % 16), arg});  // one driver's word
            break;
        case 4:
            if (arg == 0)
                talk.Begin();
            break;
        }
        drain();
    }
    // The line falls silent: it settles.
    for (int ms = 0; ms < 20000 && talk.DueIn(); ms += 50) {
        talk.Pass(50);
        drain();
    }
    const BridgeConversation::Phase settled = talk.CurrentPhase();
    FUZZ_CHECK(settled == BridgeConversation::Phase::Ready || settled == BridgeConversation::Phase::Failed ||
               settled == BridgeConversation::Phase::Idle);
    return 0;
}
