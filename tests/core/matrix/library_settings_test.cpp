#include "matrix/library_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// One lit LED: which driver of the chain (0 = the microcontroller's), and
// the register bit in it.
struct Lit {
    int driver;
    RegisterBit place;
    friend bool operator==(const Lit&, const Lit&) = default;
};

// Every pixel of a display, row by row from the top, each row from the left.
struct PixelMap {
    int width = 0;
    int height = 0;
    std::vector<std::optional<Lit>> lit;

    PixelMap(int w, int h)
        : width(w)
        , height(h)
        , lit(static_cast<std::size_t>(w) * h)
    {
    }
    std::optional<Lit>& At(int row, int column) { return lit[static_cast<std::size_t>(row) * width + column]; }
    const std::optional<Lit>& At(int row, int column) const
    {
        return lit[static_cast<std::size_t>(row) * width + column];
    }
};

// The chain as Quorvel drives it: the top row's modules are drivers
// 0..perRow-1 from the end it enters, each next row from the same end, or
// the other one with serpentine; a module's pixel is RegisterBitOf.
PixelMap Ours(const MatrixChain& chain)
{
    PixelMap map(8 * chain.modulesPerRow, 8 * chain.rows);
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const int moduleRow = row / 8;
            const bool rowFromRight = chain.entersRight != (chain.serpentine && moduleRow % 2 == 1);
            const int along = rowFromRight ? chain.modulesPerRow - 1 - column / 8 : column / 8;
            map.At(row, column)
                = Lit {moduleRow * chain.modulesPerRow + along, RegisterBitOf(chain.type, {row % 8, column % 8})};
        }
    }
    return map;
}

// ---- MD_MAX72XX (MajicDesigns/MD_MAX72XX, src/) ----
//
// setModuleParameters (MD_MAX72xx.cpp): each type's three flags.
// setPoint (MD_MAX72xx_pix.cpp): column c of the display (0 at its right
// edge, counting leftwards) is buffer c / 8, its column c % 8; with digits
// as rows the pixel is dig[HW_ROW(r)] bit HW_COL(c % 8), else dig[HW_ROW(c % 8)]
// bit HW_COL(r); dig[i] goes out as OP_DIGIT0 + i = register i + 1.
// SPI_OFFSET (MD_MAX72xx_lib.h) puts buffer LAST_BUFFER first in what
// spiSend shifts out, so it lands in the farthest device: buffer i is device i.
struct MdFlags {
    bool digitsAsRows;
    bool reversedColumns;
    bool reversedRows;
};

const std::map<std::string, MdFlags>& MdTypes()
{
    static const std::map<std::string, MdFlags> types = {
        {"GENERIC_HW", {false, true, false}},    {"FC16_HW", {true, false, false}},
        {"PAROLA_HW", {true, true, false}},      {"ICSTATION_HW", {true, true, true}},
        {"DR0CR0RR0_HW", {false, false, false}}, {"DR0CR0RR1_HW", {false, false, true}},
        {"DR0CR1RR0_HW", {false, true, false}},  {"DR0CR1RR1_HW", {false, true, true}},
        {"DR1CR0RR0_HW", {true, false, false}},  {"DR1CR0RR1_HW", {true, false, true}},
        {"DR1CR1RR0_HW", {true, true, false}},   {"DR1CR1RR1_HW", {true, true, true}},
    };
    return types;
}

PixelMap MdMax72xx(MdFlags flags, int devices)
{
    PixelMap map(8 * devices, 8);
    const auto hwRow = [&](int v) { return flags.reversedRows ? 7 - v : v; };
    const auto hwCol = [&](int v) { return flags.reversedColumns ? 7 - v : v; };
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8 * devices; ++c) {
            const int buffer = c / 8;
            const int col = c % 8;
            const RegisterBit place
                = flags.digitsAsRows ? RegisterBit {hwRow(r) + 1, hwCol(col)} : RegisterBit {hwRow(col) + 1, hwCol(r)};
            map.At(r, map.width - 1 - c) = Lit {buffer, place};
        }
    }
    return map;
}

// ---- luma.led_matrix (rm-hull/luma.led_matrix, luma/led_matrix/device.py) ----
//
// luma.core's device.preprocess (luma/core/device.py) first turns the whole
// canvas by image.rotate(rotate * -90, expand=True) into the width × height
// frame. max7219.preprocess then turns each 8×8 block by
// image.rotate(block_orientation); with blocks_arranged_in_reverse_order it
// moves block i of the top 8 pixel rows to cascaded-1-i, where cascaded =
// width·height/64, so past a height of 8 its putpixel leaves the image
// (IndexError). max7219.display: register digit+1 of the block at frame
// offset (y·w + x) holds its column `digit`, bit y its row y; the blocks go
// out in the order of _offsets, bottom row first, each row from the right;
// the first word sent ends in the farthest device.
//
// PIL's Image.rotate(angle) (src/PIL/Image.py) is counter-clockwise; for a
// quarter turn of a square, or with expand, it is transpose(ROTATE_90 or
// ROTATE_270) (src/libImaging/Geometry.c: ROTATE_90 takes in[y][x] to
// out[w-1-x][y]).
struct Point {
    int x;
    int y;
};

// Where PIL's rotate(90 · quarters) takes the pixel (x, y) of a w × h image.
Point TurnCounterClockwise(int quarters, int w, int h, Point p)
{
    switch (((quarters % 4) + 4) % 4) {
    case 1:
        return {p.y, w - 1 - p.x};
    case 2:
        return {w - 1 - p.x, h - 1 - p.y};
    case 3:
        return {h - 1 - p.y, p.x};
    default:
        return p;
    }
}

struct LumaSetting {
    int width;  // the frame, as luma's max7219(width=..., height=...)
    int height;
    int rotate;  // 0..3
    int blockOrientation;
    bool reversedBlocks;
};

// None where luma fails on that setting.
std::optional<PixelMap> Luma(const LumaSetting& s)
{
    const int cascaded = s.width * s.height / 64;
    if (s.reversedBlocks && 8 * cascaded > s.width)
        return std::nullopt;
    const bool turned = s.rotate % 2 == 1;
    PixelMap map(turned ? s.height : s.width, turned ? s.width : s.height);

    std::vector<int> offsets;  // _offsets
    for (int y = s.height - 8; y > -8; y -= 8)
        for (int x = s.width - 8; x > -8; x -= 8)
            offsets.push_back(y * s.width + x);

    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const Point framed = TurnCounterClockwise(-s.rotate, map.width, map.height, {column, row});
            const Point inBlock = TurnCounterClockwise(s.blockOrientation / 90, 8, 8, {framed.x % 8, framed.y % 8});
            int blockX = framed.x / 8;
            if (s.reversedBlocks)
                blockX = cascaded - 1 - blockX;
            const int offset = (framed.y / 8 * 8) * s.width + blockX * 8;
            const auto sent = std::find(offsets.begin(), offsets.end(), offset) - offsets.begin();
            map.At(row, column) = Lit {cascaded - 1 - static_cast<int>(sent), {inBlock.x + 1, inBlock.y}};
        }
    }
    return map;
}

// ---- ESPHome max7219digit (esphome/esphome, esphome/components/max7219digit/) ----
//
// draw_absolute_pixel_internal: pixel (x, y) is bit y % 8 of
// max_displaybuffer_[y / 8][x]. display: chip `chip` of chip_line L takes
// the columns of block `chip`, or of block perLine-1-chip when reversed
// (reverse_enable, flipped on odd lines with the snake style, which also
// turns those lines' orientation by 180°), and goes to send64pixels as
// L·perLine + chip. send64pixels sends that many no-ops before its word and
// the rest after, so it lands in device N-1-(L·perLine + chip), and writes
// register col+1 as the byte each orientation and flip_x make of pixels[].
// rotate_chip 0, 90, 180, 270 is orientation 0..3 (display.py).
struct EsphomeSetting {
    int chips;
    int lines;  // num_chip_lines
    bool snake;  // chip_lines_style
    int rotation;  // 0..3
    bool flipX;
    bool reverse;  // reverse_enable
};

// The pixel of the block that bit `bit` of register col+1 shows: the byte
// send64pixels builds, read back.
Point EsphomeSource(int orientation, bool flipX, int col, int bit)
{
    switch (orientation) {
    case 0:  // bit 7-i (flip_x: bit i) is pixels[i] >> col
        return flipX ? Point {bit, col} : Point {7 - bit, col};
    case 1:  // the byte is pixels[col] (flip_x: pixels[7-col])
        return flipX ? Point {7 - col, bit} : Point {col, bit};
    case 2:  // bit i (flip_x: bit 7-i) is pixels[i] >> (7-col)
        return flipX ? Point {7 - bit, 7 - col} : Point {bit, 7 - col};
    default:  // bit 7-i is pixels[7-col] >> i (flip_x: pixels[col] >> i)
        return flipX ? Point {col, 7 - bit} : Point {7 - col, 7 - bit};
    }
}

PixelMap Esphome(const EsphomeSetting& s)
{
    const int perLine = s.chips / s.lines;
    PixelMap map(8 * perLine, 8 * s.lines);
    for (int chip = 0; chip < perLine; ++chip) {
        for (int line = 0; line < s.lines; ++line) {
            const bool turnedLine = line % 2 == 1 && s.snake;
            const bool reverse = turnedLine ? !s.reverse : s.reverse;
            const int block = reverse ? perLine - 1 - chip : chip;
            const int orientation = turnedLine ? (s.rotation + 2) % 4 : s.rotation;
            const int device = s.chips - 1 - (line * perLine + chip);
            for (int col = 0; col < 8; ++col) {
                for (int bit = 0; bit < 8; ++bit) {
                    const Point p = EsphomeSource(orientation, s.flipX, col, bit);
                    map.At(8 * line + p.y, 8 * block + p.x) = Lit {device, {col + 1, bit}};
                }
            }
        }
    }
    return map;
}

// ---- comparing ----

// Whether the library's map is the chain's, LED for LED; the first pixel
// that differs, in words, when not.
std::string Difference(const PixelMap& library, const PixelMap& ours)
{
    if (library.width != ours.width || library.height != ours.height) {
        return "a " + std::to_string(library.width) + "x" + std::to_string(library.height) + " display, not "
            + std::to_string(ours.width) + "x" + std::to_string(ours.height);
    }
    for (int row = 0; row < ours.height; ++row) {
        for (int column = 0; column < ours.width; ++column) {
            const std::optional<Lit>& theirs = library.At(row, column);
            const std::optional<Lit>& mine = ours.At(row, column);
            if (theirs != mine) {
                const auto say = [](const std::optional<Lit>& l) {
                    return l ? "driver " + std::to_string(l->driver) + " register "
                            + std::to_string(l->place.digitRegister) + " D" + std::to_string(l->place.bit)
                             : std::string("nothing");
                };
                return "pixel (" + std::to_string(row) + ", " + std::to_string(column) + ") is " + say(theirs)
                    + ", not " + say(mine);
            }
        }
    }
    return "";
}

bool Matches(const std::optional<PixelMap>& library, const PixelMap& ours)
{
    return library && Difference(*library, ours).empty();
}

// Every setting of the library for a display of that size, and whether one
// lights the chain's pixels.
bool MdMax72xxCan(const MatrixChain& chain)
{
    const PixelMap ours = Ours(chain);
    for (const auto& [name, flags] : MdTypes())
        if (Matches(MdMax72xx(flags, chain.modulesPerRow * chain.rows), ours))
            return true;
    return false;
}

bool LumaCan(const MatrixChain& chain)
{
    const PixelMap ours = Ours(chain);
    for (int rotate = 0; rotate < 4; ++rotate) {
        const bool turned = rotate % 2 == 1;
        for (const int orientation : {0, 90, -90, 180}) {
            for (const bool reversed : {false, true}) {
                const LumaSetting s {turned ? ours.height : ours.width, turned ? ours.width : ours.height, rotate,
                                     orientation, reversed};
                if (Matches(Luma(s), ours))
                    return true;
            }
        }
    }
    return false;
}

bool EsphomeCan(const MatrixChain& chain)
{
    const PixelMap ours = Ours(chain);
    for (int rotation = 0; rotation < 4; ++rotation)
        for (const bool flipX : {false, true})
            for (const bool reverse : {false, true})
                for (const bool snake : {false, true})
                    if (Matches(
                            Esphome({chain.modulesPerRow * chain.rows, chain.rows, snake, rotation, flipX, reverse}),
                            ours))
                        return true;
    return false;
}

// ---- reading a setting back as the user types it ----

// "a=1, b=2" split at ", " and then at the separator; none when a part has
// no separator.
std::optional<std::vector<std::pair<std::string, std::string>>> Arguments(const std::string& text,
                                                                          const std::string& separator)
{
    std::vector<std::pair<std::string, std::string>> arguments;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(", ", start), text.size());
        const std::string part = text.substr(start, end - start);
        const std::size_t at = part.find(separator);
        if (at == std::string::npos)
            return std::nullopt;
        arguments.emplace_back(part.substr(0, at), part.substr(at + separator.size()));
        start = end + 2;
    }
    return arguments;
}

std::optional<bool> Boolean(const std::string& text, const char* yes, const char* no)
{
    if (text == yes)
        return true;
    if (text == no)
        return false;
    return std::nullopt;
}

std::optional<int> Number(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "MD_MAX72XX::FC16_HW", as in MD_MAX72XX mx(MD_MAX72XX::FC16_HW, CS_PIN, MAX_DEVICES).
std::optional<PixelMap> ReadMdMax72xx(const std::string& setting, const MatrixChain& chain)
{
    const std::string prefix = "MD_MAX72XX::";
    if (setting.rfind(prefix, 0) != 0)
        return std::nullopt;
    const auto type = MdTypes().find(setting.substr(prefix.size()));
    if (type == MdTypes().end())
        return std::nullopt;
    return MdMax72xx(type->second, chain.modulesPerRow * chain.rows);
}

// The keyword arguments of max7219(serial, ...), Python literals.
std::optional<PixelMap> ReadLuma(const std::string& setting)
{
    const auto arguments = Arguments(setting, "=");
    if (!arguments || arguments->size() != 4)
        return std::nullopt;
    const auto& a = *arguments;
    if (a[0].first != "width" || a[1].first != "height" || a[2].first != "block_orientation"
        || a[3].first != "blocks_arranged_in_reverse_order") {
        return std::nullopt;
    }
    const std::optional<int> width = Number(a[0].second);
    const std::optional<int> height = Number(a[1].second);
    const std::optional<int> orientation = Number(a[2].second);
    const std::optional<bool> reversed = Boolean(a[3].second, "True", "False");
    if (!width || !height || !orientation || !reversed)
        return std::nullopt;
    if (*orientation != 0 && *orientation != 90 && *orientation != -90 && *orientation != 180)
        return std::nullopt;  // the assert in max7219.__init__
    return Luma({*width, *height, 0, *orientation, *reversed});
}

// The max7219digit display's YAML keys; num_chip_lines at its default 1.
std::optional<PixelMap> ReadEsphome(const std::string& setting)
{
    const auto arguments = Arguments(setting, ": ");
    if (!arguments || arguments->size() != 4)
        return std::nullopt;
    const auto& a = *arguments;
    if (a[0].first != "num_chips" || a[1].first != "rotate_chip" || a[2].first != "reverse_enable"
        || a[3].first != "flip_x") {
        return std::nullopt;
    }
    const std::optional<int> chips = Number(a[0].second);
    const std::map<std::string, int> rotations = {{"0", 0}, {"90", 1}, {"180", 2}, {"270", 3}};  // CHIP_MODES
    const auto rotation = rotations.find(a[1].second);
    const std::optional<bool> reverse = Boolean(a[2].second, "true", "false");
    const std::optional<bool> flipX = Boolean(a[3].second, "true", "false");
    if (!chips || *chips < 1 || *chips > 255 || rotation == rotations.end() || !reverse || !flipX)
        return std::nullopt;
    return Esphome({*chips, 1, true, rotation->second, *flipX, *reverse});
}

std::optional<std::string> SettingOf(const std::vector<LibrarySetting>& settings, std::string_view library)
{
    for (const LibrarySetting& s : settings)
        if (s.library == library)
            return s.setting;
    return std::nullopt;
}

std::string Describe(const MatrixChain& chain)
{
    return std::string(PropertiesOf(chain.type)) + (chain.entersRight ? " from the right, " : " from the left, ")
        + std::to_string(chain.modulesPerRow) + "x" + std::to_string(chain.rows)
        + (chain.serpentine ? " serpentine" : "");
}

// ---- the tests ----

struct Grid {
    const char* name;
    int modulesPerRow;
    int rows;
};

void PrintTo(const Grid& g, std::ostream* os)
{
    *os << g.name;
}

class LibraryMappingTest : public testing::TestWithParam<Grid>
{
};

// For every type, chain end and serpentine on this grid: each library listed
// lights, through the setting as written, every pixel at the register bit
// Quorvel does; and each library left out has no setting at all that would.
TEST_P(LibraryMappingTest, EachSettingLightsThePixelsQuorvelDoesAndNoneIsMissed)
{
    const Grid& grid = GetParam();
    for (const ModuleTypeName& named : ModuleTypeNames().subspan(4)) {
        for (const bool entersRight : {true, false}) {
            for (const bool serpentine : {false, true}) {
                const MatrixChain chain {named.type, entersRight, grid.modulesPerRow, grid.rows, serpentine};
                SCOPED_TRACE(Describe(chain));
                const std::vector<LibrarySetting> settings = LibrarySettingsFor(chain);
                const PixelMap ours = Ours(chain);

                const std::optional<std::string> md = SettingOf(settings, kMdMax72xx);
                EXPECT_EQ(md.has_value(), MdMax72xxCan(chain));
                if (md) {
                    const std::optional<PixelMap> map = ReadMdMax72xx(*md, chain);
                    ASSERT_TRUE(map) << "not MD_MAX72XX's: " << *md;
                    EXPECT_EQ(Difference(*map, ours), "") << *md;
                }

                const std::optional<std::string> luma = SettingOf(settings, kLumaLedMatrix);
                EXPECT_EQ(luma.has_value(), LumaCan(chain));
                if (luma) {
                    const std::optional<PixelMap> map = ReadLuma(*luma);
                    ASSERT_TRUE(map) << "not luma's: " << *luma;
                    EXPECT_EQ(Difference(*map, ours), "") << *luma;
                }

                const std::optional<std::string> esphome = SettingOf(settings, kEsphomeMax7219Digit);
                EXPECT_EQ(esphome.has_value(), EsphomeCan(chain));
                if (esphome) {
                    const std::optional<PixelMap> map = ReadEsphome(*esphome);
                    ASSERT_TRUE(map) << "not ESPHome's: " << *esphome;
                    EXPECT_EQ(Difference(*map, ours), "") << *esphome;
                }

                EXPECT_EQ(settings.size(),
                          static_cast<std::size_t>(md.has_value() + luma.has_value() + esphome.has_value()));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, LibraryMappingTest,
                         testing::Values(Grid {"OneModule", 1, 1}, Grid {"ThreeInARow", 3, 1},
                                         Grid {"FourInARow", 4, 1}, Grid {"ColumnOfThree", 1, 3},
                                         Grid {"TwoByTwo", 2, 2}, Grid {"FourByTwo", 4, 2},
                                         Grid {"ThreeByThree", 3, 3}),
                         [](const testing::TestParamInfo<Grid>& info) { return std::string(info.param.name); });

// What a user of each library reads for three modules in a row, as typed.
struct RowCase {
    const char* type;
    bool entersRight;
    const char* mdMax72xx;  // "" when the library can't
    const char* luma;
    const char* esphome;
};

TEST(LibrarySettingsTest, ThreeInARowAsTheUserTypesIt)
{
    const RowCase cases[] = {
        {"fc16", true, "MD_MAX72XX::FC16_HW",
         "width=24, height=8, block_orientation=90, blocks_arranged_in_reverse_order=True",
         "num_chips: 3, rotate_chip: 0, reverse_enable: false, flip_x: false"},
        {"fc16", false, "", "width=24, height=8, block_orientation=90, blocks_arranged_in_reverse_order=False",
         "num_chips: 3, rotate_chip: 0, reverse_enable: true, flip_x: false"},
        {"generic", true, "MD_MAX72XX::GENERIC_HW",
         "width=24, height=8, block_orientation=180, blocks_arranged_in_reverse_order=True",
         "num_chips: 3, rotate_chip: 270, reverse_enable: false, flip_x: false"},
        {"parola", true, "MD_MAX72XX::PAROLA_HW", "",
         "num_chips: 3, rotate_chip: 0, reverse_enable: false, flip_x: true"},
        {"icstation", false, "", "width=24, height=8, block_orientation=-90, blocks_arranged_in_reverse_order=False",
         "num_chips: 3, rotate_chip: 180, reverse_enable: true, flip_x: false"},
        {"dr0cr0rr0", true, "MD_MAX72XX::DR0CR0RR0_HW", "",
         "num_chips: 3, rotate_chip: 90, reverse_enable: false, flip_x: true"},
        {"dr0cr0rr1", false, "", "width=24, height=8, block_orientation=0, blocks_arranged_in_reverse_order=False",
         "num_chips: 3, rotate_chip: 90, reverse_enable: true, flip_x: false"},
        {"dr0cr1rr1", true, "MD_MAX72XX::DR0CR1RR1_HW", "",
         "num_chips: 3, rotate_chip: 270, reverse_enable: false, flip_x: true"},
        {"dr1cr0rr1", false, "", "", "num_chips: 3, rotate_chip: 180, reverse_enable: true, flip_x: true"},
    };
    for (const RowCase& c : cases) {
        const MatrixChain chain {*ModuleTypeNamed(c.type), c.entersRight, 3, 1, false};
        SCOPED_TRACE(Describe(chain));
        std::vector<LibrarySetting> expected;
        if (*c.mdMax72xx)
            expected.push_back({kMdMax72xx, c.mdMax72xx});
        if (*c.luma)
            expected.push_back({kLumaLedMatrix, c.luma});
        if (*c.esphome)
            expected.push_back({kEsphomeMax7219Digit, c.esphome});
        EXPECT_EQ(LibrarySettingsFor(chain), expected);
    }
}

TEST(LibrarySettingsTest, RowsAreLumasAloneAndOnlyChainedFromTheLeft)
{
    const MatrixChain fromLeft {kFc16, false, 4, 2, false};
    EXPECT_EQ(
        LibrarySettingsFor(fromLeft),
        (std::vector<LibrarySetting> {
            {kLumaLedMatrix, "width=32, height=16, block_orientation=90, blocks_arranged_in_reverse_order=False"}}));
    EXPECT_TRUE(LibrarySettingsFor({kFc16, true, 4, 2, false}).empty());
    EXPECT_TRUE(LibrarySettingsFor({kFc16, false, 4, 2, true}).empty());
    // A column of modules has each row chained from both ends.
    EXPECT_EQ(
        LibrarySettingsFor({kFc16, true, 1, 3, true}),
        (std::vector<LibrarySetting> {
            {kLumaLedMatrix, "width=8, height=24, block_orientation=90, blocks_arranged_in_reverse_order=False"}}));
}

TEST(LibrarySettingsTest, ALoneModuleReversesNothing)
{
    for (const bool entersRight : {true, false}) {
        const std::vector<LibrarySetting> settings = LibrarySettingsFor({kFc16, entersRight, 1, 1, false});
        EXPECT_EQ(
            settings,
            (std::vector<LibrarySetting> {
                {kMdMax72xx, "MD_MAX72XX::FC16_HW"},
                {kLumaLedMatrix, "width=8, height=8, block_orientation=90, blocks_arranged_in_reverse_order=False"},
                {kEsphomeMax7219Digit, "num_chips: 1, rotate_chip: 0, reverse_enable: false, flip_x: false"}}));
    }
}

TEST(LibrarySettingsTest, NoModulesNoSettings)
{
    EXPECT_TRUE(LibrarySettingsFor({kFc16, true, 0, 1, false}).empty());
    EXPECT_TRUE(LibrarySettingsFor({kFc16, true, 4, 0, false}).empty());
    EXPECT_TRUE(LibrarySettingsFor({kFc16, true, -1, -1, false}).empty());
}

}  // namespace
}  // namespace quorvel
