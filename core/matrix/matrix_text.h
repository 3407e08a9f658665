// A text's columns (matrix/matrix_font.h) placed on a matrix display.
//
//     "Hi" ──TextToColumns──▶ columns ──PlaceText(layout, scroll)──▶ Picture
//
// A text that fits stands where the layout's alignment puts it; a wider one
// starts at the left edge and is cut at the right. `scroll` moves it that
// many columns further left: a scrolling text's frames are the same text
// with scroll 0, 1, 2 ... ScrollSteps. The text is 8 rows high and stands
// in the top row of modules.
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

// The frames after the first that bring a text's last column to the
// display's right edge, one column each; 0 when it fits.
int ScrollSteps(const DisplayLayout& layout, int textWidth);

}  // namespace quorvel
