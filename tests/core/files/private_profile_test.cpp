/*
 * Tests reading and writing keys of INI-style text held in strings, with no file access.
 * GetProfileString returns the first matching value or an empty string, so a missing key and an
 * empty value look alike. SetProfileString returns the whole new text, changing or adding as
 * little as possible. The set cases read the value back through the getter, which ties the two
 * functions to the same idea of a match.
 */
#include "files/private_profile.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// Holds deliberate near-duplicates: a second section differing only in case, a key line without
// '=', and two hexadecimal spellings. Both the lookup table and the last test rely on it, so a
// change here affects both.
const std::string kFile =
    "; window positions\n"
    "[Other]\n"
    "Left=1\n"
    "\n"
    "[Form1]\n"
    "Left=751\n"
    "  Top =  -20  \n"
    "Width=300\n"
    "\n"
    "[form1]\n"
    "Left=999\n"
    "[Form2]\n"
    "left=0x64\n"
    "Top\n"
    "Top=$64\n";

struct GetCase {
    std::string section, key, value;
};

void PrintTo(const GetCase& c, std::ostream* os) { *os << c.section << "/" << c.key; }

class GetProfileStringTest : public testing::TestWithParam<GetCase> {};

TEST_P(GetProfileStringTest, FindsTheFirstMatchIgnoringCaseAndBlanks)
{
    EXPECT_EQ(GetProfileString(kFile, GetParam().section, GetParam().key), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetProfileStringTest, testing::Values(
    GetCase{"Form1", "Left", "751"},        // the first [Form1] wins over [form1]
    GetCase{"FORM1", "top", "-20"},         // blanks around name and value trimmed
    GetCase{"Form2", "Left", "0x64"},
    GetCase{"Form2", "Top", "$64"},         // a line without '=' is no key
    GetCase{"Other", "Left", "1"},
    GetCase{"Form1", "Height", ""},
    GetCase{"Missing", "Left", ""},
    GetCase{"window positions", "Left", ""}));

TEST(GetProfileStringTest, ReadsCrlfFilesAndGarbage)
{
    EXPECT_EQ(GetProfileString("[Form1]\r\nLeft=5\r\nTop=6\r\n", "Form1", "Top"), "6");
    EXPECT_EQ(GetProfileString("", "Form1", "Left"), "");
    // The explicit length carries the string past the embedded NUL. It counts 8 for the header
    // line, 5 for "Left=", then the NUL and \x01, so the last line break is left out.
    EXPECT_EQ(GetProfileString(std::string("[Form1]\nLeft=\0\x01\n", 15), "Form1", "Top"), "");
    // A header without its closing bracket opens no section, and in the next check a key above the
    // first header belongs to none.
    EXPECT_EQ(GetProfileString("[Form1\nLeft=5\n", "Form1", "Left"), "");
    EXPECT_EQ(GetProfileString("Left=5\n[Form1]\n", "Form1", "Left"), "");
    EXPECT_EQ(GetProfileString("[Form1]\nLeft=5\r", "Form1", "Left"), "5");
    EXPECT_EQ(GetProfileString("\xEF\xBB\xBF[Form1]\nLeft=5\n", "Form1", "Left"), "5");  // hidden before
    EXPECT_EQ(GetProfileString("\xEF\xBB\xBFLeft=5\n[Form1]\n", "Form1", "Left"), "");
}

struct SetCase {
    const char* name;
    std::string before;
    std::string section, key, value;
    std::string after;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class SetProfileStringTest : public testing::TestWithParam<SetCase> {};

TEST_P(SetProfileStringTest, ChangesOnlyWhatItMust)
{
    const SetCase& c = GetParam();
    const std::string after = SetProfileString(c.before, c.section, c.key, c.value);
    EXPECT_EQ(after, c.after);
    // Reading back also catches a value written where the getter would not look first, such as
    // below an earlier duplicate.
    EXPECT_EQ(GetProfileString(after, c.section, c.key), c.value);
}

// A replacement keeps everything up to the '=' and drops the rest of the line, so "  LEFT = 5 "
// becomes "  LEFT =-20". A new key goes after the section's last non-blank line, before the blank
// lines that separate it from the next section. Added lines follow the file's CRLF or LF, with LF
// for an empty file, and a last line without a break gets one first.
INSTANTIATE_TEST_SUITE_P(Cases, SetProfileStringTest, testing::Values(
    SetCase{"EmptyFile", "", "Form1", "Left", "100", "[Form1]\nLeft=100\n"},
    SetCase{"ReplacesInPlaceKeepingTheKeysSpelling",
            "[form1]\r\n  LEFT = 5 \r\nTop=6\r\n", "Form1", "Left", "-20",
            "[form1]\r\n  LEFT =-20\r\nTop=6\r\n"},
    SetCase{"AppendsAMissingKeyAfterTheSectionsLastLine",
            "[Form1]\nLeft=5\n\n; keep\n\n[Form2]\nLeft=7\n", "Form1", "Top", "9",
            "[Form1]\nLeft=5\n\n; keep\nTop=9\n\n[Form2]\nLeft=7\n"},
    SetCase{"AppendsAMissingKeyToAnEmptySection", "[Form1]\r\n[Form2]\r\n", "Form1", "Top", "9",
            "[Form1]\r\nTop=9\r\n[Form2]\r\n"},
    SetCase{"AppendsAMissingKeyAtTheEndWithoutABreak", "[Form1]\nLeft=5", "Form1", "Top", "9",
            "[Form1]\nLeft=5\nTop=9\n"},
    SetCase{"AppendsAMissingSectionInTheFilesLineEnding", "; mine\r\n[Other]\r\nx=1", "Form2", "Left", "3",
            "; mine\r\n[Other]\r\nx=1\r\n[Form2]\r\nLeft=3\r\n"},
    // A byte order mark hid the first section: a second [Form1] was added.
    SetCase{"KeepsAByteOrderMarkAndFindsTheSectionAfterIt", "\xEF\xBB\xBF[Form1]\r\nLeft=5\r\n", "Form1", "Left",
            "7", "\xEF\xBB\xBF[Form1]\r\nLeft=7\r\n"},
    SetCase{"AddsToAFileOfOnlyAByteOrderMark", "\xEF\xBB\xBF", "Form1", "Left", "7",
            "\xEF\xBB\xBF[Form1]\nLeft=7\n"},
    SetCase{"OnlyTheFirstOccurrenceChanges", "[Form1]\nLeft=1\nLeft=2\n[Form1]\nLeft=3\n", "Form1", "Left", "4",
            "[Form1]\nLeft=4\nLeft=2\n[Form1]\nLeft=3\n"}),
    [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST(SetProfileStringTest, KeepsEveryForeignLineByteForByte)
{
    std::string content = kFile;
    content = SetProfileString(content, "Form1", "Left", "10");
    content = SetProfileString(content, "Form1", "Top", "20");
    content = SetProfileString(content, "Form2", "Left", "30");
    // The bare "Top" line has no '=', so it is passed over and the "Top=$64" line below it is
    // changed. The edits to Form1 likewise leave Left=999 under [form1] alone.
    content = SetProfileString(content, "Form2", "Top", "40");
    EXPECT_EQ(content,
              "; window positions\n"
              "[Other]\n"
              "Left=1\n"
              "\n"
              "[Form1]\n"
              "Left=10\n"
              "  Top =20\n"
              "Width=300\n"
              "\n"
              "[form1]\n"
              "Left=999\n"
              "[Form2]\n"
              "left=30\n"
              "Top\n"
              "Top=40\n");
}

}  // namespace
}  // namespace quorvel
