/*
 * Runs the whole command inside the test's process and checks its three results: exit code,
 * standard output and standard error. Tables cover plain texts, errors and quoted messages;
 * separate tests cover design files, sketches and the show command, which reads loads back into a
 * picture. Tests that need a file write it first and pass its path. Where standard input itself
 * must fail or be huge, a stream buffer defined here is handed to RunSegments directly instead of
 * going through Segments.
 */
#include "run_segments.h"

#include "design/design_file_writer.h"
#include "design/design_limits.h"
#include "design/display_design.h"
#include "display/display_layout.h"
#include "output/output_format.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace {

// An empty `err` is a demand, not a gap: the run must then print nothing on standard error, so an
// unexpected note fails the case.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int code;
    std::string out;  // the whole standard output
    std::string err;  // a part of the standard error ("" = empty)
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// The plain TESTs below share the name CommandTest but not this fixture. GoogleTest puts the
// instantiation's name before a parameterised suite, as in Text/CommandTest, so the two kinds do
// not clash.
class CommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, PrintsAndExitsAsAUserExpects)
{
    const CommandCase& c = GetParam();
    const Outcome run = Segments(c.args);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.out, c.out);
    if (c.err.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
}

// Ends the message of a usage error, exit code 1. Errors about the text itself, such as a
// character with no glyph, exit with 2 and go without it.
const std::string kUsage = "Try 'quorvel-segments --help'.";
// What stands before a C array of one driver, digit order right, wiring max7219.
const std::string kOneDriverArrayComment =
    "// digits[r]: register r + 1 (DIG r): DIG0 drives the module's rightmost digit,\n"
    "// DIG1 the next to its left, and so on. Bits D7..D0 of each byte light the\n"
    "// segments PABCDEFG.\n";

// CommonAnode swaps rows and columns: each byte is a segment, A first and the point last, and bit
// 7 is the leftmost digit. In "1.7" segment A is lit by the 7 alone, 0x40, B and C by both digits,
// 0xC0, and the point by the 1 alone, 0x80. In DecodeAuto the blank third digit is Code B 0x0F and
// "1." is 0x81, while the A stays a raw pattern, 0x77. InvalidByteIsBlankedAlone has a byte that
// opens a three-byte UTF-8 sequence, yet the 1 and 2 after it must survive.
INSTANTIATE_TEST_SUITE_P(Text, CommandTest, testing::Values(
    CommandCase{"ReadmeExample", {"12.5 HELP"}, 0, "0x67, 0x0E, 0x4F, 0x37, 0x00, 0x5B, 0xED, 0x30\n", ""},
    // The ninth digit is the leftmost of the second module, not its rightmost.
    CommandCase{"NineDigitsTakeTwoModules", {"123456789"}, 0,
                "0x7F, 0x70, 0x5F, 0x5B, 0x33, 0x79, 0x6D, 0x30\n0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7B\n", ""},
    CommandCase{"AlignedRight", {"-n", "4", "--align=right", "12"}, 0, "0x6D, 0x30, 0x00, 0x00\n", ""},
    CommandCase{"ChainFromTheRight", {"-n2", "--chain=right", "1234"}, 0, "0x33, 0x79\n0x6D, 0x30\n", ""},
    CommandCase{"TextStartingWithAMinus", {"-n", "2", "-5"}, 0, "0x5B, 0x01\n", ""},
    CommandCase{"MinusPointFive", {"-n", "2", "-.5"}, 0, "0x5B, 0x81\n", ""},
    CommandCase{"OptionsEndAtTheDoubleDash", {"-n", "6", "--", "--help"}, 0, "0x67, 0x06, 0x4F, 0x17, 0x01, 0x01\n", ""},
    CommandCase{"EmptyTextIsABlankDisplay", {"-f", "c", "-n", "4", ""}, 0,
                kOneDriverArrayComment + "const uint8_t digits[4] = { 0x00, 0x00, 0x00, 0x00 };\n", ""},
    CommandCase{"ShortFormWithEquals", {"-f=c", "-n=2", "1"}, 0,
                kOneDriverArrayComment + "const uint8_t digits[2] = { 0x00, 0x30 };\n", ""},
    CommandCase{"StOPAndSEt", {"-n", "8", "StOP SEt"}, 0, "0x0F, 0x4F, 0x5B, 0x00, 0x67, 0x1D, 0x0F, 0x5B\n", ""},
    CommandCase{"TheTm1637ExampleDoneRight", {"--wiring=gfedcba", "--digits=left", "-n", "4", "12"}, 0,
                "0x06, 0x5B, 0x00, 0x00\n", ""},
    CommandCase{"Tm1637OrderWithoutDigitsIsExplained", {"-o", "gfedcba", "-n", "1", "1"}, 0, "0x06\n", "--digits=left"},
    CommandCase{"CommonAnode", {"--common-anode", "-n", "2", "1.7"}, 0,
                "0x40, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x80\n", ""},
    CommandCase{"DecodeAuto", {"--decode=auto", "-n", "3", "1.A"}, 0, "0x0F, 0x77, 0x81\n", ""},
    CommandCase{"BinaryTwoDrivers", {"-f", "bin", "-N", "2", "-n", "1", "8."}, 0, "0b11111111\n0b00000000\n", ""},
    CommandCase{"InvalidByteIsBlankedAlone", {"-b", "-n", "3", "\xE0" "12"}, 0, "0x6D, 0x30, 0x00\n", ""}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// Code 2 means the options were understood but the text cannot be shown; code 1 means the command
// line is wrong. Positions in a text count from 1, so the W of HOW is at 3, but decoded positions
// count from 0, so the A of "1A" is at 1 and 8 is past a display of eight digits. A value given as
// its own argument keeps its equals sign, hence '=c', while "-f=c" in the table above means c.
INSTANTIATE_TEST_SUITE_P(Errors, CommandTest, testing::Values(
    CommandCase{"UnknownCharacter", {"HOW"}, 2, "", "'W' at position 3 has no seven-segment glyph"},
    CommandCase{"ControlCharacterEscaped", {"1\n2"}, 2, "", "'\\n' at position 2"},
    CommandCase{"InvalidByteNamedByPosition", {"1\xE0" "2"}, 2, "", "byte 2 (\\xE0) is not valid UTF-8"},
    CommandCase{"TooLong", {"-N", "1", "-n", "4", "12345"}, 2, "", "the text needs 5 digits; the display has 4"},
    CommandCase{"NoCodeB", {"--decode=1", "-n", "2", "1A"}, 2, "", "'A' at decoded position 1 has no Code B form"},
    CommandCase{"DecodeWithOtherWiring", {"--decode=auto", "-w", "gfedcba", "--digits=left", "1"}, 1, "", "max7219 wiring"},
    CommandCase{"DecodeWithCommonAnode", {"--decode=auto", "--common-anode", "1"}, 1, "", "common-cathode"},
    CommandCase{"DecodePastTheEnd", {"--decode=8", "1"}, 1, "", "decoded position 8 is past the display's end"},
    CommandCase{"TwoTexts", {"1", "--", "2"}, 1, "", "one TEXT only"},
    CommandCase{"MissingValue", {"1", "-n"}, 1, "", "option '-n' needs a value"},
    CommandCase{"MissingLongValue", {"1", "--format"}, 1, "", "option '--format' needs a value"},
    CommandCase{"UnknownFormat", {"-f", "=c", "1"}, 1, "", "unknown format '=c'"},
    CommandCase{"UnknownOption", {"--colour", "1"}, 1, "", "unknown option '--colour'"},
    CommandCase{"FlagWithAValue", {"--common-anode=yes", "1"}, 1, "", "takes no value"},
    CommandCase{"TooManyDrivers", {"-N", "65", "1"}, 1, "", "the number of drivers must be 1 to 64, not '65'"},
    CommandCase{"BadWiring", {"-w", "PABCDEFF", "1"}, 1, "", "unknown wiring 'PABCDEFF'"},
    CommandCase{"NoText", {}, 1, "", "no TEXT given"},
    CommandCase{"ShowWithoutLoads", {"show"}, 1, "", "no LOAD given"},
    CommandCase{"ShowBadLoad", {"show", "0F 0G"}, 1, "", "load 1 is not bytes in hex: '0F 0G'"},
    CommandCase{"ShowDoesNotTakeAFormat", {"show", "-f", "c", "0F00"}, 1, "", "--format does not apply to show"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(CommandTest, UsageErrorsPointToTheHelp)
{
    EXPECT_NE(Segments({"--colour"}).err.find(kUsage), std::string::npos);
    EXPECT_EQ(Segments({"HOW"}).err.find(kUsage), std::string::npos);
    const Outcome help = Segments({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--drivers=N", "--per-driver=N", "--digits=SIDE", "--chain=SIDE", "--align=SIDE",
                               "--wiring=WIRING", "--order=WIRING", "--common-anode", "--decode=WHICH",
                               "--intensity=N", "--blank-unknown", "--format=FORMAT", "show", "Exit status"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// What the start-up loads print, show reads back, for any layout.
// A sketch larger than the board's flash is refused before it is written,
// with its size, the limit and what to do; --flash lets a bigger board's
// pass. 60 frames of 64 drivers take 30,720 bytes of frames alone.
TEST(CommandTest, RefusesASketchTooBigForTheBoard)
{
    // Each frame takes 64 drivers times 8 registers, 512 bytes, so 60 frames stay 1,536 bytes
    // below the Uno's 32,256. The refusal therefore depends on the rest of the sketch being
    // counted as well.
    DisplayDesign design;
    design.layout.drivers = 64;
    design.frames.clear();
    for (int i = 0; i < 60; ++i)
        design.frames.push_back(Frame{std::to_string(i), {}});
    const std::string path = testing::TempDir() + "/quorvel-big-sketch.json";
    {
        // The inner block matters: the file is flushed and closed at its end, before the command
        // opens the same path.
        std::ofstream file(path, std::ios::binary);
        file << SaveDesign(design);
    }
    const Outcome uno = Segments({"--design=" + path, "--format=sketch"});
    EXPECT_EQ(uno.code, 2);
    EXPECT_EQ(uno.out, "");
    EXPECT_NE(uno.err.find("quorvel-segments: the sketch needs "), std::string::npos) << uno.err;
    EXPECT_NE(uno.err.find(" bytes of flash, more than the 32,256 an Uno or Nano has; use fewer frames or modules, "
                           "or give --flash=BYTES for a board with more (a Mega 2560: 253,952)\n"),
              std::string::npos)
        << uno.err;

    const Outcome mega = Segments({"--design=" + path, "--format=sketch", "--flash=253952"});
    EXPECT_EQ(mega.code, 0) << mega.err;
    EXPECT_NE(mega.out.find("const uint16_t frameCount = 60;"), std::string::npos);

    // This limit is below the 30,720 bytes of the frames alone, and the message names the given
    // figure instead of a board.
    const Outcome small = Segments({"--design=" + path, "--format=sketch", "--flash=30000"});
    EXPECT_EQ(small.code, 2);
    EXPECT_NE(small.err.find("more than the 30,000 that --flash gives; use fewer frames or modules"), std::string::npos)
        << small.err;

    // One table may hold no more than 32,767 bytes, whatever the flash.
    for (int i = 60; i < 64; ++i)
        design.frames.push_back(Frame{std::to_string(i), {}});
    {
        std::ofstream file(path, std::ios::binary);
        file << SaveDesign(design);
    }
    // Now 64 frames of 512 bytes make 32,768, one byte over what a table may hold. The same
    // --flash value passed with 60 frames, so only the table's own limit can refuse this.
    const Outcome table = Segments({"--design=" + path, "--format=sketch", "--flash=253952"});
    EXPECT_EQ(table.code, 2);
    EXPECT_NE(table.err.find("the sketch's frames take 32,768 bytes, more than the 32,767 one table may hold"),
              std::string::npos)
        << table.err;

    // A zero, a number with a suffix, and a format that has no use for --flash are usage errors,
    // and each message must name the option. Only the first list spells out its type; the compiler
    // deduces the element type from it.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--flash=0", "--format=sketch", "1"}, {"--flash=32k", "--format=sketch", "1"},
          {"--flash=40000", "--format=c", "1"}}) {
        const Outcome run = Segments(wrong);
        EXPECT_EQ(run.code, 1) << wrong[0] << " " << wrong[1];
        EXPECT_NE(run.err.find("--flash"), std::string::npos) << run.err;
    }
}

TEST(CommandTest, ShowReadsBackWhatSpiPrinted)
{
    const std::vector<std::vector<std::string>> layouts = {
        {},
        {"-N", "3", "-n", "5", "--align=right"},
        {"-n", "4", "--digits=left", "--chain=right"},
        {"-n", "6", "-w", "ABCDEFGP"},
        {"-n", "4", "--common-anode", "--chain=right"},
        {"-n", "8", "--decode=auto"},
    };
    for (const auto& layout : layouts) {
        std::vector<std::string> make = layout;
        // The text fills ten digits, since both points join the character before them. With no -N
        // given, the command adds drivers until it fits: two of eight digits, or three of four.
        make.insert(make.end(), {"-f", "spi", "-.5-HELP 12."});
        const Outcome spi = Segments(make);
        ASSERT_EQ(spi.code, 0) << spi.err;
        std::vector<std::string> show = {"show"};
        for (std::size_t i = 0; i < layout.size(); ++i) {
            // Where the text stands is already fixed by the digits in the loads, and the decode
            // mode is a register the loads write, so show must manage without these options. Both
            // carry their value in the same argument; an option such as "-n", "4" could not be
            // skipped by this test, as its value would stay behind as a load.
            if (layout[i] == "--align=right" || layout[i] == "--decode=auto")
                continue;
            show.push_back(layout[i]);
        }
        show.push_back("-");
        const Outcome shown = Segments(show, spi.out);
        ASSERT_EQ(shown.code, 0) << shown.err;
        // The first line of the output is the reading, the rest is the drawing. The text is
        // searched for, not compared, because blank digits may stand around it.
        const std::string reading = shown.out.substr(0, shown.out.find('\n'));
        EXPECT_NE(reading.find("-.5-HELP 12."), std::string::npos) << reading;
        EXPECT_EQ(shown.err, "");
    }
}

TEST(CommandTest, ShowDrawsTheDisplayAndSaysWhyItIsDark)
{
    // Register 0x0B set to 1 scans two digits and 0x0C set to 1 ends shutdown. Register 1 is the
    // rightmost digit, 0x30 = "1", and register 2 the one to its left, 0xED = "2" with its point,
    // so the reading is 2.1. The last load also shows that bytes with and without 0x may be mixed.
    const Outcome run = Segments({"show", "-n", "2", "0B 01", "0C 01", "01 30", "02 0xED"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out,
              "2.1\n"
              " _\n"
              " _|   |\n"
              "|_ .  |\n");
    // Four bytes make a chain of two drivers although no --drivers is given. No load writes
    // register 0x0C, which is 0 at power-up, so both drivers are reported dark.
    const Outcome dark = Segments({"show", "0x01,0x30, 0x00,0x00"});
    // Drivers are numbered from 0, as in the C comments and the window.
    EXPECT_EQ(dark.err,
              "quorvel-segments: note: driver 0 of the chain is shut down (register 0x0C is 0): dark\n"
              "quorvel-segments: note: driver 1 of the chain is shut down (register 0x0C is 0): dark\n");
}

// Loads typed unquoted reach show split at their spaces, a byte or a word
// an argument: it says so, names the bytes left past the whole loads, and
// shows those loads quoted; it still draws what such loads show, exit 0.
// Lines of standard input and quoted loads are loads as written, even
// shorter than the chain, and whole loads pass quietly.
TEST(CommandTest, ShowSaysWhenItsArgumentsAreNotWholeLoads)
{
    // The parts the expected notes share; `one` and `two` carry the load size for chains of one
    // and two drivers.
    const std::string give = "give each load as one argument: show";
    const std::string one = " (a load is a word, address and data, for each driver: 2 bytes for 1 driver)";
    const std::string two = " (a load is a word, address and data, for each driver: 4 bytes for 2 drivers)";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string note;  // after "quorvel-segments: note: "; "" = none
    };
    // In the first case the pieces 0C, 01 and 0C make one load of two bytes and leave one byte
    // over. Arguments that are loads already are quoted in the advice but not counted, so '0C 01'
    // followed by three pieces reports 3. More than three loads are cut short with "...". For two
    // drivers '0C 01' and '0B 01' pass quietly, while 0C01 0C01 brings the note: a space inside an
    // argument shows that the user quoted it.
    const std::vector<Case> cases = {
        {{"show", "0C", "01", "0C"}, "",
         "3 arguments are not whole loads" + one + ", and 0C is left over; " + give + " '0C 01'"},
        {{"show", "-N", "2", "0C", "01", "0C", "01"}, "",
         "4 arguments are not whole loads" + two + "; " + give + " '0C 01 0C 01'"},
        {{"show", "0C 01", "01", "30", "0x0C"}, "",
         "3 arguments are not whole loads" + one + ", and 0C is left over; " + give + " '0C 01' '01 30'"},
        {{"show", "0B", "07", "0C", "01", "01", "30", "02", "ED"}, "",
         "8 arguments are not whole loads" + one + "; " + give + " '0B 07' '0C 01' '01 30' ..."},
        {{"show", "-N", "2", "0C 01 0C 01", "01", "30"}, "",
         "2 arguments are not whole loads" + two + ", and 01 30 are left over; " + give + " '0C 01 0C 01'"},
        {{"show", "0C 01", "0B", "07", "01 30"}, "",
         "2 arguments are not whole loads" + one + "; " + give + " '0C 01' '0B 07' '01 30'"},
        {{"show", "--drivers=3", "0C 01 0C 01 0C 01", "0B070B070B"}, "",
         "1 argument is not a whole load (a load is a word, address and data, for each driver: 6 bytes for 3 "
         "drivers), and 0B 07 0B 07 0B are left over; " + give + " '0C 01 0C 01 0C 01'"},
        {{"show", "--drivers=2", "0C", "01"}, "",
         "2 arguments are not whole loads" + two + ", and 0C 01 are left over; " + give +
             " 'ADDRESS DATA ADDRESS DATA'"},
        {{"show", "-N", "2", "0C01", "0C01"}, "",
         "2 arguments are not whole loads" + two + "; " + give + " '0C 01 0C 01'"},
        {{"show", "-N", "2", "0x0C,0x01,", "0x0C,0x01"}, "",
         "2 arguments are not whole loads" + two + "; " + give + " '0C 01 0C 01'"},
        {{"show", "0C 01", "01 30"}, "", ""},
        {{"show", "-N", "2", "0C 01", "0B 01", "0C01 0C01"}, "", ""},
        {{"show", "-N", "2", "0C 01 0C 01", "-"}, "0C\n01\n", ""},
        {{"show", "-"}, "0C\n01\n0C\n", ""},
    };
    for (const Case& c : cases) {
        const Outcome run = Segments(c.args, c.input);
        // The cases have no names, so a failure is labelled with the last argument and the number
        // of arguments.
        const std::string what = c.args[c.args.size() - 1] + " (" + std::to_string(c.args.size()) + " arguments)";
        EXPECT_EQ(run.code, kExitOk) << what << ": " << run.err;
        EXPECT_FALSE(run.out.empty()) << what;
        // Only the note about whole loads is under test. Other notes, such as one about a dark
        // driver, may be there too, so a quiet case searches for the words and a noted case
        // compares just the first line.
        if (c.note.empty())
            EXPECT_EQ(run.err.find("whole load"), std::string::npos) << what << ": " << run.err;
        else
            EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), "quorvel-segments: note: " + c.note + "\n") << what;
    }
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// A design saved by the display window regenerates its code.
TEST(CommandTest, TakesTheDisplayFromADesignFile)
{
    DisplayDesign design;
    design.layout.drivers = 2;
    design.layout.digitsPerDriver = 2;
    design.layout.digitOrder = DigitOrder::LeftmostFirst;
    // The second frame's pair sets position 3, counted from 0, to the bare point 0x80. With two
    // digits per driver that is driver 1, second register, so the frame prints as 0x79, 0x00 and
    // 0x00, 0x80.
    design.frames = {Frame{"12", {}}, Frame{"3", {{3, 0x80}}}};
    const std::string path = testing::TempDir() + "/quorvel-design.json";
    {
        std::ofstream file(path, std::ios::binary);
        file << SaveDesign(design);
    }
    EXPECT_EQ(Segments({"--design=" + path}).out, "0x30, 0x6D\n0x00, 0x00\n\n0x79, 0x00\n0x00, 0x80\n");
    EXPECT_EQ(Segments({"--design", path, "-f", "c"}).out,
              "// frames[f][d][r]: frame f; driver d (0 = the first in the chain, the leftmost\n"
              "// module); register r + 1 (DIG r): DIG0 drives the module's leftmost digit,\n"
              "// DIG1 the next to its right, and so on. Bits D7..D0 of each byte light the\n"
              "// segments PABCDEFG.\n"
              "const uint8_t frames[2][2][2] = {\n"
              "    {\n        { 0x30, 0x6D },\n        { 0x00, 0x00 },\n    },\n"
              "    {\n        { 0x79, 0x00 },\n        { 0x00, 0x80 },\n    },\n"
              "};\n");
    // A TEXT, and options given beside the design, win over what it holds.
    EXPECT_EQ(Segments({"--digits=right", "--design=" + path, "45"}).out, "0x5B, 0x33\n0x00, 0x00\n");
    // The loads can carry just one of the frames, so the command has to say which one it took
    // instead of dropping the other silently.
    const Outcome spi = Segments({"--design=" + path, "-f", "spi"});
    EXPECT_NE(spi.err.find("the design has 2 frames; the spi output is the first frame's"), std::string::npos);

    // A character without a glyph gives the same message and the same code 2 whether it was typed
    // or came from a design.
    design.frames = {Frame{"HOW", {}}};
    {
        std::ofstream file(path, std::ios::binary);
        file << SaveDesign(design);
    }
    const Outcome unknown = Segments({"--design=" + path});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("'W' at position 3 has no seven-segment glyph"), std::string::npos);

    {
        std::ofstream file(path, std::ios::binary);
        // Valid JSON, but without the marks of a design: the file could be read and is refused for
        // what it holds. A path that cannot be opened gets a different message, though both exit
        // with 1.
        file << "{}";
    }
    const Outcome damaged = Segments({"--design=" + path});
    EXPECT_EQ(damaged.code, 1);
    EXPECT_NE(damaged.err.find("cannot be used: not a design file"), std::string::npos);
    const Outcome missing = Segments({"--design=" + path + ".missing"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot read the design"), std::string::npos);
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// Runs the command on a thread of its own. Should it block, on a FIFO with
// no writer, that is a failure: after a generous while the FIFO is opened
// from this side to let it go.
Outcome SegmentsUnblocked(const std::vector<std::string>& args, const std::string& fifo)
{
    // The lambda copies `args`, so the thread does not depend on the caller's vector. The future
    // from std::async waits for its thread when destroyed, so a blocked command would hang the
    // whole test program if nothing released it.
    auto run = std::async(std::launch::async, [args] { return Segments(args); });
    if (run.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
        ADD_FAILURE() << "blocked on " << fifo;
        // Opening the write end completes the reader's blocked open, and closing it again gives
        // the reader end of file. With O_NONBLOCK this open fails at once when no one is reading,
        // so the rescue cannot block in its turn.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    return run.get();
}

struct DesignPathCase {
    const char* name;
    std::string path;               // under the test's directory, or absolute
    std::vector<std::string> args;  // after --design=PATH
    int code;
    std::string err;                // a part of the standard error; "" = empty
};

void PrintTo(const DesignPathCase& c, std::ostream* os) { *os << c.name; }

// The paths are made once for the whole suite and shared through the static `dir`; the cases only
// read them. A file added to SetUpTestSuite must be removed in TearDownTestSuite too, or the last
// rmdir fails and the directory stays behind.
class DesignPathTest : public testing::TestWithParam<DesignPathCase> {
public:
    static void SetUpTestSuite()
    {
        // A directory of this process's own: each test runs in a process of
        // its own, side by side with the others.
        std::string name = testing::TempDir() + "/quorvel-design-paths-XXXXXX";
        // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer,
        // and `name` then holds the real path.
        dir = ::mkdtemp(name.data()) ? name : std::string();
        ::mkfifo((dir + "/fifo").c_str(), 0600);
        ::mkdir((dir + "/directory").c_str(), 0700);
        // One byte over the limit is enough to be refused. The temporary stream closes the file at
        // the end of the statement.
        std::ofstream(dir + "/large", std::ios::binary) << std::string(kMaxDesignFileBytes + 1, ' ');
        std::ofstream(dir + "/out-of-range", std::ios::binary)
            << R"({"format": "quorvel-display-design", "version": 1, "layout": {"drivers": 1}, "x": 1e400, "frames": [{}]})";
    }
    static void TearDownTestSuite()
    {
        // rmdir removes only empty directories, so the files have to go first.
        for (const char* file : {"/fifo", "/large", "/out-of-range"})
            ::unlink((dir + file).c_str());
        ::rmdir((dir + "/directory").c_str());
        ::rmdir(dir.c_str());
    }
    static std::string dir;
};
std::string DesignPathTest::dir;

TEST_P(DesignPathTest, IsReadOnlyWhenItIsAFileAndNeverBlocks)
{
    const DesignPathCase& c = GetParam();
    // A case's path with a leading slash, such as /dev/null, is used as it stands; the others are
    // placed under `dir`.
    const std::string path = c.path.front() == '/' ? c.path : dir + "/" + c.path;
    std::vector<std::string> args = {"--design=" + path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = SegmentsUnblocked(args, path);
    EXPECT_EQ(run.code, c.code) << run.err;
    if (c.err.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
}

// With --help or -V the command must answer without opening the design, so even a FIFO without a
// writer does no harm there. In NumberOutOfRange 1e400 is beyond a double's range, about 1.8e308;
// it starts at byte 83 of the file, counted from 1, and is refused although it belongs to a key
// that has nothing to do with the display.
INSTANTIATE_TEST_SUITE_P(Paths, DesignPathTest, testing::Values(
    DesignPathCase{"Fifo", "fifo", {}, 1, "/fifo' is not a regular file"},
    DesignPathCase{"FifoWithHelp", "fifo", {"--help"}, 0, ""},
    DesignPathCase{"FifoWithVersion", "fifo", {"-V"}, 0, ""},
    DesignPathCase{"Directory", "directory", {}, 1, "directory' is not a regular file"},
    DesignPathCase{"Device", "/dev/null", {}, 1, "the design '/dev/null' is not a regular file"},
    DesignPathCase{"LargerThanAnyDesign", "large", {}, 1, "large' is larger than 16 MB: not a design file"},
    DesignPathCase{"NumberOutOfRange", "out-of-range", {}, 1,
                   "out-of-range' cannot be used: a number is out of range at byte 83\n"}),
    [](const testing::TestParamInfo<DesignPathCase>& info) { return std::string(info.param.name); });

// What `<(command)` gives: a descriptor of a pipe, named by its number.
TEST(CommandTest, TakesADesignFromAPipeTheShellOpened)
{
    DisplayDesign design;
    design.layout.digitsPerDriver = 2;
    design.frames = {Frame{"12", {}}};
    // Both names lead to the same descriptor, and they work here because the command runs in this
    // very process. Unlike the FIFO above, a pipe named this way has to be accepted although it is
    // no regular file.
    for (const std::string directory : {"/dev/fd/", "/proc/self/fd/"}) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const std::string saved = SaveDesign(design);
        // The design is written before anyone reads, which works only while it fits in the pipe's
        // buffer; a larger one would block here for good. The write end is closed next, since the
        // command sees the end of the design only when no writer is left.
        ASSERT_EQ(::write(ends[1], saved.data(), saved.size()), static_cast<ssize_t>(saved.size()));
        ::close(ends[1]);
        const Outcome run = Segments({"--design=" + directory + std::to_string(ends[0])});
        ::close(ends[0]);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, "0x6D, 0x30\n") << directory;
    }
}

// A stream buffer that gives `lines`, then fails as a read of standard
// input does: a directory on it (EISDIR), or a closed one (EBADF).
class FailingInput : public std::streambuf {
public:
    FailingInput(std::string lines, int error) : lines_(std::move(lines)), error_(error)
    {
        // The get area points into `lines_`, the member, and not into the constructor's argument,
        // so it stays valid as long as the buffer does.
        setg(lines_.data(), lines_.data(), lines_.data() + lines_.size());
    }

protected:
    // Called once the lines are used up, or at the first read if there are none. The error code in
    // the exception is the only place the reason in the expected message can come from.
    int_type underflow() override { throw std::system_error(error_, std::generic_category()); }

private:
    std::string lines_;
    int error_;
};

TEST(CommandTest, ShowSaysWhyStandardInputCannotBeRead)
{
    // The third case fails after two good loads. Its output must be empty as well: a picture of
    // half the input would look like a complete answer.
    const struct {
        std::string lines;
        int error;
        std::string message;
    } cases[] = {
        {"", EISDIR, "cannot read standard input: Is a directory"},
        {"", EBADF, "cannot read standard input: Bad file descriptor"},
        {"0C 01\n01 30\n", EIO, "cannot read standard input: Input/output error"},  // after a few loads
    };
    // Each run gets a fresh buffer, because reading uses up the lines.
    for (const auto& c : cases) {
        FailingInput buffer(c.lines, c.error);
        std::istream in(&buffer);
        std::ostringstream out, err;
        EXPECT_EQ(RunSegments({"show", "-"}, in, out, err), kExitUsage) << c.message;
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "quorvel-segments: " + c.message + "\n" + kUsage + "\n");
    }
    // A bitmap on standard input that cannot be read is the same usage
    // error, not a crash.
    for (const auto& c : cases) {
        FailingInput buffer(c.lines, c.error);
        std::istream in(&buffer);
        std::ostringstream out, err;
        EXPECT_EQ(RunSegments({"--matrix=fc16", "--pixels=-"}, in, out, err), kExitUsage) << c.message;
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "quorvel-segments: " + c.message + "\n" + kUsage + "\n");
    }
    // A stream that is bad already, its reason unknown.
    std::istringstream bad("0C 01\n");
    // The stream holds a good load, but with badbit set it cannot be read, and no exception tells
    // why. Only the start of the message is checked, as the reason is open.
    bad.setstate(std::ios::badbit);
    std::ostringstream out, err;
    EXPECT_EQ(RunSegments({"show", "-"}, bad, out, err), kExitUsage);
    EXPECT_NE(err.str().find("cannot read standard input: "), std::string::npos) << err.str();
}

// A stream buffer that gives `size` copies of `fill`, then its end: what a
// huge standard input gives, a little at a time, without holding it.
class GeneratedInput : public std::streambuf {
public:
    // `size` counts characters, not repeats: a fill of 3 with a size of 7 comes in pieces of 3, 3
    // and 1. The fill must not be empty, or `left_` would never go down and the input never end.
    GeneratedInput(std::string fill, std::size_t size) : fill_(std::move(fill)), left_(size) {}

protected:
    int_type underflow() override
    {
        if (left_ == 0)
            return traits_type::eof();
        const std::size_t n = std::min(left_, fill_.size());
        left_ -= n;
        // Offers the same characters again each time, so megabytes of input cost no more memory
        // than one fill.
        setg(fill_.data(), fill_.data(), fill_.data() + n);
        // to_int_type keeps a character such as 0xFF apart from the end-of-file value.
        return traits_type::to_int_type(fill_[0]);
    }

private:
    std::string fill_;
    std::size_t left_;
};

// Standard input is read under a limit: a bitmap no bigger than a file's,
// a load no longer than a line any chain could take.
TEST(CommandTest, ReadsStandardInputUnderALimit)
{
    // The bitmap is one byte over its limit. The loads of "00 " and "0x00, " are good hex without
    // a line break, so only their length can be at fault. In the fourth case a short first line
    // passes and the message must name load 2. The line of NUL characters is refused as not being
    // hex, with the characters shown escaped.
    const struct {
        std::vector<std::string> args;
        std::string fill;
        std::size_t size;
        std::string message;
    } cases[] = {
        {{"--matrix=fc16", "--pixels=-"}, std::string(4096, '0'), kMaxDesignFileBytes + 1,
         "the bitmap '-' is larger than 16 MB: not a bitmap of a display"},
        {{"show", "-"}, "00 ", 3 * kMaxLoadLineBytes,
         "load 1 is longer than any load: more than " + std::to_string(kMaxLoadLineBytes) + " characters"},
        {{"show", "-"}, "0x00, ", 3 * kMaxLoadLineBytes,
         "load 1 is longer than any load: more than " + std::to_string(kMaxLoadLineBytes) + " characters"},
        {{"show", "-"}, "0C01\n0" + std::string(3 * kMaxLoadLineBytes, '0'), 1 << 20,
         "load 2 is longer than any load: more than " + std::to_string(kMaxLoadLineBytes) + " characters"},
        {{"show", "-"}, std::string(4096, '\0'), kMaxDesignFileBytes + 1,
         "load 1 is not bytes in hex: '\\x00\\x00"},
    };
    for (const auto& c : cases) {
        GeneratedInput buffer(c.fill, c.size);
        std::istream in(&buffer);
        std::ostringstream out, err;
        EXPECT_EQ(RunSegments(c.args, in, out, err), kExitUsage) << c.message;
        EXPECT_EQ(out.str(), "");
        // rfind with position 0 tries only the very start, so this checks that the message begins
        // as expected.
        EXPECT_EQ(err.str().rfind("quorvel-segments: " + c.message, 0), 0u) << err.str();
        EXPECT_LT(err.str().size(), 400u);
    }
    // A line just under the limit is a load, however many spaces it holds.
    const std::string spaced = "0C 01" + std::string(kMaxLoadLineBytes - 5, ' ');
    // "0C 01" is five characters, so each line is exactly kMaxLoadLineBytes long; the line break
    // does not count. The second line ends with the input instead of a line break and must be
    // taken too.
    EXPECT_EQ(Segments({"show", "-"}, spaced + "\n" + spaced).code, kExitOk);
}

// show runs the loads as it reads them: a chain without --drivers is as
// long as the longest load makes it, even when that load comes last, and
// its first drivers show what they would on that chain alone.
TEST(CommandTest, ShowTakesTheChainsLengthFromItsLongestLoadWhereverItIs)
{
    // The first four loads are one word long and the next four two words, so the chain turns out
    // to be two drivers only after several loads have already been run.
    const std::vector<std::string> loads = {"0C 01", "0B 01", "01 30", "02 6D", "0C01 0C01", "0B01 0B01",
                                            "0130 0000", "00 00 02 5B"};
    const Outcome all = Segments({"show", "-"}, [&] {
        std::string lines;
        for (const std::string& load : loads)
            lines += load + "\n";
        return lines;
    }());
    // The same loads with the length stated from the start serve as the reference: output and
    // notes must match to the letter.
    std::vector<std::string> args = {"show", "--drivers=2"};
    args.insert(args.end(), loads.begin(), loads.end());
    const Outcome given = Segments(args);
    EXPECT_EQ(all.code, 0) << all.err;
    EXPECT_EQ(all.out, given.out);
    EXPECT_EQ(all.err, given.err);
}

// A message quotes at most the first 60 characters of what it names,
// escaped: a huge or hostile argument makes one short, plain line.
struct QuotingCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // the first line of the standard error, after "quorvel-segments: "
};

void PrintTo(const QuotingCase& c, std::ostream* os) { *os << c.name; }

class MessageQuotingTest : public testing::TestWithParam<QuotingCase> {};

TEST_P(MessageQuotingTest, QuotesTheStartOfTheInputEscaped)
{
    // Every case gets this standard input, though only the one with "show", "-" reads it. Its
    // quote is 0, F, the tab and 57 x's: 60 characters, with the tab counted once although it
    // prints as two.
    const Outcome run = Segments(GetParam().args, "0F\t" + std::string(1 << 20, 'x') + "\n");
    // Both error codes occur in the table, 1 for bad options and 2 for characters without a glyph,
    // so the test only rules out success.
    EXPECT_NE(run.code, kExitOk);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "quorvel-segments: " + GetParam().message);
    EXPECT_LT(run.err.size(), 400u);
}

const std::string kHuge = "1\x1B[2J" + std::string(1 << 20, 'x');  // a terminal's "clear the screen", then a megabyte
// The first five characters of kHuge and 55 x's make the 60. An escape counts as the one character
// it stands for. Where the quote has a prefix, fewer x's fit: "--" leaves 53 and "/" leaves 54.
const std::string kHugeQuoted = "'1\\x1B[2J" + std::string(55, 'x') + "...'";

// Decoded positions end at 511 because 64 drivers of 8 digits have 512, and of a list only the
// faulty part after the comma is quoted. The no-break space and the combining accent are shown by
// code point, since printed raw one would look like a plain space and the other would merge with
// the quote mark before it. The literal is split before "34" because a hex escape would otherwise
// swallow those digits.
INSTANTIATE_TEST_SUITE_P(Messages, MessageQuotingTest, testing::Values(
    QuotingCase{"Number", {"--drivers=" + kHuge, "1"}, "the number of drivers must be 1 to 64, not " + kHugeQuoted},
    QuotingCase{"DecodedPosition", {"--decode=1," + kHuge, "1"}, "a decoded position must be 0 to 511, not " + kHugeQuoted},
    QuotingCase{"Choice", {"--digits=" + kHuge, "1"}, "unknown digit order " + kHugeQuoted + " (right, left)"},
    QuotingCase{"Wiring", {"-w", kHuge, "1"}, "unknown wiring " + kHugeQuoted + " (" + std::string(kWiringRule) + ")"},
    QuotingCase{"Format", {"--format=" + kHuge, "1"}, "unknown format " + kHugeQuoted + " (" + OutputFormatNames() + ")"},
    QuotingCase{"UnknownOption", {"--" + kHuge, "1"}, "unknown option '--1\\x1B[2J" + std::string(53, 'x') + "...'"},
    QuotingCase{"UnknownShortOption", {"-b" + kHuge, "1"}, "unknown option '-b1\\x1B[2J" + std::string(53, 'x') + "...'"},
    QuotingCase{"Load", {"show", kHuge}, "load 1 is not bytes in hex: " + kHugeQuoted},
    QuotingCase{"LoadFromStandardInput", {"show", "-"}, "load 1 is not bytes in hex: '0F\\t" + std::string(57, 'x') + "...'"},
    QuotingCase{"DesignPath", {"--design=/" + kHuge},
                "cannot read the design '/1\\x1B[2J" + std::string(54, 'x') + "...': File name too long"},
    QuotingCase{"Character", {"1\x1B"}, "'\\x1B' at position 2 has no seven-segment glyph"},
    QuotingCase{"NoBreakSpace", {"12\xC2\xA0" "34"}, "'<U+00A0>' at position 3 has no seven-segment glyph"},
    QuotingCase{"CombiningMark", {"1\xCC\x81"}, "'<U+0301>' at position 2 has no seven-segment glyph"}),
    [](const testing::TestParamInfo<QuotingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
