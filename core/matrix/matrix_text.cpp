/*
 * Places a text's columns on the display by working out one number, the display column of the
 * text's first column, and copying from there. Alignment with scroll and the ticker's steps are
 * two ways to get that number; PlaceTextAt does the drawing and the clipping for both.
 */
#include "matrix/matrix_text.h"

#include "matrix/matrix_grid.h"

#include <algorithm>

namespace quorvel {

int TextStart(const DisplayLayout& layout, int textWidth, int scroll)
{
    const int room = MatrixWidth(layout) - textWidth;
    int start = 0;
    if (room > 0 && layout.alignment == Alignment::Right)
        start = room;
    else if (room > 0 && layout.alignment == Alignment::Centre)
        start = room / 2;
    // Scroll comes off after alignment: on 24 columns an 11 wide centred text starts at 13 / 2 =
    // 6, and at 4 with scroll 2.
    return start - scroll;
}

Picture PlaceText(const DisplayLayout& layout, const std::vector<std::uint8_t>& columns, int scroll)
{
    return PlaceTextAt(layout, columns, TextStart(layout, static_cast<int>(columns.size()), scroll));
}

Picture PlaceTextAt(const DisplayLayout& layout, const std::vector<std::uint8_t>& columns, int start)
{
    Picture picture(MatrixWidth(layout), MatrixHeight(layout));
    const int rows = std::min(kModuleSize, picture.height);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const int column = start + i;
        if (column < 0 || column >= picture.width)
            continue;
        for (int row = 0; row < rows; ++row)
            if (columns[static_cast<std::size_t>(i)] & (1u << row))
                picture.Set(row, column, 1);
    }
    return picture;
}

int ScrollSteps(const DisplayLayout& layout, int textWidth) { return std::max(0, textWidth - MatrixWidth(layout)); }

int TickerSteps(const DisplayLayout& layout, int textWidth)
{
    // From start = width - 1 down to start = 1 - textWidth.
    return std::max(1, MatrixWidth(layout) + textWidth - 1);
}

int TickerStart(const DisplayLayout& layout, int step) { return MatrixWidth(layout) - 1 - step; }

int TickerStill(const DisplayLayout& layout, int textWidth)
{
    // On 24 columns a 3 wide text has 26 steps, so step 23 is chosen, where TickerStart gives 0.
    return std::min(MatrixWidth(layout) - 1, TickerSteps(layout, textWidth) - 1);
}

}  // namespace quorvel
