/*
 * Works out from the register contents what each digit shows, then renders that as text or as a
 * drawing. LightsOf applies the control registers to one chip, and ReadDisplay maps its lines to
 * positions through the layout. ReadingText and DrawDigits use only the resulting segments.
 */
#include "max7219/display_reading.h"

#include "display/segment_font.h"

#include <algorithm>

namespace quorvel {

DriverLights LightsOf(const ChipRegisters& chip)
{
    DriverLights lights;
    // Tested before shutdown, so a chip with both in force reads fully lit.
    if (chip[max7219::kDisplayTest] & 1u) {
        lights.lines.fill(0xFF);
        lights.intensity = 15;
        return lights;
    }
    if (!(chip[max7219::kShutdown] & 1u))
        return lights;
    lights.intensity = chip[max7219::kIntensity] & 0x0F;
    const int scanLimit = chip[max7219::kScanLimit] & 0x07;
    for (int k = 0; k <= scanLimit; ++k) {
        const std::uint8_t data = chip[max7219::kDigit0 + k];
        lights.lines[static_cast<std::size_t>(k)] = (chip[max7219::kDecodeMode] & (1u << k)) ? CodeBSegments(data) : data;
    }
    return lights;
}

std::vector<DigitReading> ReadDisplay(const RegisterImage& chips, const DisplayLayout& layout)
{
    // A negative count would turn into a huge size when cast.
    std::vector<DigitReading> digits(static_cast<std::size_t>(std::max(0, layout.Positions())));
    for (int position = 0; position < layout.Positions(); ++position) {
        const DigitPlace place = PlaceOf(layout, position);
        if (place.driver < 0 || place.driver >= static_cast<int>(chips.size()))
            continue;
        const DriverLights lights = LightsOf(chips[static_cast<std::size_t>(place.driver)]);
        DigitReading& digit = digits[static_cast<std::size_t>(position)];
        digit.intensity = lights.intensity;
        if (layout.commonAnode) {
            // With common anode a digit's segments are spread over the eight lines: the digit owns
            // one bit, and line k says whether segment k is lit.
            for (std::size_t k = 0; k < lights.lines.size(); ++k)
                if (lights.lines[k] & (1u << place.bit))
                    digit.segments |= kCommonAnodeSegment[k];
        } else {
            // Digit registers count from 1, lines from 0.
            digit.segments = layout.wiring.FromRegister(lights.lines[static_cast<std::size_t>(place.digitRegister - 1)]);
        }
    }
    return digits;
}

std::string ReadingText(const std::vector<DigitReading>& digits)
{
    std::string text;
    for (const DigitReading& digit : digits) {
        text += ReadAs(digit.segments);
        if (digit.segments & kDecimalPoint)
            text += '.';
    }
    return text;
}

std::string DrawDigits(const std::vector<DigitReading>& digits, int digitsPerDriver)
{
    std::string lines[3];
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::uint8_t s = digits[i].segments;
        const auto on = [s](std::uint8_t bit, char c) { return (s & bit) ? c : ' '; };
        if (i > 0 && digitsPerDriver > 0 && i % static_cast<std::size_t>(digitsPerDriver) == 0)
            for (std::string& line : lines)
                line += ' ';
        // Segments 0x7E light all but the middle bar and draw a 0.
        lines[0] += {' ', on(0x40, '_'), ' ', ' '};
        lines[1] += {on(0x02, '|'), on(0x01, '_'), on(0x20, '|'), ' '};
        lines[2] += {on(0x04, '|'), on(0x08, '_'), on(0x10, '|'), on(0x80, '.')};
    }
    std::string out;
    for (std::string& line : lines) {
        // On a line of blanks only, npos + 1 wraps to 0 and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + '\n';
    }
    return out;
}

}  // namespace quorvel
