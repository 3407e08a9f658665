#include "web_session.h"

#include "design/design_file_error.h"
#include "design/design_notice.h"
#include "design/problem_catalogue.h"
#include "display/layout_settings.h"
#include "display/led_colour.h"
#include "display/module_type.h"
#include "editor/number_texts.h"
#include "matrix/matrix_grid.h"
#include "matrix/module_finder_words.h"
#include "output/output_format.h"
#include "workbench/control_words.h"
#include "workbench/frame_title.h"
#include "workbench/register_rows.h"
#include "workbench/selected_digit.h"
#include "workbench/setting_value.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <variant>

namespace quorvel::web {

namespace {

using json = nlohmann::json;

Language LanguageOf(const std::string& language)
{
    return language.rfind("ru", 0) == 0 ? Language::Russian : Language::English;
}

// The session keeps a label with each step for a front end's undo menu;
// the page names its steps by what it did.
DesignSession::Label Step(const char* what) { return std::make_shared<TextLabel>(what); }

// A setting's value in the layout, written as the command line takes it.
json ValueOf(const LayoutSetting& setting, const DisplayLayout& layout)
{
    switch (setting.kind) {
    case LayoutSetting::Kind::Number: return setting.get(layout);
    case LayoutSetting::Kind::Flag: return setting.get(layout) != 0;
    case LayoutSetting::Kind::Choice:
    case LayoutSetting::Kind::Decode: return ChoiceOf(setting, layout);
    case LayoutSetting::Kind::Wiring: return layout.wiring.Name();
    case LayoutSetting::Kind::Module: return layout.matrix ? std::string(NameOf(*layout.matrix)) : std::string();
    }
    return nullptr;
}

std::string Bits(const Picture& picture)
{
    std::string bits(picture.levels.size(), '0');
    for (std::size_t i = 0; i < picture.levels.size(); ++i)
        if (picture.levels[i] != 0)
            bits[i] = '1';
    return bits;
}

}  // namespace

WebSession::WebSession()
    : preview_([this](std::vector<Load> loads) { loads_.Add(std::move(loads)); })
{
    session_.SetObserver([this](const SessionChange&) { Changed(); });
    Changed();
}

void WebSession::Changed()
{
    ++version_;
    if (!finder_)
        preview_.SetImage(session_.Shown().image, session_.Design().layout);
}

std::string WebSession::State(const std::string& language) const
{
    const DisplayDesign& design = session_.Design();
    const ShownFrame& shown = session_.Shown();
    json settings = json::object();
    for (const LayoutSetting& setting : LayoutSettings())
        if (AppliesTo(setting, design.layout))
            settings[std::string(setting.name)] = ValueOf(setting, design.layout);
    json state{
        {"version", version_},
        {"frame", session_.CurrentFrame()},
        {"frames", design.frames.size()},
        {"text", session_.Current().text},
        {"kind", DisplayKindOf(design.layout)},
        {"settings", settings},
        {"colour", NameOf(design.colour)},
        {"interval", design.frameMilliseconds},
        {"frameTime", session_.Current().milliseconds.value_or(0)},
        {"scrolling", session_.Current().scrolling},
        {"steps", session_.StepCount()},
        {"canUndo", session_.CanUndo()},
        {"canRedo", session_.CanRedo()},
        {"modified", session_.IsModified()},
        {"problems", ShownFrameProblems(shown, design.layout, LanguageOf(language))},
    };
    if (design.layout.IsMatrix()) {
        state["matrix"] = {{"width", shown.lit.width},
                           {"height", shown.lit.height},
                           {"lit", Bits(shown.lit)},
                           {"wanted", Bits(shown.picture)},
                           {"rows", design.layout.rows}};
    } else {
        json digits = json::array();
        for (std::size_t i = 0; i < shown.reading.size(); ++i)
            digits.push_back({{"segments", shown.reading[i].segments},
                              {"intensity", shown.reading[i].intensity},
                              {"wanted", i < shown.patterns.size() ? shown.patterns[i] : 0}});
        state["digits"] = digits;
    }
    return state.dump();
}

std::string WebSession::FrameTitle(int frame, const std::string& language) const
{
    const auto& frames = session_.Design().frames;
    if (frame < 0 || static_cast<std::size_t>(frame) >= frames.size())
        return {};
    return quorvel::FrameTitle(frame, frames[static_cast<std::size_t>(frame)], LanguageOf(language));
}

std::string WebSession::Said(const DesignSession::Outcome& outcome, const std::string& language) const
{
    return outcome.notice ? NoticeText(*outcome.notice, LanguageOf(language)) : std::string();
}

std::string WebSession::TypeText(const std::string& text, const std::string& language)
{
    return Said(session_.TypeText(text, Step("typing")), language);
}

std::string WebSession::DrawSegment(int position, int bit, const std::string& language)
{
    if (position < 0 || position >= session_.Design().layout.Positions() || bit < 0 || bit > 7)
        return {};
    return Said(session_.DrawSegment(position, bit, Step("segment")), language);
}

std::string WebSession::DrawPixel(int row, int column, bool lit, const std::string& language)
{
    const DisplayLayout& layout = session_.Design().layout;
    if (!layout.IsMatrix() || row < 0 || column < 0 || row >= MatrixHeight(layout) || column >= MatrixWidth(layout))
        return {};
    return Said(session_.DrawPixel(Pixel{row, column}, lit, Step("pixel")), language);
}

std::string WebSession::ApplyTool(const std::string& tool, const std::string& language)
{
    const std::optional<PictureTool> named = PictureToolNamed(tool);
    if (!named || !session_.Design().layout.IsMatrix())
        return {};
    return Said(session_.ApplyTool(*named, Step("picture")), language);
}

std::string WebSession::ClearDrawing(const std::string& language)
{
    return Said(session_.ClearDrawing(Step("drawing cleared")), language);
}

std::string WebSession::SetDecodeAt(int position, bool decoded, const std::string& language)
{
    return Said(session_.SetDecodeAt(position, decoded, Step("decode")), language);
}

std::string WebSession::SetScrolling(bool scrolling, const std::string& language)
{
    return Said(scrolling ? session_.ScrollText(Step("scrolling text")) : session_.StopScrolling(Step("standing text")),
                language);
}

std::string WebSession::SetFrameTime(const std::vector<int>& frames, int milliseconds, const std::string& language)
{
    if (milliseconds != 0 && (milliseconds < kMinFrameMilliseconds || milliseconds > kMaxFrameMilliseconds))
        return "a frame's time must be from " + std::to_string(kMinFrameMilliseconds) + " to " +
               std::to_string(kMaxFrameMilliseconds) + " ms";
    return Said(session_.SetFrameTime(frames, milliseconds ? std::optional<int>(milliseconds) : std::nullopt,
                                      Step("frame time")),
                language);
}

std::string WebSession::SetSetting(const std::string& name, const std::string& value, const std::string& language)
{
    const LayoutSetting* setting = FindLayoutSetting(name);
    if (!setting)
        return "no setting " + name;
    const SettingValueOrError parsed = ParseSettingValue(*setting, value, SettingText::Control);
    if (const auto* refused = std::get_if<SettingValueError>(&parsed))
        return SettingValueErrorText(*refused, LanguageOf(language));
    const SettingValue& chosen = std::get<SettingValue>(parsed);
    if (setting->kind == LayoutSetting::Kind::Module)
        return Said(session_.SetMatrix(chosen.module, Step(chosen.module ? "module type" : "digits")), language);
    return Said(session_.EditLayout([&](DisplayLayout& layout) { ApplySettingValue(chosen, layout); },
                                    Step(setting->kind == LayoutSetting::Kind::Wiring ? "wiring" : "layout")),
                language);
}

std::string WebSession::SetColour(const std::string& name, const std::string& language)
{
    const std::optional<LedColour> colour = LedColourNamed(name);
    if (!colour)
        return "no colour " + name;
    return Said(session_.SetColour(*colour, Step("colour")), language);
}

std::string WebSession::SetInterval(int milliseconds, const std::string& language)
{
    if (milliseconds < kMinFrameMilliseconds || milliseconds > kMaxFrameMilliseconds)
        return "the interval must be from " + std::to_string(kMinFrameMilliseconds) + " to " +
               std::to_string(kMaxFrameMilliseconds) + " ms";
    return Said(session_.SetFrameMilliseconds(milliseconds, Step("interval")), language);
}

std::string WebSession::AddFrame(const std::string& language) { return Said(session_.AddFrame(Step("frame added")), language); }

std::string WebSession::DuplicateFrame(const std::string& language)
{
    return Said(session_.DuplicateFrame(Step("frame copied")), language);
}

std::string WebSession::DeleteFrames(const std::vector<int>& frames, const std::string& language)
{
    return Said(session_.DeleteFrames(frames, Step("frames deleted")), language);
}

std::string WebSession::MoveFrames(const std::vector<int>& frames, int by, const std::string& language)
{
    return Said(session_.MoveFrames(frames, by, Step("frames moved")), language);
}

void WebSession::ShowFrame(int frame) { session_.SetCurrentFrame(frame); }
int WebSession::PlayStep() { return session_.PlayStep(); }
void WebSession::NewDesign() { session_.Reset(DisplayDesign{}); }
void WebSession::Undo() { session_.Undo(); }
void WebSession::Redo() { session_.Redo(); }

std::string WebSession::Output(const std::string& name) const
{
    const OutputFormat* format = FindOutputFormat(name);
    const DisplayDesign& design = session_.Design();
    if (!format || !FormatFits(*format, design.layout) || session_.Shown().image.empty())
        return {};
    if (format->writeDesign)
        return format->writeDesign(PlayedFrames(design, session_.FrameImages()), design.layout);
    return format->write(session_.Shown().image, design.layout);
}

std::string WebSession::Registers(const std::string& language) const
{
    const Language words = LanguageOf(language);
    json columns = json::array();
    for (const RegisterColumn& column : RegisterColumns())
        columns.push_back({{"address", ByteToHexStr(column.address)},
                           {"heading", column.Heading(words)},
                           {"meaning", column.Meaning(words)}});
    return json{{"columns", columns}, {"rows", RegisterRows(session_.Shown().image)}}.dump();
}

std::string WebSession::Digit(int position, const std::string& language) const
{
    const SelectedDigit digit = DescribeSelectedDigit(session_.Shown(), session_.Design().layout, session_.Current(),
                                                      position, LanguageOf(language));
    return json{{"selected", digit.selected},   {"place", digit.place},   {"dec", digit.dec},
                {"hex", digit.hex},             {"bin", digit.bin},       {"character", digit.character},
                {"codeB", digit.codeB},         {"decoded", digit.decoded}, {"canSetCodeB", digit.canSetCodeB}}
        .dump();
}

std::string WebSession::Open(const std::string& bytes, const std::string& name, const std::string& language)
{
    const std::optional<DesignFileFailure> failure = session_.OpenBytes(bytes, name);
    if (!failure)
        return {};
    return failure->problem ? DesignFileErrorText(*failure->problem, LanguageOf(language)) : failure->error;
}

std::string WebSession::FileText() const { return session_.FileText().value_or(std::string()); }

std::string WebSession::SaveRefusal(const std::string& language) const
{
    DesignFileFailure failure;
    if (session_.FileText(&failure) || !failure.notice)
        return {};
    return NoticeText(*failure.notice, LanguageOf(language));
}

void WebSession::Saved(const std::string& name) { session_.Saved(name); }

void WebSession::LinkOpened() { preview_.LinkOpened(); }
void WebSession::LinkReady() { preview_.LinkReady(); }
// What waited for a link that is gone is dropped: the next link gets the
// whole image.
void WebSession::LinkFailed()
{
    preview_.LinkFailed();
    loads_.Clear();
}

void WebSession::LinkClosed()
{
    preview_.LinkClosed();
    loads_.Clear();
}

std::string WebSession::TakeLoad()
{
    if (loads_.Empty())
        return "null";
    return json(loads_.TakeFirst()).dump();
}

std::string WebSession::TakeLoads()
{
    json loads = json::array();
    while (!loads_.Empty())
        loads.push_back(loads_.TakeFirst());
    return loads.dump();
}

std::string WebSession::FinderState(const std::string& language) const
{
    const Language words = LanguageOf(language);
    const ModuleFinderSteps& steps = *finder_;
    const DisplayLayout& layout = steps.Layout();
    json clicks = json::array();
    for (const Pixel& click : steps.Clicks())
        clicks.push_back({click.row, click.column});
    json captions = json::array();
    if (steps.Found())
        for (const int driver : DriversInReadingOrder(steps.FoundLayout()))
            captions.push_back(FinderCaption(driver, words));
    return json{{"usable", steps.Usable()},
                {"rows", steps.Usable() ? layout.rows : 0},
                {"width", steps.Usable() ? MatrixWidth(layout) : 0},
                {"height", steps.Usable() ? MatrixHeight(layout) : 0},
                {"done", steps.Done()},
                {"found", steps.Found()},
                {"clicks", clicks},
                {"captions", captions},
                {"intro", FinderIntro(words)},
                {"prompt", FinderPrompt(steps, words)},
                {"outcome", FinderOutcome(steps, words)}}
        .dump();
}

void WebSession::SendProbe()
{
    if (finder_ && !finder_->Done())
        preview_.SetImage(finder_->CurrentImage(), finder_->Layout());
}

std::string WebSession::FinderStart(const std::string& language)
{
    finder_.emplace(session_.Design().layout);
    SendProbe();
    return FinderState(language);
}

std::string WebSession::FinderPick(int row, int column, const std::string& language)
{
    if (!finder_)
        return "null";
    if (finder_->Pick({row, column}))
        SendProbe();
    return FinderState(language);
}

std::string WebSession::FinderNothingLit(const std::string& language)
{
    if (!finder_)
        return "null";
    finder_->NothingLit();
    return FinderState(language);
}

std::string WebSession::FinderRestart(const std::string& language)
{
    if (!finder_)
        return "null";
    finder_->Restart();
    SendProbe();
    return FinderState(language);
}

std::string WebSession::FinderApply(const std::string& language)
{
    if (!finder_ || !finder_->Found())
        return {};
    const ModuleFinderSteps steps = *finder_;
    FinderClose();
    return Said(session_.EditLayout([&](DisplayLayout& layout) { steps.PutFoundInto(layout); }, Step("module type")),
                language);
}

// The chips showed the probes: they get the design again.
void WebSession::FinderClose()
{
    finder_.reset();
    preview_.SetImage(session_.Shown().image, session_.Design().layout);
}

}  // namespace quorvel::web
