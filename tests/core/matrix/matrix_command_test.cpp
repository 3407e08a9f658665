// The matrix conventions as the command line keeps them: where each type's
// register 1 lights, the chain's path through the grid, and the refusals.
#include "run_segments.h"

#include "design/design_rules.h"
#include "design/design_file_writer.h"
#include "design/display_design.h"
#include "matrix/matrix_font.h"
#include "output/output_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace quorvel {
namespace {

// Register 1's D7 on each type, (row, column) in its module, worked out by
// hand from the rule.
struct TypeCorner {
    const char* type;
    // Both count from 0 at the module's top left pixel, so they can be added to the module's own
    // offset, moduleRow * 8 and moduleColumn * 8.
    int row;
    int column;
};
// D7 of register 1 is a corner pixel, so a type's rule shows as a choice between 0 and 7 on each
// axis. The same corner serves two types, one dr0 and one dr1: (7, 7) is both dr0cr0rr0 and
// dr1cr1rr1.
const TypeCorner kRegisterOneD7[] = {
    {"dr0cr0rr0", 7, 7}, {"dr0cr0rr1", 7, 0}, {"dr0cr1rr0", 0, 7}, {"dr0cr1rr1", 0, 0},
    {"dr1cr0rr0", 0, 0}, {"dr1cr0rr1", 7, 0}, {"dr1cr1rr0", 0, 7}, {"dr1cr1rr1", 7, 7},
};

// A chain's shape, and the module (row, column) of each driver, by hand.
struct ChainPath {
    std::string end;
    int rows;
    bool serpentine;
    // The index is the driver's place in the chain, from 0, and the size is the count given to
    // --drivers. It must be a multiple of `rows`, because the bitmap's width is worked out by
    // dividing by it.
    std::vector<std::pair<int, int>> spots;
};
// With "right" and two rows, driver 0 is the right module of the top row and driver 1 the left. A
// plain chain starts the second row at the right again, so driver 2 is (1, 0 + 1). A serpentine
// one drops straight down from driver 1, so driver 2 is (1, 0) and driver 3 runs back to (1, 1).
const ChainPath kPaths[] = {
    {"right", 1, false, {{0, 1}, {0, 0}}},
    {"left", 1, false, {{0, 0}, {0, 1}}},
    {"right", 2, false, {{0, 1}, {0, 0}, {1, 1}, {1, 0}}},
    {"right", 2, true, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
    {"left", 2, false, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
    {"left", 2, true, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
};

// A plain bitmap of `width`×`height` with one lit pixel.
std::string OnePixel(int width, int height, int row, int column)
{
    // A plain PBM gives the width before the height, the reverse of the (row, column) order used
    // elsewhere here.
    std::string text = "P1\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int r = 0; r < height; ++r) {
        // The comparisons and && bind tighter than ?:, which binds before +=, so each pass appends
        // one whole "1 " or "0 ".
        for (int c = 0; c < width; ++c)
            text += r == row && c == column ? "1 " : "0 ";
        text += "\n";
    }
    return text;
}

// The encoding run and the show run both start from these arguments. If the two described
// different displays, the picture could not come back the same.
std::vector<std::string> Shape(const ChainPath& path, const char* type)
{
    std::vector<std::string> args = {std::string("--matrix=") + type, "--chain=" + path.end,
                                     "--drivers=" + std::to_string(path.spots.size()),
                                     "--rows=" + std::to_string(path.rows)};
    if (path.serpentine)
        args.push_back("--serpentine");
    return args;
}

// Each type is tried with each path and each driver: 8 types times 20 drivers over the six paths.
// One lit pixel at a time pins down both the module a driver lights and the pixel inside it.
TEST(MatrixCommandTest, EachDriverLightsItsModuleForEveryTypeAndChainPath)
{
    for (const TypeCorner& corner : kRegisterOneD7)
        for (const ChainPath& path : kPaths) {
            const int drivers = static_cast<int>(path.spots.size());
            // Two drivers in one row make 16x8, four drivers in two rows 16x16.
            const int width = 8 * drivers / path.rows;
            const int height = 8 * path.rows;
            for (int driver = 0; driver < drivers; ++driver) {
                const auto [moduleRow, moduleColumn] = path.spots[static_cast<std::size_t>(driver)];
                // For dr0cr0rr0 on the first path, driver 0 is module (0, 1) and its corner (7,
                // 7), so the lit pixel is row 7, column 15.
                const std::string bitmap = OnePixel(width, height, moduleRow * 8 + corner.row, moduleColumn * 8 + corner.column);
                std::vector<std::string> args = Shape(path, corner.type);
                // The "-" makes the command read the bitmap from the input that Segments is handed
                // as its second argument.
                args.push_back("--pixels=-");
                const Outcome hex = Segments(args, bitmap);
                ASSERT_EQ(hex.code, 0) << hex.err;
                // The hex rows are the drivers in chain order: only this one's register 1 has D7.
                std::string expected;
                // A line holds one driver's eight registers, register 1 first. D7 is the top bit,
                // hence 0x80, and each other byte must stay zero, so a pixel sent to a second
                // place fails too.
                for (int d = 0; d < drivers; ++d)
                    expected += std::string(d == driver ? "0x80" : "0x00") + ", 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n";
                EXPECT_EQ(hex.out, expected) << corner.type << " " << path.end << " rows " << path.rows
                                             << (path.serpentine ? " serpentine" : "") << " driver " << driver;

                // show reads the loads back as the same picture.
                args.push_back("--format=spi");
                // The format is added to the same arguments, so these loads carry the very picture
                // just checked as hex.
                const Outcome spi = Segments(args, bitmap);
                // The shape is built afresh because `args` now holds --pixels and --format. The
                // word show goes in front of the options, and the final "-" takes the loads from
                // the input.
                std::vector<std::string> show = Shape(path, corner.type);
                show.insert(show.begin(), "show");
                show.push_back("-");
                const Outcome shown = Segments(show, spi.out);
                ASSERT_EQ(shown.code, 0) << shown.err;
                // A complete set of loads gives show nothing to remark on.
                EXPECT_EQ(shown.err, "");
                std::string drawn;
                for (int r = 0; r < height; ++r) {
                    for (int c = 0; c < width; ++c)
                        drawn += r == moduleRow * 8 + corner.row && c == moduleColumn * 8 + corner.column ? '#' : '.';
                    drawn += '\n';
                }
                EXPECT_EQ(shown.out, drawn) << corner.type << " driver " << driver;
            }
        }
}

// The text is drawn to a bitmap, the bitmap is fed back through --pixels, and both ways must give
// identical loads. That also proves the size chosen for the text is one the bitmap reader accepts
// without --drivers.
TEST(MatrixCommandTest, TextTakesTheFewestModulesAndItsPictureIsTheSame)
{
    const Outcome picture = Segments({"--matrix=fc16", "--format=pbm", "Привет, Hi!"});
    ASSERT_EQ(picture.code, 0) << picture.err;
    EXPECT_EQ(picture.out.substr(0, 3), "P1\n");
    // The substring skips "P1\n", and stoi stops at the first character after the width.
    const int width = std::stoi(picture.out.substr(3));
    EXPECT_EQ(width % 8, 0);
    EXPECT_GE(width, 40);  // eleven characters of at least 2 columns and their gaps
    const Outcome fromText = Segments({"--matrix=fc16", "--format=spi", "Привет, Hi!"});
    const Outcome fromPixels = Segments({"--matrix=fc16", "--format=spi", "--pixels=-"}, picture.out);
    ASSERT_EQ(fromPixels.code, 0) << fromPixels.err;
    EXPECT_EQ(fromPixels.out, fromText.out);
    // The count does not grow with the number of modules, because one line is one load through the
    // whole chain.
    EXPECT_EQ(std::count(fromText.out.begin(), fromText.out.end(), '\n'), 13);  // 5 control loads and 8 registers
    const Outcome centred = Segments({"--matrix=fc16", "--drivers=8", "--align=centre", "--format=pbm", "I"});
    // Searching from index 3 passes the newline after "P1" and finds the one ending the size line.
    // The first pixel row follows it, 64 columns of two characters each, 128 in all.
    const std::string firstRow = centred.out.substr(centred.out.find('\n', 3) + 1, 128);
    // This must hold for the next check to mean anything, since npos is itself greater than 50.
    EXPECT_NE(firstRow.find("1"), std::string::npos);
    // Index 50 is column 25, so the first lit pixel lies in column 26 or later. Text set at the
    // left would start near index 0.
    EXPECT_GT(firstRow.find("1"), 50u);  // about the middle of 64 columns' "0 " pairs
}

// --matrix takes a type's name in any case, and the output is the same.
TEST(MatrixCommandTest, TakesTheModuleTypeInAnyCase)
{
    // The vector is a temporary, but the range-for keeps it alive for the whole loop, so the
    // references into it stay valid.
    for (const auto& [given, name] : std::vector<std::pair<std::string, std::string>>{
             {"FC16", "fc16"}, {"Generic", "generic"}, {"DR1CR0RR0", "dr1cr0rr0"}}) {
        const Outcome run = Segments({"--matrix=" + given, "--format=c", "A"});
        const Outcome lower = Segments({"--matrix=" + name, "--format=c", "A"});
        EXPECT_EQ(run.code, 0) << given << ": " << run.err;
        EXPECT_EQ(run.out, lower.out) << given;
    }
}

// --serpentine turns the chain at the end of each row; with one row there
// is none to turn at. The command runs, and says so.
TEST(MatrixCommandTest, NotesASerpentineChainOfOneRow)
{
    const std::string note = "quorvel-segments: note: --serpentine does nothing with one row of modules\n";
    const struct {
        std::vector<std::string> args;
        // The text standard error must begin with. Empty means no note is expected.
        std::string err;
    } cases[] = {
        {{"--matrix=fc16", "--serpentine", "A"}, note},
        {{"--matrix=fc16", "--serpentine", "--rows=1", "--drivers=4", "A"}, note},
        {{"show", "--matrix=fc16", "--serpentine", "0C01"}, note},
        {{"--matrix=fc16", "--serpentine", "--rows=2", "--drivers=4", "A"}, ""},
        {{"--matrix=fc16", "A"}, ""},
    };
    for (const auto& c : cases) {
        const Outcome run = Segments(c.args);
        // The same command with --serpentine taken out is the reference, so the cases need no
        // expected output of their own.
        const Outcome without = Segments([&] {
            std::vector<std::string> args;
            for (const std::string& arg : c.args)
                if (arg != "--serpentine")
                    args.push_back(arg);
            return args;
        }());
        EXPECT_EQ(run.code, 0) << c.args.back() << run.err;
        // Only the start is compared, which leaves room for other messages after the note.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
        // With two rows, turning the chain swaps the modules that drivers 2 and 3 light, so equal
        // output there needs those two modules to show the same pixels.
        EXPECT_EQ(run.out, without.out);
        // An empty prefix matches any text, so the cases without a note compare the whole of
        // standard error with the reference run.
        if (c.err.empty()) {
            EXPECT_EQ(run.err, without.err);
        }
    }
}

TEST(MatrixCommandTest, RefusesWhatAMatrixCannotBeOrShow)
{
    const struct {
        std::vector<std::string> args;
        // What the command reads for --pixels=-. The other cases leave it empty.
        std::string input;
        // Here 1 is for arguments that contradict each other or the display, and 2 for a text or
        // bitmap that cannot be shown on it.
        int code;
        // A part of the message, looked for anywhere in standard error. Positions in it count
        // characters from 1, so in "A€" the second is position 2.
        std::string err;
    } cases[] = {
        {{"--matrix=fc16", "--per-driver=4", "A"}, "", 1, "--per-driver does not apply to a matrix display"},
        {{"--matrix=fc16", "--wiring=gfedcba", "A"}, "", 1, "--wiring does not apply to a matrix display"},
        {{"--matrix=fc16", "--common-anode", "A"}, "", 1, "--common-anode does not apply to a matrix display"},
        {{"--matrix=fc16", "--decode=auto", "A"}, "", 1, "--decode does not apply to a matrix display"},
        {{"--matrix=fc16", "--digits=left", "A"}, "", 1, "--digits does not apply to a matrix display"},
        {{"--matrix=fc16", "-b", "A"}, "", 1, "--blank-unknown does not apply to a matrix display"},
        {{"--rows=2", "A"}, "", 1, "--rows applies to a matrix display only: give --matrix=TYPE"},
        {{"--serpentine", "A"}, "", 1, "--serpentine applies to a matrix display only"},
        {{"--pixels=-", "A"}, "", 1, "--pixels applies to a matrix display only"},
        {{"--format=pbm", "A"}, "", 1, "--format=pbm is for a matrix display only"},
        {{"--matrix=FC-16", "A"}, "", 1, "unknown module type 'FC-16' (generic, fc16, parola, icstation, or dr?cr?rr?"},
        {{"--matrix=fc16", "--drivers=3", "--rows=2", "A"}, "", 1, "--rows=2 does not divide the 3 drivers"},
        {{"--matrix=fc16", "--pixels=-", "A"}, "", 1, "give TEXT or --pixels, not both"},
        {{"--matrix=fc16"}, "", 1, "no TEXT or --pixels given"},
        {{"--matrix=fc16", "--drivers=1", "Hello"}, "", 2, "columns wide; the display has 8 (1 driver in 1 row)"},
        {{"--matrix=fc16", "A€"}, "", 2, "'€' at position 2 has no glyph in the matrix font"},
        {{"--matrix=fc16", "--pixels=-"}, OnePixel(12, 8, 0, 0), 2, "the bitmap '-' is 12x8: no display of 1 to 64 8x8 modules"},
        {{"--matrix=fc16", "--drivers=2", "--pixels=-"}, OnePixel(8, 8, 0, 0), 2,
         "the bitmap '-' is 8x8; the display is 16x8 (2 drivers in 1 row)"},
        {{"--matrix=fc16", "--pixels=-"}, "GIF89a", 2, "the bitmap '-': not a PBM bitmap"},
        {{"show", "--matrix=fc16", "--rows=2", "0100 0100 0100"}, "", 1, "--rows=2 does not divide the 3 drivers"},
    };
    for (const auto& c : cases) {
        const Outcome run = Segments(c.args, c.input);
        EXPECT_EQ(run.code, c.code) << c.args[c.args.size() - 1] << ": " << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // A refusal must leave standard output empty, so that no partial result can be taken for
        // loads or code.
        EXPECT_EQ(run.out, "");
    }
}

TEST(MatrixCommandTest, CodeNamesTheDriverLibrariesSettings)
{
    // Four drivers in one row are 4 * 8 = 32 columns by 8 rows, the width and height expected in
    // the luma line.
    const Outcome fc16 = Segments({"--matrix=fc16", "--drivers=4", "--format=arduino", "Hi"});
    EXPECT_NE(fc16.out.find("//   MD_MAX72XX: MD_MAX72XX::FC16_HW\n"), std::string::npos) << fc16.out;
    EXPECT_NE(fc16.out.find("//   luma.led_matrix: width=32, height=8, block_orientation=90"), std::string::npos);
    const Outcome c = Segments({"--matrix=fc16", "--drivers=4", "--format=c", "Hi"});
    // The expected text spans a line break and the next line's comment mark, so rewrapping the
    // generated comment fails here.
    EXPECT_NE(c.out.find("On fc16 modules register 1 is the\n// module's top row, D7 its leftmost pixel"), std::string::npos)
        << c.out;
    EXPECT_NE(c.out.find("MD_MAX72XX::FC16_HW"), std::string::npos);
    // A serpentine chain over more than one row is the case where the code has to say that no
    // library setting fits.
    const Outcome snake = Segments({"--matrix=fc16", "-N4", "-r2", "--serpentine", "--format=c", "Hi"});
    EXPECT_NE(snake.out.find("No setting of MD_MAX72XX, luma.led_matrix or ESPHome's max7219digit"), std::string::npos)
        << snake.out;
    // The same settings, but behind Python's comment mark.
    const Outcome python = Segments({"--matrix=fc16", "--drivers=4", "--format=micropython", "Hi"});
    EXPECT_NE(python.out.find("#   MD_MAX72XX: MD_MAX72XX::FC16_HW\n"), std::string::npos);
}

TEST(MatrixCommandTest, TakesAScrollingDesignsFramesWhole)
{
    DisplayDesign design;
    design.layout = AsMatrix(design.layout, kFc16);
    // One driver is 8 columns, too narrow for "Hello", so the text has to be split over several
    // frames.
    design.layout.drivers = 1;
    design.frames = ScrollingFrames(design, Frame{.text = "Hello"});
    ASSERT_GT(design.frames.size(), 2u);
    // mkstemp writes the unique name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/quorvel-matrix-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the command opens it.
    std::ofstream(path) << SaveDesign(design);
    const Outcome run = Segments({std::string("--design=") + path, "--format=hex"});
    std::remove(path);
    close(fd);
    EXPECT_EQ(run.code, 0) << run.err;
    // One block of a driver's row per frame, a blank line between.
    EXPECT_EQ(static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')), 2 * design.frames.size() - 1);
    // A text that stands still is cut, and firmware would get it wrong: refused.
    design.frames = {Frame{.text = "Hello"}};
    // The file was removed above, so this creates it again under the same name.
    std::ofstream(path) << SaveDesign(design);
    EXPECT_EQ(Segments({std::string("--design=") + path}).code, 2);
    std::remove(path);
}

// A frame that scrolls its text is every step of it to the outputs: the
// bytes formats one block a step, the sketch each step for the frame's time.
TEST(MatrixCommandTest, GivesEveryStepOfAScrollingTextToTheOutputs)
{
    DisplayDesign design;
    design.layout = AsMatrix(design.layout, kFc16);
    design.layout.drivers = 1;
    // The time for a frame that sets none of its own, here "A". "Hi" has its own 40.
    design.frameMilliseconds = 300;
    design.frames = {Frame{.text = "Hi", .scrolling = true, .milliseconds = 40}, Frame{.text = "A"}};
    const int steps = FrameSteps(design.layout, design.frames[0]);
    ASSERT_GT(steps, 8);
    // The images in playing order: each step of "Hi", then "A" once. The count is therefore steps
    // + 1, which the sketch's frameCount must match.
    std::vector<RegisterImage> expected;
    for (int step = 0; step < steps; ++step)
        expected.push_back(ShowStep(design, design.frames[0], step).image);
    expected.push_back(ShowFrame(design, design.frames[1]).image);
    char path[] = "/tmp/quorvel-ticker-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::ofstream(path) << SaveDesign(design);
    const Outcome hex = Segments({std::string("--design=") + path, "--format=hex"});
    const Outcome sketch = Segments({std::string("--design=") + path, "--format=sketch"});
    // Wider, the display would play too many steps for a design: refused.
    const Outcome tooWide = Segments({std::string("--design=") + path, "--drivers=64"});
    // This replaces the file's contents. The lambda changes a copy, because `design` is still
    // needed for the expected hex below.
    std::ofstream(path) << SaveDesign([&] {
        DisplayDesign wide = design;
        // About 9,800 columns: 10,000 steps and more only on the wider display.
        const std::size_t advance = TextToColumns("WW", true).columns.size() - TextToColumns("W", true).columns.size();
        // `advance` is what one more W adds, its gap included. The division rounds down, so the
        // text stays within about 9,800 columns, and the 512 columns of 64 drivers are what carry
        // it past 10,000.
        wide.frames[0].text = std::string(9800 / advance, 'W');
        return wide;
    }());
    const Outcome many = Segments({std::string("--design=") + path, "--drivers=64", "--format=hex"});
    std::remove(path);
    close(fd);
    EXPECT_EQ(hex.code, 0) << hex.err;
    // The expected text comes from the same writer the command uses, so this checks which images
    // are sent and in what order, not how hex is laid out.
    EXPECT_EQ(hex.out, FindOutputFormat("hex")->writeFrames(expected, design.layout));
    EXPECT_EQ(sketch.code, 0) << sketch.err;
    EXPECT_NE(sketch.out.find("const uint16_t frameCount = " + std::to_string(steps + 1) + ";"), std::string::npos);
    EXPECT_NE(sketch.out.find("// frame 0: \"Hi\" scrolled 0 columns\n"), std::string::npos) << sketch.out;
    EXPECT_NE(sketch.out.find("// frame 1: \"Hi\" scrolled 1 column\n"), std::string::npos);
    // Two steps of "Hi" in a row, each held for 40.
    EXPECT_NE(sketch.out.find(" 40, 40,"), std::string::npos);
    // The last step of "Hi" followed by "A", which falls back to the design's 300 and ends the
    // list.
    EXPECT_NE(sketch.out.find(" 40, 300,\n"), std::string::npos) << sketch.out;
    // "Hi" on 64 drivers stays within the limit. Only the long text goes over it.
    EXPECT_EQ(tooWide.code, 0) << tooWide.err;
    EXPECT_EQ(many.code, 2);
    EXPECT_NE(many.err.find("frames on this display, its scrolling texts' steps counted; at most 10000"),
              std::string::npos)
        << many.err;
}

TEST(MatrixCommandTest, ShowPrintsOnlyPixelsAndNotesWhyTheyLookWrong)
{
    // fc16, one driver: test off, scan limit 3, decode 0x01, intensity, register 1 = "1" in Code B, shutdown off.
    const Outcome run = Segments({"show", "--matrix=fc16", "0F00", "0B03", "0901", "0A08", "0101", "0C01"});
    ASSERT_EQ(run.code, 0);
    // Code B draws 1 as segments B and C, which are D5 and D4. With D7 leftmost they are columns 2
    // and 3. Two rows of 8 pixels and a newline make 18 characters, and the second row is dark
    // because register 2 was not loaded.
    EXPECT_EQ(run.out.substr(0, 18), "..##....\n........\n");
    // The reasons go to standard error, so standard output holds the picture alone.
    EXPECT_NE(run.err.find("scans digits 0 to 3 only"), std::string::npos);
    EXPECT_NE(run.err.find("decodes registers (register 0x09 is 0x01)"), std::string::npos);
}

}  // namespace
}  // namespace quorvel
