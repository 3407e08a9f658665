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
std::string OpenDesign(quorvel::web::WebSession& session, const emscripten::val& bytes, const std::string& name,
                       const std::string& language)
{
    const std::vector<unsigned char> held = emscripten::convertJSArrayToNumberVector<unsigned char>(bytes);
    return session.Open(std::string(held.begin(), held.end()), name, language);
}

// The frames picked in the page's list, a JavaScript array of indices.
std::vector<int> Frames(const emscripten::val& frames) { return emscripten::convertJSArrayToNumberVector<int>(frames); }

std::string SetFrameTime(quorvel::web::WebSession& session, const emscripten::val& frames, int milliseconds,
                         const std::string& language)
{
    return session.SetFrameTime(Frames(frames), milliseconds, language);
}

std::string DeleteFrames(quorvel::web::WebSession& session, const emscripten::val& frames, const std::string& language)
{
    return session.DeleteFrames(Frames(frames), language);
}

std::string MoveFrames(quorvel::web::WebSession& session, const emscripten::val& frames, int by,
                       const std::string& language)
{
    return session.MoveFrames(Frames(frames), by, language);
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
        .function("setDecodeAt", &WebSession::SetDecodeAt)
        .function("setScrolling", &WebSession::SetScrolling)
        .function("setFrameTime", &SetFrameTime)
        .function("playStep", &WebSession::PlayStep)
        .function("setSetting", &WebSession::SetSetting)
        .function("setColour", &WebSession::SetColour)
        .function("setInterval", &WebSession::SetInterval)
        .function("addFrame", &WebSession::AddFrame)
        .function("duplicateFrame", &WebSession::DuplicateFrame)
        .function("deleteFrames", &DeleteFrames)
        .function("moveFrames", &MoveFrames)
        .function("showFrame", &WebSession::ShowFrame)
        .function("newDesign", &WebSession::NewDesign)
        .function("undo", &WebSession::Undo)
        .function("redo", &WebSession::Redo)
        .function("output", &WebSession::Output)
        .function("registers", &WebSession::Registers)
        .function("digit", &WebSession::Digit)
        .function("open", &OpenDesign)
        .function("fileText", &WebSession::FileText)
        .function("saveRefusal", &WebSession::SaveRefusal)
        .function("saved", &WebSession::Saved)
        .function("linkOpened", &WebSession::LinkOpened)
        .function("linkReady", &WebSession::LinkReady)
        .function("linkFailed", &WebSession::LinkFailed)
        .function("linkClosed", &WebSession::LinkClosed)
        .function("takeLoad", &WebSession::TakeLoad)
        .function("takeLoads", &WebSession::TakeLoads)
        .function("finderStart", &WebSession::FinderStart)
        .function("finderPick", &WebSession::FinderPick)
        .function("finderNothingLit", &WebSession::FinderNothingLit)
        .function("finderRestart", &WebSession::FinderRestart)
        .function("finderApply", &WebSession::FinderApply)
        .function("finderClose", &WebSession::FinderClose);
}
