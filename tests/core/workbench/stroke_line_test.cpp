/*
 * Runs StrokeLine over a table of moves, checking the exact pixels and that each touches the one
 * before, counted from the start, which the line leaves out.
 */
#include "workbench/stroke_line.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvel {
namespace {

TEST(StrokeLineTest, FillsTheGapsOfAFastDragWithTouchingPixels)
{
    struct Case {
        Pixel from, to;
        std::vector<Pixel> line;
    };
    // The end is included, so a move to the same pixel gives nothing. The longer axis sets the
    // count and the other is rounded: (0,0) to (2,5) passes rows 0.4, 0.8, 1.2, 1.6, 2, so 0, 1,
    // 1, 2, 2.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {}},
        {{0, 0}, {0, 1}, {{0, 1}}},
        {{0, 0}, {0, 3}, {{0, 1}, {0, 2}, {0, 3}}},
        {{4, 2}, {1, 2}, {{3, 2}, {2, 2}, {1, 2}}},
        {{3, 3}, {0, 0}, {{2, 2}, {1, 1}, {0, 0}}},
        {{0, 0}, {2, 5}, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {{7, 0}, {0, 2}, {{6, 0}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.row << "," << c.from.column << ") to (" << c.to.row << ","
                                        << c.to.column << ")");
        const std::vector<Pixel> line = StrokeLine(c.from, c.to);
        EXPECT_EQ(line, c.line);
        Pixel previous = c.from;
        for (const Pixel& pixel : line) {
            EXPECT_LE(std::abs(pixel.row - previous.row), 1);
            EXPECT_LE(std::abs(pixel.column - previous.column), 1);
            previous = pixel;
        }
    }
}

}  // namespace
}  // namespace quorvel
