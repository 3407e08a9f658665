/*
 * Keeps one constant table describing the settings of a display layout, and looks up entries and
 * choices in it by name. A caller takes an entry from LayoutSettings or FindLayoutSetting, asks
 * AppliesTo whether it suits the layout's kind of display, and reads or writes the layout through
 * the entry's get and set, which carry choices and flags as plain ints. ChoiceNamed turns a name
 * into the int that set takes, and ChoiceOf turns the int from get back into a name. The table is
 * constant, so the functions share no mutable state.
 */
#include "display/layout_settings.h"

namespace quorvel {

namespace {

using Kind = LayoutSetting::Kind;
using Applies = LayoutSetting::Applies;

// A name has a meaning only within its own setting: "left" here is DigitOrder::LeftmostFirst, in
// kChainOrders it is ChainOrder::FirstDriverLeftmost. These arrays need static storage, because
// the entries of kSettings hold spans over them, not copies.
constexpr LayoutChoice kDigitOrders[] = {
    {"right", static_cast<int>(DigitOrder::RightmostFirst)},
    {"left", static_cast<int>(DigitOrder::LeftmostFirst)},
};
constexpr LayoutChoice kChainOrders[] = {
    {"left", static_cast<int>(ChainOrder::FirstDriverLeftmost)},
    {"right", static_cast<int>(ChainOrder::FirstDriverRightmost)},
};
constexpr LayoutChoice kAlignments[] = {
    {"left", static_cast<int>(Alignment::Left)},
    {"right", static_cast<int>(Alignment::Right)},
    {"centre", static_cast<int>(Alignment::Centre)},
};
// Choosing "positions" sets just the kind; the positions themselves are stored apart, in
// decode.positions. The highest one allowed is kMaxDrivers * kMaxDigitsPerDriver - 1, which is 511
// for the 64 drivers of 8 digits that the help gives.
constexpr LayoutChoice kDecodes[] = {
    {"none", static_cast<int>(Decode::Kind::None)},
    {"auto", static_cast<int>(Decode::Kind::Auto)},
    {"positions", static_cast<int>(Decode::Kind::Positions)},
};

// Designated initialisers must follow the order of the members in LayoutSetting, so a new field
// goes in where the struct declares it; fields left out keep the struct's defaults. The lambdas
// capture nothing, which lets them convert to the plain function pointers get and set. The setters
// store what they are given without looking at low and high, so a number must be checked against
// the range first. matrix and wiring have no get or set, so code that walks the table must test
// for null before calling them.
constexpr LayoutSetting kSettings[] = {
    {
        .name = "drivers",
        .shortName = 'N',
        .valueName = "N",
        .help = "drivers in the chain, 1 to 64 (default: the fewest\n"
                "that hold TEXT)",
        .kind = Kind::Number,
        .what = "the number of drivers",
        .low = 1,
        .high = kMaxDrivers,
        .required = true,
        .get = [](const DisplayLayout& l) { return l.drivers; },
        .set = [](DisplayLayout& l, int v) { l.drivers = v; },
    },
    {
        .name = "matrix",
        .shortName = 'm',
        .valueName = "TYPE",
        .help = "a display of 8x8 LED matrix modules of TYPE: fc16,\n"
                "generic, parola, icstation, or dr?cr?rr? (digit\n"
                "registers hold rows, columns reversed, rows\n"
                "reversed: 0 or 1 each, as dr1cr0rr0 = fc16)",
        .kind = Kind::Module,
        .what = "module type",
        .applies = Applies::Matrix,
    },
    {
        .name = "rows",
        .shortName = 'r',
        .valueName = "R",
        .help = "a matrix's rows of modules (default 1): N/R modules\n"
                "each, the chain entering the top row",
        .kind = Kind::Number,
        .what = "the number of rows",
        .low = 1,
        .high = kMaxDrivers,
        .applies = Applies::Matrix,
        .get = [](const DisplayLayout& l) { return l.rows; },
        .set = [](DisplayLayout& l, int v) { l.rows = v; },
    },
    {
        .name = "serpentine",
        .shortName = 0,
        .valueName = "",
        .help = "a matrix's chain starts each next row at the other\n"
                "side (a zig-zag), not at the same side",
        .kind = Kind::Flag,
        .applies = Applies::Matrix,
        .get = [](const DisplayLayout& l) { return l.serpentine ? 1 : 0; },
        .set = [](DisplayLayout& l, int v) { l.serpentine = v != 0; },
    },
    {
        .name = "per-driver",
        .shortName = 'n',
        .valueName = "N",
        .help = "digits per driver, 1 to 8 (default 8)",
        .kind = Kind::Number,
        .what = "digits per driver",
        .low = 1,
        .high = kMaxDigitsPerDriver,
        .applies = Applies::Digits,
        .get = [](const DisplayLayout& l) { return l.digitsPerDriver; },
        .set = [](DisplayLayout& l, int v) { l.digitsPerDriver = v; },
    },
    {
        .name = "digits",
        .shortName = 'd',
        .valueName = "SIDE",
        .help = "which digit of its module register 1 (DIG0) drives:\n"
                "right (default) or left",
        .kind = Kind::Choice,
        .what = "digit order",
        .choices = kDigitOrders,
        .applies = Applies::Digits,
        .get = [](const DisplayLayout& l) { return static_cast<int>(l.digitOrder); },
        .set = [](DisplayLayout& l, int v) { l.digitOrder = static_cast<DigitOrder>(v); },
    },
    {
        .name = "chain",
        .shortName = 'c',
        .valueName = "SIDE",
        .help = "which module the first driver (whose DIN the\n"
                "microcontroller drives) shows: left (default) or\n"
                "right; for a matrix, the end of its top row where\n"
                "the chain enters: right (default) or left",
        .kind = Kind::Choice,
        .what = "chain order",
        .choices = kChainOrders,
        .get = [](const DisplayLayout& l) { return static_cast<int>(l.chainOrder); },
        .set = [](DisplayLayout& l, int v) { l.chainOrder = static_cast<ChainOrder>(v); },
    },
    {
        .name = "align",
        .shortName = 'a',
        .valueName = "SIDE",
        .help = "where a shorter TEXT sits: left (default), right\n"
                "or centre",
        .kind = Kind::Choice,
        .what = "alignment",
        .choices = kAlignments,
        .get = [](const DisplayLayout& l) { return static_cast<int>(l.alignment); },
        .set = [](DisplayLayout& l, int v) { l.alignment = static_cast<Alignment>(v); },
    },
    {
        .name = "wiring",
        .shortName = 'w',
        .valueName = "WIRING",
        .help = "the segment each register bit lights, D7 to D0:\n"
                "max7219 (PABCDEFG, the driver's own order, the\n"
                "default), gfedcba (PGFEDCBA, as on TM1637, HT16K33\n"
                "and 74HC595 boards, which also take the leftmost\n"
                "digit first: give --digits=left with it), or 8\n"
                "letters, each of P (the point) and A-G once",
        .kind = Kind::Wiring,
        .what = "wiring",
        .alias = "order",
        .aliasShortName = 'o',
        .applies = Applies::Digits,
    },
    {
        .name = "common-anode",
        .shortName = 0,
        .valueName = "",
        .help = "a common-anode display: the driver works transposed,\n"
                "register k+1 holds segment k (A B C D E F G P) of\n"
                "every digit, and the digit j from the left of its\n"
                "module is bit D(7-j); --digits and --wiring don't\n"
                "apply, and all eight digit registers are in use",
        .kind = Kind::Flag,
        .applies = Applies::Digits,
        .get = [](const DisplayLayout& l) { return l.commonAnode ? 1 : 0; },
        .set = [](DisplayLayout& l, int v) { l.commonAnode = v != 0; },
    },
    {
        .name = "decode",
        .shortName = 0,
        .valueName = "WHICH",
        .help = "the digits that use the driver's Code B decoding:\n"
                "none (default), auto (every digit Code B can show:\n"
                "0-9 - E H L P and blank), or positions such as 0,1,5;\n"
                "needs the max7219 wiring and a common cathode",
        .kind = Kind::Decode,
        .what = "a decoded position",
        .low = 0,
        .high = kMaxDrivers * kMaxDigitsPerDriver - 1,
        .choices = kDecodes,
        .applies = Applies::Digits,
        .get = [](const DisplayLayout& l) { return static_cast<int>(l.decode.kind); },
        .set =
            [](DisplayLayout& l, int v) {
                l.decode.kind = static_cast<Decode::Kind>(v);
                // Without this, old positions would outlive a change to none or auto and reappear
                // when the kind next becomes Positions. Setting Positions leaves the list alone,
                // so the caller fills it in: from 0,1,5, setting auto empties the list, and
                // setting Positions again leaves it empty.
                if (l.decode.kind != Decode::Kind::Positions)
                    l.decode.positions.clear();
            },
    },
    {
        .name = "intensity",
        .shortName = 'i',
        .valueName = "N",
        .help = "brightness, 0 to 15 (default 8)",
        .kind = Kind::Number,
        .what = "the intensity",
        .low = 0,
        .high = 15,
        .get = [](const DisplayLayout& l) { return l.intensity; },
        .set = [](DisplayLayout& l, int v) { l.intensity = v; },
    },
};

}  // namespace

// The span views the static array itself, so it and pointers to its entries stay valid until the
// program ends.
std::span<const LayoutSetting> LayoutSettings()
{
    return kSettings;
}

// The answer depends on the layout as it is now: rows passes only while IsMatrix() is true,
// per-driver only while it is false, and intensity passes either way.
bool AppliesTo(const LayoutSetting& setting, const DisplayLayout& layout)
{
    switch (setting.applies) {
    case Applies::Both:
        return true;
    case Applies::Digits:
        return !layout.IsMatrix();
    case Applies::Matrix:
        return layout.IsMatrix();
    }
    // Reached just for a value outside the enum, which is treated like Both. With no default label
    // above, a compiler can warn when a new enumerator lacks a case.
    return true;
}

// Compares the whole name, case included: "per-driver" is found, "Per-Driver" gives null. The scan
// stops at the first match, so names must stay unique within kSettings or a later entry can't be
// found here.
const LayoutSetting* FindLayoutSetting(std::string_view name)
{
    for (const LayoutSetting& setting : kSettings)
        if (setting.name == name)
            return &setting;
    return nullptr;
}

// For a setting without choices the span is empty, so the result is null just as for an unknown
// name. The value of the choice found is what the setting's set expects.
const LayoutChoice* ChoiceNamed(const LayoutSetting& setting, std::string_view name)
{
    for (const LayoutChoice& choice : setting.choices)
        if (choice.name == name)
            return &choice;
    return nullptr;
}

// For decode this names the kind alone: a layout with positions 0,1,5 gives "positions", and the
// numbers have to be read from the layout.
std::string_view ChoiceOf(const LayoutSetting& setting, const DisplayLayout& layout)
{
    // The wiring and module entries have a null get, which must not be called.
    if (!setting.get)
        return {};
    const int value = setting.get(layout);
    for (const LayoutChoice& choice : setting.choices)
        if (choice.value == value)
            return choice.name;
    // Number and flag settings also end here, since they have a get but no choices to match.
    return {};
}

}  // namespace quorvel
