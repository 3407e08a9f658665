// A design of FC-16 matrix modules, every other setting as it comes: the
// design the matrix design and session tests start from.
#pragma once

#include "design/display_design.h"

namespace quorvel {

inline DisplayDesign MatrixDesign(int drivers, int rows = 1)
{
    DisplayDesign design;
    design.layout = AsMatrix(design.layout, kFc16);
    design.layout.drivers = drivers;
    design.layout.rows = rows;
    return design;
}

}  // namespace quorvel
