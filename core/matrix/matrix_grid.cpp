/*
 * Maps display pixels to register bits and back again. A pixel is split into its module and its
 * place inside that module; the module's spot gives a chain position, and the layout's matrix type
 * turns the place into a digit register and bit. BuildMatrixImage and ReadMatrix share that one
 * mapping, so writing and reading agree on where a pixel lives. SpotOfDriver and DriverAt are
 * inverses and must change together.
 */
#include "matrix/matrix_grid.h"

#include "max7219/display_reading.h"

namespace quorvel {

// With no rows this gives 0 instead of dividing by zero. A remainder is dropped: 7 drivers in 2
// rows make 3 a row.
int ModulesPerRow(const DisplayLayout& layout) { return layout.rows > 0 ? layout.drivers / layout.rows : 0; }
int MatrixWidth(const DisplayLayout& layout) { return kModuleSize * ModulesPerRow(layout); }
int MatrixHeight(const DisplayLayout& layout) { return kModuleSize * layout.rows; }

namespace {

// Whether the chain runs through a row of modules from its right end.
bool RunsFromRight(const DisplayLayout& layout, int row)
{
    const bool entersRight = layout.chainOrder == ChainOrder::FirstDriverRightmost;
    // The inequality flips the direction on odd rows of a serpentine chain: entering at the right,
    // row 0 runs from the right and row 1 from the left.
    return entersRight != (layout.serpentine && row % 2 == 1);
}

// The register bit that lights a display pixel, and the driver it is on.
struct DriverBit {
    int driver;
    RegisterBit place;
};
DriverBit PlaceOfPixel(const DisplayLayout& layout, int row, int column)
{
    // Pixel (9, 17) is pixel (1, 1) of the module in row 1, column 2. The layout's matrix type
    // must be set before this runs.
    const int driver = DriverAt(layout, {row / kModuleSize, column / kModuleSize});
    return {driver, RegisterBitOf(*layout.matrix, {row % kModuleSize, column % kModuleSize})};
}

}  // namespace

ModuleSpot SpotOfDriver(const DisplayLayout& layout, int driver)
{
    const int perRow = ModulesPerRow(layout);
    // Needs at least one module a row. With 6 drivers in 2 rows entering at the right, driver 3
    // has row 1, along 0, so column 2, or column 0 when serpentine.
    const int row = driver / perRow;
    const int along = driver % perRow;
    return {row, RunsFromRight(layout, row) ? perRow - 1 - along : along};
}

int DriverAt(const DisplayLayout& layout, ModuleSpot spot)
{
    const int perRow = ModulesPerRow(layout);
    const int along = RunsFromRight(layout, spot.row) ? perRow - 1 - spot.column : spot.column;
    return spot.row * perRow + along;
}

std::vector<int> DriversInReadingOrder(const DisplayLayout& layout)
{
    std::vector<int> drivers;
    for (int row = 0; row < layout.rows; ++row)
        for (int column = 0; column < ModulesPerRow(layout); ++column)
            drivers.push_back(DriverAt(layout, {row, column}));
    return drivers;
}

RegisterImage BuildMatrixImage(const DisplayLayout& layout, const Picture& picture)
{
    ChipRegisters blank{};
    blank[max7219::kDecodeMode] = 0;
    blank[max7219::kIntensity] = static_cast<std::uint8_t>(layout.intensity);
    blank[max7219::kScanLimit] = kModuleSize - 1;
    blank[max7219::kShutdown] = 1;
    blank[max7219::kDisplayTest] = 0;
    RegisterImage image(static_cast<std::size_t>(layout.drivers), blank);
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column)
            if (picture.Lit(row, column)) {
                const DriverBit at = PlaceOfPixel(layout, row, column);
                // Digit registers count from 1, so register 1 lands on kDigit0. Pixels sharing a
                // register are merged with OR; a plain assignment would keep just the last.
                image[static_cast<std::size_t>(at.driver)][max7219::kDigit0 + at.place.digitRegister - 1] |=
                    static_cast<std::uint8_t>(1u << at.place.bit);
            }
    return image;
}

Picture ReadMatrix(const RegisterImage& chips, const DisplayLayout& layout)
{
    Picture picture(MatrixWidth(layout), MatrixHeight(layout));
    std::vector<DriverLights> lights;
    for (const ChipRegisters& chip : chips)
        lights.push_back(LightsOf(chip));
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column) {
            const DriverBit at = PlaceOfPixel(layout, row, column);
            if (at.driver >= static_cast<int>(lights.size()))
                continue;
            const DriverLights& driver = lights[static_cast<std::size_t>(at.driver)];
            // The added 1 keeps a pixel lit at intensity 0 distinct from a dark one, which stays
            // 0.
            if (driver.lines[static_cast<std::size_t>(at.place.digitRegister - 1)] & (1u << at.place.bit))
                picture.Set(row, column, static_cast<std::uint8_t>(1 + driver.intensity));
        }
    return picture;
}

std::string DrawPicture(const Picture& picture)
{
    std::string out;
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column)
            out += picture.Lit(row, column) ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace quorvel
