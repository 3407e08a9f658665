/*
 * Runs the key filters of three number fields over one shared set of characters and compares each
 * answer with a table. A filter returns the character to insert, which may differ from the typed
 * one, or nullopt when the key is to be swallowed. A character that a table row does not mention
 * must therefore be swallowed, so widening a filter means extending its row too.
 */
#include "editor/field_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

using Rule = std::optional<char32_t> (*)(char32_t);

struct RuleCase {
    const char* field;
    Rule rule;
    std::u32string passes;   // inserted unchanged
    std::u32string changes;  // inserted as the matching character of `into`
    // Parallel to `changes`, so both need the same length: for HEX, 'c' sits at index 2 and must
    // come out as 'C'.
    std::u32string into;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.field; }

class FieldRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(FieldRuleTest, PassesChangesOrSwallowsEveryCharacter)
{
    const RuleCase& c = GetParam();
    // Every ASCII character, a few control and Cyrillic characters past it.
    std::u32string all;
    for (char32_t ch = 0; ch < 128; ++ch)
        all.push_back(ch);
    all += U"\u0410\u0430\u00E9\uFFFD";

    for (const char32_t ch : all) {
        const auto got = c.rule(ch);
        // Backspace is accepted here for every rule, which is why no row lists it among its
        // passes.
        if (ch == kBackspace || c.passes.find(ch) != std::u32string::npos) {
            EXPECT_EQ(got, ch) << "U+" << std::hex << unsigned(ch);
        } else if (const auto k = c.changes.find(ch); k != std::u32string::npos) {
            EXPECT_EQ(got, c.into[k]) << "U+" << std::hex << unsigned(ch);
        } else {
            EXPECT_EQ(got, std::nullopt) << "U+" << std::hex << unsigned(ch) << " should be swallowed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldRuleTest, testing::Values(
    RuleCase{"DEC", EditSymbolDEC1KeyPress, U"0123456789", U"", U""},
    RuleCase{"HEX", EditSymbolHEX1KeyPress, U"0123456789ABCDEF", U"abcdef", U"ABCDEF"},
    RuleCase{"BIN", EditSymbolBIN1KeyPress, U"01", U"", U""}));

TEST(FieldRuleTest, ClipboardControlCharactersAreSwallowed)
{
    // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z as typed characters.
    for (const char32_t ch : {U'\x03', U'\x16', U'\x18', U'\x1A'}) {
        EXPECT_EQ(EditSymbolDEC1KeyPress(ch), std::nullopt);
        EXPECT_EQ(EditSymbolHEX1KeyPress(ch), std::nullopt);
        EXPECT_EQ(EditSymbolBIN1KeyPress(ch), std::nullopt);
    }
}

}  // namespace
}  // namespace quorvel
