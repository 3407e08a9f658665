/*
 * Turns the user's acts into calls on the design session and tells the observer what they touched.
 * Session changes come back through OnSessionChange, which feeds the live preview before it tells;
 * loads the preview hands out are queued in loads_ and leave a mark in pending_. That field holds
 * parts until the next Tell, and Tell(0) passes on what no session change has carried. Edits go
 * through Edit, which stops the player first. While the finder is open, FeedPreview shows its
 * picture in place of the design's.
 */
#include "workbench/workbench.h"

#include "matrix/matrix_grid.h"
#include "workbench/stroke_line.h"

namespace quorvel {

namespace {

bool OnMatrix(const DisplayLayout& layout, Pixel pixel)
{
    return layout.IsMatrix() && pixel.row >= 0 && pixel.column >= 0 && pixel.row < MatrixHeight(layout) &&
           pixel.column < MatrixWidth(layout);
}

// Keeps the part of a line that lies on the matrix; on a display of digits nothing is left.
std::vector<Pixel> OnMatrix(const DisplayLayout& layout, std::vector<Pixel> pixels)
{
    std::erase_if(pixels, [&](Pixel pixel) { return !OnMatrix(layout, pixel); });
    return pixels;
}

}  // namespace

Workbench::Workbench()
    : preview_([this](std::vector<Load> loads) {
        // Runs inside calls on preview_, so it only marks the part; the Tell that follows carries
        // it to the observer.
        loads_.Add(std::move(loads));
        pending_ |= WorkbenchChange::Preview;
    })
{
    session_.SetObserver([this](const SessionChange& change) { OnSessionChange(change); });
    FeedPreview();
    // No observer can be set yet, so a mark left by the first feeding is dropped; loads it queued
    // stay for NextLoad().
    pending_ = 0;
}

void Workbench::OnSessionChange(const SessionChange& change)
{
    unsigned parts = 0;
    if (change.frames)
        parts |= WorkbenchChange::Frames;
    if (change.current)
        parts |= WorkbenchChange::Current;
    if (change.settings)
        parts |= WorkbenchChange::Layout;
    if (change.history)
        parts |= WorkbenchChange::History;
    if (change.file)
        parts |= WorkbenchChange::File;
    // A new design, or another layout, ends a stroke begun on the old one.
    if (change.settings)
        stroke_.reset();
    // Fed before Tell, so that loads this change queues are told in the same notice.
    if (parts & (WorkbenchChange::Frames | WorkbenchChange::Current | WorkbenchChange::Layout))
        FeedPreview();
    Tell(parts, change);
}

// Joins the given parts with the pending ones and stays silent when both are zero: Frames given
// (1) and Preview pending (32) make one notice with parts 33.
void Workbench::Tell(unsigned parts, const SessionChange& session)
{
    WorkbenchChange change;
    change.parts = parts | pending_;
    change.session = session;
    // Cleared before the observer runs, so an act it starts from inside the notice does not tell
    // these parts again.
    pending_ = 0;
    if (change.parts && observer_)
        observer_(change);
}

// Only hands over the picture; ShowOnChips asks for the sending as well. A finder that is done
// feeds nothing, yet it still keeps the design from being fed until it is closed.
void Workbench::FeedPreview()
{
    if (finder_) {
        if (finder_->Done())
            return;
        preview_.SetImage(finder_->CurrentImage(), finder_->Layout());
    } else {
        if (Shown().image.empty())
            return;
        preview_.SetImage(Shown().image, Design().layout);
    }
}

// Runs `act` once and before returning, so callers may capture their arguments by reference and
// move out of them. A session change raised inside `act` takes the pending parts along; the
// closing Tell(0) speaks only if some are left.
Workbench::Outcome Workbench::Edit(const std::function<Outcome()>& act)
{
    Stop();
    const Outcome outcome = act();
    Tell(0);
    return outcome;
}

// ---- not edits ----

void Workbench::Reset(DisplayDesign design)
{
    Stop();
    stroke_.reset();
    session_.Reset(std::move(design));
}

void Workbench::ShowFrame(int frame)
{
    session_.SetCurrentFrame(frame);
}

void Workbench::StepFrame(int by)
{
    session_.StepFrame(by);
}

// ---- edits ----

Workbench::Outcome Workbench::TypeText(std::string text, Label label)
{
    return Edit([&] { return session_.TypeText(std::move(text), std::move(label)); });
}

Workbench::Outcome Workbench::DrawSegment(int position, int bit, Label label)
{
    // Out of range, the player is still stopped, but the session is not called and an empty
    // outcome comes back.
    const bool onDisplay = position >= 0 && position < Design().layout.Positions() && bit >= 0 && bit <= 7;
    return Edit([&] { return onDisplay ? session_.DrawSegment(position, bit, std::move(label)) : Outcome{}; });
}

Workbench::Outcome Workbench::DrawPixel(Pixel pixel, bool lit, Label label)
{
    return Edit([&] {
        return OnMatrix(Design().layout, pixel)
            ? session_.DrawPixels({pixel}, lit, DesignSession::Stroke::Start, std::move(label))
            : Outcome{};
    });
}

Workbench::Outcome Workbench::BeginStroke(Pixel pixel, bool lit, Label label)
{
    stroke_.reset();
    // Stopped here as well as in Edit, because a display of digits returns below without reaching
    // Edit.
    Stop();
    if (!Design().layout.IsMatrix())
        return {};
    // Kept even when the pressed pixel lies off the matrix: nothing is drawn then, but the drag
    // can still enter the matrix through StrokeTo.
    stroke_ = Stroke{pixel, lit, std::move(label)};
    return Edit([&] { return DrawStroke(OnMatrix(Design().layout, std::vector<Pixel>{pixel})); });
}

// The line is worked out first and clipped afterwards, and `last` may lie off the matrix. With 8
// columns, going from (0,6) to (0,9) draws (0,7) alone, and the next line starts from (0,9).
Workbench::Outcome Workbench::StrokeTo(Pixel pixel)
{
    if (!stroke_ || pixel == stroke_->last)
        return {};
    const Pixel from = stroke_->last;
    stroke_->last = pixel;
    return Edit([&] { return DrawStroke(OnMatrix(Design().layout, StrokeLine(from, pixel))); });
}

Workbench::Outcome Workbench::DrawStroke(const std::vector<Pixel>& pixels)
{
    if (pixels.empty())
        return {};
    // The stroke's first pixels that change anything make its step; the
    // rest join it.
    const Outcome outcome = session_.DrawPixels(
        pixels, stroke_->lit, stroke_->stepped ? DesignSession::Stroke::On : DesignSession::Stroke::Start,
        stroke_->label);
    // A press that changes nothing leaves this false, so the next pixels are sent with Start again
    // instead of joining a step that was never made.
    if (outcome.changed)
        stroke_->stepped = true;
    return outcome;
}

void Workbench::EndStroke()
{
    stroke_.reset();
}

Workbench::Outcome Workbench::ClearDrawing(Label label)
{
    return Edit([&] { return session_.ClearDrawing(std::move(label)); });
}

Workbench::Outcome Workbench::ApplyTool(PictureTool tool, Label label)
{
    return Edit([&] { return Design().layout.IsMatrix() ? session_.ApplyTool(tool, std::move(label)) : Outcome{}; });
}

Workbench::Outcome Workbench::SetScrolling(bool scrolling, Label label)
{
    return Edit([&] { return scrolling ? session_.ScrollText(std::move(label)) : session_.StopScrolling(std::move(label)); });
}

Workbench::Outcome Workbench::SetFrameTime(const std::vector<int>& frames, std::optional<int> milliseconds,
                                           Label label)
{
    return Edit([&] { return session_.SetFrameTime(frames, milliseconds, std::move(label)); });
}

Workbench::Outcome Workbench::SetMatrix(std::optional<ModuleType> type, Label label)
{
    return Edit([&] { return session_.SetMatrix(type, std::move(label)); });
}

Workbench::Outcome Workbench::SetDecodeAt(int position, bool decoded, Label label)
{
    return Edit([&] { return session_.SetDecodeAt(position, decoded, std::move(label)); });
}

Workbench::Outcome Workbench::EditLayout(const std::function<void(DisplayLayout&)>& edit, Label label)
{
    return Edit([&] { return session_.EditLayout(edit, std::move(label)); });
}

Workbench::SettingOutcome Workbench::SetSetting(const LayoutSetting& setting, std::string_view text, Label label)
{
    SettingOutcome result;
    const SettingValueOrError parsed = ParseSettingValue(setting, text, SettingText::Control);
    // Returned before Edit is reached, so a refused value leaves the player running and tells the
    // observer nothing.
    if (const auto* refused = std::get_if<SettingValueError>(&parsed)) {
        result.refused = *refused;
        return result;
    }
    const SettingValue& value = std::get<SettingValue>(parsed);
    // Assigns only the Outcome part of the result, leaving `refused` empty. A module type goes
    // through SetMatrix, the other kinds through ApplySettingValue.
    static_cast<Outcome&>(result) = setting.kind == LayoutSetting::Kind::Module
        ? SetMatrix(value.module, std::move(label))
        : EditLayout([&](DisplayLayout& layout) { ApplySettingValue(value, layout); }, std::move(label));
    return result;
}

Workbench::Outcome Workbench::SetFrameMilliseconds(int milliseconds, Label label)
{
    return Edit([&] { return session_.SetFrameMilliseconds(milliseconds, std::move(label)); });
}

Workbench::Outcome Workbench::SetColour(LedColour colour, Label label)
{
    return Edit([&] { return session_.SetColour(colour, std::move(label)); });
}

Workbench::Outcome Workbench::AddFrame(Label label)
{
    return Edit([&] { return session_.AddFrame(std::move(label)); });
}

Workbench::Outcome Workbench::DuplicateFrame(Label label)
{
    return Edit([&] { return session_.DuplicateFrame(std::move(label)); });
}

Workbench::Outcome Workbench::DeleteFrames(const std::vector<int>& frames, Label label)
{
    return Edit([&] { return session_.DeleteFrames(frames, std::move(label)); });
}

Workbench::Outcome Workbench::MoveFrames(const std::vector<int>& frames, int by, Label label)
{
    return Edit([&] { return session_.MoveFrames(frames, by, std::move(label)); });
}

void Workbench::Undo()
{
    Stop();
    // An open stroke would ask to join its further pixels to a step that may just have been
    // undone, so it ends here.
    stroke_.reset();
    session_.Undo();
    Tell(0);
}

void Workbench::Redo()
{
    Stop();
    stroke_.reset();
    session_.Redo();
    Tell(0);
}

// ---- files ----

std::optional<DesignFileFailure> Workbench::Open(const std::string& path)
{
    return Replace([&] { return session_.Open(path); });
}

std::optional<DesignFileFailure> Workbench::OpenBytes(std::string_view bytes, std::string path)
{
    return Replace([&] { return session_.OpenBytes(bytes, std::move(path)); });
}

std::optional<DesignFileFailure> Workbench::Replace(const std::function<std::optional<DesignFileFailure>()>& open)
{
    // A file that cannot be opened leaves the design, and the player, as
    // they were; another design stops it, told with the design's change.
    const bool wasPlaying = playing_;
    // Set by hand, since Stop() would show the still and tell the observer before it is known
    // whether the file opens. Marked pending ahead of open(), the stop can travel with the
    // session's change.
    playing_ = false;
    if (wasPlaying)
        pending_ |= WorkbenchChange::Player;
    std::optional<DesignFileFailure> failure = open();
    if (failure) {
        playing_ = wasPlaying;
        // Takes back the player's bit alone; other pending parts wait for the next notice.
        pending_ &= ~unsigned{WorkbenchChange::Player};
        return failure;
    }
    stroke_.reset();
    Tell(0);
    return failure;
}

std::optional<DesignFileFailure> Workbench::Save(const std::string& path)
{
    return session_.Save(path);
}

void Workbench::Saved(std::string path)
{
    session_.Saved(std::move(path));
}

// ---- the player ----

bool Workbench::CanPlay() const
{
    // A single frame is enough when it has several steps of its own.
    return Design().frames.size() > 1 || FrameSteps(Design().layout, Current()) > 1;
}

// Called again while playing, it tells nothing and just gives the current frame's time.
int Workbench::Play()
{
    if (!playing_) {
        playing_ = true;
        Tell(WorkbenchChange::Player);
    }
    return FrameTime(Design(), Current());
}

int Workbench::PlayNext()
{
    // A timer that fires after the player has stopped gets 0 and moves nothing.
    if (!playing_)
        return 0;
    return session_.PlayStep();
}

void Workbench::ShowOnChips()
{
    FeedPreview();
    // Sent on demand only, the chips get it now all the same: the finder
    // needs its probe lit, and the design back after it.
    if (!preview_.SendsEveryChange())
        preview_.SendAll();
}

void Workbench::Stop()
{
    if (!playing_)
        return;
    // Off before the session is called, so an observer told from within that call already finds
    // Playing() false.
    playing_ = false;
    pending_ |= WorkbenchChange::Player;
    // Stopped, a scrolling text shows its still again.
    session_.SetCurrentFrame(CurrentFrame());
    Tell(0);
}

// ---- the live preview ----

void Workbench::LinkOpened()
{
    preview_.LinkOpened();
    Tell(WorkbenchChange::Preview);
}

void Workbench::LinkReady()
{
    preview_.LinkReady();
    Tell(WorkbenchChange::Preview);
}

void Workbench::LinkFailed()
{
    preview_.LinkFailed();
    // Cleared after the policy's call, so that loads handed out during it are dropped too.
    loads_.Clear();
    Tell(WorkbenchChange::Preview);
}

void Workbench::LinkClosed()
{
    preview_.LinkClosed();
    loads_.Clear();
    Tell(WorkbenchChange::Preview);
}

// The switch itself is not told: the observer hears of it only if loads were handed out during the
// call or parts were pending.
void Workbench::SetSendEveryChange(bool on)
{
    preview_.SetSendEveryChange(on);
    Tell(0);
}

void Workbench::SendAll()
{
    preview_.SendAll();
    Tell(0);
}

// Taking a load raises no notice, so a view that shows LoadsWaiting() must read it again itself.
std::optional<Load> Workbench::NextLoad()
{
    if (loads_.Empty())
        return std::nullopt;
    return loads_.TakeFirst();
}

// ---- the finder ----

void Workbench::StartFinder()
{
    Stop();
    // Replaces a finder that is already open, starting over from the design's layout.
    finder_.emplace(Design().layout);
    ShowOnChips();
    Tell(WorkbenchChange::Finder);
}

void Workbench::FinderPick(Pixel click)
{
    if (!finder_)
        return;
    // Only a pick that returns true feeds the chips; the observer is told either way.
    if (finder_->Pick(click)) {
        FeedPreview();
        if (!preview_.SendsEveryChange())
            preview_.SendAll();
    }
    Tell(WorkbenchChange::Finder);
}

void Workbench::FinderNothingLit()
{
    if (!finder_)
        return;
    finder_->NothingLit();
    Tell(WorkbenchChange::Finder);
}

void Workbench::FinderRestart()
{
    if (!finder_)
        return;
    finder_->Restart();
    ShowOnChips();
    Tell(WorkbenchChange::Finder);
}

Workbench::Outcome Workbench::ApplyFinder(Label label)
{
    // Until something is found, the design is untouched and the finder stays open.
    if (!finder_ || !finder_->Found())
        return {};
    // Put in while the finder still has the chips, then closed: the chips
    // get the design as found, sent on demand too.
    const Outcome outcome =
        EditLayout([this](DisplayLayout& layout) { finder_->PutFoundInto(layout); }, std::move(label));
    CloseFinder();
    return outcome;
}

void Workbench::CloseFinder()
{
    if (!finder_)
        return;
    // Emptied before ShowOnChips, because FeedPreview goes by finder_ to choose between the probe
    // and the design.
    finder_.reset();
    // The chips showed the probes: they get the design again.
    ShowOnChips();
    Tell(WorkbenchChange::Finder);
}

}  // namespace quorvel
