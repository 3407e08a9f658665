// One step of a design's edit history, keeping only what it changed: the
// settings (layout, interval, colour) and the run of frames that differs.
// Typing into one frame of a design of 10,000 frames keeps that frame
// twice, not the whole design.
//
//   before ──StepBetween──▶ step: frames [first, first + before.size()) became `after`
//   step.Forward(before) == after,  step.Back(after) == before
//
// An editor that knows what it changes makes the step itself (Settings,
// then the frames it touched) and applies it in place, with Redo and Undo;
// nothing then copies or compares the whole design.
#pragma once

#include "design/display_design.h"

#include <cstddef>
#include <vector>

namespace quorvel {

struct DesignStep {
    DisplayLayout layoutBefore, layoutAfter;
    int millisecondsBefore = 0, millisecondsAfter = 0;
    LedColour colourBefore = kDefaultLedColour, colourAfter = kDefaultLedColour;
    std::size_t first = 0;  // where the frames that changed start
    std::vector<Frame> framesBefore, framesAfter;

    // A step that keeps the design's settings as they are and no frame.
    static DesignStep Settings(const DisplayDesign& design);

    // In place.
    void Redo(DisplayDesign& design) const;
    void Undo(DisplayDesign& design) const;
    DisplayDesign Forward(DisplayDesign design) const;
    DisplayDesign Back(DisplayDesign design) const;

    bool ChangesNothing() const;
    // A step that only changes the text of frame `frame` (typing).
    bool ChangesOnlyTextOf(std::size_t frame) const;
    // A step that changes frame `frame` and nothing else (a stroke).
    bool ChangesOnlyFrame(std::size_t frame) const;
    // The bytes it holds, roughly: what keeping it costs.
    std::size_t Bytes() const;
};

DesignStep StepBetween(const DisplayDesign& before, const DisplayDesign& after);

// What keeping a frame costs, roughly, in bytes.
std::size_t FrameBytes(const Frame& frame);

}  // namespace quorvel
