/*
 * Lays a design's frames out as one flat list of steps in playing order, and captions them. The
 * one-argument PlayedFrames makes the registers with StepImages and passes them to the other
 * overload, which pairs each list with the frame of the same index, so images given from outside
 * must follow the order of the design's frames.
 */
#include "design/played_frames.h"

#include "common/messages.h"

namespace quorvel {

std::string FrameCaption(const PlayedFrame& frame)
{
    // With no text the scroll is not mentioned, even for a scrolling frame.
    if (frame.text.empty())
        return frame.drawn ? "drawn" : "blank";
    std::string caption = QuotedText(frame.text, '"');
    // The first step reads "scrolled 0 columns"; only 1 takes the singular.
    if (frame.scroll)
        caption += " scrolled " + std::to_string(*frame.scroll) + (*frame.scroll == 1 ? " column" : " columns");
    if (frame.drawn)
        caption += " with drawing over it";
    return caption;
}

std::vector<PlayedFrame> PlayedFrames(const DisplayDesign& design, const FrameStepImages& images)
{
    std::size_t steps = 0;
    for (const auto& frame : images)
        steps += frame.size();
    std::vector<PlayedFrame> played;
    played.reserve(steps);
    // Stops at the end of the shorter list, so neither is read past its end.
    for (std::size_t i = 0; i < images.size() && i < design.frames.size(); ++i) {
        const Frame& frame = design.frames[i];
        const bool scrolls = Scrolls(design.layout, frame);
        const auto& frameSteps = images[i];
        for (std::size_t step = 0; step < frameSteps.size(); ++step)
            played.push_back(PlayedFrame{
                .image = frameSteps[step],
                .milliseconds = FrameTime(design, frame),
                .text = frame.text,
                .drawn = !frame.customDigits.empty() || !frame.customPixels.Empty(),
                .scroll = scrolls ? std::optional<int>(static_cast<int>(step)) : frame.scroll,
            });
    }
    return played;
}

std::vector<PlayedFrame> PlayedFrames(const DisplayDesign& design)
{
    FrameStepImages images;
    images.reserve(design.frames.size());
    for (const Frame& frame : design.frames)
        images.push_back(StepImages(design, frame));
    return PlayedFrames(design, images);
}

std::vector<RegisterImage> PlayedImages(const std::vector<PlayedFrame>& played)
{
    std::vector<RegisterImage> images;
    images.reserve(played.size());
    for (const PlayedFrame& frame : played)
        images.push_back(frame.image);
    return images;
}

bool TimesDiffer(const DisplayDesign& design)
{
    // Comparing with the first frame is enough: if all equal it, all are equal. A single scrolling
    // frame gives false however many steps it has, and with no frames the loop never reaches
    // front().
    for (const Frame& frame : design.frames)
        if (FrameTime(design, frame) != FrameTime(design, design.frames.front()))
            return true;
    return false;
}

}  // namespace quorvel
