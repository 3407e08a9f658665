/*
 * Turns one segment pattern per position into the register values of each driver in a chain.
 * BuildImage has the layout, the number of patterns and the decode choice checked before it fills
 * a zeroed image, so a refused design comes back with an empty image and its problem. CheckDecode
 * passes one flag per position through `decoded`, and the fill loop reads it to choose between a
 * Code B code and plain segment bits. DigitRows cuts the digit registers in use back out of a
 * finished image.
 */
#include "max7219/register_image.h"

#include "display/segment_font.h"

namespace quorvel {

namespace {

std::optional<LayoutProblem> CheckDecode(const DisplayLayout& layout, const std::vector<std::uint8_t>& patterns,
                                         DecodeMistakes mistakes, std::vector<bool>& decoded)
{
    // Sized before the first return, so BuildImage can index it by position even when nothing is
    // decoded.
    decoded.assign(patterns.size(), false);
    if (layout.decode.kind == Decode::Kind::None)
        return std::nullopt;
    if (layout.commonAnode)
        return LayoutProblem{LayoutProblem::Kind::DecodeNeedsCommonCathode};
    if (!layout.wiring.IsDriverOrder())
        return LayoutProblem{LayoutProblem::Kind::DecodeNeedsDriverWiring};
    if (layout.decode.kind == Decode::Kind::Auto) {
        for (std::size_t p = 0; p < patterns.size(); ++p)
            decoded[p] = CodeBOf(patterns[p]).has_value();
        return std::nullopt;
    }
    // Only the first pattern without a Code B code is kept. The loop still goes on to flag the
    // later positions, and a position outside the display found on the way is returned in its
    // place.
    std::optional<LayoutProblem> mistake;
    for (const int position : layout.decode.positions) {
        if (position < 0 || position >= static_cast<int>(patterns.size()))
            return LayoutProblem{LayoutProblem::Kind::DecodeOutside, position, 0, static_cast<int>(patterns.size())};
        decoded[static_cast<std::size_t>(position)] = true;
        if (!CodeBOf(patterns[static_cast<std::size_t>(position)]) && !mistake) {
            mistake = LayoutProblem{LayoutProblem::Kind::NoCodeB, position};
            if (mistakes == DecodeMistakes::Refuse)
                return mistake;
        }
    }
    return mistake;
}

}  // namespace

ImageOrProblem BuildImage(const DisplayLayout& layout, const std::vector<std::uint8_t>& patterns,
                          DecodeMistakes mistakes)
{
    ImageOrProblem result;
    if ((result.problem = CheckLayout(layout)))
        return result;
    if (layout.drivers < 1 || patterns.size() != static_cast<std::size_t>(layout.Positions())) {
        result.problem = LayoutProblem{LayoutProblem::Kind::TooLong, -1, static_cast<int>(patterns.size()),
                                       layout.Positions()};
        return result;
    }
    std::vector<bool> decoded;
    result.problem = CheckDecode(layout, patterns, mistakes, decoded);
    // Only a Code B mistake that is to be written as the chips get it goes on.
    if (result.problem && (result.problem->kind != LayoutProblem::Kind::NoCodeB || mistakes == DecodeMistakes::Refuse))
        return result;

    RegisterImage image(static_cast<std::size_t>(layout.drivers), ChipRegisters{});
    // Registers not set here keep the 0 of ChipRegisters{}: display test stays off, and decode
    // mode collects its bits below.
    for (ChipRegisters& chip : image) {
        chip[max7219::kIntensity] = static_cast<std::uint8_t>(layout.intensity);
        chip[max7219::kScanLimit] = static_cast<std::uint8_t>(layout.DigitRegisters() - 1);
        chip[max7219::kShutdown] = 1;
    }
    for (int position = 0; position < layout.Positions(); ++position) {
        const std::uint8_t pattern = patterns[static_cast<std::size_t>(position)];
        const DigitPlace place = PlaceOf(layout, position);
        ChipRegisters& chip = image[static_cast<std::size_t>(place.driver)];
        // Common anode swaps the roles: a register stands for a segment and a bit for a digit.
        // Segment k=2 at place.bit 7 sets 0x80 in register 3, so several positions add to the same
        // register.
        if (layout.commonAnode) {
            for (int k = 0; k < 8; ++k)
                if (pattern & kCommonAnodeSegment[k])
                    chip[max7219::kDigit0 + k] |= static_cast<std::uint8_t>(1u << place.bit);
        } else if (decoded[static_cast<std::size_t>(position)]) {
            const auto code = CodeBOf(pattern);
            // A 3 with its point becomes 0x03 | 0x80 = 0x83. Without a code the raw pattern is
            // written, which happens only under WriteAsIs.
            chip[place.digitRegister] = code ? static_cast<std::uint8_t>(*code | (pattern & kDecimalPoint)) : pattern;
            // Decode mode has one bit per digit: digit register 3 sets bit 2, 0x04.
            chip[max7219::kDecodeMode] |= static_cast<std::uint8_t>(1u << (place.digitRegister - 1));
        } else {
            chip[place.digitRegister] = layout.wiring.ToRegister(pattern);
        }
    }
    result.image = std::move(image);
    return result;
}

std::vector<std::vector<std::uint8_t>> DigitRows(const RegisterImage& image, const DisplayLayout& layout)
{
    std::vector<std::vector<std::uint8_t>> rows;
    for (const ChipRegisters& chip : image)
        rows.emplace_back(chip.begin() + max7219::kDigit0, chip.begin() + max7219::kDigit0 + layout.DigitRegisters());
    return rows;
}

}  // namespace quorvel
