/*
 * Plays scripted steps against a BridgeConversation and compares what comes out with lines of
 * text. Time exists only as the milliseconds passed in, and the bridge only as the bytes fed, so
 * no port or clock is needed. After each step the written bytes are decoded into frames and then
 * the events are collected, which fixes the order of lines that share a time. Sequence numbers run
 * on through hellos and loads, so a reply to a load must carry the number of the latest try.
 */
#include "link/bridge_conversation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Phase = BridgeConversation::Phase;

// What a case does to the conversation, one step after another.
struct Begin {
};
// The whole time goes into a single Pass call. That matters: 1000 ms in one go brings one hello,
// while four waits of 250 ms bring four.
struct Wait {
    int ms;
};
// The bytes go into one Feed call, so a case cuts a frame in pieces by using several Answers.
struct Answer {
    Bytes bytes;  // what the bridge sends back
};
// Outside the Ready phase the conversation throws on this step, and Transcript lets the exception
// through to its caller.
struct Send {
    Load load;
};
// Writes down the phase and DueIn().
struct Look {
};
using Step = std::variant<Begin, Wait, Answer, Send, Look>;

// A reply without payload, which is what a load's OK and the error replies look like. The seq
// decides whether it counts as the answer to the current try.
Bytes Reply(std::uint8_t code, std::uint8_t seq)
{
    return EncodeFrame(kReplyStart, code, seq, {});
}

// After the three letters come the version, the longest load in bytes and the chip select pin, so
// 128 and 10 return in the transcript as "128 bytes, pin 10".
Bytes GreetingTo(std::uint8_t seq, std::uint8_t version = QUORVEL_BRIDGE_PROTOCOL_VERSION)
{
    return EncodeFrame(kReplyStart, QUORVEL_BRIDGE_OK, seq, Bytes {'Q', 'V', 'B', version, 128, 10});
}

// The left side is taken by value: the copy grows and the caller's bytes stay as they were. Cases
// use this to put several frames, or noise and a frame, into one Feed.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Hex(const Bytes& bytes)
{
    std::string text;
    for (std::uint8_t byte : bytes) {
        // Two hex digits and the closing zero take three of the four characters.
        char two[4];
        std::snprintf(two, sizeof two, "%02X", byte);
        // The space goes in only between bytes, so "01 30" has none at either end and an empty
        // load gives an empty text.
        text += (text.empty() ? "" : " ") + std::string(two);
    }
    return text;
}

std::string PhaseName(Phase phase)
{
    // Without a default label a compiler can warn when a phase is added and left out here.
    switch (phase) {
    case Phase::Idle:
        return "idle";
    case Phase::Greeting:
        return "greeting";
    case Phase::Ready:
        return "ready";
    case Phase::Sending:
        return "sending";
    case Phase::Quiet:
        return "quiet";
    case Phase::Failed:
        return "failed";
    }
    return "?";
}

std::string Said(const BridgeConversation::Event& event)
{
    using Kind = BridgeConversation::Failure::Kind;
    const BridgeConversation::Failure& failure = event.failure;
    switch (event.kind) {
    case BridgeConversation::Event::Kind::Greeted:
        return "greeted (version " + std::to_string(event.greeting.version) + ", "
            + std::to_string(event.greeting.maxLoadBytes) + " bytes, pin "
            + std::to_string(event.greeting.chipSelectPin) + ")";
    case BridgeConversation::Event::Kind::LoadDone:
        return "load done";
    // A failure leaves this switch and is worded by the next one, which reads only the fields that
    // belong to its kind.
    case BridgeConversation::Event::Kind::Failed:
        break;
    }
    switch (failure.kind) {
    case Kind::NoGreeting:
        return "failed: no greeting in " + std::to_string(failure.seconds) + " s";
    case Kind::OtherVersion:
        return "failed: version " + std::to_string(failure.theirs) + ", not " + std::to_string(failure.ours);
    case Kind::LoadRefused:
        // An empty lastCode means that the last try ended in silence, so the line names the time
        // waited instead of a reply code.
        return "failed: refused " + std::to_string(failure.tries) + " times, last "
            + (failure.lastCode ? ReplyCodeName(*failure.lastCode)
                                : "no answer within " + std::to_string(failure.replyWithinMs) + " ms");
    }
    return "?";
}

// The conversation through the steps, as lines: each frame it wrote, each
// event it gave, each look, with the time of the steps' clock.
std::vector<std::string> Transcript(const std::vector<Step>& steps)
{
    BridgeConversation conversation;
    // Reads the conversation's output as a bridge would, from the request start byte on. It lives
    // through all steps, so a frame written in parts would still be put together.
    FrameDecoder written(kRequestStart, kMaxLoadBytes);
    std::vector<std::string> lines;
    // This clock only labels the lines; the conversation learns of time through Pass alone.
    int now = 0;
    for (const Step& step : steps) {
        if (std::holds_alternative<Begin>(step))
            conversation.Begin();
        else if (const auto* wait = std::get_if<Wait>(&step)) {
            now += wait->ms;
            conversation.Pass(wait->ms);
        } else if (const auto* answer = std::get_if<Answer>(&step))
            conversation.Feed(answer->bytes);
        else if (const auto* send = std::get_if<Send>(&step))
            conversation.Send(send->load);
        else {
            // An empty value means that no deadline is running, as when idle, ready or failed.
            const std::optional<int> due = conversation.DueIn();
            lines.push_back(std::to_string(now) + " ms: " + PhaseName(conversation.CurrentPhase()) + ", due "
                            + (due ? std::to_string(*due) : std::string("never")));
        }
        // Taken after the step, so whatever a wait brings about carries the time of its end.
        const std::string when = std::to_string(now) + " ms: ";
        written.Feed(conversation.TakeOutput());
        while (const std::optional<BridgeFrame> frame = written.Next()) {
            // Any other frame is worded as a load, even a hello with a payload, so an unexpected
            // frame shows up as a line that the case doesn't have.
            if (frame->kind == QUORVEL_BRIDGE_HELLO && frame->payload.empty())
                lines.push_back(when + "hello " + std::to_string(frame->seq));
            else
                lines.push_back(when + "load " + std::to_string(frame->seq) + ": " + Hex(frame->payload));
        }
        while (const std::optional<BridgeConversation::Event> event = conversation.TakeEvent())
            lines.push_back(when + Said(*event));
    }
    // A frame still incomplete at the end is not counted as skipped.
    EXPECT_EQ(written.SkippedBytes(), 0u) << "the conversation wrote bytes that are no frame";
    return lines;
}

// The transcript lists every line expected, so an extra or missing line fails the case just as a
// wrong one does.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> transcript;
};

void ExpectTranscripts(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const std::vector<std::string> got = Transcript(c.steps);
        EXPECT_EQ(got, c.transcript) << c.name;
    }
}

// The last six bytes look like the beginning of an OK reply with seq 1 and two payload bytes, only
// the CRC lacking. The decoder has to take the following bytes for that CRC, find that it doesn't
// fit, and go back to look for the real greeting.
const Bytes kNoise = {0x00, 0xFF, 0x5A, 0x13, 0x5A, 0x00, 0x01, 0x02, 0x77, 0x42};

// Greeted with hellos 1 and then load 2 of `load` on the way.
std::vector<Step> Sending(std::vector<Step> then, const Load& load = {0x01, 0x30})
{
    // No time passes in these steps, so the times in a case count from the load's first try.
    std::vector<Step> steps = {Begin {}, Answer {GreetingTo(1)}, Send {load}};
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

// Puts the lines that Sending's own steps produce before those of the case; the two helpers have
// to change together. The load is number 2 because the hello took 1.
std::vector<std::string> SendingSaid(std::vector<std::string> then, const std::string& load = "01 30")
{
    std::vector<std::string> lines
        = {"0 ms: hello 1", "0 ms: greeted (version 1, 128 bytes, pin 10)", "0 ms: load 2: " + load};
    lines.insert(lines.end(), then.begin(), then.end());
    return lines;
}

TEST(BridgeConversation, GreetsUntilABridgeOfThisVersionAnswers)
{
    std::vector<Step> silence = {Begin {}};
    std::vector<std::string> hellos = {"0 ms: hello 1"};
    // Hello n goes out at 250 × (n - 1) ms, so the 16th goes at 3750 ms. The wait after it reaches
    // 4000 ms, where the conversation fails instead of sending a 17th.
    for (int hello = 2; hello <= 16; ++hello) {
        silence.push_back(Wait {250});
        hellos.push_back(std::to_string(250 * (hello - 1)) + " ms: hello " + std::to_string(hello));
    }
    silence.push_back(Look {});
    hellos.push_back("3750 ms: greeting, due 250");
    silence.push_back(Wait {250});
    hellos.push_back("4000 ms: failed: no greeting in 4 s");
    silence.push_back(Look {});
    hellos.push_back("4000 ms: failed, due never");

    // Named so that one case can cut it after five bytes, which is the four-byte header and the
    // first payload byte.
    const Bytes greeting = GreetingTo(1);
    // A greeting to hello 1 still counts after hello 3 has gone out. In the case of another
    // version a matching greeting follows in the same Feed and changes nothing, as the
    // conversation has already failed. Beginning again doesn't restart the numbers: the next hello
    // is 2.
    ExpectTranscripts({
        {"nothing before Begin",
         {Look {}, Wait {5000}, Answer {GreetingTo(1)}, Look {}},
         {"0 ms: idle, due never", "5000 ms: idle, due never"}},
        {"the greeting found among noise, cut in pieces",
         {Begin {}, Look {}, Answer {kNoise + Bytes(greeting.begin(), greeting.begin() + 5)},
          Answer {Bytes(greeting.begin() + 5, greeting.end()) + kNoise}, Look {}},
         {"0 ms: hello 1", "0 ms: greeting, due 250", "0 ms: greeted (version 1, 128 bytes, pin 10)",
          "0 ms: ready, due never"}},
        {"a late greeting to an earlier hello",
         {Begin {}, Wait {250}, Wait {100}, Look {}, Wait {150}, Answer {GreetingTo(1)}, Look {}},
         {"0 ms: hello 1", "250 ms: hello 2", "350 ms: greeting, due 150", "500 ms: hello 3",
          "500 ms: greeted (version 1, 128 bytes, pin 10)", "500 ms: ready, due never"}},
        {"an OK that is no greeting, and an echo of the hello, are passed over",
         {Begin {}, Answer {Reply(QUORVEL_BRIDGE_OK, 1)},
          Answer {EncodeFrame(kRequestStart, QUORVEL_BRIDGE_HELLO, 1, {})}, Look {}},
         {"0 ms: hello 1", "0 ms: greeting, due 250"}},
        {"another version",
         {Begin {}, Answer {GreetingTo(1, 2) + GreetingTo(1)}, Look {}},
         {"0 ms: hello 1", "0 ms: failed: version 2, not 1", "0 ms: failed, due never"}},
        {"no greeting in 4 s, hellos every 250 ms until then", silence, hellos},
        {"time passed in one go: one hello, the next one its interval later",
         {Begin {}, Wait {1000}, Look {}},
         {"0 ms: hello 1", "1000 ms: hello 2", "1000 ms: greeting, due 250"}},
        {"begun again after failing: from the start",
         {Begin {}, Answer {GreetingTo(1, 2)}, Wait {300}, Begin {}, Look {}, Answer {GreetingTo(2)}, Look {}},
         {"0 ms: hello 1", "0 ms: failed: version 2, not 1", "300 ms: hello 2", "300 ms: greeting, due 250",
          "300 ms: greeted (version 1, 128 bytes, pin 10)", "300 ms: ready, due never"}},
    });
}

TEST(BridgeConversation, SendsALoadUntilItsOkOrThreeTries)
{
    // Refuses the first try, which is load 2. Each new try takes the next number, so the cases
    // answer 3 and then 4.
    const Bytes refused = Reply(QUORVEL_BRIDGE_ERROR_CHECKSUM, 2);
    // A refusal at 20 ms starts 100 ms of quiet, so the next try goes at 120 ms; after silence it
    // goes at 500 + 100 = 600 ms. The third failed try ends the conversation at once, with no
    // quiet: at 200 ms when refused, at 200 + 500 = 700 ms when unanswered. An OK with seq 3 that
    // comes during the quiet must not settle a try not yet sent, though the same reply counts once
    // load 3 is out.
    ExpectTranscripts({
        {"OK", Sending({Look {}, Answer {Reply(QUORVEL_BRIDGE_OK, 2)}, Look {}}),
         SendingSaid({"0 ms: sending, due 500", "0 ms: load done", "0 ms: ready, due never"})},
        {"the longest load", Sending({Answer {Reply(QUORVEL_BRIDGE_OK, 2)}}, Load(128, 0x0F)),
         SendingSaid({"0 ms: load done"}, Hex(Load(128, 0x0F)))},
        {"an error reply: quiet, then the same load under a new seq",
         Sending({Wait {20}, Answer {refused}, Look {}, Wait {99}, Look {}, Wait {1}, Look {},
                  Answer {Reply(QUORVEL_BRIDGE_OK, 3)}}),
         SendingSaid({"20 ms: quiet, due 100", "119 ms: quiet, due 1", "120 ms: load 3: 01 30",
                      "120 ms: sending, due 500", "120 ms: load done"})},
        {"no answer in 500 ms: quiet, then again",
         Sending({Wait {499}, Look {}, Wait {1}, Look {}, Wait {100}, Answer {Reply(QUORVEL_BRIDGE_OK, 3)}}),
         SendingSaid(
             {"499 ms: sending, due 1", "500 ms: quiet, due 100", "600 ms: load 3: 01 30", "600 ms: load done"})},
        {"three refusals",
         Sending({Answer {refused}, Wait {100}, Answer {Reply(QUORVEL_BRIDGE_ERROR_CUT_OFF, 3)}, Wait {100},
                  Answer {Reply(QUORVEL_BRIDGE_ERROR_LENGTH, 4)}, Look {}, Wait {100}}),
         SendingSaid({"100 ms: load 3: 01 30", "200 ms: load 4: 01 30", "200 ms: failed: refused 3 times, last length",
                      "200 ms: failed, due never"})},
        {"two refusals, then silence",
         Sending(
             {Answer {refused}, Wait {100}, Answer {Reply(QUORVEL_BRIDGE_ERROR_CHECKSUM, 3)}, Wait {100}, Wait {500}}),
         SendingSaid({"100 ms: load 3: 01 30", "200 ms: load 4: 01 30",
                      "700 ms: failed: refused 3 times, last no answer within 500 ms"})},
        {"a late reply with an earlier seq is not the answer",
         Sending({Wait {500}, Wait {100}, Answer {Reply(QUORVEL_BRIDGE_OK, 2) + Reply(QUORVEL_BRIDGE_OK, 1)}, Look {},
                  Answer {Reply(QUORVEL_BRIDGE_OK, 3)}}),
         SendingSaid({"600 ms: load 3: 01 30", "600 ms: sending, due 500", "600 ms: load done"})},
        {"what comes in the quiet is dropped, even the next try's seq and half a frame",
         Sending({Answer {refused}, Answer {Reply(QUORVEL_BRIDGE_OK, 3) + Bytes {0x5A, 0x00, 0x03, 0x00}}, Wait {100},
                  Answer {{0x00}}, Look {}, Answer {Reply(QUORVEL_BRIDGE_OK, 3)}}),
         SendingSaid({"100 ms: load 3: 01 30", "100 ms: sending, due 500", "100 ms: load done"})},
        {"a reply while nothing is awaited is dropped",
         Sending({Answer {Reply(QUORVEL_BRIDGE_OK, 2) + Reply(QUORVEL_BRIDGE_OK, 3)}, Send {{0x02, 0x6D}},
                  Answer {{0x00}}, Look {}, Answer {Reply(QUORVEL_BRIDGE_OK, 3)}}),
         SendingSaid({"0 ms: load done", "0 ms: load 3: 02 6D", "0 ms: sending, due 500", "0 ms: load done"})},
        {"a new load gets three tries of its own",
         Sending({Answer {refused}, Wait {100}, Answer {Reply(QUORVEL_BRIDGE_ERROR_CHECKSUM, 3)}, Wait {100},
                  Answer {Reply(QUORVEL_BRIDGE_OK, 4)}, Send {{0x02, 0x6D}},
                  Answer {Reply(QUORVEL_BRIDGE_ERROR_CHECKSUM, 5)}, Wait {100}, Answer {Reply(QUORVEL_BRIDGE_OK, 6)}}),
         SendingSaid({"100 ms: load 3: 01 30", "200 ms: load 4: 01 30", "200 ms: load done", "200 ms: load 5: 02 6D",
                      "300 ms: load 6: 02 6D", "300 ms: load done"})},
    });
}

TEST(BridgeConversation, TakesALoadOnlyWhenReadyForOne)
{
    // Short enough to be valid, because std::length_error is a std::logic_error too: the phase has
    // to be what makes Send throw.
    const Load load = {0x01, 0x30};
    // Hides the outer Case. These scripts end in an exception, so they have no transcript to
    // compare.
    struct Case {
        const char* name;
        std::vector<Step> before;
    };
    // One script for each phase except Ready, ending in that phase.
    const Case refusing[] = {
        {"not begun", {}},
        {"greeting", {Begin {}}},
        {"sending", Sending({})},
        {"quiet", Sending({Answer {Reply(QUORVEL_BRIDGE_ERROR_CHECKSUM, 2)}})},
        {"failed", {Begin {}, Answer {GreetingTo(1, 2)}}},
    };
    for (const Case& c : refusing) {
        std::vector<Step> steps = c.before;
        steps.push_back(Send {load});
        EXPECT_THROW(Transcript(steps), std::logic_error) << c.name;
    }
    // A load too long is refused, and the next one goes.
    BridgeConversation conversation;
    conversation.Begin();
    conversation.Feed(GreetingTo(1));
    // One byte over the limit. The refusal has to leave the phase at Ready, or the shorter load
    // below could not be sent.
    EXPECT_THROW(conversation.Send(Load(kMaxLoadBytes + 1, 0x01)), std::length_error);
    EXPECT_EQ(conversation.CurrentPhase(), Phase::Ready);
    // Takes away the hello that Begin wrote, so the size checked below is that of the load's frame
    // alone.
    conversation.TakeOutput();
    conversation.Send(load);
    EXPECT_EQ(conversation.CurrentPhase(), Phase::Sending);
    EXPECT_EQ(conversation.TakeOutput().size(), load.size() + QUORVEL_BRIDGE_FRAME_OVERHEAD);
}

}  // namespace
}  // namespace quorvel
