/*
 * Checks the matrix font and the texts drawn with it. A glyph is a run of column bytes, left to
 * right, with bit 0 as the top row and bit 7 as the lowest, so the helpers fold the columns into a
 * row mask or compare them bit by bit. The glyph tests walk the characters the font lists and look
 * up their pictures. The text tests pass UTF-8 to TextToColumns, with a flag that either stops at
 * the first problem or blanks problems, and compare the columns and problem records with glyphs
 * joined here or with values in the tables.
 */
#include "matrix/matrix_font.h"

#include "common/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quorvel {
namespace {

using Columns = std::vector<std::uint8_t>;

// Copies the looked-up columns into a vector, which compares by value and can be a map key. A
// character the font lacks gives an empty vector, since its lookup is an empty range.
Columns Glyph(char32_t character)
{
    const auto glyph = MatrixGlyph(character);
    return Columns(glyph.begin(), glyph.end());
}

// Encodes one code point by its size class, in one to four bytes. U+0416 takes the second branch:
// 0x416 >> 6 is 0x10, so the lead is 0xD0, and the low six bits are 0x16, so the second byte is
// 0x96. Values are taken as given, so the caller must pass a real character.
std::string Utf8(char32_t c)
{
    std::string out;
    // The cast keeps one byte of the value; each value passed below already fits in eight bits.
    const auto put = [&](unsigned value) { out += static_cast<char>(value); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        // U+1F600 shows the split: its top bits are 0, giving 0xF0, then come 0x1F, 0x18 and 0x00,
        // giving 0x9F, 0x98 and 0x80. These are the bytes written out in the FourByteCharacter
        // case below.
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Utf8(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text)
        out += Utf8(c);
    return out;
}

// Both ends are included, and a `first` above `last` gives an empty string. `last` must be below
// the largest char32_t value, or the counter would wrap and the loop would not end.
std::u32string Range(char32_t first, char32_t last)
{
    std::u32string range;
    for (char32_t c = first; c <= last; ++c)
        range += c;
    return range;
}

// Rows lit anywhere in a glyph, as one mask.
std::uint8_t RowsLit(const Columns& glyph)
{
    std::uint8_t rows = 0;
    for (const std::uint8_t column : glyph)
        rows |= column;
    return rows;
}
// Bit 0 is the top row, so the zeros below the lowest set bit are the dark rows above the picture:
// mask 0x7C gives 2. A blank glyph gives 8.
int TopRow(const Columns& glyph) { return std::countr_zero(RowsLit(glyph)); }
// The zeros above the highest set bit are the dark rows under the picture: mask 0x7C has one, so
// the result is 6. A blank glyph gives -1, which keeps the space from counting as a descender.
int BottomRow(const Columns& glyph) { return 7 - std::countl_zero(RowsLit(glyph)); }

// ---------------------------------------------------------------------------
// What the font holds

TEST(MatrixFontTest, HoldsPrintableAsciiAndTheRussianAlphabetInCodePointOrder)
{
    // Ё (U+0401) lies before А and ё (U+0451) after я, with gaps between, so neither joins the
    // alphabet ranges. Comparing whole strings catches a missing, extra, repeated or misplaced
    // character at once.
    const std::u32string expected =
        Range(U' ', U'~') + U"Ё" + Range(U'А', U'Я') + Range(U'а', U'я') + U"ё";
    const auto characters = MatrixFontCharacters();
    EXPECT_EQ(std::u32string(characters.begin(), characters.end()), expected);
    for (const char32_t c : expected)
        EXPECT_FALSE(MatrixGlyph(c).empty()) << "U+" << std::hex << static_cast<unsigned>(c);
}

TEST(MatrixFontTest, LacksCharactersAroundAndBeyondItsRanges)
{
    // The values sit at the edges of the font's ranges, where a wrong comparison would let a
    // neighbour in. 0x10041 would look like 'A' to a lookup that kept just the low 16 bits.
    const char32_t missing[] = {
        U'\0', U'\t', U'\n', 0x1F, 0x7F, 0x80, 0xA0, U'°',
        0x400,   // Ѐ, just before Ё
        0x402,   // Ђ, just after it
        0x40F,   // Џ, just before А
        0x450,   // ѐ, just after я
        0x452,   // ђ, just after ё
        U'€', 0x1F600, 0x10041 /* 'A' + 0x10000 */, 0x10FFFF, 0x110000,
    };
    for (const char32_t c : missing)
        EXPECT_TRUE(MatrixGlyph(c).empty()) << "U+" << std::hex << static_cast<unsigned>(c);
}

TEST(MatrixFontTest, OnlyTheSpaceIsBlank)
{
    // The space has a width of its own, two columns, apart from the gaps that TextToColumns puts
    // around it.
    EXPECT_EQ(Glyph(U' '), (Columns{0, 0}));
    for (const char32_t c : MatrixFontCharacters()) {
        if (c != U' ') {
            EXPECT_NE(RowsLit(Glyph(c)), 0) << Utf8(c);
        }
    }
}

// Spacing is added when a text is drawn, so a blank edge column in a glyph would widen the gap
// beside it. The space is left out because both its columns are blank.
TEST(MatrixFontTest, GlyphsAreAtMostTheWidestWideAndHaveNoBlankEdgeColumns)
{
    for (const char32_t c : MatrixFontCharacters()) {
        if (c == U' ')
            continue;
        const Columns glyph = Glyph(c);
        EXPECT_GE(glyph.size(), 1u) << Utf8(c);
        EXPECT_LE(glyph.size(), kMatrixGlyphMaxWidth) << Utf8(c);
        EXPECT_NE(glyph.front(), 0) << Utf8(c) << ": blank first column";
        EXPECT_NE(glyph.back(), 0) << Utf8(c) << ": blank last column";
    }
}

TEST(MatrixFontTest, OnlyTheDescendersReachRowSeven)
{
    for (const char32_t c : MatrixFontCharacters()) {
        const bool listed = kMatrixDescenders.find(c) != std::u32string_view::npos;
        // Comparing the two booleans checks both directions: a listed character must reach row 7,
        // and one that is not listed must stay above it.
        EXPECT_EQ(BottomRow(Glyph(c)) == 7, listed) << Utf8(c);
    }
    // The loop above sees just the characters the font holds, so a listed descender that the font
    // lacks would pass it unnoticed.
    for (const char32_t c : kMatrixDescenders)
        EXPECT_FALSE(MatrixGlyph(c).empty()) << Utf8(c);
}

// Where the letters and digits stand: capitals and digits fill rows 0..6,
// small letters start at row 2 unless tall, descenders end in row 7.
struct LetterRows {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    std::u32string characters;
    int top;
    int bottom;
};

// GoogleTest finds this overload through the namespace of the type. Without it, a failing case
// would be shown as raw bytes.
void PrintTo(const LetterRows& c, std::ostream* os) { *os << c.name; }

// The table is built once, on the first call, and the same object serves both the parameterised
// suite and the completeness test below.
const std::vector<LetterRows>& LetterGroups()
{
    // Small letters are grouped by shape and not by alphabet: б, ё and й reach row 0, д, р, у, ц
    // and щ go down to row 7, and j and ф do both.
    static const std::vector<LetterRows> groups = {
        {"Capitals", Range(U'A', U'Z') + Range(U'А', U'Я') + U"Ё", 0, 6},
        {"Digits", Range(U'0', U'9'), 0, 6},
        {"SmallLetters", U"acemnorsuvwxz" U"авгежзиклмнопстхчшъыьэюя", 2, 6},
        {"TallSmallLetters", U"bdfhiklt" U"бёй", 0, 6},
        {"Descenders", U"gpqy" U"друцщ", 2, 7},
        {"TallDescenders", U"j" U"ф", 0, 7},
    };
    return groups;
}

class LetterRowsTest : public testing::TestWithParam<LetterRows> {};

TEST_P(LetterRowsTest, StandOnTheirRows)
{
    for (const char32_t c : GetParam().characters) {
        const Columns glyph = Glyph(c);
        EXPECT_EQ(TopRow(glyph), GetParam().top) << Utf8(c);
        EXPECT_EQ(BottomRow(glyph), GetParam().bottom) << Utf8(c);
        // For groups that end in row 6 the bottom check already implies this. For descenders it
        // does not: their lowest row is 7, and this shows that they also touch the baseline.
        EXPECT_NE(RowsLit(glyph) & (1u << 6), 0) << Utf8(c) << " leaves the baseline dark";
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, LetterRowsTest, testing::ValuesIn(LetterGroups()),
                         [](const testing::TestParamInfo<LetterRows>& info) { return std::string(info.param.name); });

// A letter left out of the groups would never be measured by StandOnTheirRows, and nothing else
// would tell. This test makes the table complete.
TEST(LetterRowsTest, EveryLetterAndDigitIsInOneGroup)
{
    std::u32string grouped;
    for (const LetterRows& group : LetterGroups())
        grouped += group.characters;
    // The groups are not in code point order, so they are sorted before comparing. Repeats survive
    // the sort, so a letter listed in two groups fails just as a missing one does.
    std::sort(grouped.begin(), grouped.end());
    const std::u32string expected =
        Range(U'0', U'9') + Range(U'A', U'Z') + Range(U'a', U'z') + U"Ё" + Range(U'А', U'я') + U"ё";
    EXPECT_EQ(grouped, expected);
}

// ---------------------------------------------------------------------------
// Telling characters apart

// Pixels lit in one glyph and not in the other, the two aligned at the left.
int DifferingPixels(const Columns& a, const Columns& b)
{
    int count = 0;
    // Runs to the width of the wider glyph. Columns past the end of the narrower one count as
    // dark, so each lit pixel there is a difference.
    for (std::size_t x = 0; x < std::max(a.size(), b.size()); ++x) {
        const std::uint8_t left = x < a.size() ? a[x] : 0;
        const std::uint8_t right = x < b.size() ? b[x] : 0;
        // The XOR is promoted to int, which std::popcount does not accept, hence the cast back to
        // a byte. For '.' (0x40) against the apostrophe (0x03) the XOR is 0x43, which makes three
        // pixels.
        count += std::popcount(static_cast<std::uint8_t>(left ^ right));
    }
    return count;
}

TEST(MatrixFontTest, TellsApartCharactersThatAreEasilyConfused)
{
    // A single pixel is too easily missed on a LED module, unless it hangs
    // alone below the baseline (ш and щ).
    const std::u32string_view pairs[] = {
        U"0O", U"0О", U"0D", U"1l", U"1I", U"lI", U"l|", U"I|", U"1|", U"i!", U"il", U"i|",
        U"B8", U"S5", U"Z2", U"G6", U"g9", U"q9", U"nп", U"uи", U"kк", U"bь", U"hн",
        U"Вв", U"б6", U"Бб", U"БВ", U"Зз", U"З3", U"з3", U"Ёё", U"ЁЕ", U"ёе", U"ЙИ", U"йи",
        U"ШЩ", U"шщ", U"ЦЩ", U"ЬЪ", U"ЬЫ", U"ьъ", U"Ьь", U"Фф", U"ЧУ", U"чу", U"Ээ",
        U".,", U":;", U"-_", U"'`", U"'\"", U"()", U"[]", U"{}", U"/\\",
    };
    for (const std::u32string_view pair : pairs) {
        const Columns a = Glyph(pair[0]), b = Glyph(pair[1]);
        // The XOR leaves bit 7 set when row 7 is lit in exactly one of the two glyphs. Two
        // descenders cancel out and must differ in two pixels like other pairs.
        const bool oneDescends = ((RowsLit(a) ^ RowsLit(b)) & 0x80) != 0;
        EXPECT_TRUE(DifferingPixels(a, b) >= 2 || oneDescends) << Utf8(pair);
    }
}

TEST(MatrixFontTest, SharesAPictureOnlyBetweenLatinAndRussianLookalikes)
{
    std::map<Columns, std::u32string> byPicture;
    // The font lists its characters in code point order, so in each group the Latin letter comes
    // before the Russian one. The expected pairs below depend on that order.
    for (const char32_t c : MatrixFontCharacters())
        byPicture[Glyph(c)] += c;
    std::set<std::u32string> shared;
    for (const auto& [picture, characters] : byPicture)
        if (characters.size() > 1)
            shared.insert(characters);

    const std::set<std::u32string> lookalikes = {
        U"AА", U"BВ", U"CС", U"EЕ", U"HН", U"KК", U"MМ", U"OО", U"PР", U"TТ", U"XХ",
        U"aа", U"cс", U"eе", U"oо", U"pр", U"xх", U"yу",
    };
    // The sets must be equal: an accidental twin fails, and so does a listed pair whose two
    // pictures drift apart.
    EXPECT_EQ(shared, lookalikes);
}

// ---------------------------------------------------------------------------
// Texts

struct ColumnsCase {
    const char* name;
    std::string text;
    Columns columns;
};

void PrintTo(const ColumnsCase& c, std::ostream* os) { *os << c.name; }

class BitOrderTest : public testing::TestWithParam<ColumnsCase> {};

// The `false` makes TextToColumns stop at a problem and return no columns, so the problem list is
// checked first to tell that from a wrong picture.
TEST_P(BitOrderTest, BitZeroIsTheTopRow)
{
    const MatrixText drawn = TextToColumns(GetParam().text, false);
    EXPECT_TRUE(drawn.problems.empty());
    EXPECT_EQ(drawn.columns, GetParam().columns);
}

// The g shows the bit order best. Its columns OR to 0xFC, rows 2 to 7, as the Descenders group
// demands, while the point, 0x40, is one pixel on the baseline.
INSTANTIATE_TEST_SUITE_P(Cases, BitOrderTest, testing::Values(
    ColumnsCase{"Point", ".", {0x40}},
    ColumnsCase{"Apostrophe", "'", {0x03}},
    ColumnsCase{"Bar", "|", {0xFF}},
    ColumnsCase{"PointBarPoint", ".|.", {0x40, 0x00, 0xFF, 0x00, 0x40}},
    ColumnsCase{"Descender", "g", {0x18, 0xA4, 0xA4, 0x7C}}),
    [](const testing::TestParamInfo<ColumnsCase>& info) { return std::string(info.param.name); });

struct WidthCase {
    const char* name;
    std::string text;
    // The glyph widths plus one gap between neighbours. " | " is 2 + 1 + 1 + 1 + 2 = 7, and an
    // empty text has no gaps and so no columns.
    std::size_t width;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class TextWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(TextWidthTest, PutsOneBlankColumnBetweenCharactersAndNoneAtTheEnds)
{
    const WidthCase& c = GetParam();
    const MatrixText drawn = TextToColumns(c.text, false);
    EXPECT_TRUE(drawn.problems.empty());
    EXPECT_EQ(drawn.columns.size(), c.width);

    // The glyphs one after another, each followed by a blank column but the last.
    Columns expected;
    std::size_t i = 0;
    // `i` counts bytes, not characters. `length` is set in the body before the loop's step reads
    // it, so Ё moves `i` by two and a point by one.
    for (std::size_t length; i < c.text.size(); i += length) {
        length = Utf8CharacterLength(std::string_view(c.text).substr(i));
        // A length of zero would leave `i` in place and the loop would never end, so the test
        // stops here.
        ASSERT_GT(length, 0u);
        if (i > 0)
            expected.push_back(0);
        // Finds the character by encoding each candidate and comparing bytes, so the expected
        // picture does not rest on the decoding inside TextToColumns.
        const auto characters = MatrixFontCharacters();
        const auto found = std::find_if(characters.begin(), characters.end(),
                                        [&](char32_t candidate) { return Utf8(candidate) == c.text.substr(i, length); });
        // Must come before `*found` is read, because the end iterator cannot be dereferenced.
        ASSERT_NE(found, characters.end());
        const Columns glyph = Glyph(*found);
        expected.insert(expected.end(), glyph.begin(), glyph.end());
    }
    EXPECT_EQ(drawn.columns, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWidthTest, testing::Values(
    WidthCase{"Empty", "", 0},
    WidthCase{"OnePoint", ".", 1},
    WidthCase{"TwoPoints", "..", 3},
    WidthCase{"Space", " ", 2},
    WidthCase{"TwoSpaces", "  ", 5},
    WidthCase{"SpacedPoints", ". .", 6},
    WidthCase{"LeadingAndTrailingSpace", " | ", 7},
    WidthCase{"Clock", "11:11", 17},
    WidthCase{"Russian", "Ёж", 10},
    WidthCase{"Word", "Hi!", 8}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// A single character has no gap beside it, so the drawn columns must equal the glyph exactly. The
// font's characters take one or two bytes, and both lengths are covered.
TEST(TextToColumnsTest, ReadsEveryCharacterOfTheFontFromItsUtf8)
{
    for (const char32_t c : MatrixFontCharacters()) {
        const MatrixText drawn = TextToColumns(Utf8(c), false);
        EXPECT_TRUE(drawn.problems.empty()) << Utf8(c);
        EXPECT_EQ(drawn.columns, Glyph(c)) << Utf8(c);
    }
}

// One problem in a text: how it is named, and what the text looks like with
// the problem blanked (the same as `blankedLike`, which has a space there).
struct ProblemCase {
    const char* name;
    std::string text;
    TextProblem::Kind kind;
    // The bytes at fault: the whole encoded character when it is unknown, or just the one byte
    // when it is invalid.
    std::string character;
    // Counted from 1, in units that depend on the kind. An unknown character has its character
    // number: the newline in "Ж\n" is 2. An invalid byte has its byte number, byteOffset + 1: the
    // 0xD1 in "ё\xD1" is 3, although one character stands before it.
    std::size_t position;
    std::size_t byteOffset;
    std::string blankedLike;
    // Can be more than the single problem of a stopped text, since blanking reads on to the end.
    std::size_t problemsWhenBlanked;
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class TextProblemTest : public testing::TestWithParam<ProblemCase> {};

// Unknown means the bytes form a character but the font has no picture for it. Invalid means the
// byte belongs to no well-formed character.
constexpr auto kUnknown = TextProblem::Kind::UnknownCharacter;
constexpr auto kInvalid = TextProblem::Kind::InvalidByte;

// Nothing drawn before the problem is kept: "A€B" gives no columns, although the A alone would
// draw.
TEST_P(TextProblemTest, StopsTheTextAndNamesTheFirstProblem)
{
    const ProblemCase& c = GetParam();
    const MatrixText failed = TextToColumns(c.text, false);
    EXPECT_TRUE(failed.columns.empty());
    ASSERT_EQ(failed.problems.size(), 1u);
    EXPECT_EQ(failed.problems[0].kind, c.kind);
    EXPECT_EQ(failed.problems[0].character, c.character);
    EXPECT_EQ(failed.problems[0].position, c.position);
    EXPECT_EQ(failed.problems[0].byteOffset, c.byteOffset);
}

TEST_P(TextProblemTest, DrawsTheProblemAsASpaceWhenBlanked)
{
    const ProblemCase& c = GetParam();
    const MatrixText blanked = TextToColumns(c.text, true);
    // The comparison text has a space for each blanked character or byte, so the gaps must match
    // as well. A three-byte € becomes one space, not three.
    EXPECT_EQ(blanked.columns, TextToColumns(c.blankedLike, false).columns);
    ASSERT_EQ(blanked.problems.size(), c.problemsWhenBlanked);
    EXPECT_EQ(blanked.problems[0].kind, c.kind);
    EXPECT_EQ(blanked.problems[0].position, c.position);
    EXPECT_EQ(blanked.problems[0].byteOffset, c.byteOffset);
}

// Some literals are split, as in "\xFF" "B", because a hex escape takes in as many hex digits as
// follow and would swallow the B. A lead byte without its continuation is reported alone, so the A
// after 0xD0 is still drawn. The pair 0xC1 0x81 is two invalid bytes, hence two problems and two
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TextProblemTest, testing::Values(
    ProblemCase{"Euro", "A€B", kUnknown, "€", 2, 1, "A B", 1},
    ProblemCase{"NewLine", "Ж\n", kUnknown, "\n", 2, 2, "Ж ", 1},
    ProblemCase{"FourByteCharacter", "\xF0\x9F\x98\x80я", kUnknown, "\xF0\x9F\x98\x80", 1, 0, " я", 1},
    ProblemCase{"JustBeforeYo", "\xD0\x80", kUnknown, "\xD0\x80", 1, 0, " ", 1},
    ProblemCase{"StrayByte", "A\xFF" "B", kInvalid, "\xFF", 2, 1, "A B", 1},
    ProblemCase{"ContinuationAfterRussian", "Ж\x80ж", kInvalid, "\x80", 3, 2, "Ж ж", 1},
    ProblemCase{"CutLeadSwallowsNothing", "\xD0" "A", kInvalid, "\xD0", 1, 0, " A", 1},
    ProblemCase{"CutAtTheEnd", "ё\xD1", kInvalid, "\xD1", 3, 2, "ё ", 1},
    ProblemCase{"OverlongA", "\xC1\x81", kInvalid, "\xC1", 1, 0, "  ", 2}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

TEST(TextToColumnsTest, RecordsEveryProblemWhenBlanked)
{
    // An invalid byte counts as one character for the positions after it.
    const MatrixText blanked = TextToColumns("\xFF€Ж€", true);
    // The indexing below needs three entries, so a shorter list ends the test here.
    ASSERT_EQ(blanked.problems.size(), 3u);
    // The stray byte is character 1 at offset 0. The first € follows at offset 1 and takes three
    // bytes, Ж takes two, so the last € is character 4 at offset 6.
    const struct {
        TextProblem::Kind kind;
        std::size_t position;
        std::size_t byteOffset;
    } expected[] = {{kInvalid, 1, 0}, {kUnknown, 2, 1}, {kUnknown, 4, 6}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(blanked.problems[i].kind, expected[i].kind) << i;
        EXPECT_EQ(blanked.problems[i].position, expected[i].position) << i;
        EXPECT_EQ(blanked.problems[i].byteOffset, expected[i].byteOffset) << i;
    }
    EXPECT_EQ(blanked.columns, TextToColumns("  Ж ", false).columns);
}

}  // namespace
}  // namespace quorvel
