// bin: the digit registers as binary literals, one row per driver.
#include "output/code_format.h"
#include "output/output_format.h"

namespace quorvel::formats {

namespace {

std::string Write(const RegisterImage& image, const DisplayLayout& layout)
{
    return FormatRows(DigitRows(image, layout), CodeFormat::BinaryLiterals);
}

std::string WriteFrames(const std::vector<RegisterImage>& frames, const DisplayLayout& layout)
{
    std::string out;
    for (std::size_t i = 0; i < frames.size(); ++i)
        out += (i ? "\n" : "") + Write(frames[i], layout);
    return out;
}

}  // namespace

extern const OutputFormat bin{
    .name = "bin",
    .title = "BIN",
    .help = "the same as binary literals",
    .aboutRussian = "То же, двоичными литералами",
    .aboutEnglish = "The same, in binary literals",
    .listOrder = 30,
    .tabOrder = 40,
    .write = Write,
    .writeFrames = WriteFrames,
};

}  // namespace quorvel::formats
