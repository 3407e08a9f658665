#include "display/module_type.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvel {
namespace {

// Where register 1's D7 and D0 light on each type, worked out by hand from
// the rule: a corner for D7, and D0 along the row (dr1) or the column (dr0).
struct CornerCase {
    const char* name;
    ModulePixel d7;
    ModulePixel d0;
};
const CornerCase kCorners[] = {
    {"dr0cr0rr0", {7, 7}, {0, 7}}, {"dr0cr0rr1", {7, 0}, {0, 0}}, {"dr0cr1rr0", {0, 7}, {7, 7}},
    {"dr0cr1rr1", {0, 0}, {7, 0}}, {"dr1cr0rr0", {0, 0}, {0, 7}}, {"dr1cr0rr1", {7, 0}, {7, 7}},
    {"dr1cr1rr0", {0, 7}, {0, 0}}, {"dr1cr1rr1", {7, 7}, {7, 0}},
};

TEST(ModuleTypeTest, RegisterOnesEndsSitWhereTheRulePutsThem)
{
    for (const CornerCase& c : kCorners) {
        const ModuleType type = *ModuleTypeNamed(c.name);
        EXPECT_EQ(RegisterBitOf(type, c.d7), (RegisterBit{1, 7})) << c.name;
        EXPECT_EQ(RegisterBitOf(type, c.d0), (RegisterBit{1, 0})) << c.name;
        EXPECT_EQ(PixelOf(type, {1, 7}), c.d7) << c.name;
        EXPECT_EQ(PixelOf(type, {1, 0}), c.d0) << c.name;
        // Register 8 is the opposite row or column: its D7 faces register 1's D0.
        EXPECT_EQ(RegisterBitOf(type, {7 - c.d0.row, 7 - c.d0.column}), (RegisterBit{8, 7})) << c.name;
    }
}

TEST(ModuleTypeTest, BoardsAreTheirPropertiesAndNamesRoundTrip)
{
    EXPECT_EQ(ModuleTypeNamed("fc16"), ModuleTypeNamed("dr1cr0rr0"));
    EXPECT_EQ(ModuleTypeNamed("generic"), ModuleTypeNamed("dr0cr1rr0"));
    EXPECT_EQ(ModuleTypeNamed("parola"), ModuleTypeNamed("dr1cr1rr0"));
    EXPECT_EQ(ModuleTypeNamed("icstation"), ModuleTypeNamed("dr1cr1rr1"));
    // On fc16 register 1 is the top row and D7 its leftmost pixel; on
    // generic register 1 is the rightmost column and D7 its top pixel.
    EXPECT_EQ(PixelOf(kFc16, {1, 7}), (ModulePixel{0, 0}));
    EXPECT_EQ(PixelOf(kFc16, {1, 6}), (ModulePixel{0, 1}));
    EXPECT_EQ(PixelOf(*ModuleTypeNamed("generic"), {1, 6}), (ModulePixel{1, 7}));
    EXPECT_EQ(ModuleTypeNames().size(), 12u);
    for (const ModuleTypeName& entry : ModuleTypeNames()) {
        EXPECT_EQ(ModuleTypeNamed(NameOf(entry.type)), entry.type) << entry.name;
        EXPECT_EQ(ModuleTypeNamed(PropertiesOf(entry.type)), entry.type) << entry.name;
    }
    EXPECT_EQ(NameOf(kFc16), "fc16");
    EXPECT_EQ(PropertiesOf(kFc16), "dr1cr0rr0");
    EXPECT_EQ(NameOf(*ModuleTypeNamed("dr0cr0rr1")), "dr0cr0rr1");
    for (const char* wrong : {"dr2cr0rr0", "dr1cr0", "", "fc-16", "FC-16", "fc16 ", "Ｆc16"})
        EXPECT_FALSE(ModuleTypeNamed(wrong)) << wrong;
}

// A name is taken in any case; the name written for it stays lower-case.
TEST(ModuleTypeTest, NamesAreTakenInAnyCase)
{
    const struct {
        const char* name;
        const char* same;
    } cases[] = {
        {"FC16", "fc16"},           {"Fc16", "fc16"},           {"Generic", "generic"}, {"PAROLA", "parola"},
        {"ICStation", "icstation"}, {"DR1CR0RR0", "dr1cr0rr0"}, {"Dr0Cr1rR1", "dr0cr1rr1"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ModuleTypeNamed(c.name)) << c.name;
        EXPECT_EQ(ModuleTypeNamed(c.name), ModuleTypeNamed(c.same)) << c.name;
        EXPECT_EQ(NameOf(*ModuleTypeNamed(c.name)), NameOf(*ModuleTypeNamed(c.same))) << c.name;
    }
}

TEST(ModuleTypeTest, EachTypeLightsEveryPixelWithItsOwnBit)
{
    for (const ModuleTypeName& entry : ModuleTypeNames()) {
        std::set<std::pair<int, int>> bits;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                const RegisterBit at = RegisterBitOf(entry.type, {row, column});
                ASSERT_GE(at.digitRegister, 1);
                ASSERT_LE(at.digitRegister, 8);
                bits.insert({at.digitRegister, at.bit});
                EXPECT_EQ(PixelOf(entry.type, at), (ModulePixel{row, column})) << entry.name;
            }
        EXPECT_EQ(bits.size(), 64u) << entry.name;
    }
}

}  // namespace
}  // namespace quorvel
