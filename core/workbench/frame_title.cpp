#include "workbench/frame_title.h"

namespace quorvel {

std::string FrameTitle(int index, const Frame& frame, Language language)
{
    const bool ru = language == Language::Russian;
    const bool drawn = !frame.customDigits.empty() || !frame.customPixels.Empty();
    std::string text = frame.text;
    if (text.empty())
        text = drawn ? (ru ? "(рисунок)" : "(drawn)") : (ru ? "(пусто)" : "(blank)");
    // A scrolling text is one frame, however many steps it plays.
    if (frame.scrolling)
        text = (ru ? "Бегущая строка: " : "Scrolling text: ") + text;
    std::string title = std::to_string(index + 1) + ".  " + text;
    // A frame of a scrolling text as earlier versions made it: how far its text has moved left.
    if (frame.scroll)
        title += "  ←" + std::to_string(*frame.scroll);
    if (drawn && !frame.text.empty())
        title += "  ✎";
    if (frame.milliseconds)
        title += "  (" + std::to_string(*frame.milliseconds) + (ru ? " мс)" : " ms)");
    return title;
}

}  // namespace quorvel
