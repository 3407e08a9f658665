/*
 * Turns bytes into text for source code and comments, and hex text back into bytes.
 * DigitArrayComment strings its words together from the layout and leaves the line breaks to
 * CommentLines, marking with '~' the spaces where a line must not end. The byte writers build on
 * each other: ByteLiteral makes one byte, FormatRow joins them, and FormatRows adds line ends or a
 * C array around the rows. FormatLoad writes bare hex bytes, which ParseLoad reads back. Nothing
 * is kept between calls.
 */
#include "output/code_format.h"

#include "editor/number_texts.h"
#include "matrix/library_settings.h"
#include "matrix/matrix_grid.h"

#include <algorithm>
#include <cstdio>

namespace quorvel {

namespace {

// Words as comment lines of at most 79 characters, "// " (or `mark` and a
// space) before each. A '~' is a space where no line ends: "r~+~1" stays
// whole.
std::string CommentLines(std::string_view words, std::string_view mark = "//")
{
    constexpr std::size_t kWidth = 79;
    std::string out;
    const std::string lead(mark);
    std::string line = lead;
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find(' ', start);
        if (end == std::string_view::npos)
            end = words.size();
        const std::string_view word = words.substr(start, end - start);
        // The 1 counts the space before the word, so a line of exactly 79 characters still fits.
        // The first test keeps a word too long for any line from leaving an empty comment line
        // before it; such a word gets a line of its own and runs over the width.
        if (line.size() > lead.size() && line.size() + 1 + word.size() > kWidth) {
            out += line + "\n";
            line = lead;
        }
        line.append(" ").append(word);
        start = end + 1;
    }
    out += line + "\n";
    // Done after the wrapping, as the loop breaks at real spaces only. Any '~' in the words
    // themselves turns into a space too.
    std::replace(out.begin(), out.end(), '~', ' ');
    return out;
}

std::string Plural(int count, std::string_view word)
{
    return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// Which row or column of its module each register of a matrix lights, and
// where its D7 sits: "register 1 is the module's top row, D7 its leftmost
// pixel; register 2 the row below, and so on".
std::string MatrixRegisterWords(ModuleType type)
{
    const RegisterOnePlace one = RegisterOneOf(type);
    // Modules whose registers light rows and those whose registers light columns need different
    // words for the edge, for D7's end and for the way to register 2.
    if (one.row)
        return std::string("register 1 is the module's ") + (one.atStart ? "top" : "bottom") + " row, D7 its " +
               (one.d7AtStart ? "leftmost" : "rightmost") + " pixel; register 2 the row " +
               (one.atStart ? "below" : "above") + ", and so on.";
    return std::string("register 1 is the module's ") + (one.atStart ? "leftmost" : "rightmost") + " column, D7 its " +
           (one.d7AtStart ? "top" : "bottom") + " pixel; register 2 the column to its " +
           (one.atStart ? "right" : "left") + ", and so on.";
}

// Where each driver's module sits, for a chain that snakes through rows of
// modules, where the index alone does not tell it: "Each driver's module as
// (row, column) from 1 at the top left: driver 0 (1, 2), driver 1 (1, 1),
// driver 2 (2, 1), driver 3 (2, 2)." Empty for any other chain.
std::string SnakeModuleWords(const DisplayLayout& layout)
{
    if (!layout.serpentine || layout.rows < 2)
        return {};
    std::string words = " Each driver's module as (row, column) from 1 at the top left:";
    for (int driver = 0; driver < layout.drivers; ++driver) {
        const ModuleSpot spot = SpotOfDriver(layout, driver);
        // Rows and columns count from 0 in the spot and from 1 in the words: row 0, column 1 reads
        // "(1, 2)". The '~' keeps a driver and its place on one line.
        words += (driver ? ", driver~" : " driver~") + std::to_string(driver) + "~(" + std::to_string(spot.row + 1) +
                 ",~" + std::to_string(spot.column + 1) + ")";
    }
    return words + ".";
}

}  // namespace

std::string ChainWords(const DisplayLayout& layout)
{
    if (!layout.IsMatrix())
        return Plural(layout.drivers, "driver") + ", " + Plural(layout.digitsPerDriver, "digit") + " each (" +
               (layout.commonAnode ? "common anode" : "common cathode, wiring " + layout.wiring.Name()) + ")";
    const ModuleType type = *layout.matrix;
    std::string words = Plural(layout.drivers, "driver") + ", an 8x8 " + std::string(NameOf(type)) + " module each";
    // The properties follow in brackets only when the module's name does not already say the same.
    if (NameOf(type) != PropertiesOf(type))
        words += " (" + std::string(PropertiesOf(type)) + ")";
    const std::string end = layout.chainOrder == ChainOrder::FirstDriverRightmost ? "right" : "left";
    if (layout.rows == 1)
        return words + ", in 1 row; the chain enters it at the " + end;
    // Drivers are shared evenly among the rows: 8 drivers in 2 rows read "in 2 rows of 4".
    return words + ", in " + Plural(layout.rows, "row") + " of " + std::to_string(layout.drivers / layout.rows) +
           "; the chain enters the top row at the " + end + ", each next row at " +
           (layout.serpentine ? "the other side" : "the same side");
}

std::string LibraryComment(const DisplayLayout& layout, std::string_view mark)
{
    // The test on rows also guards the division by layout.rows just below.
    if (!layout.IsMatrix() || layout.rows < 1)
        return {};
    const std::vector<LibrarySetting> settings = LibrarySettingsFor(
        {*layout.matrix, layout.chainOrder == ChainOrder::FirstDriverRightmost, layout.drivers / layout.rows,
         layout.rows, layout.serpentine});
    if (settings.empty())
        return CommentLines("No setting of MD_MAX72XX, luma.led_matrix or ESPHome's max7219digit drives this chain "
                            "of modules the same way.",
                            mark);
    // A setting stays on one line, to be copied whole.
    std::string out = CommentLines("The same display in a driver library:", mark);
    for (const LibrarySetting& setting : settings)
        out += std::string(mark) + "   " + std::string(setting.library) + ": " + setting.setting + "\n";
    return out;
}

std::string DigitArrayComment(std::string_view arrayName, const DisplayLayout& layout, bool byFrame, bool byDriver)
{
    const bool matrix = layout.IsMatrix();
    const bool entersRight = layout.chainOrder == ChainOrder::FirstDriverRightmost;
    // The words open with the array as it is indexed: "digits" by driver only gives "digits[d][r]:
    // ". The index order here has to match the nesting of the array that follows.
    std::string words(arrayName);
    words += byFrame ? "[f]" : "";
    words += byDriver ? "[d]" : "";
    words += "[r]: ";
    if (byFrame)
        words += "frame f; ";
    if (byDriver)
        words += matrix ? std::string("driver d (0~= the first in the chain, its module at the ") +
                              (entersRight ? "right" : "left") + " end of the top row); "
                        : std::string("driver d (0~= the first in the chain, the ") +
                              (entersRight ? "rightmost" : "leftmost") + " module); ";
    // Where each module of a snaking chain sits is told by driver number, so it is added only when
    // the array has a driver index. The library settings come after the wrapped text, since their
    // lines must not be broken.
    if (matrix)
        return CommentLines(words + "register r~+~1. On " + std::string(NameOf(*layout.matrix)) + " modules " +
                            MatrixRegisterWords(*layout.matrix) + (byDriver ? SnakeModuleWords(layout) : "")) +
               LibraryComment(layout);
    words += "register r~+~1 (DIG~r)";
    // With common anode a register is a segment and each bit a digit, so neither the digit order
    // nor the wiring letters are mentioned.
    if (layout.commonAnode) {
        words += " holds one segment of every digit of the module: DIG0 segment A, DIG1 B, and so on to DIG6 G, "
                 "and DIG7 the point. Common anode: bit D7 of each byte is the module's leftmost digit, D6 the next, "
                 "and so on.";
    } else {
        words += layout.digitOrder == DigitOrder::RightmostFirst
                     ? ": DIG0 drives the module's rightmost digit, DIG1 the next to its left, and so on. "
                     : ": DIG0 drives the module's leftmost digit, DIG1 the next to its right, and so on. ";
        words += "Bits D7..D0 of each byte light the segments " + layout.wiring.Letters();
        words += layout.decode.kind == Decode::Kind::None ? "."
                                                          : "; a decoded digit holds its Code B code, the point in D7.";
    }
    return CommentLines(words);
}

std::string FormatRow(const std::vector<std::uint8_t>& row, CodeFormat format)
{
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i)
        line.append(i ? ", " : "").append(ByteLiteral(row[i], format));
    return line;
}

std::string ByteLiteral(std::uint8_t byte, CodeFormat format)
{
    if (format == CodeFormat::BinaryLiterals)
        return "0b" + IntToBinStr(byte, 8);
    // Four characters such as "0x7E" and the closing NUL.
    char hex[5];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return hex;
}

std::string FormatRows(const std::vector<std::vector<std::uint8_t>>& rows, CodeFormat format, std::string_view arrayName)
{
    std::string out;
    // The two list formats have no declaration, so arrayName is not used for them.
    if (format != CodeFormat::CArray) {
        for (const auto& row : rows)
            out += FormatRow(row, format) + "\n";
        return out;
    }
    const std::string name(arrayName);
    if (rows.size() == 1)
        return "const uint8_t " + name + "[" + std::to_string(rows[0].size()) + "] = { " + FormatRow(rows[0], format) +
               " };\n";
    // The second dimension is the longest row: rows of 8 and 6 bytes give [2][8], and C fills the
    // two places missing in the shorter one with zeros.
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    out = "const uint8_t " + name + "[" + std::to_string(rows.size()) + "][" + std::to_string(width) + "] = {\n";
    for (const auto& row : rows)
        out += "    { " + FormatRow(row, format) + " },\n";
    return out + "};\n";
}

std::string FormatLoad(std::span<const std::uint8_t> bytes)
{
    std::string line;
    // Room for a space, two digits and the closing NUL; the first byte goes without the space.
    char hex[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", bytes[i]);
        line += hex;
    }
    return line;
}

std::string FormatLoads(const std::vector<std::vector<std::uint8_t>>& loads)
{
    std::string out;
    for (const auto& load : loads)
        out += FormatLoad(load) + "\n";
    return out;
}

// Splits the text at separators and reads each token as one byte or as a run of two-digit bytes.
// One bad token refuses the whole text, and the bytes read before it are dropped. Text that is
// empty or holds only separators gives an empty list, not none, so a caller that needs bytes must
// check for that.
std::optional<std::vector<std::uint8_t>> ParseLoad(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    const auto separator = [](char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < text.size()) {
        if (separator(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !separator(text[end]))
            ++end;
        std::string_view token = text.substr(i, end - i);
        i = end;
        // The prefix goes only when something follows it: "0x7E" becomes "7E", while a bare "0x"
        // stays as it is and fails the digit test on its 'x'.
        if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
            token.remove_prefix(2);
        // An odd run such as "0F0" is refused, since it cannot be told which byte lacks a digit. A
        // single digit is allowed.
        if (token.empty() || (token.size() > 2 && token.size() % 2 != 0))
            return std::nullopt;
        // Every character is tested before any byte of the token is added, so the HexDigit results
        // read below do hold a value.
        for (const char c : token)
            if (!HexDigit(c))
                return std::nullopt;
        // One digit is a whole byte: "7" is read as 0x07.
        if (token.size() == 1) {
            bytes.push_back(static_cast<std::uint8_t>(*HexDigit(token[0])));
            continue;
        }
        // The first digit of a pair is the high half: "7E" gives 7 * 16 + 14 = 126, and "0F000F00"
        // gives four bytes.
        for (std::size_t k = 0; k < token.size(); k += 2)
            bytes.push_back(static_cast<std::uint8_t>(*HexDigit(token[k]) * 16 + *HexDigit(token[k + 1])));
    }
    return bytes;
}

}  // namespace quorvel
