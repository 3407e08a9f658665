// A design's frames as a player shows them, one after another: what the
// programs written for firmware play (the sketch, MicroPython) and what
// they say of each frame in their comments.
//
//     frames ──ShowFrame──▶ registers ─┐
//     frames' time, text, drawing ─────┴──▶ PlayedFrame, one a frame shown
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
};

// What a frame shows, for a comment beside its bytes: "\"Hello\"",
// "\"Hello\" scrolled 3 columns", "\"Hi\" with drawing over it", "drawn",
// "blank".
std::string FrameCaption(const PlayedFrame& frame);

// Every frame of the design in playing order, from their registers (one
// image a frame, as DesignSession::FrameImages keeps them).
std::vector<PlayedFrame> PlayedFrames(const DisplayDesign& design, const std::vector<RegisterImage>& images);

}  // namespace quorvel
