// The core as the page calls it (embind): createQuorvelCore() gives
// vocabulary() and a Session class whose methods are WebSession's.
#include "vocabulary.h"
#include "web_session.h"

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

}  // namespace

EMSCRIPTEN_BINDINGS(quorvel)
{
    using quorvel::web::WebSession;
    emscripten::function("vocabulary", &quorvel::web::VocabularyJson);
    emscripten::class_<WebSession>("Session")
        .constructor<>()
        .function("state", &WebSession::State)
        .function("frameTitle", &WebSession::FrameTitle)
        .function("typeText", &WebSession::TypeText)
        .function("drawSegment", &WebSession::DrawSegment)
        .function("drawPixel", &WebSession::DrawPixel)
        .function("applyTool", &WebSession::ApplyTool)
        .function("clearDrawing", &WebSession::ClearDrawing)
        .function("scrollText", &WebSession::ScrollText)
        .function("setSetting", &WebSession::SetSetting)
        .function("setColour", &WebSession::SetColour)
        .function("setInterval", &WebSession::SetInterval)
        .function("addFrame", &WebSession::AddFrame)
        .function("duplicateFrame", &WebSession::DuplicateFrame)
        .function("deleteFrame", &WebSession::DeleteFrame)
        .function("moveFrame", &WebSession::MoveFrame)
        .function("showFrame", &WebSession::ShowFrame)
        .function("newDesign", &WebSession::NewDesign)
        .function("undo", &WebSession::Undo)
        .function("redo", &WebSession::Redo)
        .function("output", &WebSession::Output)
        .function("open", &OpenDesign)
        .function("fileText", &WebSession::FileText)
        .function("saveRefusal", &WebSession::SaveRefusal)
        .function("saved", &WebSession::Saved)
        .function("linkOpened", &WebSession::LinkOpened)
        .function("linkReady", &WebSession::LinkReady)
        .function("linkFailed", &WebSession::LinkFailed)
        .function("linkClosed", &WebSession::LinkClosed)
        .function("takeLoads", &WebSession::TakeLoads);
}
