// How a whole display hangs on a chain of MAX7219/MAX7221 drivers.
//
//     MCU ──DIN▶ driver 0 ──DOUT▶ driver 1 ──▶ ... ──▶ driver N-1
//
//     positions  0 1 2 ... D-1 | D ... 2D-1 | ... | N·D-1     (left to right)
//                  module 0    |  module 1  | ... | module N-1
//
// Each driver shows one module of D digits. The chain order says which
// module the first driver (the one the microcontroller talks to) shows; the
// digit order says which digit of its module register 1 (DIG0) drives; the
// wiring says which display segment each register bit lights.
//
// With a common-anode display the driver works transposed: the digits'
// commons hang on its segment lines and the segments on its digit lines, so
// register k+1 (DIGk) holds segment k (A B C D E F G P for DIG0..DIG7) of
// every digit of the module, and the digit j from the left of the module is
// bit D(7-j). The digit order and the wiring then don't apply.
//
// A matrix display is a grid of 8×8 LED modules, one per driver, every
// register a row or a column of a module (display/module_type.h); the chain
// enters its top row at the end `chainOrder` names, and runs row by row
// (matrix/matrix_grid.h). The digit settings don't apply to it: every
// driver has its eight registers in use, undecoded.
#pragma once

#include "common/language.h"
#include "display/module_type.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

inline constexpr int kMaxDrivers = 64;

// With common anode, the pattern bit (no-decode order) of the segment that
// digit line k, register k+1, carries: A B C D E F G P.
inline constexpr std::uint8_t kCommonAnodeSegment[8] = {0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x80};
inline constexpr int kMaxDigitsPerDriver = 8;

enum class DigitOrder { RightmostFirst, LeftmostFirst };          // which digit register 1 drives
enum class ChainOrder { FirstDriverLeftmost, FirstDriverRightmost };  // which module the first driver shows
enum class Alignment { Left, Right, Centre };                      // where a shorter text sits

// The bit of a segment letter in the no-decode order: P (the point) = D7,
// A = D6 ... G = D0; -1 for any other character.
int SegmentBit(char letter);

// What Wiring::Parse takes, as the messages that refuse a wiring say it.
inline constexpr std::string_view kWiringRule = "max7219, gfedcba or 8 letters, each of P and A-G once";
// The same in a language: in Russian "max7219, gfedcba или 8 букв, каждая из P и A-G по разу".
std::string_view WiringRule(Language language);

// The display segment that each register bit lights, from D7 to D0, as 8
// letters, each of P (the point) and A to G once.
class Wiring {
public:
    Wiring() = default;  // the driver's own order

    // "max7219" (PABCDEFG), "gfedcba" (PGFEDCBA: TM1637, HT16K33 and
    // 74HC595 boards), or 8 letters in either case; none when it is neither.
    static std::optional<Wiring> Parse(std::string_view text);

    const std::string& Letters() const { return letters_; }
    // "max7219" or "gfedcba" when it is one of those, else the letters.
    std::string Name() const;
    bool IsDriverOrder() const { return letters_ == "PABCDEFG"; }

    // A pattern (no-decode order: D7 = P, D6..D0 = A..G) as the byte that
    // lights it through this wiring, and back.
    std::uint8_t ToRegister(std::uint8_t pattern) const;
    std::uint8_t FromRegister(std::uint8_t registerByte) const;

    friend bool operator==(const Wiring&, const Wiring&) = default;

private:
    explicit Wiring(std::string letters) : letters_(std::move(letters)) {}
    std::string letters_ = "PABCDEFG";
};

// Which digits use the driver's Code B decoding.
struct Decode {
    enum class Kind { None, Auto, Positions };
    Kind kind = Kind::None;
    std::vector<int> positions;  // Kind::Positions: display positions, from 0 at the left

    friend bool operator==(const Decode&, const Decode&) = default;
};

struct DisplayLayout {
    int drivers = 0;  // 1..64; 0 = the fewest that hold the text
    int digitsPerDriver = 8;
    DigitOrder digitOrder = DigitOrder::RightmostFirst;
    ChainOrder chainOrder = ChainOrder::FirstDriverLeftmost;
    Alignment alignment = Alignment::Left;
    Wiring wiring;
    bool commonAnode = false;
    Decode decode;
    int intensity = 8;  // 0..15
    // A matrix of modules of this type; none: a display of seven-segment digits.
    std::optional<ModuleType> matrix;
    int rows = 1;             // a matrix's rows of modules: drivers / rows modules each
    bool serpentine = false;  // a matrix's chain starts each next row at the other side

    bool IsMatrix() const { return matrix.has_value(); }
    int Positions() const { return drivers * digitsPerDriver; }
    // The digit registers in use: 1..D, or all eight with common anode.
    int DigitRegisters() const { return commonAnode ? 8 : digitsPerDriver; }

    friend bool operator==(const DisplayLayout&, const DisplayLayout&) = default;
};

// Where a position's digit lives: its driver (0 = first in the chain) and,
// with common cathode, its register (1..8); with common anode, the bit
// (7 = D7) that it has in every digit register.
struct DigitPlace {
    int driver;
    int digitRegister;  // common cathode; 0 with common anode
    int bit;            // common anode; -1 with common cathode
};
DigitPlace PlaceOf(const DisplayLayout& layout, int position);

// The position whose digit a driver's register drives (common cathode), or
// that a bit of its registers belongs to (common anode); -1 when none.
int PositionOf(const DisplayLayout& layout, int driver, int digitRegister, int bit);

// The layout made a matrix of `type` modules, with a matrix's defaults: the
// chain entering the top row at its right end (FC-16, Parola and ICStation
// boards take DIN on the right), one row, and the digit settings, which a
// matrix doesn't have, at theirs. The drivers, alignment and intensity stay.
DisplayLayout AsMatrix(DisplayLayout layout, ModuleType type);
// The layout made a display of digits again, the chain entering at the left.
DisplayLayout AsDigits(DisplayLayout layout);

// Why a layout or a design cannot be put on the chips.
struct LayoutProblem {
    enum class Kind {
        TooLong,                 // needed digits, available digits
        TooManyDrivers,          // needed digits (more than 64 drivers hold)
        BadSetting,              // a number out of range: what names it
        DecodeOutside,           // position past the display's end
        DecodeNeedsDriverWiring,
        DecodeNeedsCommonCathode,
        NoCodeB,                 // position whose pattern Code B cannot show
    };
    Kind kind;
    int position = -1;
    int needed = 0;
    int available = 0;
    std::string what = {};
};

// Digits (left to right) placed on the layout's display: the number of
// drivers settled, the text aligned, the other positions blank. The result
// has layout.Positions() patterns.
struct Arranged {
    DisplayLayout layout;  // with `drivers` settled
    std::vector<std::uint8_t> patterns;
    std::optional<LayoutProblem> problem;
};
Arranged Arrange(const std::vector<std::uint8_t>& digits, DisplayLayout layout);

// Where a text of `count` digits starts on the layout's display, by its
// alignment (the drivers settled, the text no longer than the display).
int FirstTextPosition(const DisplayLayout& layout, int count);

// The first setting out of range, if any: drivers (0..64), digits per
// driver (1..8), intensity (0..15), decode positions; for a matrix, rows
// that don't divide the drivers, and any digit setting but the defaults.
std::optional<LayoutProblem> CheckLayout(const DisplayLayout& layout);

}  // namespace quorvel
