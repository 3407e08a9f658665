/*
 * Checks how texts are quoted in error messages: at most 60 characters, then "...", with NUL bytes
 * replaced. It tests QuotedText alone and then through the ConversionError that StrToInt throws.
 */
#include "messages.h"
#include "number_texts.h"
#include "segment_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(QuotedTextTest, QuotesUpToTheLimitWholeAndCutsLongerTexts)
{
    const std::string sixty(60, '7');
    EXPECT_EQ(QuotedText(""), "''");
    EXPECT_EQ(QuotedText(sixty), "'" + sixty + "'");
    EXPECT_EQ(QuotedText(sixty + "8"), "'" + sixty + "...'");
    EXPECT_EQ(QuotedText(std::string(4 << 20, '1')), "'" + std::string(60, '1') + "...'");
}

TEST(QuotedTextTest, NeverSplitsAUtf8Character)
{
    std::string cyrillic;
    for (int i = 0; i < 61; ++i)
        cyrillic += "\xD0\x96";  // Ж, two bytes each
    // 60 characters are 120 bytes here: the limit counts characters, not bytes.
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty += "\xD0\x96";
    EXPECT_EQ(QuotedText(cyrillic), "'" + sixty + "...'");
}

TEST(QuotedTextTest, QuotesNulBytesSoThatTheMessageIsNotCut)
{
    // Found by fuzzing: what() ended at the NUL, losing the rest of the message.
    const std::string text("\0\0\0\x04", 4);
    try {
        StrToInt(text);
        FAIL();
    } catch (const ConversionError& e) {
        // Each NUL is shown as U+FFFD (EF BF BD), because what() returns a C string that a NUL
        // would end. The 0x04 passes through unchanged.
        EXPECT_EQ(std::string(e.what()), "'\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\x04' is not a valid integer value");
    }
}

TEST(QuotedTextTest, MessagesOfHugeTextsBeginWithTheText)
{
    const std::string huge = "12345" + std::string(1 << 20, '0') + "x";
    try {
        StrToInt(huge);
        FAIL();
    } catch (const ConversionError& e) {
        // The five digits of "12345" and 55 zeros make up the 60 characters that are kept.
        EXPECT_EQ(std::string(e.what()), "'12345" + std::string(55, '0') + "...' is not a valid integer value");
    }
    EditorState state;
    state.bin = huge;
    EXPECT_THROW(ShowCode(state, CodeRow::Bin), ConversionError);
}

}  // namespace
}  // namespace quorvel
