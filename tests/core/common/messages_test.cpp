#include "common/messages.h"
#include "editor/number_texts.h"
#include "editor/segment_editor.h"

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
        EXPECT_EQ(std::string(e.what()), "'\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\x04' is not a valid integer value");
    }
}

TEST(QuotedTextTest, QuotesDirectionControlsByTheirCodes)
{
    // Each of them, raw, reversed the rest of the message or a part of it.
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"12\xE2\x80\xAE" "34", "'12<U+202E>34'"},  // RIGHT-TO-LEFT OVERRIDE
        {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", "'<U+202A><U+202B><U+202C><U+202D>'"},
        {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", "'<U+2066><U+2067><U+2068><U+2069>'"},
        {"\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "'<U+200E><U+200F><U+061C>'"},
        {"\xE2\x80\xAF\xE2\x81\xAA", "'\xE2\x80\xAF\xE2\x81\xAA'"},  // their neighbours stay as they are
        {"\xE2\x80", "'\xE2\x80'"},                                  // a cut-off sequence too
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedText(c.text), c.quoted) << c.quoted;

    // Each counts as one character towards the limit.
    std::string overrides;
    for (int i = 0; i < 61; ++i)
        overrides += "\xE2\x80\xAE";
    std::string shown;
    for (int i = 0; i < 60; ++i)
        shown += "<U+202E>";
    EXPECT_EQ(QuotedText(overrides), "'" + shown + "...'");
}

TEST(QuotedTextTest, MessagesOfHugeTextsBeginWithTheText)
{
    const std::string huge = "12345" + std::string(1 << 20, '0') + "x";
    try {
        StrToInt(huge);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "'12345" + std::string(55, '0') + "...' is not a valid integer value");
    }
    EditorState state;
    state.bin = huge;
    EXPECT_THROW(ShowCode(state, CodeRow::Bin), ConversionError);
}

}  // namespace
}  // namespace quorvel
