// The pixels a drag crosses between two the pointer was seen at: a fast
// drag is seen only now and then, and the line between is drawn as well.
//
//     (0,0) ──▶ (2,5): (0,1) (1,2) (1,3) (2,4) (2,5)
#pragma once

#include "matrix/picture.h"

#include <vector>

namespace quorvel {

// The pixels of the straight line from `from` to `to`, `to` included and
// `from` not, each touching the one before (at a side or a corner).
std::vector<Pixel> StrokeLine(Pixel from, Pixel to);

}  // namespace quorvel
