/*
 * Looks up one position of a shown frame in the driver registers that hold it.
 */
#include "design/shown_digit.h"

#include "max7219/registers.h"

#include <cstddef>

namespace quorvel {

std::optional<ShownDigit> DescribeShownDigit(const ShownFrame& shown, const DisplayLayout& layout, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= shown.reading.size())
        return std::nullopt;
    ShownDigit digit;
    digit.place = PlaceOf(layout, position);
    digit.segments = shown.reading[static_cast<std::size_t>(position)].segments;
    digit.byte = digit.segments;
    if (!layout.commonAnode && digit.place.driver < static_cast<int>(shown.image.size())) {
        const auto& registers = shown.image[static_cast<std::size_t>(digit.place.driver)];
        digit.byte = registers[static_cast<std::size_t>(digit.place.digitRegister)];
        // Digit registers count from 1 and decode-mode bits from 0: a digit in register 3 has its
        // byte at registers[3] and its decode flag in bit 2.
        digit.decoded = (registers[max7219::kDecodeMode] >> (digit.place.digitRegister - 1) & 1) != 0;
    }
    return digit;
}

}  // namespace quorvel
