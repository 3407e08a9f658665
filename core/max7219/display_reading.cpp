#include "max7219/display_reading.h"

#include "display/segment_font.h"

#include <algorithm>

namespace quorvel {

namespace {

// What the segment lines carry while digit line k is driven.
std::uint8_t SegmentLines(const ChipRegisters& chip, int k)
{
    const std::uint8_t data = chip[max7219::kDigit0 + k];
    return (chip[max7219::kDecodeMode] & (1u << k)) ? CodeBSegments(data) : data;
}

}  // namespace

std::vector<DigitReading> ReadDisplay(const RegisterImage& chips, const DisplayLayout& layout)
{
    std::vector<DigitReading> digits(static_cast<std::size_t>(std::max(0, layout.Positions())));
    for (int position = 0; position < layout.Positions(); ++position) {
        const DigitPlace place = PlaceOf(layout, position);
        if (place.driver < 0 || place.driver >= static_cast<int>(chips.size()))
            continue;
        const ChipRegisters& chip = chips[static_cast<std::size_t>(place.driver)];
        DigitReading& digit = digits[static_cast<std::size_t>(position)];
        if (chip[max7219::kDisplayTest] & 1u) {
            digit = {0xFF, 15};
            continue;
        }
        if (!(chip[max7219::kShutdown] & 1u))
            continue;
        digit.intensity = chip[max7219::kIntensity] & 0x0F;
        const int scanLimit = chip[max7219::kScanLimit] & 0x07;
        if (layout.commonAnode) {
            for (int k = 0; k <= scanLimit; ++k)
                if (SegmentLines(chip, k) & (1u << place.bit))
                    digit.segments |= kCommonAnodeSegment[k];
        } else if (place.digitRegister - 1 <= scanLimit) {
            digit.segments = layout.wiring.FromRegister(SegmentLines(chip, place.digitRegister - 1));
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
        lines[0] += {' ', on(0x40, '_'), ' ', ' '};
        lines[1] += {on(0x02, '|'), on(0x01, '_'), on(0x20, '|'), ' '};
        lines[2] += {on(0x04, '|'), on(0x08, '_'), on(0x10, '|'), on(0x80, '.')};
    }
    std::string out;
    for (std::string& line : lines) {
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + '\n';
    }
    return out;
}

}  // namespace quorvel
