// spi: the start-up sequence, one SPI load a line.
#include "max7219/spi_loads.h"
#include "output/code_format.h"
#include "output/output_format.h"

namespace quorvel::formats {

namespace {

// StartupLoads fixes which loads go and in what order, and FormatLoads turns that list into text
// unchanged.
std::string Write(const RegisterImage& image, const DisplayLayout& layout)
{
    return FormatLoads(StartupLoads(image, layout));
}

}  // namespace

// A const at namespace scope is private to its unit by default; extern lets the build's list link
// to it. writeFrames and writeDesign stay null, so this format takes one frame, and forMatrix
// stays false, so it fits every layout.
extern const OutputFormat spi{
    .name = "spi",
    .title = "SPI",
    .help = "the start-up sequence, one SPI load a line, 2 bytes\n"
            "a driver, the last driver's word first: display\n"
            "test off, scan limit, decode mode, intensity, the\n"
            "digit registers, and shutdown off last",
    .aboutRussian = "Загрузки SPI при запуске, по одной в строке: 2 байта на драйвер, слово последнего драйвера первым",
    .aboutEnglish = "The SPI loads at start-up, one a line: 2 bytes a driver, the last driver's word first",
    .listOrder = 40,
    .tabOrder = 10,
    .write = Write,
};

}  // namespace quorvel::formats
