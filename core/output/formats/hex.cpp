// hex: the digit registers, one row per driver in chain order.
#include "output/code_format.h"
#include "output/output_format.h"

namespace quorvel::formats {

namespace {

// Prints an image's digit registers as hexadecimal lists, with DigitRows choosing the rows and
// FormatRows the text; Write handles one image and is also the callback with which WriteEachFrame
// handles a series.
std::string Write(const RegisterImage& image, const DisplayLayout& layout)
{
    return FormatRows(DigitRows(image, layout), CodeFormat::HexList);
}

}  // namespace

extern const OutputFormat hex{
    .name = "hex",
    .title = "HEX",
    .help = "the digit registers, one row per driver in chain\n"
            "order, registers 1, 2, ... in turn",
    .aboutRussian = "Регистры разрядов: строка на драйвер в порядке цепочки, регистры 1, 2, …",
    .aboutEnglish = "The digit registers: a line a driver in chain order, registers 1, 2, …",
    .listOrder = 10,
    .tabOrder = 20,
    .write = Write,
    .writeFrames = [](const std::vector<RegisterImage>& frames, const DisplayLayout& layout) {
        // Passing Write keeps a frame's rows formatted as a lone image's are.
        return WriteEachFrame(Write, frames, layout);
    },
};

}  // namespace quorvel::formats
