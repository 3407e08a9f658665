#include "segments_command.h"

#include "common/messages.h"
#include "files/regular_file.h"
#include "output/code_format.h"
#include "design/design_file_reader.h"
#include "design/problem_catalogue.h"
#include "design/display_design.h"
#include "display/display_layout.h"
#include "display/layout_settings.h"
#include "output/output_format.h"
#include "output/sketch_flash.h"
#include "max7219/display_reading.h"
#include "display/display_text.h"
#include "max7219/max7219_chain.h"
#include "max7219/register_image.h"
#include "max7219/registers.h"
#include "max7219/spi_loads.h"
#include "matrix/matrix_font.h"
#include "matrix/matrix_grid.h"
#include "matrix/matrix_text.h"
#include "matrix/netpbm.h"
#include "workbench/setting_value.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>


namespace quorvel {

namespace {

constexpr std::string_view kHelp = R"(Usage: quorvel-segments [OPTIONS] [--] TEXT
  or:  quorvel-segments --matrix=TYPE [OPTIONS] (TEXT | --pixels=FILE)
  or:  quorvel-segments show [OPTIONS] LOAD...

Prints what the MAX7219/MAX7221 drivers of a seven-segment display, or of
8x8 LED matrix modules (--matrix, see Matrix below), need to show TEXT: the
digit registers (no-decode or Code B), the SPI loads of the whole start-up
sequence, or a function for an Arduino sketch.

A '.' lights the decimal point of the digit before it: "12.5" takes three
digits. Letters the font has in one case only are shown in that case
('a' as A, 'B' as b). An empty TEXT gives a blank display.

The display is a chain of drivers, each showing a module of digits.
Positions run from 0 at the left across the whole display.

Options:
      --design=FILE     take the display from a design saved by the display
                        window; the options beside it change it. Without
                        TEXT, print the design's frames (a C array of
                        @ONE_FRAME_FORMATS@
@LAYOUT_OPTIONS@  -p, --pixels=FILE     a matrix's picture instead of TEXT: a PBM bitmap,
                        plain (P1) or raw (P4), as wide and as high as the
                        display, 1 a lit LED; '-' reads standard input.
                        Without --drivers, the bitmap's size gives them
  -b, --blank-unknown   show characters without a glyph, and bytes that are
                        not UTF-8, as blank digits instead of failing
@FORMAT_OPTION@      --flash=BYTES     the flash a sketch (--format=sketch) may take: the
                        board's for sketches, more than an Uno's or Nano's
                        32256 (a Mega 2560: 253952). A sketch that needs
                        more fails with exit status 2
  -h, --help            show this help and exit
  -V, --version         show the version and exit
  --                    end of options: what follows is TEXT, even when it
                        starts with '-' (a TEXT such as "-5" or "-.5" is
                        taken as TEXT without it, too)

Formats:
@FORMATS@

Show:
show runs the loads through a simulated chain of drivers and prints what the
display shows: a line with each digit's character (a dark digit as a space,
a pattern that is no character as '?', a lit point as '.'), then the digits
drawn in three lines. Each LOAD is the bytes of one LOAD/CS pulse in hex
(with or without 0x, separated by spaces or commas); '-' reads one load a
line from standard input. The chain is as long as the longest load has
words, unless --drivers says otherwise. show takes the options of the
display above except --align, --decode and --intensity, which the loads
themselves set.

Characters: 0-9, A b C c d E F H h L l P n o r t U u y J G S I, - _ = ° and
space.

Matrix:
With --matrix the display is N 8x8 LED matrix modules in R rows (--rows) of
N/R modules. A module's pixel (r, x) is its row r from the top and column x
from the left, 0 to 7, as you look at it; with c = 7 - x, a dr1 module lights
it with register r + 1 (or 8 - r with rr1), bit D(c) (or D(7 - c) with cr1),
and a dr0 module with register c + 1 (or 8 - c with rr1), bit D(r) (or
D(7 - r) with cr1). fc16 = dr1cr0rr0, generic = dr0cr1rr0, parola =
dr1cr1rr0, icstation = dr1cr1rr1. The chain enters the top row at its right
end (--chain=right, the default for a matrix) or its left end, and each next
row at the same side, or with --serpentine at the other. TEXT is drawn in
the built-in font (ASCII and the Russian alphabet), one blank column between
characters, in the top row of modules; without --drivers the display is the
fewest modules that hold it. --per-driver, --digits, --wiring,
--common-anode, --decode and --blank-unknown don't apply to a matrix. The
pbm format prints the display as a plain bitmap. show --matrix=TYPE prints
the display as rows of '#' (lit) and '.' (dark).

Examples:
  quorvel-segments "12.5 HELP"
  quorvel-segments --drivers=2 --format=c "0123456789ABCDEF"
  quorvel-segments --wiring=gfedcba --digits=left --per-driver=4 "12.34"
  quorvel-segments --format=spi "HELLO" | quorvel-segments show -
  quorvel-segments --matrix=fc16 --drivers=4 --format=spi "Привет" |
    quorvel-segments show --matrix=fc16 -

Exit status: 0 on success; 1 for wrong usage, or when the output cannot be
written; 2 when TEXT cannot be shown: a character without a glyph, a byte
that is not UTF-8 (the message names it and its position), a TEXT longer
than the display, a decoded digit that Code B cannot show, or a sketch
larger than the board's flash.
)";

// Words indented to the help's second column and wrapped before column 80;
// the first line follows what stands before it on the line.
std::string Wrapped(std::string_view words, std::size_t firstColumn)
{
    constexpr std::size_t kColumn = 24;
    constexpr std::size_t kWidth = 79;
    std::string out;
    std::size_t column = firstColumn;
    std::size_t start = 0;
    while (start < words.size()) {
        const std::size_t end = std::min(words.find(' ', start), words.size());
        const std::string_view word = words.substr(start, end - start);
        if (column > firstColumn && column + 1 + word.size() > kWidth) {
            out += "\n" + std::string(kColumn, ' ');
            column = kColumn;
        } else if (column > firstColumn) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        start = end + 1;
    }
    return out;
}

// One entry of the help: what it is about in the first column, and its
// text, already in lines, in the second.
std::string HelpEntry(std::string head, std::string_view text)
{
    head.resize(24, ' ');
    for (const char c : text)
        head += c == '\n' ? std::string("\n") + std::string(24, ' ') : std::string(1, c);
    return head + "\n";
}

// "  -N, --drivers=N", or "      --decode=WHICH" without a short name.
std::string OptionHead(char shortName, std::string_view longName, std::string_view valueName)
{
    std::string head = shortName ? std::string("  -") + shortName + ", --" : std::string("      --");
    head += longName;
    if (!valueName.empty())
        head += "=" + std::string(valueName);
    return head;
}

// The help, with the layout's settings and the output formats as their
// lists have them.
std::string Help()
{
    std::string layout;
    for (const LayoutSetting& setting : LayoutSettings()) {
        layout += HelpEntry(OptionHead(setting.shortName, setting.name, setting.valueName), setting.help);
        if (!setting.alias.empty())
            layout += HelpEntry(OptionHead(setting.aliasShortName, setting.alias, setting.valueName),
                                "the same as --" + std::string(setting.name));
    }

    std::string format = "  -f, --format=FORMAT   ";
    std::string names = "what to print: ";
    for (const OutputFormat* f : OutputFormats())
        names += std::string(f->name) + (f == &DefaultOutputFormat() ? " (the default)" : "") +
                 (f == OutputFormats().back() ? "" : f == OutputFormats().end()[-2] ? " or " : ", ");
    format += Wrapped(names + "; see Formats below", format.size()) + "\n";

    std::string formats;
    for (const OutputFormat* f : OutputFormats())
        formats += HelpEntry("  " + std::string(f->name), f->help);

    // The formats for one state, which take a design's first frame.
    std::vector<std::string_view> oneFrame;
    for (const OutputFormat* f : OutputFormats())
        if (!f->writeFrames && !f->writeDesign)
            oneFrame.push_back(f->name);
    std::string first = "frames for several;";
    for (std::size_t i = 0; i < oneFrame.size(); ++i)
        first += (i == 0 ? " " : i + 1 == oneFrame.size() ? " and " : ", ") + std::string(oneFrame[i]);
    first = Wrapped(first + " take the first). FILE is a regular file, or a descriptor the shell opened, as "
                            "<(command) gives: /dev/fd/N or /proc/self/fd/N; a FIFO, a device or a directory is "
                            "refused",
                    24);

    std::string help(kHelp);
    help.replace(help.find("@LAYOUT_OPTIONS@"), 16, layout);
    help.replace(help.find("@FORMAT_OPTION@"), 15, format);
    help.replace(help.find("@FORMATS@\n"), 10, formats);
    help.replace(help.find("@ONE_FRAME_FORMATS@"), 19, first);
    return help;
}

struct UsageError {
    std::string problem;
};

struct Options {
    DisplayLayout layout;
    const OutputFormat* format = &DefaultOutputFormat();
    bool blankUnknown = false;
    std::set<std::string> given;  // the long names of the options given
    std::vector<std::string> operands;
    bool help = false;
    bool version = false;
    std::optional<DisplayDesign> design;  // --design: its layout, and its frames when no TEXT is given
    std::optional<std::string> pixels;    // --pixels: the bitmap's path, or "-"
    std::size_t flash = kUnoSketchFlash;  // --flash: what a sketch may take
};

struct OptionSpec {
    char shortName;  // 0: none
    std::string_view longName;
    bool takesValue;
    std::string_view canonical;  // the name it counts as
    const LayoutSetting* setting = nullptr;  // the layout setting it sets, if it is one
};

// The options besides the layout's settings.
constexpr OptionSpec kOtherOptions[] = {
    {'b', "blank-unknown", false, "blank-unknown"}, {'f', "format", true, "format"},
    {0, "design", true, "design"},                  {'h', "help", false, "help"},
    {'V', "version", false, "version"},             {'p', "pixels", true, "pixels"},
    {0, "flash", true, "flash"},
};

// Every option: the layout's settings (and their aliases), then the others.
const std::vector<OptionSpec>& OptionTable()
{
    static const std::vector<OptionSpec> table = [] {
        std::vector<OptionSpec> options;
        for (const LayoutSetting& setting : LayoutSettings()) {
            const bool takesValue = setting.kind != LayoutSetting::Kind::Flag;
            options.push_back({setting.shortName, setting.name, takesValue, setting.name, &setting});
            if (!setting.alias.empty())
                options.push_back({setting.aliasShortName, setting.alias, takesValue, setting.name, &setting});
        }
        options.insert(options.end(), std::begin(kOtherOptions), std::end(kOtherOptions));
        return options;
    }();
    return table;
}

// A file's bytes ("the design", "the bitmap": `what`, which is `kind`: "a
// design file"): a regular file's, or those of a descriptor the shell
// opened; never more than the largest design. Anything else (a FIFO, a
// device, a directory) is refused before it is opened, so that nothing
// blocks.
std::string ReadFileBytes(const std::string& path, const std::string& what, const std::string& kind)
{
    const std::string named = what + " " + QuotedText(path);
    FileFailure failure;
    std::optional<std::string> bytes = ReadRegularFileOrShellDescriptor(path, kMaxDesignFileBytes, &failure);
    if (bytes)
        return std::move(*bytes);
    switch (failure.kind) {
    case FileFailure::Kind::NotRegular:
        throw UsageError{named + " is not a regular file"};
    case FileFailure::Kind::TooLarge:
        throw UsageError{named + " is larger than 16 MB: not " + kind};
    case FileFailure::Kind::System:
        break;
    }
    throw UsageError{"cannot read " + named + ": " + std::strerror(failure.error)};
}

DisplayDesign ReadDesign(const std::string& path)
{
    DesignOrError loaded = LoadDesign(ReadFileBytes(path, "the design", "a design file"));
    if (!loaded.design)
        throw UsageError{"the design " + QuotedText(path) + " cannot be used: " + loaded.error};
    return *loaded.design;
}

// --flash's bytes: a whole number, 1 to 16 MB (no board with an AVR has more).
std::size_t FlashBytes(const std::string& value)
{
    constexpr std::size_t kMost = 16 * 1024 * 1024;
    const bool digits = !value.empty() && value.size() <= 8 &&
                        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::size_t bytes = digits ? std::stoul(value) : 0;
    if (bytes < 1 || bytes > kMost)
        throw UsageError{"--flash must be a number of bytes, 1 to " + std::to_string(kMost) + ", not " +
                         QuotedText(value)};
    return bytes;
}

void Apply(Options& options, const OptionSpec& spec, const std::string& value)
{
    const std::string name(spec.canonical);
    options.given.insert(name);
    DisplayLayout& layout = options.layout;
    if (spec.setting) {
        const std::optional<std::string_view> text =
            spec.takesValue ? std::optional<std::string_view>(value) : std::nullopt;
        const SettingValueOrError parsed = ParseSettingValue(*spec.setting, text, SettingText::Option);
        if (const auto* refused = std::get_if<SettingValueError>(&parsed))
            throw UsageError{SettingValueErrorText(*refused, Language::English)};
        ApplySettingValue(std::get<SettingValue>(parsed), layout);
    }
    else if (name == "blank-unknown")
        options.blankUnknown = true;
    else if (name == "pixels")
        options.pixels = value;
    else if (name == "flash")
        options.flash = FlashBytes(value);
    else if (name == "format") {
        options.format = FindOutputFormat(value);
        if (!options.format)
            throw UsageError{"unknown format " + QuotedText(value) + " (" + OutputFormatNames() + ")"};
    }
    else if (name == "design") {
        options.design = ReadDesign(value);
        layout = options.design->layout;
    } else if (name == "help")
        options.help = true;
    else if (name == "version")
        options.version = true;
}

// The options given that the kind of display doesn't have.
void CheckApplies(const Options& options)
{
    const bool matrix = options.layout.IsMatrix();
    for (const LayoutSetting& setting : LayoutSettings()) {
        if (!options.given.count(std::string(setting.name)) || AppliesTo(setting, options.layout))
            continue;
        if (matrix)
            throw UsageError{"--" + std::string(setting.name) + " does not apply to a matrix display"};
        throw UsageError{"--" + std::string(setting.name) + " applies to a matrix display only: give --matrix=TYPE"};
    }
    if (matrix && options.given.count("blank-unknown"))
        throw UsageError{"--blank-unknown does not apply to a matrix display"};
    if (!matrix && options.given.count("pixels"))
        throw UsageError{"--pixels applies to a matrix display only: give --matrix=TYPE"};
    if (options.given.count("flash") && options.format->name != "sketch")
        throw UsageError{"--flash applies to --format=sketch only"};
    if (!matrix && options.format->forMatrix)
        throw UsageError{"--format=" + std::string(options.format->name) + " is for a matrix display only"};
}

bool LooksLikeText(std::string_view arg)
{
    // "-" alone, and a '-' before a digit or a point ("-5", "-.5"), are text.
    return arg.size() < 2 || arg[0] != '-' || (arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.';
}

Options Parse(const std::vector<std::string>& args, std::size_t first)
{
    Options options;
    std::vector<std::pair<const OptionSpec*, std::string>> settings;
    bool optionsEnded = false;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || LooksLikeText(arg)) {
            options.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const OptionSpec* spec = nullptr;
        std::optional<std::string> value;
        std::string shown = arg;  // the option as the user wrote it, for messages
        if (arg.rfind("--", 0) == 0) {
            const std::size_t eq = arg.find('=');
            const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
            shown = "--" + name;
            for (const OptionSpec& s : OptionTable())
                if (name == s.longName)
                    spec = &s;
            if (eq != std::string::npos)
                value = arg.substr(eq + 1);
        } else {
            shown = arg.substr(0, 2);
            for (const OptionSpec& s : OptionTable())
                if (s.shortName && arg[1] == s.shortName)
                    spec = &s;
            if (arg.size() > 2) {
                if (!spec || !spec->takesValue)
                    spec = nullptr, shown = arg;
                else
                    value = arg.substr(arg[2] == '=' ? 3 : 2);  // "-fc" and "-f=c" alike
            }
        }
        if (!spec)
            throw UsageError{"unknown option " + QuotedText(shown)};
        if (!spec->takesValue && value)
            throw UsageError{"option " + QuotedText(shown) + " takes no value"};
        if (spec->takesValue && !value) {
            if (i + 1 >= args.size())
                throw UsageError{"option " + QuotedText(shown) + " needs a value"};
            value = args[++i];
        }
        settings.emplace_back(spec, value.value_or(""));
    }
    // --help and --version answer before any design is read or any value
    // checked.
    for (const auto& [spec, value] : settings)
        if (spec->canonical == "help" || spec->canonical == "version")
            Apply(options, *spec, value);
    if (options.help || options.version)
        return options;
    // A design's layout first, then the kind of display; the options given
    // beside them change them.
    for (const std::string_view first : {"design", "matrix"})
        for (const auto& [spec, value] : settings)
            if (spec->canonical == first)
                Apply(options, *spec, value);
    for (const auto& [spec, value] : settings)
        if (spec->canonical != "design" && spec->canonical != "matrix")
            Apply(options, *spec, value);
    CheckApplies(options);
    return options;
}

std::string Plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// A problem of the text or the layout, as one line; exit code alongside.
std::pair<int, std::string> Describe(const LayoutProblem& problem, const TextDigits& text, const DisplayLayout& layout)
{
    const std::string line = ProblemText(problem, text, layout, Language::English);
    switch (problem.kind) {
    case LayoutProblem::Kind::TooLong:
    case LayoutProblem::Kind::TooManyDrivers:
    case LayoutProblem::Kind::NoCodeB: return {kExitCannotShow, line};
    case LayoutProblem::Kind::BadSetting:
    case LayoutProblem::Kind::DecodeOutside:
    case LayoutProblem::Kind::DecodeNeedsDriverWiring:
    case LayoutProblem::Kind::DecodeNeedsCommonCathode: break;
    }
    return {kExitUsage, line};
}

// What the first problem of a text is, as one line.
std::string DescribeTextProblem(const TextProblem& problem, const DisplayLayout& layout)
{
    return ProblemText(problem, layout, Language::English);
}

int Fail(std::ostream& err, int code, const std::string& problem)
{
    err << "quorvel-segments: " << problem << '\n';
    if (code == kExitUsage)
        err << "Try 'quorvel-segments --help'.\n";
    return code;
}

// Whether the sketch of these frames fits the board's flash; when it does
// not, says why and what to do. Counted before the sketch is written, so
// that thousands of frames are refused without writing megabytes of text.
bool SketchFits(const Options& options, const std::vector<PlayedFrame>& frames, const DisplayLayout& layout,
                std::ostream& err, int& code)
{
    if (options.format->name != "sketch")
        return true;
    const SketchFlash flash = SketchFlashBytes(frames, layout);
    if (flash.bytes > options.flash) {
        const std::string board = options.given.count("flash")
                                      ? "the " + ByteCount(options.flash) + " that --flash gives; use fewer frames or modules"
                                      : "the " + ByteCount(kUnoSketchFlash) +
                                            " an Uno or Nano has; use fewer frames or modules, or give --flash=BYTES "
                                            "for a board with more (a Mega 2560: " +
                                            ByteCount(kMega2560SketchFlash) + ")";
        code = Fail(err, kExitCannotShow,
                    "the sketch needs " + ByteCount(flash.bytes) + " bytes of flash, more than " + board);
        return false;
    }
    if (flash.frameTable > kLargestAvrTable) {
        code = Fail(err, kExitCannotShow,
                    "the sketch's frames take " + ByteCount(flash.frameTable) + " bytes, more than the " +
                        ByteCount(kLargestAvrTable) + " one table may hold on an AVR; use fewer frames or modules");
        return false;
    }
    return true;
}

// One frame's text in the format asked for.
int WriteOne(const Options& options, const RegisterImage& image, const DisplayLayout& layout, std::ostream& out,
             std::ostream& err)
{
    int code = kExitOk;
    if (!SketchFits(options, {PlayedFrame{.image = image}}, layout, err, code))
        return code;
    out << options.format->write(image, layout);
    return kExitOk;
}

// A saved design's frames, each as strictly as a TEXT: what the window
// shows with a mark (a character without a glyph, a cut text, a decoded
// digit Code B lacks) is an error here, since firmware would get it wrong.
int RunDesignFrames(const Options& options, std::ostream& out, std::ostream& err)
{
    DisplayDesign design = *options.design;
    design.layout = options.layout;
    // The layout given on the command line may widen the display, and so
    // lengthen every scrolling text.
    std::size_t count = 0;
    for (const Frame& frame : design.frames)
        count += static_cast<std::size_t>(FrameSteps(design.layout, frame));
    if (count > kMaxFrames)
        return Fail(err, kExitCannotShow, "the design would play " + std::to_string(count) +
                                         " frames on this display, its scrolling texts' steps counted; at most " +
                                         std::to_string(kMaxFrames));
    FrameStepImages steps;
    for (std::size_t i = 0; i < design.frames.size(); ++i) {
        const ShownFrame shown = ShowFrame(design, design.frames[i]);
        const std::string frame = design.frames.size() > 1 ? "frame " + std::to_string(i + 1) + ": " : "";
        if (!shown.text.problems.empty() && !options.blankUnknown)
            return Fail(err, kExitCannotShow, frame + DescribeTextProblem(shown.text.problems.front(), design.layout));
        if (shown.problem) {
            const auto [code, message] = Describe(*shown.problem, shown.text, design.layout);
            return Fail(err, code, frame + message);
        }
        steps.push_back(StepImages(design, design.frames[i]));
    }
    // Every step a player shows, a scrolling text's each: what every output writes.
    const std::vector<PlayedFrame> played = PlayedFrames(design, steps);
    const OutputFormat& format = *options.format;
    const std::vector<RegisterImage> images = PlayedImages(played);
    if (format.writeDesign) {
        int code = kExitOk;
        if (!SketchFits(options, played, design.layout, err, code))
            return code;
        out << format.writeDesign(played, design.layout);
    } else if (images.size() == 1 || !format.writeFrames) {
        if (images.size() > 1)
            err << "quorvel-segments: note: the design has " << images.size() << " frames; the " << format.name
                << " output is the first frame's\n";
        out << format.write(images.front(), design.layout);
    } else {
        out << format.writeFrames(images, design.layout);
    }
    return kExitOk;
}

// A matrix's rows must share its drivers evenly.
void CheckRows(const DisplayLayout& layout, const std::string& drivers = "")
{
    if (layout.drivers % layout.rows != 0)
        throw UsageError{"--rows=" + std::to_string(layout.rows) + " does not divide the " +
                         Plural(layout.drivers, "driver") + drivers};
}

// Runs `read`, which reads `in`, standard input. A read that fails is an
// error, not the end of the input: the stream's buffer throws it (a
// std::system_error with the errno), or the stream turns bad.
template <typename Read>
void ReadInput(std::istream& in, Read read)
{
    struct Restore {
        std::istream& in;
        std::ios::iostate thrown = in.exceptions();
        ~Restore()
        {
            try {
                in.exceptions(thrown);
            } catch (const std::ios_base::failure&) {
                // A caller that wanted the failure thrown has it in the stream's state.
            }
        }
    } restore{in};
    std::string why;
    try {
        in.exceptions(restore.thrown | std::ios::badbit);
        read();
    } catch (const std::system_error& error) {  // std::ios_base::failure is one
        why = error.code().message();
    }
    if (!why.empty())
        throw UsageError{"cannot read standard input: " + why};
}

// The bitmap --pixels names, as big as the display; without --drivers
// (and --rows) its size gives them.
std::optional<Picture> ReadPixels(const Options& options, DisplayLayout& layout, std::istream& in, std::ostream& err,
                                  int& code)
{
    const std::string& path = *options.pixels;
    std::string bytes;
    if (path == "-") {
        // No more than a file may hold: /dev/zero on it ends at the limit.
        ReadInput(in, [&] {
            char buffer[64 * 1024];
            while (bytes.size() <= kMaxDesignFileBytes && in.read(buffer, sizeof buffer))
                bytes.append(buffer, sizeof buffer);
            if (bytes.size() <= kMaxDesignFileBytes)
                bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        });
        if (bytes.size() > kMaxDesignFileBytes)
            throw UsageError{"the bitmap " + QuotedText(path) + " is larger than 16 MB: not a bitmap of a display"};
    } else {
        bytes = ReadFileBytes(path, "the bitmap", "a bitmap of a display");
    }
    const std::string named = "the bitmap " + QuotedText(path);
    PictureOrError read = ReadBitmap(bytes);
    if (!read.picture) {
        code = Fail(err, kExitCannotShow, named + ": " + read.error);
        return std::nullopt;
    }
    const Picture& picture = *read.picture;
    const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);
    if (layout.drivers == 0) {
        const bool whole = picture.width % kModuleSize == 0 && picture.height % kModuleSize == 0;
        const int rows = options.given.count("rows") ? layout.rows : picture.height / kModuleSize;
        const int drivers = rows * (picture.width / kModuleSize);
        if (!whole || drivers < 1 || drivers > kMaxDrivers) {
            code = Fail(err, kExitCannotShow, named + " is " + size + ": no display of 1 to " +
                                                 std::to_string(kMaxDrivers) + " 8x8 modules is that size");
            return std::nullopt;
        }
        layout.rows = rows;
        layout.drivers = drivers;
    }
    CheckRows(layout);
    if (picture.width != MatrixWidth(layout) || picture.height != MatrixHeight(layout)) {
        code = Fail(err, kExitCannotShow, named + " is " + size + "; the display is " +
                                             std::to_string(MatrixWidth(layout)) + "x" +
                                             std::to_string(MatrixHeight(layout)) + " (" +
                                             Plural(layout.drivers, "driver") + " in " + Plural(layout.rows, "row") + ")");
        return std::nullopt;
    }
    return picture;
}

// A matrix's TEXT, or its --pixels, as the chips need it.
int RunMatrix(const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    DisplayLayout layout = options.layout;
    if (options.pixels && !options.operands.empty())
        throw UsageError{"give TEXT or --pixels, not both"};
    if (options.operands.size() > 1)
        throw UsageError{"one TEXT only; quote it when it holds spaces"};
    Picture picture;
    if (options.pixels) {
        int code = kExitOk;
        const std::optional<Picture> read = ReadPixels(options, layout, in, err, code);
        if (!read)
            return code;
        picture = *read;
    } else {
        if (options.operands.empty())
            throw UsageError{"no TEXT or --pixels given"};
        const MatrixText text = TextToColumns(options.operands.front(), false);
        if (!text.problems.empty())
            return Fail(err, kExitCannotShow, DescribeTextProblem(text.problems.front(), layout));
        const int width = static_cast<int>(text.columns.size());
        if (layout.drivers == 0) {
            const int perRow = std::max(1, (width + kModuleSize - 1) / kModuleSize);
            if (perRow * layout.rows > kMaxDrivers) {
                layout.drivers = kMaxDrivers - kMaxDrivers % layout.rows;
                const LayoutProblem tooMany{LayoutProblem::Kind::TooManyDrivers, -1, width, MatrixWidth(layout)};
                return Fail(err, kExitCannotShow, Describe(tooMany, {}, layout).second);
            }
            layout.drivers = perRow * layout.rows;
        }
        CheckRows(layout);
        if (width > MatrixWidth(layout)) {
            const LayoutProblem tooLong{LayoutProblem::Kind::TooLong, -1, width, MatrixWidth(layout)};
            return Fail(err, kExitCannotShow, Describe(tooLong, {}, layout).second);
        }
        picture = PlaceText(layout, text.columns, 0);
    }
    return WriteOne(options, BuildMatrixImage(layout, picture), layout, out, err);
}

int RunText(const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (options.operands.empty() && !options.pixels && options.design)
        return RunDesignFrames(options, out, err);
    if (options.layout.IsMatrix())
        return RunMatrix(options, in, out, err);
    if (options.operands.empty())
        throw UsageError{"no TEXT given"};
    if (options.operands.size() > 1)
        throw UsageError{"one TEXT only; quote it when it holds spaces"};
    const std::string& text = options.operands.front();

    const TextDigits digits = TextToDigits(text, options.blankUnknown);
    if (!options.blankUnknown && !digits.problems.empty())
        return Fail(err, kExitCannotShow, DescribeTextProblem(digits.problems.front(), options.layout));
    const Arranged arranged = Arrange(digits.digits, options.layout);
    if (arranged.problem) {
        const auto [code, message] = Describe(*arranged.problem, digits, arranged.layout);
        return Fail(err, code, message);
    }
    const DisplayLayout& layout = arranged.layout;
    const ImageOrProblem image = BuildImage(layout, arranged.patterns);
    if (image.problem) {
        const auto [code, message] = Describe(*image.problem, digits, layout);
        return Fail(err, code, message);
    }

    if (layout.wiring.Name() == "gfedcba" && !options.given.count("digits") && !layout.commonAnode)
        err << "quorvel-segments: note: TM1637-style boards take the leftmost digit first; give --digits=left for "
               "them (--digits=right for a MAX7219 wired so)\n";

    return WriteOne(options, image.image, layout, out, err);
}

// Each line of `in`, without its '\n', to `take`, as it is read; a read
// that fails is an error, as ReadInput says. A line of more than `limit`
// bytes goes to `tooLong` as its first `limit` bytes, and ends the reading,
// so that a line without end (/dev/zero) is never held whole.
template <typename Take, typename TooLong>
void ReadLines(std::istream& in, std::size_t limit, Take take, TooLong tooLong)
{
    ReadInput(in, [&] {
        std::string line(limit + 1, '\0');
        for (;;) {
            in.getline(line.data(), static_cast<std::streamsize>(line.size()));
            const auto got = static_cast<std::size_t>(in.gcount());
            if (in.eof()) {  // the last line, with no '\n' after it
                if (got > 0)
                    take(std::string_view(line.data(), got));
                return;
            }
            if (in.fail()) {  // `limit` bytes, and still no '\n'
                tooLong(std::string_view(line.data(), got));
                return;
            }
            take(std::string_view(line.data(), got - 1));  // the '\n' counts, unstored
        }
    });
}

// A load given as an argument, and whether the shell may have cut it from
// a longer one: no space, tab or line end stands between its bytes.
struct ArgumentLoad {
    std::vector<std::uint8_t> bytes;
    bool unspaced;
};

bool Unspaced(std::string_view text)
{
    constexpr std::string_view kSpaces = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos)
        return true;
    return text.substr(first, text.find_last_not_of(kSpaces) + 1 - first).find_first_of(kSpaces) ==
           std::string_view::npos;
}

// What to say when loads given as arguments, as the shell split them, are
// not whole loads of the chain, a word (address, data) for each driver:
// `show 0C 01 0C 01` typed for `show '0C 01 0C 01'`. A load with spaces was
// quoted as it stands, and may be shorter than the chain. The note names
// the bytes of the arguments left over past the whole loads they make, and
// shows those loads quoted; "" when no argument is cut short.
std::string SplitLoadsNote(const std::vector<ArgumentLoad>& arguments, int drivers)
{
    const std::size_t size = 2 * static_cast<std::size_t>(drivers);
    int split = 0;
    std::vector<std::uint8_t> bytes;
    for (const ArgumentLoad& load : arguments) {
        split += load.unspaced && load.bytes.size() % size != 0;
        bytes.insert(bytes.end(), load.bytes.begin(), load.bytes.end());
    }
    if (split == 0)
        return {};
    std::string note =
        split == 1 ? "1 argument is not a whole load" : std::to_string(split) + " arguments are not whole loads";
    note += " (a load is a word, address and data, for each driver: " + std::to_string(size) + " bytes for " +
            Plural(drivers, "driver") + ")";
    const std::size_t whole = bytes.size() / size;
    const std::size_t left = bytes.size() % size;
    if (left > 0)
        note += ", and " + FormatLoad(std::span(bytes).last(left)) + (left == 1 ? " is" : " are") + " left over";
    note += "; give each load as one argument: show";
    constexpr std::size_t kShown = 3;
    for (std::size_t load = 0; load < std::min(whole, kShown); ++load)
        note += " '" + FormatLoad(std::span(bytes).subspan(load * size, size)) + "'";
    if (whole > kShown)
        note += " ...";
    if (whole == 0)  // no bytes to show a load with
        note += drivers == 1   ? " 'ADDRESS DATA'"
                : drivers == 2 ? " 'ADDRESS DATA ADDRESS DATA'"
                               : " 'ADDRESS DATA ADDRESS DATA ...'";
    return note;
}

int RunShow(const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    for (const char* name : {"align", "decode", "intensity", "format", "blank-unknown", "pixels"})
        if (options.given.count(name))
            throw UsageError{std::string("--") + name + " does not apply to show: the loads set the chips"};
    if (options.operands.empty())
        throw UsageError{"no LOAD given (or '-' to read them from standard input)"};

    // The loads run as they are read, one at a time. Without --drivers the
    // chain is as long as the longest load needs, which only the last may
    // say: the loads go through the longest chain there is, whose first
    // drivers end up just as those of a shorter chain would.
    DisplayLayout layout = options.layout;
    const bool driversGiven = options.given.count("drivers") > 0;
    Max7219Chain chain(driversGiven ? layout.drivers : kMaxDrivers);
    std::size_t loads = 0;
    std::size_t longest = 0;
    std::vector<ArgumentLoad> arguments;  // the loads given as arguments, not read
    const auto run = [&](std::string_view text) {
        ++loads;
        auto load = ParseLoad(text);
        if (!load)
            throw UsageError{"load " + std::to_string(loads) + " is not bytes in hex: " + QuotedText(text)};
        longest = std::max(longest, load->size());
        chain.Load(*load);
        return std::move(*load);
    };
    // A line too long to be a load; said to be no hex when its start is not,
    // as it would be were it whole.
    const auto tooLong = [&](std::string_view start) {
        const std::size_t cut = start.find_last_of(" \t\r,");
        const std::string_view whole = start.substr(0, cut == std::string_view::npos ? 0 : cut);
        std::string_view last = start.substr(whole.size());  // the token cut short, after its separator
        last.remove_prefix(std::min<std::size_t>(last.size(), cut == std::string_view::npos ? 0 : 1));
        if (last.size() >= 2 && last[0] == '0' && (last[1] == 'x' || last[1] == 'X'))
            last.remove_prefix(2);
        const bool hex = ParseLoad(whole) &&
                         std::all_of(last.begin(), last.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        ++loads;
        throw UsageError{"load " + std::to_string(loads) +
                         (hex ? " is longer than any load: more than " + std::to_string(kMaxLoadLineBytes) + " characters"
                              : " is not bytes in hex: " + QuotedText(start))};
    };
    for (const std::string& operand : options.operands) {
        if (operand != "-") {
            arguments.push_back({run(operand), Unspaced(operand)});
            continue;
        }
        ReadLines(in, kMaxLoadLineBytes, [&](std::string_view line) {
            if (line.find_first_not_of(" \t\r,") != std::string_view::npos)
                run(line);
        }, tooLong);
    }

    if (!driversGiven)
        layout.drivers = static_cast<int>(std::clamp<std::size_t>((longest + 1) / 2, 1, kMaxDrivers));
    if (layout.IsMatrix())
        CheckRows(layout, " of the chain");
    const RegisterImage chips(chain.Chips().begin(), chain.Chips().begin() + layout.drivers);

    if (layout.IsMatrix()) {
        out << DrawPicture(ReadMatrix(chips, layout));
    } else {
        const std::vector<DigitReading> reading = ReadDisplay(chips, layout);
        out << ReadingText(reading) << '\n' << DrawDigits(reading, layout.digitsPerDriver);
    }

    if (const std::string note = SplitLoadsNote(arguments, layout.drivers); !note.empty())
        err << "quorvel-segments: note: " << note << '\n';
    // Why a display may look dark or stuck, which the drawing alone doesn't say.
    const auto named = [](std::uint8_t address) { return "register " + ByteLiteral(address, CodeFormat::HexList); };
    for (std::size_t driver = 0; driver < chips.size(); ++driver) {
        const ChipRegisters& chip = chips[driver];
        const std::string who = "note: driver " + std::to_string(driver) + " of the chain ";
        if (chip[max7219::kDisplayTest] & 1u)
            err << "quorvel-segments: " << who << "is in display test (" << named(max7219::kDisplayTest)
                << "): every segment lit\n";
        else if (!(chip[max7219::kShutdown] & 1u))
            err << "quorvel-segments: " << who << "is shut down (" << named(max7219::kShutdown) << " is 0): dark\n";
        else if ((chip[max7219::kScanLimit] & 7) < layout.DigitRegisters() - 1)
            err << "quorvel-segments: " << who << "scans digits 0 to " << (chip[max7219::kScanLimit] & 7) << " only ("
                << named(max7219::kScanLimit) << ")\n";
        if (layout.IsMatrix() && chip[max7219::kDecodeMode] != 0)
            err << "quorvel-segments: " << who << "decodes registers (" << named(max7219::kDecodeMode) << " is "
                << ByteLiteral(chip[max7219::kDecodeMode], CodeFormat::HexList) << "): they show Code B digits\n";
    }
    return kExitOk;
}

}  // namespace

int RunSegments(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    try {
        const bool show = !args.empty() && args.front() == "show";
        const Options options = Parse(args, show ? 1 : 0);
        if (options.help) {
            out << Help();
            return kExitOk;
        }
        if (options.version) {
            out << "quorvel-segments " QUORVEL_VERSION "\n";
            return kExitOk;
        }
        // A chain turns at the end of a row; with one row there is none.
        if (options.given.count("serpentine") && options.layout.IsMatrix() && options.layout.rows == 1)
            err << "quorvel-segments: note: --serpentine does nothing with one row of modules\n";
        return show ? RunShow(options, in, out, err) : RunText(options, in, out, err);
    } catch (const UsageError& error) {
        return Fail(err, kExitUsage, error.problem);
    }
}

}  // namespace quorvel
