// Any bytes as a display's text and layout: the text reads as digits or a
// problem, and whatever can be shown goes through the start-up loads and a
// simulated chain and reads back exactly as designed.
#include "FuzzCheck.h"
#include "max7219/display_reading.h"
#include "display/display_text.h"
#include "max7219/max7219_chain.h"
#include "max7219/spi_loads.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    // Four bytes of layout, the rest is the text.
    DisplayLayout layout;
    layout.drivers = data[0] % 5;  // 0: as many as the text needs
    layout.digitsPerDriver = 1 + data[1] % 8;
    layout.digitOrder = (data[2] & 1) ? DigitOrder::LeftmostFirst : DigitOrder::RightmostFirst;
    layout.chainOrder = (data[2] & 2) ? ChainOrder::FirstDriverRightmost : ChainOrder::FirstDriverLeftmost;
    layout.alignment = (data[2] & 4) ? Alignment::Right : Alignment::Left;
    layout.commonAnode = (data[2] & 8) != 0;
    layout.decode.kind = (data[2] & 16) ? Decode::Kind::Auto : Decode::Kind::None;
    if (data[2] & 32)
        layout.wiring = *Wiring::Parse("gfedcba");
    layout.intensity = data[3] % 16;
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

    const TextDigits digits = TextToDigits(text, (data[2] & 64) != 0);
    FUZZ_CHECK(digits.digits.size() == digits.characters.size());
    (void)Escaped(text);
    if (!digits.problems.empty() && !(data[2] & 64)) {
        FUZZ_CHECK(digits.digits.empty());
        return 0;
    }
    const Arranged arranged = Arrange(digits.digits, layout);
    if (arranged.problem)
        return 0;
    const ImageOrProblem image = BuildImage(arranged.layout, arranged.patterns);
    if (image.problem) {
        FUZZ_CHECK(layout.decode.kind != Decode::Kind::None);
        return 0;
    }
    Max7219Chain chain(arranged.layout.drivers);
    for (const Load& load : StartupLoads(image.image, arranged.layout))
        chain.Load(load);
    FUZZ_CHECK(chain.Chips() == image.image);
    const std::vector<DigitReading> reading = ReadDisplay(chain.Chips(), arranged.layout);
    for (std::size_t p = 0; p < reading.size(); ++p)
        FUZZ_CHECK(reading[p].segments == arranged.patterns[p]);
    return 0;
}
