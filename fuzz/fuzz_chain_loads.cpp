// Any loads into a chain, as pasted into `show`: the simulator never fails,
// the no-op word changes nothing, and the reading shows a point for each
// lit point and draws three lines.
#include "FuzzCheck.h"
#include "output/code_format.h"
#include "max7219/display_reading.h"
#include "max7219/max7219_chain.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    DisplayLayout layout;
    layout.drivers = 1 + data[0] % 8;
    layout.digitsPerDriver = 1 + data[1] % 8;
    layout.commonAnode = (data[1] & 0x80) != 0;
    Max7219Chain chain(layout.drivers);
    // The rest is text: one load a line, as `show -` reads it.
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (const auto load = ParseLoad(text.substr(start, end - start))) {
            const RegisterImage before = chain.Chips();
            chain.Load(*load);
            // A load of no-op words only changes nothing.
            bool noOps = load->size() % 2 == 0 && load->size() / 2 >= static_cast<std::size_t>(layout.drivers);
            for (std::size_t i = 0; noOps && i + 1 < load->size(); i += 2)
                noOps = ((*load)[i] & 0x0F) == 0;
            if (noOps)
                FUZZ_CHECK(chain.Chips() == before);
        }
        start = end + 1;
    }
    const std::vector<DigitReading> reading = ReadDisplay(chain.Chips(), layout);
    FUZZ_CHECK(reading.size() == static_cast<std::size_t>(layout.Positions()));
    std::size_t points = 0;
    for (const DigitReading& digit : reading)
        points += (digit.segments & 0x80) ? 1 : 0;
    const std::string shown = ReadingText(reading);
    FUZZ_CHECK(static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '.')) == points);
    const std::string drawn = DrawDigits(reading, layout.digitsPerDriver);
    FUZZ_CHECK(std::count(drawn.begin(), drawn.end(), '\n') == 3);
    return 0;
}
