// bin: the digit registers as binary literals, one row per driver.
#include "output/code_format.h"
#include "output/output_format.h"

namespace quorvel::formats {

namespace {

// Turns an image into rows with DigitRows and prints them with FormatRows as binary literals, for
// one image directly and for several by way of WriteEachFrame.
std::string Write(const RegisterImage& image, const DisplayLayout& layout)
{
    return FormatRows(DigitRows(image, layout), CodeFormat::BinaryLiterals);
}

}  // namespace

// extern gives this const object external linkage; without it other source files could not link to
// it.
extern const OutputFormat bin{
    .name = "bin",
    .title = "BIN",
    .help = "the same as binary literals",
    .aboutRussian = "То же, двоичными литералами",
    .aboutEnglish = "The same, in binary literals",
    .listOrder = 30,
    .tabOrder = 40,
    .write = Write,
    .writeFrames = [](const std::vector<RegisterImage>& frames, const DisplayLayout& layout) {
        return WriteEachFrame(Write, frames, layout);
    },
};

}  // namespace quorvel::formats
