#include "design/display_design.h"

#include "matrix/matrix_font.h"
#include "matrix/matrix_grid.h"
#include "matrix/matrix_text.h"
#include "max7219/max7219_chain.h"
#include "max7219/spi_loads.h"

#include <algorithm>
#include <array>

namespace quorvel {

namespace {

ShownFrame ShowMatrixFrame(const DisplayDesign& design, const Frame& frame)
{
    ShownFrame shown;
    const DisplayLayout& layout = design.layout;
    if (const auto bad = CheckLayout(layout)) {
        shown.problem = bad;
        return shown;
    }
    const MatrixText text = TextToColumns(frame.text, true);
    shown.text.problems = text.problems;
    const int textWidth = static_cast<int>(text.columns.size());
    // A text that stands still is cut; a scrolling one moves on in the next frames.
    if (!frame.scroll && textWidth > MatrixWidth(layout))
        shown.problem = LayoutProblem{LayoutProblem::Kind::TooLong, -1, textWidth, MatrixWidth(layout)};
    shown.textPicture = PlaceText(layout, text.columns, frame.scroll.value_or(0));
    shown.picture = shown.textPicture;
    frame.customPixels.ForEach([&](Pixel pixel, bool lit) {
        if (shown.picture.Contains(pixel.row, pixel.column))
            shown.picture.Set(pixel.row, pixel.column, lit ? 1 : 0);
    });
    shown.image = BuildMatrixImage(layout, shown.picture);

    Max7219Chain chain(layout.drivers);
    for (const Load& load : StartupLoads(shown.image, layout))
        chain.Load(load);
    shown.lit = ReadMatrix(chain.Chips(), layout);
    return shown;
}

}  // namespace

ShownFrame ShowFrame(const DisplayDesign& design, const Frame& frame)
{
    if (design.layout.IsMatrix())
        return ShowMatrixFrame(design, frame);
    ShownFrame shown;
    DisplayLayout layout = design.layout;
    shown.text = TextToDigits(frame.text, true);
    std::vector<std::uint8_t> digits = shown.text.digits;
    if (layout.drivers == 0)
        layout.drivers = 1;
    if (const auto bad = CheckLayout(layout)) {
        shown.problem = bad;
        return shown;
    }
    const auto positions = static_cast<std::size_t>(layout.Positions());
    if (digits.size() > positions) {
        shown.problem = LayoutProblem{LayoutProblem::Kind::TooLong, -1, static_cast<int>(digits.size()),
                                      static_cast<int>(positions)};
        digits.resize(positions);
    }
    const Arranged arranged = Arrange(digits, layout);
    shown.patterns = arranged.patterns;
    shown.textDigitAt.assign(positions, -1);
    const auto first = static_cast<std::size_t>(FirstTextPosition(layout, static_cast<int>(digits.size())));
    for (std::size_t i = 0; i < digits.size(); ++i)
        shown.textDigitAt[first + i] = static_cast<int>(i);
    for (const auto& [position, pattern] : frame.customDigits)
        if (position >= 0 && static_cast<std::size_t>(position) < positions)
            shown.patterns[static_cast<std::size_t>(position)] = pattern;

    ImageOrProblem image = BuildImage(layout, shown.patterns, DecodeMistakes::WriteAsIs);
    if (image.image.empty()) {
        // A decode setting the board cannot have: show the design undecoded, and say why.
        DisplayLayout plain = layout;
        plain.decode = {};
        const LayoutProblem why = *image.problem;
        image = BuildImage(plain, shown.patterns);
        image.problem = why;
    }
    if (image.problem && !shown.problem)
        shown.problem = image.problem;
    shown.image = std::move(image.image);

    Max7219Chain chain(layout.drivers);
    for (const Load& load : StartupLoads(shown.image, layout))
        chain.Load(load);
    shown.reading = ReadDisplay(chain.Chips(), layout);
    return shown;
}

}  // namespace quorvel
