/*
 * Carries the page's calls to the workbench and brings its answers back as plain strings. An edit
 * passes its arguments and a step label to workbench_, and Said() turns the outcome into text in
 * the session's language, empty when there is no notice. Separately, the observer set in the
 * constructor gathers the workbench's changes in notices_. Names that come from the page as
 * strings are looked up first, and an unknown one never reaches the workbench.
 */
#include "web_session.h"

#include "design/design_file_error.h"
#include "design/design_limits.h"
#include "design/design_notice.h"
#include "display/layout_settings.h"
#include "display/led_colour.h"
#include "display/module_type.h"
#include "workbench/control_words.h"
#include "workbench/setting_value.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace quorvel::web {

namespace {

// The session keeps a label with each step for a front end's undo menu;
// the page names its steps by what it did.
DesignSession::Label Step(const char* what) { return std::make_shared<TextLabel>(what); }

}  // namespace

// The observer captures this, so the session has to stay at the address where it was built; in a
// copied or moved one the callback would still write to the old object's notices_.
WebSession::WebSession()
{
    workbench_.SetObserver([this](const WorkbenchChange& change) { notices_.Add(change); });
}

// The text is made at the time of the call, so a later change of language_ doesn't alter strings
// already returned.
std::string WebSession::Said(const Workbench::Outcome& outcome) const
{
    return outcome.notice ? NoticeText(*outcome.notice, language_) : std::string();
}

// ---- edits: each the workbench's own, its step named for the history

std::string WebSession::TypeText(const std::string& text) { return Said(workbench_.TypeText(text, Step("typing"))); }
std::string WebSession::DrawSegment(int position, int bit)
{
    return Said(workbench_.DrawSegment(position, bit, Step("segment")));
}
std::string WebSession::DrawPixel(int row, int column, bool lit)
{
    return Said(workbench_.DrawPixel({row, column}, lit, Step("pixel")));
}
// The label for the history is given here only; StrokeTo() and EndStroke() pass none.
std::string WebSession::BeginStroke(int row, int column, bool lit)
{
    return Said(workbench_.BeginStroke({row, column}, lit, Step("drawing")));
}
std::string WebSession::StrokeTo(int row, int column) { return Said(workbench_.StrokeTo({row, column})); }
void WebSession::EndStroke() { workbench_.EndStroke(); }
std::string WebSession::ClearDrawing() { return Said(workbench_.ClearDrawing(Step("drawing cleared"))); }
std::string WebSession::ApplyTool(const std::string& tool)
{
    // An unknown tool changes nothing and gives the same empty string as an edit without a notice,
    // whereas SetColour() names the colour it couldn't find.
    const std::optional<PictureTool> named = PictureToolNamed(tool);
    return named ? Said(workbench_.ApplyTool(*named, Step("picture"))) : std::string();
}
std::string WebSession::SetScrolling(bool on)
{
    return Said(workbench_.SetScrolling(on, Step(on ? "scrolling text" : "standing text")));
}
std::string WebSession::SetFrameTime(const std::vector<int>& frames, int milliseconds)
{
    // Zero stands for no time of the frames' own: 0 becomes nullopt, while 250 is passed on as
    // 250. No clamp is made here, unlike in SetFrameMilliseconds().
    const std::optional<int> own = milliseconds ? std::optional<int>(milliseconds) : std::nullopt;
    return Said(workbench_.SetFrameTime(frames, own, Step("frame time")));
}
std::string WebSession::SetMatrix(const std::string& type)
{
    // Goes through the general setting path, so a bad type is refused with the same texts and the
    // step is labelled "layout".
    return SetSetting("matrix", type);
}
std::string WebSession::SetDecodeAt(int position, bool decoded)
{
    return Said(workbench_.SetDecodeAt(position, decoded, Step("decode")));
}
std::string WebSession::SetFrameMilliseconds(int milliseconds)
{
    // A value outside the limits is moved to the nearer one instead of being refused, so the
    // interval handed on can differ from the one asked for.
    const int kept = std::clamp(milliseconds, kMinFrameMilliseconds, kMaxFrameMilliseconds);
    return Said(workbench_.SetFrameMilliseconds(kept, Step("interval")));
}
std::string WebSession::SetColour(const std::string& name)
{
    const std::optional<LedColour> colour = LedColourNamed(name);
    return colour ? Said(workbench_.SetColour(*colour, Step("colour"))) : "no colour " + name;
}
std::string WebSession::AddFrame() { return Said(workbench_.AddFrame(Step("frame added"))); }
std::string WebSession::DuplicateFrame() { return Said(workbench_.DuplicateFrame(Step("frame copied"))); }
std::string WebSession::DeleteFrames(const std::vector<int>& frames)
{
    return Said(workbench_.DeleteFrames(frames, Step("frames deleted")));
}
std::string WebSession::MoveFrames(const std::vector<int>& frames, int by)
{
    return Said(workbench_.MoveFrames(frames, by, Step("frames moved")));
}
void WebSession::Undo() { workbench_.Undo(); }
void WebSession::Redo() { workbench_.Redo(); }

std::string WebSession::SetSetting(const std::string& name, const std::string& value)
{
    // There are two ways to fail: a name that isn't in the table is answered here in fixed
    // English, while a value the workbench refuses is explained in the session's language. A
    // refusal is told in place of any notice.
    const LayoutSetting* setting = FindLayoutSetting(name);
    if (!setting)
        return "no setting " + name;
    const Workbench::SettingOutcome outcome = workbench_.SetSetting(*setting, value, Step("layout"));
    return outcome.refused ? SettingValueErrorText(*outcome.refused, language_) : Said(outcome);
}

// ---- files, the link and the finder

std::string WebSession::Open(const std::string& bytes, const std::string& name)
{
    // No failure gives an empty string. A failure with a problem is worded in the session's
    // language; otherwise its error text is returned as it stands.
    const std::optional<DesignFileFailure> failure = workbench_.OpenBytes(bytes, name);
    if (!failure)
        return {};
    return failure->problem ? DesignFileErrorText(*failure->problem, language_) : failure->error;
}

std::string WebSession::SaveRefusal() const
{
    // Makes the file's text as a trial and drops it, keeping only the reason for a failure. The
    // answer is empty when the text could be made, and also when the failure carries no notice.
    DesignFileFailure failure;
    if (workbench_.FileText(&failure) || !failure.notice)
        return {};
    return NoticeText(*failure.notice, language_);
}

// True means that a load was handed to the link, not that it has arrived: the bytes still have to
// be taken with the link's takeOutput, and loadDone or failed comes later as an event.
bool WebSession::SendNextLoad(BridgeConversation& link)
{
    const std::optional<Load> load = workbench_.NextLoad();
    if (load)
        link.Send(*load);
    return load.has_value();
}

std::string WebSession::NextLoad()
{
    const std::optional<Load> load = workbench_.NextLoad();
    // With no load the text is "null", which is still valid JSON, so the caller can parse the
    // answer either way.
    return load ? nlohmann::json(*load).dump() : "null";
}

std::string WebSession::FinderApply() { return Said(workbench_.ApplyFinder(Step("module type"))); }

}  // namespace quorvel::web
