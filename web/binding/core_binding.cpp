// The core as the page calls it (embind): createQuorvelCore() gives
// vocabulary() and a Session class whose methods are WebSession's, named as
// the workbench's in camelCase.
#include "bridge_frame.h"
#include "vocabulary.h"
#include "web_session.h"

#include "workbench/output_policy.h"

#include <emscripten/bind.h>

#include <string>
#include <vector>

namespace {

// A design file's bytes as the page read them (a Uint8Array), not as a
// JavaScript string: a damaged file is refused for what it holds.
std::string OpenDesign(quorvel::web::WebSession& session, const emscripten::val& bytes, const std::string& name)
{
    const std::vector<unsigned char> held = emscripten::convertJSArrayToNumberVector<unsigned char>(bytes);
    return session.Open(std::string(held.begin(), held.end()), name);
}

// A request to the bridge as the wire carries it.
emscripten::val BridgeRequest(int kind, int seq, const emscripten::val& payload)
{
    const std::vector<std::uint8_t> bytes = emscripten::convertJSArrayToNumberVector<std::uint8_t>(payload);
    const std::vector<std::uint8_t> frame = quorvel::EncodeFrame(
        quorvel::kRequestStart, static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(seq), bytes);
    return emscripten::val::global("Uint8Array").new_(emscripten::typed_memory_view(frame.size(), frame.data()));
}

// The bridge's replies, read from the bytes of the line as they come.
class BridgeReplies
{
public:
    void Feed(const emscripten::val& bytes)
    {
        const std::vector<std::uint8_t> held = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
        decoder_.Feed(held);
    }
    // The next whole reply as JSON, {code, seq, payload, greeting: {version,
    // maxLoadBytes, chipSelectPin} | null}, or "" when none is whole yet.
    std::string Next()
    {
        const std::optional<quorvel::BridgeFrame> frame = decoder_.Next();
        if (!frame)
            return {};
        std::string json = "{\"code\":" + std::to_string(frame->kind) + ",\"seq\":" + std::to_string(frame->seq) +
                           ",\"payload\":[";
        for (std::size_t i = 0; i < frame->payload.size(); ++i)
            json += (i ? "," : "") + std::to_string(frame->payload[i]);
        json += "],\"greeting\":";
        if (const auto greeting = quorvel::ParseGreeting(*frame))
            json += "{\"version\":" + std::to_string(greeting->version) + ",\"maxLoadBytes\":" +
                    std::to_string(greeting->maxLoadBytes) + ",\"chipSelectPin\":" +
                    std::to_string(greeting->chipSelectPin) + "}";
        else
            json += "null";
        return json + "}";
    }
    void Clear() { decoder_.Clear(); }

private:
    quorvel::FrameDecoder decoder_{quorvel::kReplyStart, quorvel::kMaxReplyBytes};
};

// The frames picked in the page's list, a JavaScript array of indices.
std::vector<int> Frames(const emscripten::val& frames) { return emscripten::convertJSArrayToNumberVector<int>(frames); }

std::string SetFrameTime(quorvel::web::WebSession& session, const emscripten::val& frames, int milliseconds)
{
    return session.SetFrameTime(Frames(frames), milliseconds);
}

std::string DeleteFrames(quorvel::web::WebSession& session, const emscripten::val& frames)
{
    return session.DeleteFrames(Frames(frames));
}

std::string MoveFrames(quorvel::web::WebSession& session, const emscripten::val& frames, int by)
{
    return session.MoveFrames(Frames(frames), by);
}

}  // namespace

EMSCRIPTEN_BINDINGS(quorvel)
{
    using quorvel::web::WebSession;
    emscripten::function("vocabulary", &quorvel::web::VocabularyJson);
    emscripten::class_<WebSession>("Session")
        .constructor<>()
        .function("setLanguage", &WebSession::SetLanguage)
        // ---- what the page reads: what changed, and what a change named
        .function("changes", &WebSession::Changes)
        .function("state", &WebSession::State)
        .function("frameTitle", &WebSession::FrameTitle)
        .function("registers", &WebSession::Registers)
        .function("digit", &WebSession::Digit)
        .function("output", &WebSession::Output)
        .function("writesAside", &WebSession::WritesAside)
        // ---- edits
        .function("typeText", &WebSession::TypeText)
        .function("drawSegment", &WebSession::DrawSegment)
        .function("drawPixel", &WebSession::DrawPixel)
        .function("beginStroke", &WebSession::BeginStroke)
        .function("strokeTo", &WebSession::StrokeTo)
        .function("endStroke", &WebSession::EndStroke)
        .function("clearDrawing", &WebSession::ClearDrawing)
        .function("applyTool", &WebSession::ApplyTool)
        .function("setScrolling", &WebSession::SetScrolling)
        .function("setFrameTime", &SetFrameTime)
        .function("setMatrix", &WebSession::SetMatrix)
        .function("setDecodeAt", &WebSession::SetDecodeAt)
        .function("setSetting", &WebSession::SetSetting)
        .function("setFrameMilliseconds", &WebSession::SetFrameMilliseconds)
        .function("setColour", &WebSession::SetColour)
        .function("addFrame", &WebSession::AddFrame)
        .function("duplicateFrame", &WebSession::DuplicateFrame)
        .function("deleteFrames", &DeleteFrames)
        .function("moveFrames", &MoveFrames)
        .function("undo", &WebSession::Undo)
        .function("redo", &WebSession::Redo)
        // ---- not edits: the frame shown, a new design, the player
        .function("showFrame", &WebSession::ShowFrame)
        .function("newDesign", &WebSession::NewDesign)
        .function("play", &WebSession::Play)
        .function("playNext", &WebSession::PlayNext)
        .function("stop", &WebSession::Stop)
        // ---- files
        .function("open", &OpenDesign)
        .function("fileText", &WebSession::FileText)
        .function("saveRefusal", &WebSession::SaveRefusal)
        .function("saved", &WebSession::Saved)
        // ---- the live preview: the link's state, and its loads
        .function("linkOpened", &WebSession::LinkOpened)
        .function("linkReady", &WebSession::LinkReady)
        .function("linkFailed", &WebSession::LinkFailed)
        .function("linkClosed", &WebSession::LinkClosed)
        .function("nextLoad", &WebSession::NextLoad)
        // ---- the module-type finder
        .function("finder", &WebSession::Finder)
        .function("finderStart", &WebSession::FinderStart)
        .function("finderPick", &WebSession::FinderPick)
        .function("finderNothingLit", &WebSession::FinderNothingLit)
        .function("finderRestart", &WebSession::FinderRestart)
        .function("finderApply", &WebSession::FinderApply)
        .function("finderClose", &WebSession::FinderClose);
    // The outputs' policy (workbench/output_policy.h): the shown tab written
    // this long after the last edit of a burst.
    emscripten::constant("outputSettleMilliseconds", quorvel::kOutputSettleMilliseconds);

    // The bridge's protocol (docs/bridge-protocol.md), its frames made and
    // read by the desktop link's own code.
    emscripten::constant("bridgeVersion", QUORVEL_BRIDGE_PROTOCOL_VERSION);
    emscripten::constant("bridgeHello", QUORVEL_BRIDGE_HELLO);
    emscripten::constant("bridgeLoad", QUORVEL_BRIDGE_LOAD);
    emscripten::constant("bridgeOk", QUORVEL_BRIDGE_OK);
    emscripten::function("bridgeRequest", &BridgeRequest);
    emscripten::function("bridgeReplyName", &quorvel::ReplyCodeName);
    emscripten::class_<BridgeReplies>("BridgeReplies")
        .constructor<>()
        .function("feed", &BridgeReplies::Feed)
        .function("next", &BridgeReplies::Next)
        .function("clear", &BridgeReplies::Clear);
}
