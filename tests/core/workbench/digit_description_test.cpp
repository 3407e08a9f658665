// A digit's byte in words, as the one-digit editor and the selected digit
// say it, in both languages.
#include "workbench/digit_description.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(DigitDescriptionTest, NamesTheCharactersAndTheCodeBReading)
{
    struct Case {
        std::uint8_t code;
        const char* glyph;
        const char* glyphRussian;
        const char* codeB;
        const char* codeBRussian;
    };
    const Case cases[] = {
        {0x00, "blank", "пусто", "0", "0"},
        {0x80, "point", "точка", "0 with point", "0 с точкой"},
        {0x5B, "5 or S", "5 или S", "E", "E"},                        // one pattern, two characters
        {0xDB, "5. or S.", "5. или S.", "E with point", "E с точкой"},  // each with its point
        {0x0F, "t", "t", "blank", "пусто"},                            // Code B's 0xF is a blank digit
        {0x36, "not a character of the font", "не символ шрифта", "6", "6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlyphDescription(c.code, Language::English), c.glyph) << int{c.code};
        EXPECT_EQ(GlyphDescription(c.code, Language::Russian), c.glyphRussian) << int{c.code};
        EXPECT_EQ(CodeBDescription(c.code, Language::English), c.codeB) << int{c.code};
        EXPECT_EQ(CodeBDescription(c.code, Language::Russian), c.codeBRussian) << int{c.code};
    }
}

}  // namespace
}  // namespace quorvel
