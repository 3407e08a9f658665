/*
 * Checks the step from UTF-8 text to segment patterns, one byte per digit, and the escaping of
 * text for messages. TextToDigits joins decimal points to digits and lists what it cannot show;
 * its second argument chooses between failing and putting a blank in that place. Escaped makes
 * control characters, invalid bytes and direction marks visible.
 */
#include "display/display_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The point is bit 0x80 of the digit before it, so "12.5" takes three digits, and characters keeps
// one entry per digit. In "1.." the first point makes 0x30 into 0xB0; that digit's point is then
// taken, so the second gets a blank digit of its own, 0x80.
TEST(TextToDigitsTest, JoinsAPointToTheDigitBeforeIt)
{
    EXPECT_EQ(TextToDigits("12.5", false).digits, (Bytes{0x30, 0x6D | 0x80, 0x5B}));
    EXPECT_EQ(TextToDigits("12.5", false).characters, (std::vector<std::string>{"1", "2.", "5"}));
    // A point with no digit of its own before it takes a blank digit.
    EXPECT_EQ(TextToDigits(".5", false).digits, (Bytes{0x80, 0x5B}));
    EXPECT_EQ(TextToDigits("1..", false).digits, (Bytes{0xB0, 0x80}));
    EXPECT_EQ(TextToDigits("", false).digits, Bytes{});
}

TEST(TextToDigitsTest, NamesAnUnknownCharacterAndItsPositionUnlessItIsBlanked)
{
    // W is unknown too, yet one problem is listed: without blanking, the conversion stops at the
    // first and returns no digits. The position counts characters from 1, the byte offset counts
    // from 0.
    const TextDigits failed = TextToDigits("°C \xD0\x96W", false);
    ASSERT_EQ(failed.problems.size(), 1u);
    EXPECT_EQ(failed.problems[0].kind, TextProblem::Kind::UnknownCharacter);
    EXPECT_EQ(failed.problems[0].character, "\xD0\x96");
    EXPECT_EQ(failed.problems[0].position, 4u);    // characters, not bytes
    EXPECT_EQ(failed.problems[0].byteOffset, 4u);  // where it starts: ° is two bytes
    EXPECT_TRUE(failed.digits.empty());

    // With blanking the conversion runs to the end, lists both problems and keeps a blank for
    // each, so the digits after them stay in place.
    const TextDigits blanked = TextToDigits("1W2m", true);
    EXPECT_EQ(blanked.problems.size(), 2u);
    EXPECT_EQ(blanked.digits, (Bytes{0x30, 0x00, 0x6D, 0x00}));
}

// A byte that starts no valid UTF-8 character is one problem on its own:
// it never takes the bytes after it with it.
struct InvalidCase {
    const char* name;
    std::string text;
    std::size_t problemByte;  // from 1
    Bytes blanked;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class InvalidUtf8Test : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidUtf8Test, IsNamedByItsBytePositionAndSwallowsNothing)
{
    const InvalidCase& c = GetParam();
    const TextDigits failed = TextToDigits(c.text, false);
    ASSERT_FALSE(failed.problems.empty());
    EXPECT_EQ(failed.problems[0].kind, TextProblem::Kind::InvalidByte);
    // For an invalid byte the position counts bytes, not characters, since characters cannot be
    // counted reliably around broken UTF-8.
    EXPECT_EQ(failed.problems[0].position, c.problemByte);
    EXPECT_EQ(failed.problems[0].character.size(), 1u);
    EXPECT_EQ(TextToDigits(c.text, true).digits, c.blanked);
}

// The literals are split because a hex escape takes in the hex digits that follow it: "\xE012"
// would be one escape. Each invalid byte gives one blank, so the three bytes of the surrogate give
// three. A point after a bad byte joins that byte's blank, leaving the single digit 0x80.
INSTANTIATE_TEST_SUITE_P(Cases, InvalidUtf8Test, testing::Values(
    InvalidCase{"CutThreeByteLead", "\xE0" "12", 1, {0x00, 0x30, 0x6D}},
    InvalidCase{"StrayContinuation", "1\x80" "2", 2, {0x30, 0x00, 0x6D}},
    InvalidCase{"CutAtTheEnd", "1\xC2", 2, {0x30, 0x00}},
    InvalidCase{"Overlong", "\xC0\xB0", 1, {0x00, 0x00}},
    InvalidCase{"Surrogate", "\xED\xA0\x80" "1", 1, {0x00, 0x00, 0x00, 0x30}},
    InvalidCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", 1, {0x00, 0x00, 0x00, 0x00}},
    InvalidCase{"LeadBeforeAPoint", "\xE2.", 1, {0x80}}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

// Bytes below 0x20, 0x7F and invalid bytes are written as \xNN, while a valid but hidden character
// is named by its code point. Doubling the backslash keeps a typed "\n" distinct from an escaped
// line break. The length 3 is given because the string starts with a NUL, which would otherwise
// end it.
TEST(EscapedTest, ShowsWhatWouldHideOrReorderAMessage)
{
    EXPECT_EQ(Escaped("12.5°C"), "12.5°C");
    EXPECT_EQ(Escaped("a\nb\tc\r\\"), "a\\nb\\tc\\r\\\\");
    EXPECT_EQ(Escaped(std::string("\0\x1B\x7F", 3)), "\\x00\\x1B\\x7F");
    EXPECT_EQ(Escaped("\xE0" "12"), "\\xE012");
    EXPECT_EQ(Escaped("\xC2\x85"), "<U+0085>");                     // a C1 control
    EXPECT_EQ(Escaped("ab\xE2\x80\xAE" "cd"), "ab<U+202E>cd");       // right-to-left override
    EXPECT_EQ(Escaped("\xE2\x81\xA6" "x"), "<U+2066>x");             // left-to-right isolate
}

}  // namespace
}  // namespace quorvel
