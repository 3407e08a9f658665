// The serial bridge's conversation as the page's live preview holds it
// (embind): the core's own (link/bridge_conversation.h), its waits and tries
// those of the desktop's link. The page moves its bytes over Web Serial and
// keeps its clock (web/src/serial_link.ts).
#include "link/bridge_conversation.h"

#include <emscripten/bind.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
using quorvel::BridgeConversation;

std::vector<std::uint8_t> BytesOf(const emscripten::val& bytes)
{
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
}

void Feed(BridgeConversation& conversation, const emscripten::val& bytes)
{
    conversation.Feed(BytesOf(bytes));
}

void Send(BridgeConversation& conversation, const emscripten::val& load)
{
    conversation.Send(BytesOf(load));
}

// The bytes to write now, a Uint8Array (empty when there are none).
emscripten::val TakeOutput(BridgeConversation& conversation)
{
    const std::vector<std::uint8_t> bytes = conversation.TakeOutput();
    return emscripten::val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

// Milliseconds until the conversation needs the time, or null.
emscripten::val DueIn(const BridgeConversation& conversation)
{
    const std::optional<int> due = conversation.DueIn();
    return due ? emscripten::val(*due) : emscripten::val::null();
}

json FailureJson(const BridgeConversation::Failure& failure)
{
    switch (failure.kind) {
    case BridgeConversation::Failure::Kind::NoGreeting:
        return {{"kind", "noGreeting"}, {"seconds", failure.seconds}};
    case BridgeConversation::Failure::Kind::OtherVersion:
        return {{"kind", "otherVersion"}, {"theirs", failure.theirs}, {"ours", failure.ours}};
    case BridgeConversation::Failure::Kind::LoadRefused:
        break;
    }
    return {{"kind", "loadRefused"},
            {"tries", failure.tries},
            {"lastReply", failure.lastCode ? json(quorvel::ReplyCodeName(*failure.lastCode)) : json(nullptr)}};
}

// What happened next as JSON, a BridgeEvent of web/src/core.ts, or "null".
std::string TakeEvent(BridgeConversation& conversation)
{
    const std::optional<BridgeConversation::Event> event = conversation.TakeEvent();
    if (!event)
        return "null";
    switch (event->kind) {
    case BridgeConversation::Event::Kind::Greeted:
        return json {{"kind", "greeted"}}.dump();
    case BridgeConversation::Event::Kind::LoadDone:
        return json {{"kind", "loadDone"}}.dump();
    case BridgeConversation::Event::Kind::Failed:
        break;
    }
    return json {{"kind", "failed"}, {"failure", FailureJson(event->failure)}}.dump();
}

}  // namespace

EMSCRIPTEN_BINDINGS(quorvel_link)
{
    emscripten::class_<BridgeConversation>("BridgeConversation")
        .constructor<>()
        .function("begin", &BridgeConversation::Begin)
        .function("send", &Send)
        .function("feed", &Feed)
        .function("pass", &BridgeConversation::Pass)
        .function("takeOutput", &TakeOutput)
        .function("takeEvent", &TakeEvent)
        .function("dueIn", &DueIn);
}
