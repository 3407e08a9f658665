/*
 * Holds a design being edited, with its undo history and running totals of its file cost and
 * played steps. An edit builds a DesignStep from the current state and hands it to Commit, which
 * checks the limits, changes the design, updates the per-frame caches through Replaced and records
 * the step. Undo and Redo run recorded steps through Apply and the same Replaced. frameCosts_,
 * images_, fresh_ and steps_ hold one entry per frame, in the order of the design's frames. The
 * design must change before Replaced runs, and shown_ must be refreshed before the observer is
 * told.
 */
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
    // Leaving the frames out does not alter the header's cost: HeaderFileCost looks at them just
    // to choose between two version numbers of one digit each.
    settings.frames.clear();
    return settings;
}

// These three settings are what an edit can change in the file's header, so the answer also
// decides whether the header's cost must be measured again.
bool SettingsChange(const DesignStep& step)
{
    return step.layoutBefore != step.layoutAfter || step.millisecondsBefore != step.millisecondsAfter ||
           step.colourBefore != step.colourAfter;
}

// The text cut to what a frame holds, between characters.
std::string FrameText(std::string text)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If the first byte to be dropped is
    // one, the cut would split a character, so it moves back to that character's first byte. A
    // 3-byte character starting at byte 2047 is dropped whole, leaving 2047 bytes.
    if (text.size() > kMaxFrameTextBytes) {
        std::size_t cut = kMaxFrameTextBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return text;
}

// A scroll counts as drawing too: SetMatrix drops all of these when the display changes between
// digits and matrix.
bool HasDrawing(const Frame& frame)
{
    return !frame.customDigits.empty() || !frame.customPixels.Empty() || frame.scroll || frame.scrolling;
}

// What a step touches, done (`forward`) or undone; the frame shown follows.
SessionChange ChangeOf(const DesignStep& step, bool forward)
{
    SessionChange change;
    change.settings = SettingsChange(step);
    change.frames = !step.framesBefore.empty() || !step.framesAfter.empty();
    change.first = step.first;
    // Undoing swaps the two counts while first stays the same: a step that deleted 3 frames
    // reports 3 gone and none come when done, none gone and 3 come when undone.
    change.gone = (forward ? step.framesBefore : step.framesAfter).size();
    change.come = (forward ? step.framesAfter : step.framesBefore).size();
    change.current = true;
    change.history = true;
    change.file = true;
    return change;
}

std::size_t Sum(const std::vector<int>& steps, std::size_t first, std::size_t count)
{
    std::size_t sum = 0;
    for (std::size_t i = first; i < first + count; ++i)
        sum += static_cast<std::size_t>(steps[i]);
    return sum;
}

}  // namespace

DesignSession::DesignSession()
{
    // Going through Reset fills the caches and, by way of Settled, gives the session its first
    // frame. The other methods rely on there being one.
    Reset(DisplayDesign{});
}

// Draws the missing images on demand, so an edit just marks entries stale and costs no drawing
// until somebody asks. The reference is to the session's own cache, which later edits change.
const FrameStepImages& DesignSession::FrameImages() const
{
    for (std::size_t i = 0; i < fresh_.size(); ++i)
        if (!fresh_[i]) {
            images_[i] = StepImages(design_, design_.frames[i]);
            fresh_[i] = true;
        }
    return images_;
}

// Foretells the number of played steps before the design is touched, so that Commit can still
// refuse. With the same layout it adjusts the running total: of 40 steps, replacing a frame of 10
// with one of 1 leaves 31.
std::size_t DesignSession::StepsAfter(const DesignStep& step) const
{
    if (step.layoutBefore != step.layoutAfter) {
        // Every scrolling frame's steps follow the display's width.
        std::size_t steps = 0;
        // The total is put together from three parts: the frames before the run as they are, the
        // run as it will be, and the frames after it as they are.
        for (std::size_t i = 0; i < step.first; ++i)
            steps += static_cast<std::size_t>(FrameSteps(step.layoutAfter, design_.frames[i]));
        for (const Frame& frame : step.framesAfter)
            steps += static_cast<std::size_t>(FrameSteps(step.layoutAfter, frame));
        for (std::size_t i = step.first + step.framesBefore.size(); i < design_.frames.size(); ++i)
            steps += static_cast<std::size_t>(FrameSteps(step.layoutAfter, design_.frames[i]));
        return steps;
    }
    std::size_t steps = stepCount_ - Sum(steps_, step.first, step.framesBefore.size());
    for (const Frame& frame : step.framesAfter)
        steps += static_cast<std::size_t>(FrameSteps(step.layoutAfter, frame));
    return steps;
}

// Brings the caches and totals in line with a design that has already changed. On entry the
// design's frames are the new ones, while frameCosts_ and steps_ still describe the old ones; the
// old amounts must therefore be subtracted before their entries are overwritten.
void DesignSession::Replaced(std::size_t first, std::size_t gone, std::vector<FileCost> costs, bool settingsChanged)
{
    const auto at = static_cast<std::ptrdiff_t>(first);
    const auto goneEnd = static_cast<std::ptrdiff_t>(first + gone);
    const std::size_t come = costs.size();
    for (std::size_t i = first; i < first + gone; ++i)
        cost_ -= frameCosts_[i];
    for (const FileCost& cost : costs)
        cost_ += cost;
    stepCount_ -= Sum(steps_, first, gone);
    // With equal counts the entries are reused in place: the images are marked stale and the steps
    // are overwritten further down.
    if (gone == come) {
        std::copy(costs.begin(), costs.end(), frameCosts_.begin() + at);
        std::fill(fresh_.begin() + at, fresh_.begin() + goneEnd, false);
    } else {
        // Otherwise all four lists are cut and widened at the same place, so the entries of the
        // frames behind the run move along with their frames and their images stay usable.
        frameCosts_.erase(frameCosts_.begin() + at, frameCosts_.begin() + goneEnd);
        frameCosts_.insert(frameCosts_.begin() + at, costs.begin(), costs.end());
        images_.erase(images_.begin() + at, images_.begin() + goneEnd);
        images_.insert(images_.begin() + at, come, {});
        fresh_.erase(fresh_.begin() + at, fresh_.begin() + goneEnd);
        fresh_.insert(fresh_.begin() + at, come, false);
        steps_.erase(steps_.begin() + at, steps_.begin() + goneEnd);
        steps_.insert(steps_.begin() + at, come, 0);
    }
    // The new frames are counted from the design itself, replacing the placeholder zeros and
    // adding to the total in one go.
    for (std::size_t i = first; i < first + come; ++i)
        stepCount_ += static_cast<std::size_t>(steps_[i] = FrameSteps(design_.layout, design_.frames[i]));
    // A changed setting can alter the look and the scroll steps of frames outside the run, so
    // every image goes stale and the steps are counted again from zero. The frames' file costs
    // stay, since FrameFileCost depends on the frame alone.
    if (settingsChanged) {
        cost_ -= headerCost_;
        headerCost_ = HeaderFileCost(design_);
        cost_ += headerCost_;
        fresh_.assign(fresh_.size(), false);
        stepCount_ = 0;
        for (std::size_t i = 0; i < steps_.size(); ++i)
            stepCount_ += static_cast<std::size_t>(steps_[i] = FrameSteps(design_.layout, design_.frames[i]));
    }
}

void DesignSession::Reset(DisplayDesign design)
{
    // The old count has to be read before Start replaces the design; the observer is told that
    // this many frames went and the new ones came, from index 0.
    const std::size_t gone = design_.frames.size();
    Start(std::move(design));
    Notify({true, true, 0, gone, design_.frames.size(), true, true, true});
}

// Replaces the whole state without telling the observer, so that OpenBytes can still set the path
// before its own notice.
void DesignSession::Start(DisplayDesign design)
{
    // Everything below is measured on the settled design, which may have other frames and settings
    // than the one passed in.
    design_ = Settled(std::move(design));
    frame_ = 0;
    path_.clear();
    history_.clear();
    done_ = 0;
    // clean_ is the position in the history at which the design matches its saved state. A new
    // design counts as saved, at position 0; clean_ is empty once that position can no longer be
    // reached.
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
    images_.assign(design_.frames.size(), {});
    fresh_.assign(design_.frames.size(), false);
    steps_.clear();
    steps_.reserve(design_.frames.size());
    stepCount_ = 0;
    for (const Frame& frame : design_.frames) {
        steps_.push_back(FrameSteps(design_.layout, frame));
        stepCount_ += static_cast<std::size_t>(steps_.back());
    }
    step_.reset();
    Refresh();
}

void DesignSession::SetCurrentFrame(int frame)
{
    frame = std::clamp(frame, 0, static_cast<int>(design_.frames.size()) - 1);
    // Choosing the same frame still goes on when a scroll step is showing, which puts the frame
    // back to its still.
    if (frame == frame_ && !step_)
        return;
    frame_ = frame;
    step_.reset();
    Refresh();
    SessionChange change;
    change.current = true;
    Notify(change);
}

void DesignSession::StepFrame(int step)
{
    const int count = static_cast<int>(design_.frames.size());
    // The remainder takes the sign of the left operand in C++, so the count is added and the
    // remainder taken again. From frame 0 of 5, a step of -1 gives -1, then 4.
    SetCurrentFrame(((frame_ + step) % count + count) % count);
}

// Moves playback on by one picture and returns how long to show it. A scrolling frame of 3 steps
// that shows as its still goes through steps 0, 1 and 2, and the next call leaves it.
int DesignSession::PlayStep()
{
    // A scrolling frame shown as its still starts its steps; one shown at a
    // step goes on to the next, and after its last to the next frame.
    if (Scrolls(design_.layout, Current()) && (!step_ || *step_ + 1 < steps_[static_cast<std::size_t>(frame_)])) {
        step_ = step_ ? *step_ + 1 : 0;
    } else {
        // After the last frame this wraps to the first, and a design of one frame comes back to
        // itself. A scrolling frame reached this way starts at step 0 and skips its still.
        frame_ = (frame_ + 1) % static_cast<int>(design_.frames.size());
        step_.reset();
        if (Scrolls(design_.layout, Current()))
            step_ = 0;
    }
    Refresh();
    SessionChange change;
    change.current = true;
    Notify(change);
    // Read after the move, so the time belongs to the frame now showing.
    return FrameTime(design_, Current());
}

// ---- edits ----

DesignSession::Outcome DesignSession::TypeText(std::string text, Label label)
{
    // Text that is too long is cut, not refused. Passing join as true lets Commit fold a run of
    // typing into one undo step.
    Frame typed = Current();
    typed.text = FrameText(std::move(text));
    return ChangeFrame(std::move(typed), std::move(label), Joins::Typing, true);
}

DesignSession::Outcome DesignSession::DrawSegment(int position, int bit, Label label)
{
    // The qualified name is needed because the method hides the free function of the same name. A
    // position off the display gives the frame back unchanged, and Commit then does nothing.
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

DesignSession::Outcome DesignSession::DrawPixels(const std::vector<Pixel>& pixels, bool lit, Stroke stroke, Label label)
{
    Frame drawn = Current();
    // shown_ can stay as it is through the loop: DrawPixel compares with the text's picture, which
    // the pixels drawn so far do not affect.
    for (const Pixel& pixel : pixels)
        drawn = quorvel::DrawPixel(drawn, shown_, pixel, lit);
    // A stroke that is going on asks to join the step before it; any other stroke starts a step of
    // its own.
    return ChangeFrame(std::move(drawn), std::move(label), Joins::Stroke, stroke == Stroke::On);
}

DesignSession::Outcome DesignSession::ApplyTool(PictureTool tool, Label label)
{
    // The tool works on the picture showing now, so at a scroll step it takes that step's picture.
    return ChangeFrame(quorvel::ApplyTool(shown_, tool), std::move(label));
}

DesignSession::Outcome DesignSession::ScrollText(Label label)
{
    if (!design_.layout.IsMatrix() || Current().scrolling)
        return {};
    Frame scrolling = Current();
    scrolling.scrolling = true;
    // A fixed scroll and scrolling exclude each other here: while a frame plays, step_ says how
    // far its text has moved.
    scrolling.scroll.reset();
    return ChangeFrame(std::move(scrolling), std::move(label));
}

DesignSession::Outcome DesignSession::StopScrolling(Label label)
{
    if (!Current().scrolling)
        return {};
    Frame still = Current();
    still.scrolling = false;
    still.scroll.reset();
    return ChangeFrame(std::move(still), std::move(label));
}

DesignSession::Outcome DesignSession::SetFrameTime(std::optional<int> milliseconds, Label label)
{
    return SetFrameTime({frame_}, milliseconds, std::move(label));
}

DesignSession::Outcome DesignSession::SetFrameTime(const std::vector<int>& frames, std::optional<int> milliseconds,
                                                   Label label)
{
    const std::vector<std::size_t> chosen = Chosen(frames);
    if (chosen.empty())
        return {};
    // An empty value is passed on as it is and takes away the frames' own times.
    if (milliseconds)
        milliseconds = std::clamp(*milliseconds, kMinFrameMilliseconds, kMaxFrameMilliseconds);
    // A step replaces one unbroken run, so the frames between the chosen ones are copied along
    // unchanged. With frames 2 and 5 chosen the run is 2 to 5, and its entries 0 and 3 get the new
    // time.
    const auto first = design_.frames.begin() + static_cast<std::ptrdiff_t>(chosen.front());
    std::vector<Frame> after(first, design_.frames.begin() + static_cast<std::ptrdiff_t>(chosen.back()) + 1);
    for (const std::size_t i : chosen)
        after[i - chosen.front()].milliseconds = milliseconds;
    // The length is taken before the vector is moved from.
    const std::size_t run = after.size();
    return ChangeFrames(chosen.front(), run, std::move(after), frame_, std::move(label));
}

// Switches between digits and a matrix, or between module types. With no type on a display that
// has digits already, no case applies and the layout is just fitted again.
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
    // The layout is fitted first because the two functions below measure frames against the
    // result.
    FitLayout(settings.layout);
    const DisplayLayout& layout = settings.layout;
    const bool otherKind = wasMatrix != layout.IsMatrix();
    return ChangeSettings(
        settings, [&](const Frame& f) { return (otherKind && HasDrawing(f)) || !FrameFits(layout, f); },
        [&](Frame& f) {
            // Drawn digits, drawn pixels and scrolls belong to one kind of display, so a change of
            // kind drops them and leaves the text. Between module types they stay, as far as they
            // fit.
            if (otherKind) {
                f.customDigits.clear();
                f.customPixels.Clear();
                f.scroll.reset();
                f.scrolling = false;
            }
            FitFrame(layout, f);
        },
        std::move(label));
}

DesignSession::Outcome DesignSession::SetDecodeAt(int position, bool decoded, Label label)
{
    if (!CanSetDecodeAt(design_.layout, position))
        return {};
    return EditLayout(
        [position, decoded](DisplayLayout& l) {
            auto& list = l.decode.positions;
            // The position is removed before it may be added, so it is listed at most once;
            // sorting then makes the list independent of the order of the switching.
            list.erase(std::remove(list.begin(), list.end(), position), list.end());
            if (decoded) {
                list.push_back(position);
                std::sort(list.begin(), list.end());
            }
        },
        std::move(label));
}

// Runs the caller's edit on a copy of the settings. If Commit refuses the result, the session's
// design has not been touched.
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
    // The new frame goes in right behind the current one and replaces none, so framesBefore stays
    // empty.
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
    // The last remaining frame cannot be deleted, which keeps the rule that a design has at least
    // one.
    if (design_.frames.size() < 2)
        return {};
    DesignStep step = DesignStep::Settings(design_);
    step.first = static_cast<std::size_t>(frame_);
    step.framesBefore = {Current()};
    // The index stays, so the following frame shows. After deleting the last of 4 frames, index 3
    // would be off the end, and the minimum gives 2.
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

DesignSession::Outcome DesignSession::DeleteFrames(const std::vector<int>& frames, Label label)
{
    const std::vector<std::size_t> chosen = Chosen(frames);
    // Deleting every frame is refused as a whole, with nothing removed.
    if (chosen.empty() || chosen.size() >= design_.frames.size())
        return {};
    // The run from the first to the last chosen, without them.
    std::vector<Frame> after;
    after.reserve(chosen.back() - chosen.front() + 1 - chosen.size());
    // The chosen indices and the loop both rise, so one pass is enough. With frames 1 and 3 chosen
    // out of 5, the run is 1 to 3 and what remains of it is old frame 2, now at index 1, which
    // shows.
    auto next = chosen.begin();
    for (std::size_t i = chosen.front(); i <= chosen.back(); ++i) {
        if (next != chosen.end() && *next == i)
            ++next;
        else
            after.push_back(design_.frames[i]);
    }
    // The frame that followed the first deleted shows, or the last there is.
    return ChangeFrames(chosen.front(), chosen.back() - chosen.front() + 1, std::move(after),
                        static_cast<int>(chosen.front()), std::move(label));
}

DesignSession::Outcome DesignSession::MoveFrames(const std::vector<int>& frames, int by, Label label)
{
    const std::vector<std::size_t> chosen = Chosen(frames);
    const auto count = static_cast<std::ptrdiff_t>(design_.frames.size());
    // The frames move together or not at all: if the first or last would leave the design, nothing
    // is done.
    if (chosen.empty() || by == 0 || static_cast<std::ptrdiff_t>(chosen.front()) + by < 0 ||
        static_cast<std::ptrdiff_t>(chosen.back()) + by >= count)
        return {};
    // The run that changes: from where the first lands or starts to where the
    // last lands or starts. The chosen frames take their new places, the
    // others the places left, in their order.
    const auto low = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(chosen.front()) + std::min(by, 0));
    const auto high = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(chosen.back()) + std::max(by, 0));
    std::vector<std::optional<std::size_t>> from(high - low + 1);  // per place of the run: the frame coming there
    std::vector<bool> isChosen(high - low + 1, false);
    // Of 5 frames, moving 1 and 2 by 2 makes the run 1 to 4. They land in its places 2 and 3,
    // frames 3 and 4 fill places 0 and 1, and the new order is 0, 3, 4, 1, 2.
    for (const std::size_t i : chosen) {
        isChosen[i - low] = true;
        from[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + by) - low] = i;
    }
    std::size_t place = 0;
    for (std::size_t i = low; i <= high; ++i) {
        if (isChosen[i - low])
            continue;
        // There are as many free places as frames not chosen, so this search finds one before the
        // end of the run.
        while (from[place])
            ++place;
        from[place] = i;
    }
    std::vector<Frame> after;
    after.reserve(from.size());
    int frameAfter = frame_;
    for (std::size_t p = 0; p < from.size(); ++p) {
        after.push_back(design_.frames[*from[p]]);
        // The current frame is followed to its new place, whether it was chosen or had to make
        // room.
        if (static_cast<int>(*from[p]) == frame_)
            frameAfter = static_cast<int>(low + p);
    }
    const std::size_t run = after.size();
    return ChangeFrames(low, run, std::move(after), frameAfter, std::move(label));
}

// Turns a selection into valid indices, ascending and without repeats; those off the design are
// dropped. The callers rely on this order to take front and back as the ends of the run.
std::vector<std::size_t> DesignSession::Chosen(const std::vector<int>& frames) const
{
    std::vector<std::size_t> chosen;
    chosen.reserve(frames.size());
    for (const int frame : frames)
        if (frame >= 0 && static_cast<std::size_t>(frame) < design_.frames.size())
            chosen.push_back(static_cast<std::size_t>(frame));
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

// Builds the step for replacing `gone` frames from `first` on; the whole run must lie within the
// design, since it is copied from there.
DesignSession::Outcome DesignSession::ChangeFrames(std::size_t first, std::size_t gone, std::vector<Frame> after,
                                                   int frameAfter, Label label)
{
    DesignStep step = DesignStep::Settings(design_);
    step.first = first;
    const auto begin = design_.frames.begin() + static_cast<std::ptrdiff_t>(first);
    step.framesBefore.assign(begin, begin + static_cast<std::ptrdiff_t>(gone));
    step.framesAfter = std::move(after);
    return Commit(std::move(step), frameAfter, std::move(label));
}

// Replaces the current frame and keeps it current. The edits of a single frame pass through here,
// and `kind` and `join` tell Commit whether the change may merge with the one before.
DesignSession::Outcome DesignSession::ChangeFrame(Frame after, Label label, Joins kind, bool join)
{
    DesignStep step = DesignStep::Settings(design_);
    step.first = static_cast<std::size_t>(frame_);
    step.framesBefore = {Current()};
    step.framesAfter = {std::move(after)};
    return Commit(std::move(step), frame_, std::move(label), kind, join);
}

// Commits new settings together with the frames they force to change, so that one undo brings both
// back. `needs` picks the frames and `fit` alters copies of them.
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
        // The base of a reverse iterator points one past the element it found, which makes it the
        // end of the run. If frames 1 and 4 need fitting, frames 1 to 4 are stored, and 2 and 3
        // pass through unaltered.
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

// The single way by which an edit reaches the design. All limits are checked against foretold
// figures before anything is changed, so a refusal leaves the design, history and totals as they
// were.
DesignSession::Outcome DesignSession::Commit(DesignStep step, int frameAfter, Label label, Joins kind, bool join)
{
    const std::size_t count = design_.frames.size() - step.framesBefore.size() + step.framesAfter.size();
    // The clamp needs at least one frame to be left, which the callers that delete see to.
    frameAfter = std::clamp(frameAfter, 0, static_cast<int>(count) - 1);
    // A step with no changes still goes on when another frame would show, as when two equal frames
    // change places.
    if (step.ChangesNothing() && frameAfter == frame_)
        return {};
    // A limit refuses just the edits that make matters worse. Reset checks no limits, so a design
    // may already be over one, and edits that shrink it or leave its size alone must still work.
    if (count > kMaxFrames && count > design_.frames.size())
        return {false, DesignNotice{DesignNotice::Kind::FramesFull}};
    if (const std::size_t steps = StepsAfter(step); steps > kMaxFrames && steps > stepCount_)
        return {false, DesignNotice{DesignNotice::Kind::StepsFull, steps}};

    // What a file of the design would cost after the step.
    FileCost next = cost_;
    // The caches still describe the design before the step, so they supply the costs to take off.
    // The new costs are kept in a list and handed to Replaced, which saves measuring them twice.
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
    // Growth in either figure is enough to refuse, even if the other one shrinks.
    if (!next.Fits() && (next.bytes > cost_.bytes || next.values > cost_.values))
        return {false, DesignNotice{DesignNotice::Kind::FileFull}};

    step.Redo(design_);
    Replaced(step.first, step.framesBefore.size(), std::move(added), SettingsChange(step));
    // The notice is prepared here because the step is moved into the history below.
    const SessionChange change = ChangeOf(step, true);
    // The undone steps go; typing on in the same frame, or a stroke going
    // on, joins the last step, unless that is where the file was saved.
    for (std::size_t i = done_; i < history_.size(); ++i)
        historyBytes_ -= history_[i].bytes;
    history_.resize(done_);
    // If the file was saved at position 5 and the design undone to 3, a new edit destroys the way
    // back to 5, so no position counts as saved any more.
    if (clean_ && *clean_ > done_)
        clean_.reset();
    const auto frame = static_cast<std::size_t>(frame_);
    const auto onlyThisFrame = [&](const DesignStep& s) {
        return kind == Joins::Typing ? s.ChangesOnlyTextOf(frame) : s.ChangesOnlyFrame(frame);
    };
    // With the undone steps gone, the back of the history is the last step done. Merging into it
    // at the saved position would change the design while clean_ still equalled done_, so the edit
    // would pass for saved.
    if (join && kind != Joins::Nothing && !history_.empty() && clean_ != done_ && history_.back().kind == kind &&
        history_.back().frameAfter == frame_ && frameAfter == frame_ && onlyThisFrame(history_.back().step) &&
        onlyThisFrame(step)) {
        Entry& last = history_.back();
        // The older step keeps its framesBefore and label and takes the newest result. Typing
        // \"a\" and then \"b\" into an empty frame becomes one step from nothing to \"ab\", and
        // done_ does not move.
        last.step.framesAfter = std::move(step.framesAfter);
        historyBytes_ -= last.bytes;
        last.bytes = last.step.Bytes();
        historyBytes_ += last.bytes;
    } else {
        Entry entry{std::move(step), frame_, frameAfter, kind, std::move(label), 0};
        entry.bytes = entry.step.Bytes();
        historyBytes_ += entry.bytes;
        history_.push_back(std::move(entry));
        ++done_;
        // done_ equals the length of the history here, so Trim can lower both together without
        // done_ passing below zero.
        Trim();
    }
    frame_ = frameAfter;
    step_.reset();
    Refresh();
    Notify(change);
    return {true, std::nullopt};
}

// ---- history ----

void DesignSession::Trim()
{
    // Drops the oldest steps until both limits are met, but keeps the newest even when it is
    // larger than kUndoBytes by itself.
    while (history_.size() > 1 && (history_.size() > kUndoSteps || historyBytes_ > kUndoBytes)) {
        historyBytes_ -= history_.front().bytes;
        history_.pop_front();
        --done_;
        // Positions count from the oldest step, so dropping it shifts them down: a saved position
        // of 3 becomes 2. Position 0 was the state before the dropped step, which undoing can no
        // longer reach.
        if (clean_ && *clean_ == 0)
            clean_.reset();
        else if (clean_)
            --*clean_;
    }
}

// Runs a recorded step either way. The limits are not checked again, and the costs are measured
// anew because the history stores frames without them.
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
    // done_ counts the steps in effect, so the one to undo is just below it. It stays in the
    // history for Redo until the next recorded edit cuts it off.
    const Entry& entry = history_[--done_];
    Apply(entry.step, false);
    frame_ = std::clamp(entry.frameBefore, 0, static_cast<int>(design_.frames.size()) - 1);
    step_.reset();
    Refresh();
    Notify(ChangeOf(entry.step, false));
}

void DesignSession::Redo()
{
    if (!CanRedo())
        return;
    // The step at done_ is the first one undone; counting it as done again is the mirror of Undo.
    const Entry& entry = history_[done_++];
    Apply(entry.step, true);
    frame_ = std::clamp(entry.frameAfter, 0, static_cast<int>(design_.frames.size()) - 1);
    step_.reset();
    Refresh();
    Notify(ChangeOf(entry.step, true));
}

const StepLabel* DesignSession::UndoLabel() const
{
    // The pointer is null when there is nothing to undo. It refers to the label held by the
    // history entry, so it should not be kept past an edit that may drop that entry.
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
    // The size limit is passed to the reading itself, and a failure there returns before the
    // session has changed.
    const auto bytes = ReadRegularFile(path, kMaxDesignFileBytes, &failure.file);
    if (!bytes)
        return failure;
    return OpenBytes(*bytes, path);
}

std::optional<DesignFileFailure> DesignSession::OpenBytes(std::string_view bytes, std::string path)
{
    // The file is parsed into a separate design first, so a damaged one leaves the current design,
    // path and history in place.
    DesignOrError loaded = LoadDesign(bytes);
    if (!loaded.design) {
        DesignFileFailure failure;
        failure.kind = DesignFileFailure::Kind::Damaged;
        failure.error = std::move(loaded.error);
        failure.problem = std::move(loaded.problem);
        return failure;
    }
    const std::size_t gone = design_.frames.size();
    Start(std::move(*loaded.design));
    // Start clears the path, so it is set afterwards, and before the observer hears of the new
    // design.
    path_ = std::move(path);
    Notify({true, true, 0, gone, design_.frames.size(), true, true, true});
    return std::nullopt;
}

std::optional<std::string> DesignSession::FileText(DesignFileFailure* failure) const
{
    std::string text = SaveDesign(design_);
    // The finished text is checked, not the running totals. Commit tolerates a design that was too
    // large already, so the limit has to be enforced again here.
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
    // Without a text nothing is written, and in either case of failure the path and the saved
    // position stay as they were.
    if (!text || !ReplaceFile(path, *text, &failure.file))
        return failure;
    Saved(path);
    return std::nullopt;
}

void DesignSession::Saved(std::string path)
{
    path_ = std::move(path);
    // From here on the state counts as saved, and Commit will not merge a further edit into the
    // step that led to it.
    clean_ = done_;
    SessionChange change;
    change.file = true;
    Notify(change);
}

// Draws anew what the current frame shows, at its scroll step if there is one. The drawing edits
// compare against shown_, so this must follow each change of the design, the current frame or the
// step.
void DesignSession::Refresh()
{
    shown_ = step_ ? ShowStep(design_, Current(), *step_) : ShowFrame(design_, Current());
}

void DesignSession::Notify(const SessionChange& change)
{
    // The observer runs within the call that made the change; the callers notify last, once the
    // session's state is complete.
    if (observer_)
        observer_(change);
}

}  // namespace quorvel
