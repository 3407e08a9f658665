#include "design/design_session.h"

#include "design/design_file_bounds.h"
#include "design/design_file_reader.h"

#include <algorithm>

namespace quorvel {

namespace {

// The design's settings alone, as the file's header writes them.
DisplayDesign SettingsOf(const DesignStep& step)
{
    DisplayDesign settings;
    settings.layout = step.layoutAfter;
    settings.frameMilliseconds = step.millisecondsAfter;
    settings.colour = step.colourAfter;
    settings.frames.clear();
    return settings;
}

bool SettingsChange(const DesignStep& step)
{
    return step.layoutBefore != step.layoutAfter || step.millisecondsBefore != step.millisecondsAfter ||
           step.colourBefore != step.colourAfter;
}

// The text cut to what a frame holds, between characters.
std::string FrameText(std::string text)
{
    if (text.size() > kMaxFrameTextBytes) {
        std::size_t cut = kMaxFrameTextBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return text;
}

bool HasDrawing(const Frame& frame)
{
    return !frame.customDigits.empty() || !frame.customPixels.Empty() || frame.scroll;
}

}  // namespace

DesignSession::DesignSession()
{
    Reset(DisplayDesign{});
}

const std::vector<RegisterImage>& DesignSession::FrameImages() const
{
    for (std::size_t i = 0; i < fresh_.size(); ++i)
        if (!fresh_[i]) {
            images_[i] = ShowFrame(design_, design_.frames[i]).image;
            fresh_[i] = true;
        }
    return images_;
}

void DesignSession::Replaced(std::size_t first, std::size_t gone, std::vector<FileCost> costs, bool settingsChanged)
{
    const auto at = static_cast<std::ptrdiff_t>(first);
    const auto goneEnd = static_cast<std::ptrdiff_t>(first + gone);
    const std::size_t come = costs.size();
    for (std::size_t i = first; i < first + gone; ++i)
        cost_ -= frameCosts_[i];
    for (const FileCost& cost : costs)
        cost_ += cost;
    if (gone == come) {
        std::copy(costs.begin(), costs.end(), frameCosts_.begin() + at);
        std::fill(fresh_.begin() + at, fresh_.begin() + goneEnd, false);
    } else {
        frameCosts_.erase(frameCosts_.begin() + at, frameCosts_.begin() + goneEnd);
        frameCosts_.insert(frameCosts_.begin() + at, costs.begin(), costs.end());
        images_.erase(images_.begin() + at, images_.begin() + goneEnd);
        images_.insert(images_.begin() + at, come, RegisterImage{});
        fresh_.erase(fresh_.begin() + at, fresh_.begin() + goneEnd);
        fresh_.insert(fresh_.begin() + at, come, false);
    }
    if (settingsChanged) {
        cost_ -= headerCost_;
        headerCost_ = HeaderFileCost(design_);
        cost_ += headerCost_;
        fresh_.assign(fresh_.size(), false);
    }
}

void DesignSession::Reset(DisplayDesign design)
{
    Start(std::move(design));
    Notify();
}

void DesignSession::Start(DisplayDesign design)
{
    design_ = Settled(std::move(design));
    frame_ = 0;
    path_.clear();
    history_.clear();
    done_ = 0;
    clean_ = 0;
    historyBytes_ = 0;
    headerCost_ = HeaderFileCost(design_);
    cost_ = headerCost_;
    frameCosts_.clear();
    frameCosts_.reserve(design_.frames.size());
    for (const Frame& frame : design_.frames) {
        frameCosts_.push_back(FrameFileCost(frame));
        cost_ += frameCosts_.back();
    }
    images_.assign(design_.frames.size(), RegisterImage{});
    fresh_.assign(design_.frames.size(), false);
    Refresh();
}

void DesignSession::SetCurrentFrame(int frame)
{
    frame = std::clamp(frame, 0, static_cast<int>(design_.frames.size()) - 1);
    if (frame == frame_)
        return;
    frame_ = frame;
    Refresh();
    Notify();
}

void DesignSession::StepFrame(int step)
{
    const int count = static_cast<int>(design_.frames.size());
    SetCurrentFrame(((frame_ + step) % count + count) % count);
}

// ---- edits ----

DesignSession::Outcome DesignSession::TypeText(std::string text, Label label)
{
    Frame typed = Current();
    typed.text = FrameText(std::move(text));
    return ChangeFrame(std::move(typed), std::move(label), true);
}

DesignSession::Outcome DesignSession::DrawSegment(int position, int bit, Label label)
{
    return ChangeFrame(quorvel::DrawSegment(design_, Current(), shown_, position, bit), std::move(label));
}

DesignSession::Outcome DesignSession::ClearDrawing(Label label)
{
    Frame cleared = Current();
    cleared.customDigits.clear();
    cleared.customPixels.Clear();
    return ChangeFrame(std::move(cleared), std::move(label));
}

DesignSession::Outcome DesignSession::DrawPixel(Pixel pixel, bool lit, Label label)
{
    return ChangeFrame(quorvel::DrawPixel(Current(), shown_, pixel, lit), std::move(label));
}

DesignSession::Outcome DesignSession::ApplyTool(PictureTool tool, Label label)
{
    return ChangeFrame(quorvel::ApplyTool(shown_, tool), std::move(label));
}

DesignSession::Outcome DesignSession::ScrollText(Label label)
{
    std::vector<Frame> scrolling = ScrollingFrames(design_, Current());
    if (scrolling.size() < 2)
        return {};
    std::optional<DesignNotice> notice;
    // As many as a design holds ...
    const std::size_t room = kMaxFrames - (design_.frames.size() - 1);
    if (scrolling.size() > room) {
        scrolling.resize(room);
        notice = DesignNotice{DesignNotice::Kind::FramesCutAtMost, room};
    }
    // ... and its file: each frame costs what the one that scrolls furthest
    // does, at most.
    FileCost rest = cost_;
    rest -= frameCosts_[static_cast<std::size_t>(frame_)];
    const FileCost each = FrameFileCost(scrolling.back());
    const auto fits = [](std::size_t limit, std::size_t used, std::size_t one) {
        return used >= limit ? 0 : (limit - used) / std::max<std::size_t>(one, 1);
    };
    const std::size_t fitting = std::min(fits(kMaxDesignFileBytes, rest.bytes, each.bytes),
                                         fits(kMaxDesignValues, rest.values, each.values));
    if (fitting < 2)
        return {false, DesignNotice{DesignNotice::Kind::FileFull}};
    if (scrolling.size() > fitting) {
        scrolling.resize(fitting);
        notice = DesignNotice{DesignNotice::Kind::FramesCutFileFull, fitting};
    }
    DesignStep step = DesignStep::Settings(design_);
    step.first = static_cast<std::size_t>(frame_);
    step.framesBefore = {Current()};
    step.framesAfter = std::move(scrolling);
    Outcome outcome = Commit(std::move(step), frame_, std::move(label));
    if (outcome.changed)
        outcome.notice = notice;
    return outcome;
}

DesignSession::Outcome DesignSession::SetMatrix(std::optional<ModuleType> type, Label label)
{
    const bool wasMatrix = design_.layout.IsMatrix();
    DisplayDesign settings = design_;
    settings.frames.clear();
    if (type && wasMatrix)
        settings.layout.matrix = type;  // modules of another type: the rest of the layout stays
    else if (type)
        settings.layout = AsMatrix(design_.layout, *type);
    else if (wasMatrix)
        settings.layout = AsDigits(design_.layout);
    FitLayout(settings.layout);
    const DisplayLayout& layout = settings.layout;
    const bool otherKind = wasMatrix != layout.IsMatrix();
    return ChangeSettings(
        settings, [&](const Frame& f) { return (otherKind && HasDrawing(f)) || !FrameFits(layout, f); },
        [&](Frame& f) {
            if (otherKind) {
                f.customDigits.clear();
                f.customPixels.Clear();
                f.scroll.reset();
            }
            FitFrame(layout, f);
        },
        std::move(label));
}

DesignSession::Outcome DesignSession::SetDecodeAt(int position, bool decoded, Label label)
{
    if (position < 0 || design_.layout.decode.kind != Decode::Kind::Positions)
        return {};
    return EditLayout(
        [position, decoded](DisplayLayout& l) {
            auto& list = l.decode.positions;
            list.erase(std::remove(list.begin(), list.end(), position), list.end());
            if (decoded) {
                list.push_back(position);
                std::sort(list.begin(), list.end());
            }
        },
        std::move(label));
}

DesignSession::Outcome DesignSession::EditLayout(const std::function<void(DisplayLayout&)>& edit, Label label)
{
    DisplayDesign settings = design_;
    settings.frames.clear();
    edit(settings.layout);
    FitLayout(settings.layout);
    const DisplayLayout& layout = settings.layout;
    return ChangeSettings(
        settings, [&](const Frame& f) { return !FrameFits(layout, f); }, [&](Frame& f) { FitFrame(layout, f); },
        std::move(label));
}

DesignSession::Outcome DesignSession::SetFrameMilliseconds(int milliseconds, Label label)
{
    DesignStep step = DesignStep::Settings(design_);
    step.millisecondsAfter = milliseconds;
    return Commit(std::move(step), frame_, std::move(label));
}

DesignSession::Outcome DesignSession::SetColour(LedColour colour, Label label)
{
    DesignStep step = DesignStep::Settings(design_);
    step.colourAfter = colour;
    return Commit(std::move(step), frame_, std::move(label));
}

DesignSession::Outcome DesignSession::AddFrame(Label label)
{
    DesignStep step = DesignStep::Settings(design_);
    step.first = static_cast<std::size_t>(frame_) + 1;
    step.framesAfter = {Frame{}};
    return Commit(std::move(step), frame_ + 1, std::move(label));
}

DesignSession::Outcome DesignSession::DuplicateFrame(Label label)
{
    DesignStep step = DesignStep::Settings(design_);
    step.first = static_cast<std::size_t>(frame_) + 1;
    step.framesAfter = {Current()};
    return Commit(std::move(step), frame_ + 1, std::move(label));
}

DesignSession::Outcome DesignSession::DeleteFrame(Label label)
{
    if (design_.frames.size() < 2)
        return {};
    DesignStep step = DesignStep::Settings(design_);
    step.first = static_cast<std::size_t>(frame_);
    step.framesBefore = {Current()};
    return Commit(std::move(step), std::min(frame_, static_cast<int>(design_.frames.size()) - 2), std::move(label));
}

DesignSession::Outcome DesignSession::MoveFrame(int by, Label label)
{
    const int to = frame_ + by;
    if (by == 0 || to < 0 || to >= static_cast<int>(design_.frames.size()))
        return {};
    const auto low = static_cast<std::size_t>(std::min(frame_, to));
    const auto high = static_cast<std::size_t>(std::max(frame_, to));
    DesignStep step = DesignStep::Settings(design_);
    step.first = low;
    step.framesBefore.assign(design_.frames.begin() + static_cast<std::ptrdiff_t>(low),
                             design_.frames.begin() + static_cast<std::ptrdiff_t>(high) + 1);
    step.framesAfter = step.framesBefore;
    std::swap(step.framesAfter.front(), step.framesAfter.back());
    return Commit(std::move(step), to, std::move(label));
}

DesignSession::Outcome DesignSession::ChangeFrame(Frame after, Label label, bool typing)
{
    DesignStep step = DesignStep::Settings(design_);
    step.first = static_cast<std::size_t>(frame_);
    step.framesBefore = {Current()};
    step.framesAfter = {std::move(after)};
    return Commit(std::move(step), frame_, std::move(label), typing);
}

DesignSession::Outcome DesignSession::ChangeSettings(const DisplayDesign& settings,
                                                     const std::function<bool(const Frame&)>& needs,
                                                     const std::function<void(Frame&)>& fit, Label label)
{
    DesignStep step = DesignStep::Settings(design_);
    step.layoutAfter = settings.layout;
    step.millisecondsAfter = settings.frameMilliseconds;
    step.colourAfter = settings.colour;
    // The run of frames from the first to the last that the new settings
    // change; a change that leaves every frame as it is keeps none.
    const auto& frames = design_.frames;
    const auto first = std::find_if(frames.begin(), frames.end(), needs);
    if (first != frames.end()) {
        const auto last = std::find_if(frames.rbegin(), frames.rend(), needs).base();
        step.first = static_cast<std::size_t>(first - frames.begin());
        step.framesBefore.assign(first, last);
        step.framesAfter = step.framesBefore;
        for (Frame& frame : step.framesAfter)
            if (needs(frame))
                fit(frame);
    }
    return Commit(std::move(step), frame_, std::move(label));
}

DesignSession::Outcome DesignSession::Commit(DesignStep step, int frameAfter, Label label, bool typing)
{
    const std::size_t count = design_.frames.size() - step.framesBefore.size() + step.framesAfter.size();
    frameAfter = std::clamp(frameAfter, 0, static_cast<int>(count) - 1);
    if (step.ChangesNothing() && frameAfter == frame_)
        return {};
    if (count > kMaxFrames && count > design_.frames.size())
        return {false, DesignNotice{DesignNotice::Kind::FramesFull}};

    // What a file of the design would cost after the step.
    FileCost next = cost_;
    for (std::size_t i = 0; i < step.framesBefore.size(); ++i)
        next -= frameCosts_[step.first + i];
    std::vector<FileCost> added;
    added.reserve(step.framesAfter.size());
    for (const Frame& frame : step.framesAfter) {
        added.push_back(FrameFileCost(frame));
        next += added.back();
    }
    FileCost header = headerCost_;
    if (SettingsChange(step)) {
        header = HeaderFileCost(SettingsOf(step));
        next -= headerCost_;
        next += header;
    }
    if (!next.Fits() && (next.bytes > cost_.bytes || next.values > cost_.values))
        return {false, DesignNotice{DesignNotice::Kind::FileFull}};

    step.Redo(design_);
    Replaced(step.first, step.framesBefore.size(), std::move(added), SettingsChange(step));
    // The undone steps go; typing on in the same frame joins the last step,
    // unless that is where the file was saved.
    for (std::size_t i = done_; i < history_.size(); ++i)
        historyBytes_ -= history_[i].bytes;
    history_.resize(done_);
    if (clean_ && *clean_ > done_)
        clean_.reset();
    const auto frame = static_cast<std::size_t>(frame_);
    if (typing && !history_.empty() && clean_ != done_ && history_.back().typing &&
        history_.back().frameAfter == frame_ && frameAfter == frame_ && history_.back().step.ChangesOnlyTextOf(frame) &&
        step.ChangesOnlyTextOf(frame)) {
        Entry& last = history_.back();
        last.step.framesAfter = std::move(step.framesAfter);
        historyBytes_ -= last.bytes;
        last.bytes = last.step.Bytes();
        historyBytes_ += last.bytes;
    } else {
        Entry entry{std::move(step), frame_, frameAfter, typing, std::move(label), 0};
        entry.bytes = entry.step.Bytes();
        historyBytes_ += entry.bytes;
        history_.push_back(std::move(entry));
        ++done_;
        Trim();
    }
    frame_ = frameAfter;
    Refresh();
    Notify();
    return {true, std::nullopt};
}

// ---- history ----

void DesignSession::Trim()
{
    while (history_.size() > 1 && (history_.size() > kUndoSteps || historyBytes_ > kUndoBytes)) {
        historyBytes_ -= history_.front().bytes;
        history_.pop_front();
        --done_;
        if (clean_ && *clean_ == 0)
            clean_.reset();
        else if (clean_)
            --*clean_;
    }
}

void DesignSession::Apply(const DesignStep& step, bool forward)
{
    const auto& gone = forward ? step.framesBefore : step.framesAfter;
    const auto& come = forward ? step.framesAfter : step.framesBefore;
    if (forward)
        step.Redo(design_);
    else
        step.Undo(design_);
    std::vector<FileCost> costs;
    costs.reserve(come.size());
    for (const Frame& frame : come)
        costs.push_back(FrameFileCost(frame));
    Replaced(step.first, gone.size(), std::move(costs), SettingsChange(step));
}

void DesignSession::Undo()
{
    if (!CanUndo())
        return;
    const Entry& entry = history_[--done_];
    Apply(entry.step, false);
    frame_ = std::clamp(entry.frameBefore, 0, static_cast<int>(design_.frames.size()) - 1);
    Refresh();
    Notify();
}

void DesignSession::Redo()
{
    if (!CanRedo())
        return;
    const Entry& entry = history_[done_++];
    Apply(entry.step, true);
    frame_ = std::clamp(entry.frameAfter, 0, static_cast<int>(design_.frames.size()) - 1);
    Refresh();
    Notify();
}

const StepLabel* DesignSession::UndoLabel() const
{
    return CanUndo() ? history_[done_ - 1].label.get() : nullptr;
}

const StepLabel* DesignSession::RedoLabel() const
{
    return CanRedo() ? history_[done_].label.get() : nullptr;
}

// ---- files ----

std::optional<DesignFileFailure> DesignSession::Open(const std::string& path)
{
    DesignFileFailure failure;
    const auto bytes = ReadRegularFile(path, kMaxDesignFileBytes, &failure.file);
    if (!bytes)
        return failure;
    return OpenBytes(*bytes, path);
}

std::optional<DesignFileFailure> DesignSession::OpenBytes(std::string_view bytes, std::string path)
{
    DesignOrError loaded = LoadDesign(bytes);
    if (!loaded.design) {
        DesignFileFailure failure;
        failure.kind = DesignFileFailure::Kind::Damaged;
        failure.error = std::move(loaded.error);
        failure.problem = std::move(loaded.problem);
        return failure;
    }
    Start(std::move(*loaded.design));
    path_ = std::move(path);
    Notify();
    return std::nullopt;
}

std::optional<std::string> DesignSession::FileText(DesignFileFailure* failure) const
{
    std::string text = SaveDesign(design_);
    if (text.size() > kMaxDesignFileBytes || ScanDesignBounds(text).excess) {
        if (failure) {
            failure->kind = DesignFileFailure::Kind::TooLarge;
            failure->notice = DesignNotice{DesignNotice::Kind::SaveTooLarge};
        }
        return std::nullopt;
    }
    return text;
}

std::optional<DesignFileFailure> DesignSession::Save(const std::string& path)
{
    DesignFileFailure failure;
    const std::optional<std::string> text = FileText(&failure);
    if (!text || !ReplaceFile(path, *text, &failure.file))
        return failure;
    Saved(path);
    return std::nullopt;
}

void DesignSession::Saved(std::string path)
{
    path_ = std::move(path);
    clean_ = done_;
    Notify();
}

void DesignSession::Refresh()
{
    shown_ = ShowFrame(design_, Current());
}

void DesignSession::Notify()
{
    if (observer_)
        observer_();
}

}  // namespace quorvel
