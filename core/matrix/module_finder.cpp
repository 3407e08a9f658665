/*
 * Works out a matrix's module type and the end its chain enters from where a user saw single LEDs
 * light. FinderProbes lists the LEDs to light, ProbeImage makes the registers for one of them, and
 * the clicks come back in the same order, two for a driver. FindModuleType judges the full set,
 * taking type and direction from driver 0 and using driver 1 to confirm them; MissedClick judges a
 * click as it arrives. Both read a pair through Read, so they agree on what a valid pair is.
 */
#include "matrix/module_finder.h"

#include <algorithm>
#include <cstddef>
#include <variant>

namespace quorvel {

namespace {

// The two probes are the two ends of one register. One pixel can't settle the type, as several
// types light D7 at the same corner; the pair of places can.
constexpr RegisterBit kFirstProbe{1, 7};   // register 1, D7
constexpr RegisterBit kSecondProbe{1, 0};  // register 1, D0

// The module a driver's two clicks lit, and the type that lights them there.
struct ModuleSeen {
    ModuleSpot spot;
    ModuleType type;
};

ModuleSpot SpotOf(Pixel pixel) { return {pixel.row / kModuleSize, pixel.column / kModuleSize}; }
ModulePixel InModule(Pixel pixel) { return {pixel.row % kModuleSize, pixel.column % kModuleSize}; }

// The one type whose register 1 lights D7 and D0 at those pixels of a module.
std::optional<ModuleType> TypeLighting(ModulePixel d7, ModulePixel d0)
{
    // The three low bits of the counter run through all eight combinations of the type's
    // properties: 5 is true, false, true.
    for (int bits = 0; bits < 8; ++bits) {
        const ModuleType type{(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0};
        if (PixelOf(type, kFirstProbe) == d7 && PixelOf(type, kSecondProbe) == d0)
            return type;
    }
    return std::nullopt;
}

// Driver `driver`'s two clicks, the 2·driver-th and the next.
std::variant<ModuleSeen, FinderProblem> Read(const std::vector<Pixel>& clicks, int driver)
{
    // Driver 1 reads clicks 2 and 3, so the caller must have made sure that both exist.
    const int first = 2 * driver;
    const Pixel d7 = clicks[static_cast<std::size_t>(first)];
    const Pixel d0 = clicks[static_cast<std::size_t>(first + 1)];
    // This comes before the type lookup, which sees just places inside a module and could match
    // two clicks made on different modules.
    if (SpotOf(d0) != SpotOf(d7))
        return FinderProblem{.kind = FinderProblem::Kind::DifferentModules, .driver = driver, .probe = first + 1,
                             .seen = SpotOf(d0), .expected = SpotOf(d7)};
    const std::optional<ModuleType> type = TypeLighting(InModule(d7), InModule(d0));
    if (!type)
        return FinderProblem{.kind = FinderProblem::Kind::NoTypeGivesPair, .driver = driver, .probe = first,
                             .seen = SpotOf(d7)};
    return ModuleSeen{SpotOf(d7), *type};
}

FinderResult Failed(FinderProblem problem)
{
    FinderResult result;
    result.problem = problem;
    return result;
}

}  // namespace

bool FinderCanProbe(const DisplayLayout& layout)
{
    // The order matters: rows is known to be at least 1 before it divides. Uneven layouts, such as
    // 7 drivers in 2 rows, are refused because their rows would not be full.
    return layout.drivers >= 1 && layout.rows >= 1 && layout.drivers % layout.rows == 0;
}

std::vector<Probe> FinderProbes(int drivers)
{
    std::vector<Probe> probes;
    // Two drivers are enough, so the user clicks 2 times for a lone driver and 4 times for any
    // longer chain.
    for (int driver = 0; driver < std::min(drivers, 2); ++driver) {
        probes.push_back({driver, kFirstProbe});
        probes.push_back({driver, kSecondProbe});
    }
    return probes;
}

RegisterImage ProbeImage(const DisplayLayout& layout, const Probe& probe)
{
    // The empty picture sets up the control registers and leaves the digits dark. With no pixel to
    // place, the layout's matrix type isn't needed, which matters because it is what the finder is
    // looking for. A driver outside the chain leaves the image dark.
    RegisterImage image = BuildMatrixImage(layout, Picture{});
    if (probe.driver >= 0 && probe.driver < static_cast<int>(image.size()))
        image[static_cast<std::size_t>(probe.driver)][max7219::kDigit0 + probe.place.digitRegister - 1] =
            static_cast<std::uint8_t>(1u << probe.place.bit);
    return image;
}

FinderResult FindModuleType(const DisplayLayout& layout, const std::vector<Pixel>& clicks)
{
    using Kind = FinderProblem::Kind;
    if (!FinderCanProbe(layout))
        return Failed({.kind = Kind::UnusableLayout});
    // The count and the bounds are checked before Read, which indexes the clicks directly and
    // divides their coordinates into modules.
    if (clicks.size() != FinderProbes(layout.drivers).size())
        return Failed({.kind = Kind::WrongClickCount});
    const Picture display(MatrixWidth(layout), MatrixHeight(layout));
    for (std::size_t i = 0; i < clicks.size(); ++i)
        if (!display.Contains(clicks[i].row, clicks[i].column))
            return Failed({.kind = Kind::OutsideDisplay, .driver = static_cast<int>(i) / 2, .probe = static_cast<int>(i)});

    const auto first = Read(clicks, 0);
    if (const auto* problem = std::get_if<FinderProblem>(&first))
        return Failed(*problem);
    const ModuleSeen driver0 = std::get<ModuleSeen>(first);

    FinderResult result;
    result.type = driver0.type;
    result.chainOrder = layout.chainOrder;
    // The chain enters the top row at one of its ends; with one module a
    // row both ends are that module, and the clicks can't tell them apart.
    const int perRow = ModulesPerRow(layout);
    // With one module a row both tests hold at column 0; the layout's own chain order is then kept
    // and chainOrderFound isn't set here.
    const bool atRight = driver0.spot.column == perRow - 1;
    const bool atLeft = driver0.spot.column == 0;
    if (driver0.spot.row != 0 || (!atRight && !atLeft))
        return Failed({.kind = Kind::NotAtChainEnd, .seen = driver0.spot});
    if (perRow > 1) {
        result.chainOrder = atRight ? ChainOrder::FirstDriverRightmost : ChainOrder::FirstDriverLeftmost;
        result.chainOrderFound = true;
    }

    if (layout.drivers > 1) {
        const auto second = Read(clicks, 1);
        if (const auto* problem = std::get_if<FinderProblem>(&second))
            return Failed(*problem);
        const ModuleSeen driver1 = std::get<ModuleSeen>(second);
        // The copy carries the order just found but keeps the given rows and serpentine setting,
        // so those decide where driver 1 should be. With 3 modules a row entering at the right, it
        // is expected at row 0, column 1.
        DisplayLayout found = layout;
        found.matrix = result.type;
        found.chainOrder = result.chainOrder;
        const ModuleSpot expected = SpotOfDriver(found, 1);
        // The spot is compared before the type, so a driver 1 that differs in both is reported as
        // WrongModule.
        if (driver1.spot != expected)
            return Failed({.kind = Kind::WrongModule, .driver = 1, .probe = 2, .seen = driver1.spot, .expected = expected});
        if (driver1.type != result.type)
            return Failed({.kind = Kind::TypesDiffer, .driver = 1, .probe = 2, .seen = driver1.spot,
                           .otherType = driver1.type});
    }
    return result;
}

std::optional<FinderProblem> MissedClick(const DisplayLayout& layout, const std::vector<Pixel>& earlier, Pixel click)
{
    using Kind = FinderProblem::Kind;
    if (!FinderCanProbe(layout))
        return FinderProblem{.kind = Kind::UnusableLayout};
    // The number of earlier clicks is the index of the probe being answered: after 3 clicks this
    // is probe 3, driver 1's D0.
    const std::size_t probe = earlier.size();
    if (probe >= FinderProbes(layout.drivers).size())
        return FinderProblem{.kind = Kind::WrongClickCount};
    const int driver = static_cast<int>(probe) / 2;
    const Picture display(MatrixWidth(layout), MatrixHeight(layout));
    if (!display.Contains(click.row, click.column))
        return FinderProblem{.kind = Kind::OutsideDisplay, .driver = driver, .probe = static_cast<int>(probe)};
    // A first click has no partner yet, so it passes if at least one type lights D7 there. Whether
    // it is on the right module is left to FindModuleType.
    if (probe % 2 == 0) {
        // A D7: a corner where some type lights it.
        for (int bits = 0; bits < 8; ++bits)
            if (PixelOf(ModuleType{(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0}, kFirstProbe) == InModule(click))
                return std::nullopt;
        return FinderProblem{.kind = Kind::NoTypeGivesPair, .driver = driver, .probe = static_cast<int>(probe),
                             .seen = SpotOf(click)};
    }
    // A D0: its driver's pair read as FindModuleType reads it.
    std::vector<Pixel> clicks = earlier;
    // Appending the click completes the pair at the index where Read looks for it.
    clicks.push_back(click);
    if (const auto read = Read(clicks, driver); const auto* problem = std::get_if<FinderProblem>(&read))
        return *problem;
    return std::nullopt;
}

}  // namespace quorvel
