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
        EXPECT_EQ(std::string(e.what()), "'\\x00\\x00\\x00\\x04' is not a valid integer value");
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
        // Their neighbours stay as they are (U+202F, a space that is not the
        // space, is named with those).
        {"\xE2\x80\xB0\xE2\x81\xB0", "'\xE2\x80\xB0\xE2\x81\xB0'"},
        {"\xE2\x80", "'\\xE2\\x80'"},                                // a cut-off sequence is bytes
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

// What would break a message's line, hide a part of the text or pass for
// another text is written as an escape; the rest stays as it is.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;  // inside the quotes
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class QuotedTextEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(QuotedTextEscapeTest, WritesWhatWouldHideOrBreakAMessageAsAnEscape)
{
    EXPECT_EQ(Escaped(GetParam().text), GetParam().escaped);
    EXPECT_EQ(QuotedText(GetParam().text), "'" + GetParam().escaped + "'");
    EXPECT_EQ(QuotedText(GetParam().text, '"'), "\"" + GetParam().escaped + "\"");
}

INSTANTIATE_TEST_SUITE_P(Characters, QuotedTextEscapeTest, testing::Values(
    EscapeCase{"LineBreaks", "a\nb\r\nc", "a\\nb\\r\\nc"},
    EscapeCase{"Tab", "\t12", "\\t12"},
    EscapeCase{"Backslash", "C:\\x", "C:\\\\x"},
    EscapeCase{"TerminalEscape", "\x1B[2J\x1B]0;owned\x07", "\\x1B[2J\\x1B]0;owned\\x07"},
    EscapeCase{"NulAndDelete", std::string("1\0\x7F", 3), "1\\x00\\x7F"},
    EscapeCase{"C1Controls", "\xC2\x85\xC2\x9B", "<U+0085><U+009B>"},
    EscapeCase{"ZeroWidth", "1\xE2\x80\x8B" "2\xE2\x80\x8C\xE2\x80\x8D", "1<U+200B>2<U+200C><U+200D>"},
    EscapeCase{"WordJoinerAndByteOrderMark", "\xE2\x81\xA0\xEF\xBB\xBF" "5", "<U+2060><U+FEFF>5"},
    EscapeCase{"SoftHyphen", "12\xC2\xAD" "34", "12<U+00AD>34"},
    EscapeCase{"LineAndParagraphSeparators", "\xE2\x80\xA8\xE2\x80\xA9", "<U+2028><U+2029>"},
    EscapeCase{"HangulFiller", "\xE3\x85\xA4", "<U+3164>"},
    EscapeCase{"Tag", "\xF3\xA0\x81\x81", "<U+E0041>"},
    EscapeCase{"ByteThatIsNotUtf8", "\xFF" "1\xC0\xAF", "\\xFF1\\xC0\\xAF"},
    // Spaces that are not the space look like one, and are named.
    EscapeCase{"NoBreakSpace", "12\xC2\xA0" "34", "12<U+00A0>34"},
    EscapeCase{"NoBreakSpaceAlone", "\xC2\xA0", "<U+00A0>"},
    EscapeCase{"NarrowNoBreakSpace", "1\xE2\x80\xAF" "2", "1<U+202F>2"},
    EscapeCase{"EnQuadToHairSpace", "\xE2\x80\x80\xE2\x80\x8A", "<U+2000><U+200A>"},
    EscapeCase{"MathematicalAndIdeographicSpaces", "\xE2\x81\x9F\xE3\x80\x80", "<U+205F><U+3000>"},
    EscapeCase{"MarksOfDirection", "\xE2\x80\x8E\xE2\x80\x8F", "<U+200E><U+200F>"},
    EscapeCase{"InvisibleOperators", "\xE2\x81\xA1\xE2\x81\xA2\xE2\x81\xA3\xE2\x81\xA4",
               "<U+2061><U+2062><U+2063><U+2064>"},
    // A combining mark with nothing to carry it would sit on the quote or
    // on an escape: named when it stands first or alone, or after an escape.
    EscapeCase{"CombiningMarkAlone", "\xCC\x81", "<U+0301>"},
    EscapeCase{"CombiningMarkFirst", "\xCD\xAF" "a", "<U+036F>a"},
    EscapeCase{"CombiningMarksFirst", "\xCC\x80\xCC\x81" "a", "<U+0300><U+0301>a"},
    EscapeCase{"CombiningMarkAfterAnEscape", "\t\xCC\x88", "\\t<U+0308>"},
    EscapeCase{"CombiningMarkAfterANamedSpace", "\xC2\xA0\xCC\x88", "<U+00A0><U+0308>"},
    EscapeCase{"CombiningMarksOfOtherBlocks", "\xE2\x83\x90\xE1\xB7\x80\xEF\xB8\xA0",
               "<U+20D0><U+1DC0><U+FE20>"},
    EscapeCase{"CombiningMarkOnALetterStays", "e\xCC\x81" "5", "e\xCC\x81" "5"},
    EscapeCase{"VisibleCharactersStay", "12.5\xC2\xB0" "C \xD0\x96 \xF0\x9F\x98\x80 '\"",
               "12.5\xC2\xB0" "C \xD0\x96 \xF0\x9F\x98\x80 '\""}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST(QuotedTextTest, AnEscapeCountsAsOneCharacterTowardsTheLimit)
{
    std::string shown;
    for (int i = 0; i < 60; ++i)
        shown += "\\n";
    EXPECT_EQ(QuotedText(std::string(61, '\n')), "'" + shown + "...'");
    EXPECT_EQ(QuotedText(std::string(60, '\n')), "'" + shown + "'");

    // Ten megabytes of control characters make a message of a few hundred bytes.
    std::string codes;
    for (int i = 0; i < 60; ++i)
        codes += "\\x01";
    EXPECT_EQ(QuotedText(std::string(10 << 20, '\x01')), "'" + codes + "...'");
}

}  // namespace
}  // namespace quorvel
