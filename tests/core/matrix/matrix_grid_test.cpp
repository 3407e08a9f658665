/*
 * Checks how a chain of drivers maps to a grid of 8 by 8 modules, and how a picture turns into
 * chip registers and back. The path test asks for the spot of each driver and the driver at each
 * spot. The image tests go through BuildMatrixImage, and the round trip passes its registers on
 * through StartupLoads and Max7219Chain to ReadMatrix. The last test sets the registers of one
 * chip by hand, so it exercises the reading alone.
 */
#include "matrix/matrix_grid.h"

#include "matrix_layouts.h"

#include "max7219/max7219_chain.h"
#include "max7219/spi_loads.h"

#include <gtest/gtest.h>

#include <random>

namespace quorvel {
namespace {


struct PathCase {
    ChainOrder end;
    bool serpentine;
    std::vector<ModuleSpot> spots;  // of drivers 0..5, in 2 rows of 3
};

// Drivers 0 to 2 fill the top row from the given end. Without serpentine, driver 3 starts again at
// that end, so from the right it sits at {1, 2}. With serpentine it hangs below driver 2, at {1,
// 0}, and the second row runs back.
TEST(MatrixGridTest, TheChainRunsRowByRowFromItsEnd)
{
    const PathCase cases[] = {
        {kRight, false, {{0, 2}, {0, 1}, {0, 0}, {1, 2}, {1, 1}, {1, 0}}},
        {kRight, true, {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {1, 2}}},
        {kLeft, false, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {kLeft, true, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}}},
    };
    for (const PathCase& c : cases) {
        const DisplayLayout layout = Matrix(kFc16, 6, 2, c.end, c.serpentine);
        EXPECT_EQ(MatrixWidth(layout), 24);
        EXPECT_EQ(MatrixHeight(layout), 16);
        for (int driver = 0; driver < 6; ++driver) {
            EXPECT_EQ(SpotOfDriver(layout, driver), c.spots[static_cast<std::size_t>(driver)])
                << "driver " << driver << (c.serpentine ? " serpentine" : "");
            // The lookup in the other direction must undo the first one, for every driver.
            EXPECT_EQ(DriverAt(layout, c.spots[static_cast<std::size_t>(driver)]), driver);
        }
    }
}

TEST(MatrixGridTest, AnImageHasTheStartUpOfAMatrix)
{
    DisplayLayout layout = Matrix(kFc16, 2, 1, kRight, false);
    layout.intensity = 3;
    Picture picture(16, 8);
    picture.Set(0, 0, 1);   // the left module, driver 1: register 1, D7
    picture.Set(7, 15, 1);  // the right module, driver 0: register 8, D0
    const RegisterImage image = BuildMatrixImage(layout, picture);
    // The image has one register set per driver, indexed by driver number and not by place on the
    // display.
    ASSERT_EQ(image.size(), 2u);
    EXPECT_EQ(image[1][max7219::kDigit0], 0x80);
    EXPECT_EQ(image[0][max7219::kDigit0 + 7], 0x01);
    for (const ChipRegisters& chip : image) {
        // Decoding must be off, because the data bits are pixels and not digit codes. A scan limit
        // of 7 shows all eight registers, and 1 in the shutdown register means running.
        EXPECT_EQ(chip[max7219::kDecodeMode], 0);
        EXPECT_EQ(chip[max7219::kIntensity], 3);
        EXPECT_EQ(chip[max7219::kScanLimit], 7);
        EXPECT_EQ(chip[max7219::kShutdown], 1);
        EXPECT_EQ(chip[max7219::kDisplayTest], 0);
    }
}

// Pixels → image → start-up loads → the simulated chain → pixels, for every
// type, both chain ends, one row and several, serpentine or not.
TEST(MatrixGridTest, PicturesComeBackThroughTheChain)
{
    // The seed is fixed, so every run draws the same pictures and a failure can be repeated.
    std::mt19937 random(7);
    for (const ModuleTypeName& entry : ModuleTypeNames())
        for (const ChainOrder end : {kLeft, kRight})
            for (const auto& [drivers, rows, serpentine] :
                 {std::tuple{3, 1, false}, std::tuple{6, 2, false}, std::tuple{6, 2, true}, std::tuple{6, 3, true}}) {
                DisplayLayout layout = Matrix(entry.type, drivers, rows, end, serpentine);
                layout.intensity = 5;
                Picture picture(MatrixWidth(layout), MatrixHeight(layout));
                for (std::uint8_t& level : picture.levels)
                    level = random() % 3 == 0;
                // A new chain for each combination, so no pixels are left over from the one
                // before.
                Max7219Chain chain(drivers);
                for (const Load& load : StartupLoads(BuildMatrixImage(layout, picture), layout))
                    chain.Load(load);
                // The picture drawn in has levels 0 and 1, but the reading gives brightness. At
                // intensity 5 a lit pixel comes back as 6 and a dark one stays 0.
                Picture expected = picture;
                for (std::uint8_t& level : expected.levels)
                    level = level ? 6 : 0;  // 1 + the intensity
                EXPECT_EQ(ReadMatrix(chain.Chips(), layout), expected)
                    << entry.name << " " << drivers << "/" << rows << (serpentine ? " serpentine" : "");
            }
}

// One chip is changed step by step and keeps what was set before, so the order of the checks
// matters.
TEST(MatrixGridTest, TheReadingHonoursTheControlRegisters)
{
    const DisplayLayout layout = Matrix(kFc16, 1, 1, kRight, false);
    ChipRegisters chip{};
    chip[max7219::kShutdown] = 1;
    chip[max7219::kScanLimit] = 0;  // register 1 only: the top row
    chip[max7219::kDigit0] = 0xFF;
    // Register 2 is filled too, yet its row must stay dark, because the scan limit stops at
    // register 1.
    chip[max7219::kDigit0 + 1] = 0xFF;
    std::string topRowOnly = "########\n";
    for (int row = 1; row < 8; ++row)
        topRowOnly += "........\n";
    EXPECT_EQ(DrawPicture(ReadMatrix({chip}, layout)), topRowOnly);
    // Bit 0 turns on decoding for register 1 alone. D7 is column 0 on fc16, so D5 and D4 light
    // columns 2 and 3. The nine characters compared are the top row and its line end.
    chip[max7219::kDecodeMode] = 0x01;
    chip[max7219::kDigit0] = 0x01;  // Code B "1": segments B and C, D5 and D4
    EXPECT_EQ(DrawPicture(ReadMatrix({chip}, layout)).substr(0, 9), "..##....\n");
    chip[max7219::kShutdown] = 0;
    EXPECT_EQ(DrawPicture(ReadMatrix({chip}, layout)).find('#'), std::string::npos);
    // Shutdown is still on here, so this also shows that the display test overrides it and lights
    // every pixel.
    chip[max7219::kDisplayTest] = 1;
    EXPECT_EQ(DrawPicture(ReadMatrix({chip}, layout)).find('.'), std::string::npos);
}

}  // namespace
}  // namespace quorvel
