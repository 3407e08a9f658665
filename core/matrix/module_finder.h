// Finding a matrix's module type, and the end where the chain enters it,
// by lighting single register bits and asking the user where each lit.
//
//     FinderProbes(drivers) ──▶ probe 0: driver 0, register 1, D7
//                               probe 1: driver 0, register 1, D0
//                               probe 2: driver 1, register 1, D7   (a chain of two or more)
//                               probe 3: driver 1, register 1, D0
//
//     ProbeImage(layout, probe) ──▶ the chips ──▶ the user clicks the lit pixel
//
//     FindModuleType(layout, clicks) ──▶ type, chain end ── or a problem
//
// Register 1's D7 and D0 light two neighbouring corners of a module, and
// each of the eight types puts that ordered pair somewhere else:
//
//     DR (rows in registers):     ●······○   top row (bottom with RR),
//                                 ········   D7 ● at the left (right with CR)
//     not DR (columns):           ·······○   right column (left with RR),
//                                 ·······●   D7 ● at the bottom (top with CR)
//
// So driver 0's two clicks name the type; where its module sits names the
// end: the chain enters the top row, so driver 0's module is that row's
// right or left end. Driver 1's clicks then check the guess: the same type,
// in the module where the type, the end, the rows and the serpentine put
// driver 1.
#pragma once

#include "display/display_layout.h"
#include "matrix/matrix_grid.h"
#include "display/module_type.h"
#include "matrix/picture.h"
#include "max7219/register_image.h"

#include <optional>
#include <vector>

namespace quorvel {

// One bit lit on its own: driver 0 or 1, register 1, D7 or D0.
struct Probe {
    int driver;
    RegisterBit place;
    friend bool operator==(const Probe&, const Probe&) = default;
};

// Whether the layout can be probed at all: drivers, in rows that divide
// them into whole rows of modules.
bool FinderCanProbe(const DisplayLayout& layout);

// The probes in the order they are shown: two on driver 0, and two on
// driver 1 when the chain has one; none for no drivers.
std::vector<Probe> FinderProbes(int drivers);

// A blank matrix on the layout's drivers (decode 0, scan limit 7,
// shutdown 1, test 0, the layout's intensity) with only the probe's bit set.
RegisterImage ProbeImage(const DisplayLayout& layout, const Probe& probe);

// Why the clicks name no type. The numbers say where: `probe` is the index
// of the click (and of its probe), modules are counted from 0 at the top
// and the left. The window words each kind.
struct FinderProblem {
    enum class Kind {
        UnusableLayout,    // no drivers, or rows that don't divide them
        WrongClickCount,   // not one click per probe
        OutsideDisplay,    // `probe`'s click is off the display
        DifferentModules,  // `driver`'s second click (`probe`) in `seen`, its first in `expected`
        NoTypeGivesPair,   // `driver`'s clicks are not two corners along one edge of a module
        NotAtChainEnd,     // driver 0 lit in `seen`: not at an end of the top row
        WrongModule,       // driver 1 lit in `seen`, where it should be in `expected`
        TypesDiffer,       // driver 1's module is of `otherType`
    };
    Kind kind;
    int driver = 0;
    int probe = -1;
    ModuleSpot seen{0, 0};
    ModuleSpot expected{0, 0};
    ModuleType otherType{};
    friend bool operator==(const FinderProblem&, const FinderProblem&) = default;
};

struct FinderResult {
    // Both meaningful only when there is no problem.
    ModuleType type{};
    ChainOrder chainOrder = ChainOrder::FirstDriverRightmost;
    // Whether the clicks settled the end; not with one module a row, where
    // either end is the same module and chainOrder stays the layout's.
    bool chainOrderFound = false;
    std::optional<FinderProblem> problem;

    bool Found() const { return !problem; }
};

// The type (and the chain end) that the clicks show: `clicks` are where the
// user saw each of FinderProbes(layout.drivers) light, in display pixels
// (row from the top, column from the left, over MatrixWidth × MatrixHeight
// of the layout's drivers, rows and serpentine). The layout's module type
// and chain order are what is looked for, and matter only as the answer
// with one module a row.
FinderResult FindModuleType(const DisplayLayout& layout, const std::vector<Pixel>& clicks);

// Whether `click` can be where the next probe (FinderProbes' `earlier.size()`-th)
// lit, the earlier clicks given. A D7 probe lights a corner of a module; a
// D0 probe a corner of the same module next to its driver's D7, along an
// edge. A click that can't be one of those missed the lit LED, whatever
// the later clicks: the problem FindModuleType would name for it (off the
// display, another module, no type lights the pair). None when the click
// can be an answer; where the module lies is judged only once every click
// is in (NotAtChainEnd, WrongModule, TypesDiffer), for those say how the
// chain is built rather than that the click missed.
std::optional<FinderProblem> MissedClick(const DisplayLayout& layout, const std::vector<Pixel>& earlier, Pixel click);

}  // namespace quorvel
