/*
 * Checks that clicks on lit pixels reveal the module type and the end at which the chain enters.
 * ClicksOf plays the user: it builds each probe with the layout the window assumes, loads it into
 * simulated chips and reads them with the true layout. FindModuleType judges a complete list of
 * clicks, and MissedClick judges one new click against the earlier ones. The tests run both on
 * simulated clicks and on tables of wrong ones, and check that the two name the same problem.
 */
#include "matrix/module_finder.h"

#include "matrix_layouts.h"

#include "max7219/max7219_chain.h"
#include "max7219/spi_loads.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>

namespace quorvel {

// Stands outside the unnamed namespace because GoogleTest looks for it in the namespace of
// FinderProblem, and would not find it inside.
void PrintTo(const FinderProblem& problem, std::ostream* out)
{
    *out << "kind " << static_cast<int>(problem.kind) << ", driver " << problem.driver << ", probe " << problem.probe
         << ", seen (" << problem.seen.row << ", " << problem.seen.column << "), expected (" << problem.expected.row
         << ", " << problem.expected.column << "), other type " << PropertiesOf(problem.otherType);
}

namespace {

// Spreads the three low bits over the three flags, so 0 to 7 give all eight types. 7 - bits flips
// every flag: 2 is {false, true, false}, and 5 is {true, false, true}.
ModuleType TypeNumber(int bits) { return {(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0}; }

// What the user sees: each probe, built from the layout the window has
// (`guess`), loaded into chips that hang as `truth` says, and the one pixel
// that lights.
std::vector<Pixel> ClicksOf(const DisplayLayout& guess, const DisplayLayout& truth)
{
    // The same chips serve all probes, so each probe must also put out the pixel of the one
    // before. If it did not, two pixels would be lit and the count below would fail.
    Max7219Chain chips(truth.drivers);
    std::vector<Pixel> clicks;
    for (const Probe& probe : FinderProbes(guess.drivers)) {
        // The image and its loads come from `guess`, as the window knows nothing better.
        for (const Load& load : StartupLoads(ProbeImage(guess, probe), guess))
            chips.Load(load);
        // Reading with `truth` shows where the light really falls, which differs from the probed
        // place when the guess is wrong.
        const Picture shown = ReadMatrix(chips.Chips(), truth);
        std::vector<Pixel> lit;
        for (int row = 0; row < shown.height; ++row)
            for (int column = 0; column < shown.width; ++column)
                if (shown.Lit(row, column)) {
                    lit.push_back({row, column});
                    // The intensity in the chips came from the guessed layout, so a lit pixel
                    // reads as one more than that: 6 for an intensity of 5.
                    EXPECT_EQ(shown.Level(row, column), 1 + guess.intensity);
                }
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_EQ(lit.size(), 1u) << "probe " << clicks.size() << ":\n" << DrawPicture(shown);
        // A probe that lit nothing adds no click, so the list then comes out short instead of
        // reading from an empty vector.
        if (!lit.empty())
            clicks.push_back(lit.front());
    }
    return clicks;
}

struct Grid {
    const char* name;
    int drivers;
    int rows;
    bool serpentine;
};

// Both tests on this fixture, here and further down, run on every grid of the instantiation.
class FindsTheType : public testing::TestWithParam<Grid> {};

// The window's layout has the wrong type and the other end; the clicks put
// both right, but for the end of a chain with one module a row, which the
// clicks cannot see and which stays as the window had it.
TEST_P(FindsTheType, OfEveryModuleFromEitherEnd)
{
    const Grid grid = GetParam();
    for (int bits = 0; bits < 8; ++bits)
        for (const ChainOrder end : {kLeft, kRight}) {
            const ModuleType type = TypeNumber(bits);
            SCOPED_TRACE(testing::Message() << PropertiesOf(type) << (end == kRight ? " from the right" : " from the left"));
            const DisplayLayout truth = Matrix(type, grid.drivers, grid.rows, end, grid.serpentine);
            // All three type flags are wrong as well as the end, so nothing right can be carried
            // over from the guess by chance.
            DisplayLayout guess = Matrix(TypeNumber(7 - bits), grid.drivers, grid.rows, end == kRight ? kLeft : kRight,
                                         grid.serpentine);
            guess.intensity = 5;
            const FinderResult found = FindModuleType(guess, ClicksOf(guess, truth));
            // The problem is dereferenced in the message, which is evaluated just when the
            // assertion fails and a problem therefore exists.
            ASSERT_TRUE(found.Found()) << testing::PrintToString(*found.problem);
            EXPECT_EQ(PropertiesOf(found.type), PropertiesOf(type));
            // The number of modules in a row. Two rows of two give 4 / 2 = 2, so the clicks tell
            // left from right; a column of two gives 2 / 2 = 1, where both ends are the same
            // module.
            const bool endVisible = grid.drivers / grid.rows > 1;
            EXPECT_EQ(found.chainOrderFound, endVisible);
            // When the end cannot be seen, the result must keep the guessed one, which is the
            // opposite of `end` here.
            EXPECT_EQ(found.chainOrder, endVisible ? end : guess.chainOrder);
        }
}

INSTANTIATE_TEST_SUITE_P(Grids, FindsTheType,
                         testing::Values(Grid{"one_module", 1, 1, false}, Grid{"row_of_four", 4, 1, false},
                                         Grid{"two_rows_of_two", 4, 2, false}, Grid{"two_rows_of_two_serpentine", 4, 2, true},
                                         Grid{"column_of_two", 2, 2, false}),
                         [](const testing::TestParamInfo<Grid>& info) { return std::string(info.param.name); });

struct ProblemCase {
    const char* name;
    DisplayLayout layout;
    // In probe order: two for driver 0, then two for driver 1, and so on. The two of one driver
    // are meant to be the D7 and D0 ends of its register 1.
    std::vector<Pixel> clicks;
    // Compared as a whole, so a field not set in the table must keep its default. `seen` and
    // `expected` are module spots, not pixels: column 23 is in module 2, as 23 / 8 = 2.
    FinderProblem problem;
};

using Kind = FinderProblem::Kind;
const ModuleType kGeneric{false, true, false};

class NamesTheProblem : public testing::TestWithParam<ProblemCase> {};

// The cases break one rule each. Clicks on columns 24 and 23 fall in modules 3 and 2, so driver 0
// seems to light two modules. With driver 0 in module 3 of four, driver 1 must be in module 2, and
// a click in module 0 is the wrong one. If driver 0 lights along the top edge and driver 1 down
// the right edge, each pair is a type but the types differ.
TEST_P(NamesTheProblem, OfClicksThatNameNoType)
{
    const ProblemCase& c = GetParam();
    const FinderResult found = FindModuleType(c.layout, c.clicks);
    ASSERT_FALSE(found.Found());
    EXPECT_EQ(*found.problem, c.problem) << testing::PrintToString(*found.problem);
}

// On an fc16 module register 1 is the top row, D7 its left pixel and D0 its
// right one; on generic, the right column, D7 at the top and D0 at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Clicks, NamesTheProblem,
    testing::Values(
        ProblemCase{"two_modules", Matrix(kFc16, 4, 1, kRight), {{0, 24}, {0, 23}, {0, 16}, {0, 23}},
                    {.kind = Kind::DifferentModules, .driver = 0, .probe = 1, .seen = {0, 2}, .expected = {0, 3}}},
        ProblemCase{"diagonal_corners", Matrix(kFc16, 1, 1, kRight), {{0, 0}, {7, 7}},
                    {.kind = Kind::NoTypeGivesPair, .driver = 0, .probe = 0, .seen = {0, 0}}},
        ProblemCase{"one_corner_twice", Matrix(kFc16, 1, 1, kRight), {{0, 7}, {0, 7}},
                    {.kind = Kind::NoTypeGivesPair, .driver = 0, .probe = 0, .seen = {0, 0}}},
        ProblemCase{"middle_of_an_edge", Matrix(kFc16, 1, 1, kRight), {{0, 3}, {0, 7}},
                    {.kind = Kind::NoTypeGivesPair, .driver = 0, .probe = 0, .seen = {0, 0}}},
        ProblemCase{"second_driver_not_a_pair", Matrix(kFc16, 2, 1, kRight), {{0, 8}, {0, 15}, {0, 0}, {7, 7}},
                    {.kind = Kind::NoTypeGivesPair, .driver = 1, .probe = 2, .seen = {0, 0}}},
        ProblemCase{"first_driver_inside_the_row", Matrix(kFc16, 4, 1, kRight), {{0, 8}, {0, 15}, {0, 0}, {0, 7}},
                    {.kind = Kind::NotAtChainEnd, .seen = {0, 1}}},
        ProblemCase{"first_driver_in_the_second_row", Matrix(kFc16, 4, 2, kRight), {{8, 8}, {8, 15}, {8, 0}, {8, 7}},
                    {.kind = Kind::NotAtChainEnd, .seen = {1, 1}}},
        ProblemCase{"first_driver_low_in_a_column", Matrix(kFc16, 2, 2, kRight), {{8, 0}, {8, 7}, {0, 0}, {0, 7}},
                    {.kind = Kind::NotAtChainEnd, .seen = {1, 0}}},
        ProblemCase{"second_driver_at_the_far_end", Matrix(kFc16, 4, 1, kRight), {{0, 24}, {0, 31}, {0, 0}, {0, 7}},
                    {.kind = Kind::WrongModule, .driver = 1, .probe = 2, .seen = {0, 0}, .expected = {0, 2}}},
        ProblemCase{"second_driver_not_below", Matrix(kFc16, 2, 2, kLeft), {{0, 0}, {0, 7}, {0, 0}, {0, 7}},
                    {.kind = Kind::WrongModule, .driver = 1, .probe = 2, .seen = {0, 0}, .expected = {1, 0}}},
        ProblemCase{"second_module_of_another_type", Matrix(kFc16, 2, 1, kLeft), {{0, 0}, {0, 7}, {0, 15}, {7, 15}},
                    {.kind = Kind::TypesDiffer, .driver = 1, .probe = 2, .seen = {0, 1}, .otherType = kGeneric}},
        ProblemCase{"a_click_missing", Matrix(kFc16, 2, 1, kRight), {{0, 8}, {0, 15}, {0, 0}},
                    {.kind = Kind::WrongClickCount}},
        ProblemCase{"off_the_display", Matrix(kFc16, 1, 1, kRight), {{0, 0}, {0, 8}},
                    {.kind = Kind::OutsideDisplay, .driver = 0, .probe = 1}},
        ProblemCase{"rows_that_split_a_module", Matrix(kFc16, 4, 3, kRight), {{0, 0}, {0, 7}, {0, 0}, {0, 7}},
                    {.kind = Kind::UnusableLayout}}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

// The clicks the chips really light are never refused on the way: every
// type, from either end, on every grid.
TEST_P(FindsTheType, WithNoTrueClickTakenForAMiss)
{
    const Grid grid = GetParam();
    for (int bits = 0; bits < 8; ++bits)
        for (const ChainOrder end : {kLeft, kRight}) {
            const DisplayLayout truth = Matrix(TypeNumber(bits), grid.drivers, grid.rows, end, grid.serpentine);
            // Here the guess has the true end, and just the type flags are wrong.
            const DisplayLayout guess = Matrix(TypeNumber(7 - bits), grid.drivers, grid.rows, end, grid.serpentine);
            const std::vector<Pixel> clicks = ClicksOf(guess, truth);
            for (std::size_t i = 0; i < clicks.size(); ++i) {
                // Replays the walk: the first `i` clicks count as already accepted and click `i`
                // is judged against them. The cast is there because iterator offsets are signed.
                const std::optional<FinderProblem> missed
                    = MissedClick(guess, std::vector<Pixel>(clicks.begin(), clicks.begin() + static_cast<std::ptrdiff_t>(i)), clicks[i]);
                EXPECT_FALSE(missed) << PropertiesOf(TypeNumber(bits)) << " click " << i << ": "
                                     << testing::PrintToString(*missed);
            }
        }
}

// One step of a walk that may have begun before.
struct ClickCase {
    const char* name;
    DisplayLayout layout;
    // Clicks already taken. Their number tells which probe the new click answers: with three, it
    // is probe 3, the second one of driver 1.
    std::vector<Pixel> earlier;
    Pixel click;
    // Empty when the click must be accepted.
    std::optional<FinderProblem> missed;
};

class RefusesAMissedClick : public testing::TestWithParam<ClickCase> {};

// A first click must be at the corner of some module, and a second one at the other end of an edge
// of the same module. The place of the module in the chain is not judged yet: after driver 0 in
// module 3, a click at {0, 0} is accepted here, while the full list ends in WrongModule.
TEST_P(RefusesAMissedClick, AtOnce)
{
    const ClickCase& c = GetParam();
    EXPECT_EQ(MissedClick(c.layout, c.earlier, c.click), c.missed);
    // The same clicks taken to the end name the same problem.
    if (c.missed && c.missed->kind != Kind::UnusableLayout && c.missed->kind != Kind::WrongClickCount) {
        // The new click is repeated until every probe has one. The repeats may be wrong as well,
        // but the problem reported must still be the first. In second_on_the_first, all eight
        // clicks are {0, 24} and the answer stays driver 0, probe 0. A wrong click count is left
        // out above, because there the earlier clicks are already complete and FindModuleType
        // would be given a full list without the extra click.
        std::vector<Pixel> clicks = c.earlier;
        while (clicks.size() < FinderProbes(c.layout.drivers).size())
            clicks.push_back(c.click);
        const FinderResult found = FindModuleType(c.layout, clicks);
        ASSERT_FALSE(found.Found());
        EXPECT_EQ(*found.problem, *c.missed);
    }
}

// fc16 from the right, four modules a row: driver 0 is the rightmost, its
// register 1 the top row, D7 at the left (column 24) and D0 at the right.
INSTANTIATE_TEST_SUITE_P(
    Clicks, RefusesAMissedClick,
    testing::Values(
        ClickCase{"first_at_a_corner", Matrix(kFc16, 4, 1, kRight), {}, {0, 24}, std::nullopt},
        ClickCase{"first_at_another_modules_corner", Matrix(kFc16, 4, 1, kRight), {}, {7, 8}, std::nullopt},
        ClickCase{"first_inside_a_module", Matrix(kFc16, 4, 1, kRight), {}, {3, 27},
                  FinderProblem{.kind = Kind::NoTypeGivesPair, .driver = 0, .probe = 0, .seen = {0, 3}}},
        ClickCase{"first_on_an_edge", Matrix(kFc16, 4, 1, kRight), {}, {0, 26},
                  FinderProblem{.kind = Kind::NoTypeGivesPair, .driver = 0, .probe = 0, .seen = {0, 3}}},
        ClickCase{"second_along_the_row", Matrix(kFc16, 4, 1, kRight), {{0, 24}}, {0, 31}, std::nullopt},
        ClickCase{"second_along_the_column", Matrix(kFc16, 4, 1, kRight), {{0, 24}}, {7, 24}, std::nullopt},
        ClickCase{"second_on_the_first", Matrix(kFc16, 4, 1, kRight), {{0, 24}}, {0, 24},
                  FinderProblem{.kind = Kind::NoTypeGivesPair, .driver = 0, .probe = 0, .seen = {0, 3}}},
        ClickCase{"second_diagonal", Matrix(kFc16, 4, 1, kRight), {{0, 24}}, {7, 31},
                  FinderProblem{.kind = Kind::NoTypeGivesPair, .driver = 0, .probe = 0, .seen = {0, 3}}},
        ClickCase{"second_in_the_next_module", Matrix(kFc16, 4, 1, kRight), {{0, 24}}, {0, 23},
                  FinderProblem{.kind = Kind::DifferentModules, .driver = 0, .probe = 1, .seen = {0, 2}, .expected = {0, 3}}},
        ClickCase{"third_anywhere_at_a_corner", Matrix(kFc16, 4, 1, kRight), {{0, 24}, {0, 31}}, {0, 0}, std::nullopt},
        ClickCase{"third_inside", Matrix(kFc16, 4, 1, kRight), {{0, 24}, {0, 31}}, {4, 20},
                  FinderProblem{.kind = Kind::NoTypeGivesPair, .driver = 1, .probe = 2, .seen = {0, 2}}},
        ClickCase{"fourth_in_another_module", Matrix(kFc16, 4, 1, kRight), {{0, 24}, {0, 31}, {0, 16}}, {0, 15},
                  FinderProblem{.kind = Kind::DifferentModules, .driver = 1, .probe = 3, .seen = {0, 1}, .expected = {0, 2}}},
        ClickCase{"off_the_display", Matrix(kFc16, 1, 1, kRight), {}, {0, 8},
                  FinderProblem{.kind = Kind::OutsideDisplay, .driver = 0, .probe = 0}},
        ClickCase{"after_the_last_probe", Matrix(kFc16, 1, 1, kRight), {{0, 0}, {0, 7}}, {0, 0},
                  FinderProblem{.kind = Kind::WrongClickCount}},
        ClickCase{"rows_that_split_a_module", Matrix(kFc16, 4, 3, kRight), {}, {0, 0},
                  FinderProblem{.kind = Kind::UnusableLayout}}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
