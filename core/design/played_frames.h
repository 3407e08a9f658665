// A design's frames as a player shows them, one after another: what the
// programs written for firmware play (the sketch, MicroPython), what they
// say of each frame in their comments, and the frames every other output
// writes. A scrolling frame plays as its steps, each for the frame's time.
//
//     frames ──StepImages──▶ registers, one a step ─┐
//     frames' time, text, drawing ──────────────────┴──▶ PlayedFrame, one a step shown
#pragma once

#include "design/display_design.h"
#include "max7219/register_image.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

struct PlayedFrame {
    RegisterImage image;       // every driver's registers
    int milliseconds = 0;      // how long it stays before the next
    std::string text;          // the frame's text, as typed
    bool drawn = false;        // whether segments or pixels were drawn by hand over it
    std::optional<int> scroll; // a scrolling text's step: the columns its text has moved left

    friend bool operator==(const PlayedFrame&, const PlayedFrame&) = default;
};

// Every frame's steps' registers, a list a frame (as StepImages makes them).
using FrameStepImages = std::vector<std::vector<RegisterImage>>;

// What a frame shows, for a comment beside its bytes: "\"Hello\"",
// "\"Hello\" scrolled 3 columns", "\"Hi\" with drawing over it", "drawn",
// "blank".
std::string FrameCaption(const PlayedFrame& frame);

// Every step of the design's frames in playing order, from their registers
// (as DesignSession::FrameImages keeps them).
std::vector<PlayedFrame> PlayedFrames(const DisplayDesign& design, const FrameStepImages& images);
// The same, every frame's registers made here.
std::vector<PlayedFrame> PlayedFrames(const DisplayDesign& design);
// Whether the frames play for times that differ (a program then keeps a
// table of them), known from the design alone.
bool TimesDiffer(const DisplayDesign& design);
// The registers alone, for the outputs that write only bytes.
std::vector<RegisterImage> PlayedImages(const std::vector<PlayedFrame>& played);

}  // namespace quorvel
