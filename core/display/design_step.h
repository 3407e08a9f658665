// One step of a design's edit history, keeping only what it changed: the
// layout and the interval, and the run of frames that differs. Typing into
// one frame of a design of 100,000 frames keeps that frame twice, not the
// whole design.
//
//   before ──StepBetween──▶ step: frames [first, first + before.size()) became `after`
//   step.Forward(before) == after,  step.Back(after) == before
#pragma once

#include "display/display_design.h"

#include <cstddef>
#include <vector>

namespace quorvel {

struct DesignStep {
    DisplayLayout layoutBefore, layoutAfter;
    int millisecondsBefore = 0, millisecondsAfter = 0;
    std::size_t first = 0;  // where the frames that changed start
    std::vector<Frame> framesBefore, framesAfter;

    DisplayDesign Forward(DisplayDesign design) const;
    DisplayDesign Back(DisplayDesign design) const;
    // A step that only changes the text of frame `frame` (typing).
    bool ChangesOnlyTextOf(std::size_t frame) const;
    // The bytes it holds, roughly: what keeping it costs.
    std::size_t Bytes() const;
};

DesignStep StepBetween(const DisplayDesign& before, const DisplayDesign& after);

}  // namespace quorvel
