// Where each driver's module sits in a matrix display, and which pixels it
// shows.
//
//     --rows=2, the chain entering at the right, not serpentine:
//
//         MCU ──DIN▶ ┌──────┬──────┬──────┐
//                    │  2   │  1   │  0 ◀─┘  top row: driver 0 at the right end
//                    ├──────┼──────┼──────┤
//                    │  5   │  4   │  3 ◀── each next row starts at the same side
//                    └──────┴──────┴──────┘
//
//     with --serpentine the second row runs the other way: 3 4 5 from the left.
//
// The display is 8·N/R pixels wide and 8·R high. A pixel (row, column) of
// the display is pixel (row mod 8, column mod 8) of the module there.
#pragma once

#include "display/display_layout.h"
#include "matrix/picture.h"
#include "max7219/register_image.h"

#include <string>
#include <vector>

namespace quorvel {

inline constexpr int kModuleSize = 8;

struct ModuleSpot {
    int row;     // rows of modules from the top
    int column;  // modules from the left
    friend bool operator==(const ModuleSpot&, const ModuleSpot&) = default;
};

// The modules in a row, and the display's size in pixels (drivers settled).
int ModulesPerRow(const DisplayLayout& layout);
int MatrixWidth(const DisplayLayout& layout);
int MatrixHeight(const DisplayLayout& layout);

ModuleSpot SpotOfDriver(const DisplayLayout& layout, int driver);
int DriverAt(const DisplayLayout& layout, ModuleSpot spot);
// The driver of each module, row by row from the top, each row from the
// left: as a picture of the display captions its modules.
std::vector<int> DriversInReadingOrder(const DisplayLayout& layout);

// The registers that show `picture` (MatrixWidth × MatrixHeight; a lit level
// lights the LED): the eight digit registers of every driver, decode mode 0,
// intensity, scan limit 7, shutdown 1 (on) and display test 0.
RegisterImage BuildMatrixImage(const DisplayLayout& layout, const Picture& picture);

// What the chips show on the layout's display: each pixel's level is 0 when
// dark, else 1 + its driver's intensity. Every control register counts, as
// for digits (max7219/display_reading.h); chips past the end of `chips`
// read dark.
Picture ReadMatrix(const RegisterImage& chips, const DisplayLayout& layout);

// Rows of '#' (lit) and '.' (dark), one line a pixel row, top to bottom.
std::string DrawPicture(const Picture& picture);

}  // namespace quorvel
