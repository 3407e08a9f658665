/*
 * Turns frames into register images and, for showing them, into what a simulated driver chain
 * makes of those registers. A digit frame is worked out in ShowFrame: digits, patterns, image,
 * chain. A matrix frame goes through ShowMatrixFrame, which builds a picture first. StepImages
 * makes the pictures of a scrolling frame with the same TextPicture and WithDrawing but stops at
 * the registers, so shown and written steps agree as long as both paths share these helpers.
 */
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

// The text's picture with the hand-drawn pixels over it.
Picture WithDrawing(Picture picture, const Frame& frame)
{
    // A drawn pixel can also put a text pixel out, when `lit` is false. Pixels outside the picture
    // are passed over but stay in the frame.
    frame.customPixels.ForEach([&](Pixel pixel, bool lit) {
        if (picture.Contains(pixel.row, pixel.column))
            picture.Set(pixel.row, pixel.column, lit ? 1 : 0);
    });
    return picture;
}

// A matrix frame's text: where a scrolling one stands at `step` (its still
// when none); where the alignment and an old frame's scroll put any other.
Picture TextPicture(const DisplayLayout& layout, const Frame& frame, const std::vector<std::uint8_t>& columns,
                    std::optional<int> step)
{
    const int width = static_cast<int>(columns.size());
    if (!frame.scrolling)
        return PlaceText(layout, columns, frame.scroll.value_or(0));
    // A step out of range goes to the nearest end: of 40 steps, -1 becomes 0 and 40 becomes 39.
    // std::clamp needs its upper bound no lower than 0, so TickerSteps has to give at least 1.
    const int at = std::clamp(step.value_or(TickerStill(layout, width)), 0, TickerSteps(layout, width) - 1);
    return PlaceTextAt(layout, columns, TickerStart(layout, at));
}

ShownFrame ShowMatrixFrame(const DisplayDesign& design, const Frame& frame, std::optional<int> step)
{
    ShownFrame shown;
    const DisplayLayout& layout = design.layout;
    // A layout that fails its check ends the work here, with the problem set and the pictures and
    // image left as they were made.
    if (const auto bad = CheckLayout(layout)) {
        shown.problem = bad;
        return shown;
    }
    const MatrixText text = TextToColumns(frame.text, true);
    shown.text.problems = text.problems;
    const int textWidth = static_cast<int>(text.columns.size());
    // A text that stands still is cut; a scrolling one moves on in the next frames or steps.
    if (!frame.scroll && !frame.scrolling && textWidth > MatrixWidth(layout))
        shown.problem = LayoutProblem{LayoutProblem::Kind::TooLong, -1, textWidth, MatrixWidth(layout)};
    shown.textPicture = TextPicture(layout, frame, text.columns, step);
    shown.picture = WithDrawing(shown.textPicture, frame);
    shown.image = BuildMatrixImage(layout, shown.picture);

    // The lit pixels are read back from the chips after the loads, not copied from the picture, so
    // they show the effect of the registers.
    Max7219Chain chain(layout.drivers);
    for (const Load& load : StartupLoads(shown.image, layout))
        chain.Load(load);
    shown.lit = ReadMatrix(chain.Chips(), layout);
    return shown;
}

}  // namespace

bool Scrolls(const DisplayLayout& layout, const Frame& frame) { return frame.scrolling && layout.IsMatrix(); }

int FrameSteps(const DisplayLayout& layout, const Frame& frame)
{
    // Must keep the same test and step count as StepImages, or the count would not match the
    // images made. A bad layout counts as one step there too.
    if (!Scrolls(layout, frame) || CheckLayout(layout))
        return 1;
    return TickerSteps(layout, static_cast<int>(TextToColumns(frame.text, true).columns.size()));
}

int FrameTime(const DisplayDesign& design, const Frame& frame)
{
    // The frame's own time comes first. Without one, a scrolling frame takes 50 ms a step and
    // ignores the design's interval: 20 steps last 1000 ms.
    if (frame.milliseconds)
        return *frame.milliseconds;
    return Scrolls(design.layout, frame) ? kScrollStepMilliseconds : design.frameMilliseconds;
}

std::vector<RegisterImage> StepImages(const DisplayDesign& design, const Frame& frame)
{
    const DisplayLayout& layout = design.layout;
    if (!Scrolls(layout, frame) || CheckLayout(layout))
        return {ShowFrame(design, frame).image};
    // The text is turned into columns once, before the loop, as only its place changes from step
    // to step.
    const std::vector<std::uint8_t> columns = TextToColumns(frame.text, true).columns;
    const int steps = TickerSteps(layout, static_cast<int>(columns.size()));
    std::vector<RegisterImage> images;
    images.reserve(static_cast<std::size_t>(steps));
    for (int step = 0; step < steps; ++step)
        images.push_back(BuildMatrixImage(layout, WithDrawing(TextPicture(layout, frame, columns, step), frame)));
    return images;
}

ShownFrame ShowStep(const DisplayDesign& design, const Frame& frame, int step)
{
    if (design.layout.IsMatrix())
        return ShowMatrixFrame(design, frame, step);
    return ShowFrame(design, frame);
}

ShownFrame ShowFrame(const DisplayDesign& design, const Frame& frame)
{
    if (design.layout.IsMatrix())
        return ShowMatrixFrame(design, frame, std::nullopt);
    ShownFrame shown;
    DisplayLayout layout = design.layout;
    shown.text = TextToDigits(frame.text, true);
    std::vector<std::uint8_t> digits = shown.text.digits;
    // No drivers counts as one, on a copy of the layout; the design keeps its value.
    if (layout.drivers == 0)
        layout.drivers = 1;
    if (const auto bad = CheckLayout(layout)) {
        shown.problem = bad;
        return shown;
    }
    const auto positions = static_cast<std::size_t>(layout.Positions());
    // Ten digits on 8 positions report 10 needed and 8 available, and the last two are dropped.
    // The cut must come before Arrange and the loop below, which would otherwise write past the
    // end of `textDigitAt`.
    if (digits.size() > positions) {
        shown.problem = LayoutProblem{LayoutProblem::Kind::TooLong, -1, static_cast<int>(digits.size()),
                                      static_cast<int>(positions)};
        digits.resize(positions);
    }
    const Arranged arranged = Arrange(digits, layout);
    shown.patterns = arranged.patterns;
    shown.textDigitAt.assign(positions, -1);
    // If three digits start at position 5, positions 5, 6 and 7 hold 0, 1 and 2, and the others
    // keep -1.
    const auto first = static_cast<std::size_t>(FirstTextPosition(layout, static_cast<int>(digits.size())));
    for (std::size_t i = 0; i < digits.size(); ++i)
        shown.textDigitAt[first + i] = static_cast<int>(i);
    // Drawn digits replace patterns only: `textDigitAt` still names the text digit beneath.
    // Positions off the display are passed over.
    for (const auto& [position, pattern] : frame.customDigits)
        if (position >= 0 && static_cast<std::size_t>(position) < positions)
            shown.patterns[static_cast<std::size_t>(position)] = pattern;

    ImageOrProblem image = BuildImage(layout, shown.patterns, DecodeMistakes::WriteAsIs);
    if (image.image.empty()) {
        // A decode setting the board cannot have: show the design undecoded, and say why.
        DisplayLayout plain = layout;
        plain.decode = {};
        // Copied out before the rebuild overwrites `image`, then put back below. It is read
        // without a test, so an empty image has to come with a problem.
        const LayoutProblem why = *image.problem;
        image = BuildImage(plain, shown.patterns);
        image.problem = why;
    }
    // There is room for one problem, and a cut text found earlier keeps it.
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
