// Sketch names as the Arduino IDE takes them, and the names made from what
// a user typed.
#include "output/sketch_name.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

struct NameCase {
    std::string wanted;
    bool taken;        // the IDE takes it as it is
    std::string made;  // SketchNameFrom
};

class SketchNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(SketchNameTest, IsTakenOrMadeIntoOneTheIdeTakes)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(IsSketchName(c.wanted), c.taken);
    EXPECT_EQ(SketchNameFrom(c.wanted), c.made);
    EXPECT_TRUE(IsSketchName(SketchNameFrom(c.wanted)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SketchNameTest, testing::Values(
    NameCase{"display", true, "display"},
    NameCase{"Clock_2", true, "Clock_2"},
    NameCase{"2clocks", true, "2clocks"},  // a digit may start it
    NameCase{"a__b", true, "a__b"},
    NameCase{std::string(63, 'x'), true, std::string(63, 'x')},
    NameCase{std::string(64, 'x'), false, std::string(63, 'x')},
    NameCase{"", false, "sketch"},
    NameCase{"_hidden", false, "hidden"},  // an underscore may not start it
    NameCase{"my clock", false, "my_clock"},
    NameCase{"my-clock.v2", false, "my_clock_v2"},
    NameCase{"  two  spaces ", false, "two_spaces"},
    NameCase{"мой скетч", false, "moy_sketch"},
    NameCase{"Часы Щёлково", false, "Chasy_Shchelkovo"},
    NameCase{"подъезд", false, "podezd"},  // ъ and ь have no letters of their own
    NameCase{"счётчик №1", false, "schetchik_1"},
    NameCase{"日本", false, "sketch"},
    NameCase{"bad\xff" "byte", false, "bad_byte"},
    NameCase{"x" + std::string(62, ' ') + "y", false, "x_y"},
    NameCase{std::string(62, 'a') + " b", false, std::string(62, 'a')}));  // cut, the underscore dropped

}  // namespace
}  // namespace quorvel
