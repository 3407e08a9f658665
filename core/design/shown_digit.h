// A digit of the frame shown as it stands on the chips, for an editor's
// "selected digit": where it lives on the chain, its register's byte, and
// whether its driver decodes it.
#pragma once

#include "design/display_design.h"
#include "display/display_layout.h"

#include <cstdint>
#include <optional>

namespace quorvel {

struct ShownDigit {
    DigitPlace place;
    std::uint8_t segments = 0;  // what the chips light: D7 = P, D6..D0 = A..G
    // Its register's byte, as the wiring or Code B has it; with a common
    // anode, where a digit has no register of its own, its segments.
    std::uint8_t byte = 0;
    bool decoded = false;  // its driver decodes its register (Code B)
};

// The digit at `position` (0 at the left); none for a position the frame
// does not show.
std::optional<ShownDigit> DescribeShownDigit(const ShownFrame& shown, const DisplayLayout& layout, int position);

}  // namespace quorvel
