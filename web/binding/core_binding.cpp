// The core as the page calls it (embind): createQuorvelCore() gives
// vocabulary() and a Session class whose methods are WebSession's, named as
// the workbench's in camelCase.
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
        .function("sendNextLoad", &WebSession::SendNextLoad)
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
}
