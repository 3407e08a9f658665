// The whole display path in the core, for the largest chain: 64 drivers,
// 512 digits. Text → digits → arranged on the display → register image →
// start-up loads → simulated chain → reading, as one step and in parts.
// And a matrix of 64 FC-16 modules in 2 rows (256×16 pixels): text → pixels
// (the font) → register image → start-up loads → simulated chain → pixels.
//
//   display_bench     prints "<figure> <value>" lines, microseconds, medians
#include "BenchFigures.h"
#include "max7219/display_reading.h"
#include "display/display_text.h"
#include "max7219/max7219_chain.h"
#include "max7219/register_image.h"
#include "max7219/spi_loads.h"
#include "matrix/matrix_font.h"
#include "matrix/matrix_grid.h"
#include "matrix/matrix_text.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Step>
double MedianMicros(int runs, Step step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        step();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return Median(times);
}

// Keeps a result alive so the compiler cannot drop the work.
volatile std::size_t sink;

}  // namespace

int main()
{
    using namespace quorvel;
    std::string text;
    const char* words[] = {"12.5 ", "HELP ", "-3.14", "StOP ", "88:88", "°C   "};
    for (int i = 0; text.size() < 600; ++i)
        text += words[i % 6];
    DisplayLayout layout;
    layout.drivers = 64;
    layout.digitsPerDriver = 8;

    const TextDigits digits = TextToDigits(text, true);
    const std::vector<std::uint8_t> shown(digits.digits.begin(), digits.digits.begin() + std::min<std::size_t>(512, digits.digits.size()));
    const Arranged arranged = Arrange(shown, layout);
    const RegisterImage image = BuildImage(arranged.layout, arranged.patterns).image;
    const std::vector<Load> loads = StartupLoads(image, arranged.layout);

    const int runs = 2001;
    const double whole = MedianMicros(runs, [&] {
        const TextDigits d = TextToDigits(text, true);
        std::vector<std::uint8_t> first(d.digits.begin(), d.digits.begin() + 512);
        const Arranged a = Arrange(first, layout);
        const ImageOrProblem i = BuildImage(a.layout, a.patterns);
        Max7219Chain chain(a.layout.drivers);
        for (const Load& load : StartupLoads(i.image, a.layout))
            chain.Load(load);
        sink = ReadingText(ReadDisplay(chain.Chips(), a.layout)).size();
    });
    const double textPart = MedianMicros(runs, [&] { sink = TextToDigits(text, true).digits.size(); });
    const double imagePart = MedianMicros(runs, [&] { sink = BuildImage(arranged.layout, arranged.patterns).image.size(); });
    const double loadsPart = MedianMicros(runs, [&] { sink = StartupLoads(image, arranged.layout).size(); });
    const double chainPart = MedianMicros(runs, [&] {
        Max7219Chain chain(64);
        for (const Load& load : loads)
            chain.Load(load);
        sink = chain.Chips().size();
    });
    Max7219Chain loaded(64);
    for (const Load& load : loads)
        loaded.Load(load);
    const double readPart = MedianMicros(runs, [&] { sink = ReadingText(ReadDisplay(loaded.Chips(), arranged.layout)).size(); });

    // The matrix: a text as wide as the top row, in Latin and Cyrillic.
    DisplayLayout matrix = AsMatrix({}, kFc16);
    matrix.drivers = 64;
    matrix.rows = 2;
    std::string matrixText;
    for (int i = 0; TextToColumns(matrixText, true).columns.size() < 250; ++i)
        matrixText += i % 2 ? "Привет, " : "Hello ";
    const double matrixWhole = MedianMicros(runs, [&] {
        const MatrixText columns = TextToColumns(matrixText, true);
        const Picture picture = PlaceText(matrix, columns.columns, 0);
        const RegisterImage pixels = BuildMatrixImage(matrix, picture);
        Max7219Chain chain(matrix.drivers);
        for (const Load& load : StartupLoads(pixels, matrix))
            chain.Load(load);
        sink = ReadMatrix(chain.Chips(), matrix).levels.size();
    });

    Report("display_path_us", whole);
    Report("display_text_us", textPart);
    Report("display_image_us", imagePart);
    Report("display_loads_us", loadsPart);
    Report("display_chain_us", chainPart);
    Report("display_reading_us", readPart);
    Report("matrix_path_64_modules_us", matrixWhole);
    return 0;
}
