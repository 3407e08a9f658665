// A text's columns (matrix/matrix_font.h) placed on a matrix display.
//
//     "Hi" ──TextToColumns──▶ columns ──PlaceText(layout, scroll)──▶ Picture
//                                     └─PlaceTextAt(layout, TickerStart(layout, step))──▶ a ticker's step
//
// A text that fits stands where the layout's alignment puts it; a wider one
// starts at the left edge and is cut at the right. `scroll` moves it that
// many columns further left: a scrolling text's frames are the same text
// with scroll 0, 1, 2 ... ScrollSteps. The text is 8 rows high and stands
// in the top row of modules.
//
// A ticker moves a text across the whole display, whatever its width: its
// first step shows the text's first column at the rightmost column, each
// next step one column further left, its last the text's last column at
// the leftmost column.
#pragma once

#include "display/display_layout.h"
#include "matrix/picture.h"

#include <cstdint>
#include <vector>

namespace quorvel {

// The display column of the text's first column (negative when it has
// scrolled past the left edge).
int TextStart(const DisplayLayout& layout, int textWidth, int scroll);

Picture PlaceText(const DisplayLayout& layout, const std::vector<std::uint8_t>& columns, int scroll);
// The text with its first column at display column `start` (negative: past
// the left edge), cut at the edges.
Picture PlaceTextAt(const DisplayLayout& layout, const std::vector<std::uint8_t>& columns, int start);

// The frames after the first that bring a text's last column to the
// display's right edge, one column each; 0 when it fits.
int ScrollSteps(const DisplayLayout& layout, int textWidth);

// A ticker's steps for a text of that width: from entering at the right
// to leaving at the left, one at least (a text of no columns).
int TickerSteps(const DisplayLayout& layout, int textWidth);
// The display column of the text's first column at a ticker's step.
int TickerStart(const DisplayLayout& layout, int step);
// The step that shows the text's start at the left edge: a still of the
// ticker, for editing it (the last step when there are fewer).
int TickerStill(const DisplayLayout& layout, int textWidth);

}  // namespace quorvel
