// Any bytes as a design file. LoadDesign never throws and never crashes; it
// refuses with one short line, every character of it printable, or gives a
// design within the bounds, which saves and loads back to the same design
// and shows its first frame. The bounds are checked before the parse, so
// every run is quick (fuzz/run gives this target a timeout to say so).
#include "FuzzCheck.h"
#include "common/messages.h"
#include "design/design_file_reader.h"
#include "design/design_file_writer.h"
#include "design/display_design.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace quorvel;

namespace {

// No character of the message hides, breaks the line or turns the text
// around: each is printed as it is (a backslash starts an escape).
bool Printable(std::string_view message)
{
    while (!message.empty()) {
        const std::size_t length = Utf8CharacterLength(message);
        if (length == 0)
            return false;
        const std::string_view character = message.substr(0, length);
        if (character != "\\" && Escaped(character) != character)
            return false;
        message.remove_prefix(length);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DesignOrError loaded = LoadDesign(text);
    if (!loaded.design) {
        // What a message quotes is at most 60 characters, each escaped in at most 9 bytes.
        FUZZ_CHECK(!loaded.error.empty() && loaded.error.size() < 1000);
        FUZZ_CHECK(Printable(loaded.error));
        return 0;
    }
    const DisplayDesign& design = *loaded.design;
    FUZZ_CHECK(loaded.error.empty());
    FUZZ_CHECK(!design.frames.empty() && design.frames.size() <= kMaxFrames);
    std::size_t steps = 0;
    for (const Frame& frame : design.frames) {
        FUZZ_CHECK(frame.text.size() <= kMaxFrameTextBytes);
        steps += static_cast<std::size_t>(FrameSteps(design.layout, frame));
    }
    FUZZ_CHECK(steps <= kMaxFrames);

    const std::string saved = SaveDesign(design);
    const DesignOrError again = LoadDesign(saved);
    FUZZ_CHECK(again.design);
    FUZZ_CHECK(*again.design == design);
    FUZZ_CHECK(SaveDesign(*again.design) == saved);

    const ShownFrame shown = ShowFrame(design, design.frames.front());
    FUZZ_CHECK(shown.textDigitAt.size() == shown.patterns.size());
    return 0;
}
