#include "design/played_frames.h"

#include "common/messages.h"

namespace quorvel {

std::string FrameCaption(const PlayedFrame& frame)
{
    if (frame.text.empty())
        return frame.drawn ? "drawn" : "blank";
    std::string caption = QuotedText(frame.text, '"');
    if (frame.scroll)
        caption += " scrolled " + std::to_string(*frame.scroll) + (*frame.scroll == 1 ? " column" : " columns");
    if (frame.drawn)
        caption += " with drawing over it";
    return caption;
}

std::vector<PlayedFrame> PlayedFrames(const DisplayDesign& design, const std::vector<RegisterImage>& images)
{
    std::vector<PlayedFrame> played;
    played.reserve(images.size());
    for (std::size_t i = 0; i < images.size() && i < design.frames.size(); ++i) {
        const Frame& frame = design.frames[i];
        played.push_back(PlayedFrame{
            .image = images[i],
            .milliseconds = design.frameMilliseconds,
            .text = frame.text,
            .drawn = !frame.customDigits.empty() || !frame.customPixels.Empty(),
            .scroll = frame.scroll,
        });
    }
    return played;
}

}  // namespace quorvel
