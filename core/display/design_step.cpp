/*
 * Records the difference between two designs as a run of replaced frames and plays it forward or
 * back. StepBetween trims the frames alike at both ends; Forward and Back then swap one stored run
 * for the other at the same index. Forward must be given the design the step started from, and
 * Back the one it led to, because neither checks that the frames it removes are the recorded ones.
 */
#include "display/design_step.h"

#include <algorithm>

namespace quorvel {

namespace {

DisplayDesign Replace(DisplayDesign design, std::size_t first, std::size_t count, const std::vector<Frame>& frames)
{
    const auto start = design.frames.begin() + static_cast<std::ptrdiff_t>(first);
    design.frames.erase(start, start + static_cast<std::ptrdiff_t>(count));
    // The erase invalidated `start`, so the insertion point is worked out anew.
    design.frames.insert(design.frames.begin() + static_cast<std::ptrdiff_t>(first), frames.begin(), frames.end());
    return design;
}

std::size_t FrameBytes(const Frame& frame)
{
    return sizeof(Frame) + frame.text.capacity() + frame.customDigits.size() * 48;
}

}  // namespace

DesignStep StepBetween(const DisplayDesign& before, const DisplayDesign& after)
{
    DesignStep step;
    step.layoutBefore = before.layout;
    step.layoutAfter = after.layout;
    step.millisecondsBefore = before.frameMilliseconds;
    step.millisecondsAfter = after.frameMilliseconds;
    // The frames alike at both ends are not kept.
    const std::size_t shorter = std::min(before.frames.size(), after.frames.size());
    std::size_t head = 0;
    while (head < shorter && before.frames[head] == after.frames[head])
        ++head;
    std::size_t tail = 0;
    // The tail may not reach into the head: from [A] to [A, A] the head takes 1 and leaves 0 for
    // the tail, so the step inserts one A at index 1.
    while (tail < shorter - head &&
           before.frames[before.frames.size() - 1 - tail] == after.frames[after.frames.size() - 1 - tail])
        ++tail;
    step.first = head;
    // From [A, B, C] to [A, X, Y, C], first is 1, framesBefore is [B] and framesAfter is [X, Y].
    step.framesBefore.assign(before.frames.begin() + static_cast<std::ptrdiff_t>(head),
                             before.frames.end() - static_cast<std::ptrdiff_t>(tail));
    step.framesAfter.assign(after.frames.begin() + static_cast<std::ptrdiff_t>(head),
                            after.frames.end() - static_cast<std::ptrdiff_t>(tail));
    return step;
}

DisplayDesign DesignStep::Forward(DisplayDesign design) const
{
    design.layout = layoutAfter;
    design.frameMilliseconds = millisecondsAfter;
    return Replace(std::move(design), first, framesBefore.size(), framesAfter);
}

DisplayDesign DesignStep::Back(DisplayDesign design) const
{
    design.layout = layoutBefore;
    design.frameMilliseconds = millisecondsBefore;
    return Replace(std::move(design), first, framesAfter.size(), framesBefore);
}

bool DesignStep::ChangesOnlyTextOf(std::size_t frame) const
{
    return layoutBefore == layoutAfter && millisecondsBefore == millisecondsAfter && first == frame &&
           framesBefore.size() == 1 && framesAfter.size() == 1 &&
           framesBefore[0].customDigits == framesAfter[0].customDigits;
}

std::size_t DesignStep::Bytes() const
{
    std::size_t bytes = sizeof(DesignStep);
    for (const auto* frames : {&framesBefore, &framesAfter})
        for (const Frame& frame : *frames)
            bytes += FrameBytes(frame);
    return bytes;
}

}  // namespace quorvel
