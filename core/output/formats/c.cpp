// c: the digit registers as a C array; several frames as frames[F][N][R]
// (for one driver, frames[F][R]). A comment before each array says which
// index is which digit.
#include "output/code_format.h"
#include "output/output_format.h"

namespace quorvel::formats {

namespace {

std::string Write(const RegisterImage& image, const DisplayLayout& layout)
{
    const auto rows = DigitRows(image, layout);
    return DigitArrayComment("digits", layout, /*byFrame=*/false, /*byDriver=*/rows.size() > 1) +
           FormatRows(rows, CodeFormat::CArray);
}

std::string WriteFrames(const std::vector<RegisterImage>& frames, const DisplayLayout& layout)
{
    const std::string dims = "[" + std::to_string(frames.size()) + "]" +
                             (layout.drivers > 1 ? "[" + std::to_string(layout.drivers) + "]" : std::string()) + "[" +
                             std::to_string(layout.DigitRegisters()) + "]";
    std::string out = DigitArrayComment("frames", layout, /*byFrame=*/true, /*byDriver=*/layout.drivers > 1) +
                      "const uint8_t frames" + dims + " = {\n";
    for (const RegisterImage& frame : frames) {
        const auto rows = DigitRows(frame, layout);
        if (layout.drivers > 1) {
            out += "    {\n";
            for (const auto& row : rows)
                out += "        { " + FormatRow(row, CodeFormat::HexList) + " },\n";
            out += "    },\n";
        } else {
            out += "    { " + (rows.empty() ? std::string() : FormatRow(rows.front(), CodeFormat::HexList)) + " },\n";
        }
    }
    return out + "};\n";
}

}  // namespace

extern const OutputFormat c{
    .name = "c",
    .title = "C",
    .help = "the same as a C array",
    .aboutRussian = "То же, массивом C",
    .aboutEnglish = "The same, as a C array",
    .listOrder = 20,
    .tabOrder = 30,
    .write = Write,
    .writeFrames = WriteFrames,
};

}  // namespace quorvel::formats
