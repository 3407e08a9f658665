// A display of `drivers` modules of `digits` digits, every other setting
// as it comes: the layout most core tests start from.
#pragma once

#include "display/display_layout.h"

namespace quorvel {

inline DisplayLayout Small(int drivers, int digits)
{
    DisplayLayout layout;
    layout.drivers = drivers;
    layout.digitsPerDriver = digits;
    return layout;
}

}  // namespace quorvel
