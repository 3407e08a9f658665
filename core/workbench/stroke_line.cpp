/*
 * Walks from one pixel to the other in integer steps, a running error deciding whether the column,
 * the row or both move next.
 */
#include "workbench/stroke_line.h"

#include <algorithm>
#include <cstdlib>

namespace quorvel {

std::vector<Pixel> StrokeLine(Pixel from, Pixel to)
{
    // Bresenham's line, stepping along the longer of the two distances.
    const int columns = std::abs(to.column - from.column);
    const int rows = -std::abs(to.row - from.row);
    const int columnStep = from.column < to.column ? 1 : -1;
    const int rowStep = from.row < to.row ? 1 : -1;
    std::vector<Pixel> line;
    line.reserve(static_cast<std::size_t>(std::max(columns, -rows)));
    int error = columns + rows;
    Pixel at = from;
    while (at.row != to.row || at.column != to.column) {
        // Taken once for both tests, so a diagonal step is possible: (0,0) to (2,5) starts with
        // error 3 and moves the column only, then error 1 moves both.
        const int twice = 2 * error;
        if (twice >= rows) {
            error += rows;
            at.column += columnStep;
        }
        if (twice <= columns) {
            error += columns;
            at.row += rowStep;
        }
        line.push_back(at);
    }
    return line;
}

}  // namespace quorvel
