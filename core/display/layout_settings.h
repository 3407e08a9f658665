// The settings of a display's layout, each listed once: its name, its
// values, how it is written, and where it sits in a DisplayLayout.
//
//     LayoutSettings() ─┬─▶ the command line: --NAME, its checks and messages, its lines of the help
//                       ├─▶ design files: the keys and values of "layout"
//                       └─▶ the display window: its combo boxes by choice name, its spin boxes' ranges
//
// A setting's name is both its long option (--per-driver) and its key in a
// design file's "layout". A choice is known by its name ("left"), never by
// where it stands in a list or by its enum's value. The defaults are
// DisplayLayout's own: setting.get(DisplayLayout{}).
#pragma once

#include "display/display_layout.h"

#include <span>
#include <string_view>

namespace quorvel {

struct LayoutChoice {
    std::string_view name;  // "left", as the command line and design files write it
    int value;              // the enum's value: static_cast<int>(DigitOrder::LeftmostFirst)
};

struct LayoutSetting {
    enum class Kind {
        Number,  // a whole number from low to high
        Choice,  // one of the choices
        Flag,    // on or off: an option without a value; true or false in a file
        Wiring,  // layout.wiring, read by Wiring::Parse and written by Wiring::Name
        Decode,  // a choice, but "positions" is written as the positions themselves:
                 // "0,1,5" on the command line, [0, 1, 5] in a file; each low to high
        Module,  // layout.matrix: a module type's name, read by ModuleTypeNamed and written by NameOf
    };
    // The displays a setting is for; a file writes a setting only for them,
    // and the command line refuses it for the others.
    enum class Applies { Both, Digits, Matrix };

    std::string_view name;       // --NAME, and the key in a design file: "per-driver"
    char shortName;              // -N; 0 when none
    std::string_view valueName;  // in the help, --drivers=N: "N"; "" for a flag
    std::string_view help;       // its text in the help: lines of at most 54 characters
    Kind kind;
    std::string_view what = {};  // what the command line's messages call it: "the number of drivers"
    int low = 0;                 // Number, Decode
    int high = 0;
    std::span<const LayoutChoice> choices = {};  // Choice, Decode: the default first
    bool required = false;       // a design file must give it
    std::string_view alias = {};  // another long option for it: --order for --wiring
    char aliasShortName = 0;
    Applies applies = Applies::Both;

    // The value in a layout: a number, a choice's value, a flag as 0 or 1, a
    // decode's Decode::Kind (setting a kind other than Positions drops the
    // positions). Null for the wiring and the module type, which are
    // layout.wiring and layout.matrix.
    int (*get)(const DisplayLayout&) = nullptr;
    void (*set)(DisplayLayout&, int) = nullptr;
};

// Every setting, in the order of the help: drivers, matrix, rows,
// serpentine, per-driver, digits, chain, align, wiring, common-anode,
// decode, intensity.
std::span<const LayoutSetting> LayoutSettings();

// Whether a setting is one for the layout's kind of display.
bool AppliesTo(const LayoutSetting& setting, const DisplayLayout& layout);

// The setting of that name (not an alias); null when there is none.
const LayoutSetting* FindLayoutSetting(std::string_view name);

// The setting's choice of that name; null when it has none of that name.
const LayoutChoice* ChoiceNamed(const LayoutSetting& setting, std::string_view name);

// The name of the choice that the layout holds for a Choice or Decode
// setting: "left"; "" for a value that is none of its choices.
std::string_view ChoiceOf(const LayoutSetting& setting, const DisplayLayout& layout);

}  // namespace quorvel
