// Matrix layouts as the matrix tests write them: a type, its drivers in
// rows, the end the chain enters and whether it snakes.
#pragma once

#include "display/display_layout.h"

namespace quorvel {

inline constexpr ChainOrder kLeft = ChainOrder::FirstDriverLeftmost;
inline constexpr ChainOrder kRight = ChainOrder::FirstDriverRightmost;

inline DisplayLayout Matrix(ModuleType type, int drivers, int rows, ChainOrder end, bool serpentine = false)
{
    DisplayLayout layout = AsMatrix({}, type);
    layout.drivers = drivers;
    layout.rows = rows;
    layout.chainOrder = end;
    layout.serpentine = serpentine;
    return layout;
}

}  // namespace quorvel
