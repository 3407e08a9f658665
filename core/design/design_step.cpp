/*
 * Turns a change to a design into a step that can be applied and taken back without a copy of the
 * whole design. A step holds the settings before and after, plus the one run of frames that
 * differs, as it was and as it became. Redo and Undo write one side over the other in place, so
 * each needs the design to be exactly in the state at the opposite end of the step. The predicates
 * and the byte count read only the step, never a design.
 */
#include "design/design_step.h"

#include <algorithm>

namespace quorvel {

namespace {

// Frames [first, first + count) of the design become `frames`; in place,
// with no move of the others when as many come as go.
void Replace(DisplayDesign& design, std::size_t first, std::size_t count, const std::vector<Frame>& frames)
{
    // The run must lie within the list, first + count at most its size, as nothing here checks it.
    auto& all = design.frames;
    const auto start = all.begin() + static_cast<std::ptrdiff_t>(first);
    if (count == frames.size()) {
        std::copy(frames.begin(), frames.end(), start);
        return;
    }
    all.erase(start, start + static_cast<std::ptrdiff_t>(count));
    // The erase invalidates iterators from the cut onwards, so the place is worked out again from
    // begin().
    all.insert(all.begin() + static_cast<std::ptrdiff_t>(first), frames.begin(), frames.end());
}

}  // namespace

std::size_t FrameBytes(const Frame& frame)
{
    return sizeof(Frame) + frame.text.capacity() + frame.customDigits.size() * 48 + frame.customPixels.Bytes();
}

// Both sides start equal and no frames are held, so a caller fills in only what changes.
DesignStep DesignStep::Settings(const DisplayDesign& design)
{
    DesignStep step;
    step.layoutBefore = step.layoutAfter = design.layout;
    step.millisecondsBefore = step.millisecondsAfter = design.frameMilliseconds;
    step.colourBefore = step.colourAfter = design.colour;
    return step;
}

DesignStep StepBetween(const DisplayDesign& before, const DisplayDesign& after)
{
    DesignStep step = DesignStep::Settings(before);
    step.layoutAfter = after.layout;
    step.millisecondsAfter = after.frameMilliseconds;
    step.colourAfter = after.colour;
    // The frames alike at both ends are not kept.
    const std::size_t shorter = std::min(before.frames.size(), after.frames.size());
    std::size_t head = 0;
    while (head < shorter && before.frames[head] == after.frames[head])
        ++head;
    // The tail may not reach into the head, or a repeated frame would be counted twice. From A A
    // to A A A the head is 2 and the tail 0, so the step inserts one A at index 2.
    std::size_t tail = 0;
    while (tail < shorter - head &&
           before.frames[before.frames.size() - 1 - tail] == after.frames[after.frames.size() - 1 - tail])
        ++tail;
    // From A B C to A X C, head and tail are 1: first is 1, and the step keeps B and X alone.
    step.first = head;
    step.framesBefore.assign(before.frames.begin() + static_cast<std::ptrdiff_t>(head),
                             before.frames.end() - static_cast<std::ptrdiff_t>(tail));
    step.framesAfter.assign(after.frames.begin() + static_cast<std::ptrdiff_t>(head),
                            after.frames.end() - static_cast<std::ptrdiff_t>(tail));
    return step;
}

void DesignStep::Redo(DisplayDesign& design) const
{
    design.layout = layoutAfter;
    design.frameMilliseconds = millisecondsAfter;
    design.colour = colourAfter;
    // The count removed is that of the side being replaced, the number of frames now in the
    // design; Undo swaps the two.
    Replace(design, first, framesBefore.size(), framesAfter);
}

void DesignStep::Undo(DisplayDesign& design) const
{
    design.layout = layoutBefore;
    design.frameMilliseconds = millisecondsBefore;
    design.colour = colourBefore;
    Replace(design, first, framesAfter.size(), framesBefore);
}

// Works on its by-value copy, so the caller's design stays as it was.
DisplayDesign DesignStep::Forward(DisplayDesign design) const
{
    Redo(design);
    return design;
}

DisplayDesign DesignStep::Back(DisplayDesign design) const
{
    Undo(design);
    return design;
}

bool DesignStep::ChangesNothing() const
{
    return layoutBefore == layoutAfter && millisecondsBefore == millisecondsAfter && colourBefore == colourAfter &&
           framesBefore == framesAfter;
}

// Also true when the text is the same on both sides, since the texts themselves are not compared.
bool DesignStep::ChangesOnlyTextOf(std::size_t frame) const
{
    return layoutBefore == layoutAfter && millisecondsBefore == millisecondsAfter && colourBefore == colourAfter &&
           first == frame && framesBefore.size() == 1 && framesAfter.size() == 1 &&
           framesBefore[0].customDigits == framesAfter[0].customDigits &&
           framesBefore[0].customPixels == framesAfter[0].customPixels &&
           framesBefore[0].scroll == framesAfter[0].scroll &&
           framesBefore[0].scrolling == framesAfter[0].scrolling &&
           framesBefore[0].milliseconds == framesAfter[0].milliseconds;
}

bool DesignStep::ChangesOnlyFrame(std::size_t frame) const
{
    return layoutBefore == layoutAfter && millisecondsBefore == millisecondsAfter && colourBefore == colourAfter &&
           first == frame && framesBefore.size() == 1 && framesAfter.size() == 1;
}

std::size_t DesignStep::Bytes() const
{
    // The position lists are added by capacity because sizeof leaves out what they hold on the
    // heap.
    std::size_t bytes = sizeof(DesignStep) + (layoutBefore.decode.positions.capacity() +
                                              layoutAfter.decode.positions.capacity()) * sizeof(int);
    for (const auto* frames : {&framesBefore, &framesAfter})
        for (const Frame& frame : *frames)
            bytes += FrameBytes(frame);
    return bytes;
}

}  // namespace quorvel
