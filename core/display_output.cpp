/*
 * Turns register images into text for firmware. FormatDisplay handles one image: the hex, C and
 * binary formats write its digit rows, while the SPI and Arduino formats write the start-up loads.
 * FormatFramesAsC puts the digit rows of several images into a single C array, and the two name
 * functions convert formats to and from their names through one table.
 */
#include "display_output.h"

#include "arduino_code.h"
#include "code_format.h"
#include "spi_loads.h"

namespace quorvel {

namespace {

constexpr std::pair<OutputFormat, std::string_view> kNames[] = {
    {OutputFormat::Hex, "hex"}, {OutputFormat::C, "c"},             {OutputFormat::Bin, "bin"},
    {OutputFormat::Spi, "spi"}, {OutputFormat::Arduino, "arduino"},
};

}  // namespace

std::string_view OutputFormatName(OutputFormat format)
{
    for (const auto& [f, name] : kNames)
        if (f == format)
            return name;
    // A value missing from the table falls back to "hex".
    return "hex";
}

std::optional<OutputFormat> ParseOutputFormat(std::string_view name)
{
    for (const auto& [format, n] : kNames)
        if (n == name)
            return format;
    return std::nullopt;
}

std::string FormatDisplay(OutputFormat format, const RegisterImage& image, const DisplayLayout& layout)
{
    switch (format) {
    case OutputFormat::Hex: return FormatRows(DigitRows(image, layout), CodeFormat::HexList);
    case OutputFormat::C: return FormatRows(DigitRows(image, layout), CodeFormat::CArray);
    case OutputFormat::Bin: return FormatRows(DigitRows(image, layout), CodeFormat::BinaryLiterals);
    case OutputFormat::Spi: return FormatLoads(StartupLoads(image, layout));
    case OutputFormat::Arduino: return ArduinoStartFunction(StartupLoads(image, layout), layout);
    }
    // Only a value outside the enum gets here, and it gives empty text.
    return {};
}

std::string FormatFramesAsC(const std::vector<RegisterImage>& frames, const DisplayLayout& layout)
{
    // The driver dimension appears only for more than one driver, and the braces below follow the
    // same test, so the two must change together. With 3 frames, 2 drivers and 8 registers this is
    // [3][2][8]; with one driver, [3][8].
    const std::string dims = "[" + std::to_string(frames.size()) + "]" +
                             (layout.drivers > 1 ? "[" + std::to_string(layout.drivers) + "]" : std::string()) + "[" +
                             std::to_string(layout.DigitRegisters()) + "]";
    std::string out = "const uint8_t frames" + dims + " = {\n";
    for (const RegisterImage& frame : frames) {
        const auto rows = DigitRows(frame, layout);
        if (layout.drivers > 1) {
            out += "    {\n";
            for (const auto& row : rows)
                out += "        { " + FormatRow(row, CodeFormat::HexList) + " },\n";
            out += "    },\n";
        } else {
            // Calling front() on an empty vector is undefined, so a frame without rows is written
            // as empty braces.
            out += "    { " + (rows.empty() ? std::string() : FormatRow(rows.front(), CodeFormat::HexList)) + " },\n";
        }
    }
    return out + "};\n";
}

}  // namespace quorvel
