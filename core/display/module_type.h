// How an 8×8 LED matrix module hangs on its MAX7219: which register and bit
// light each of its pixels.
//
//     pixel (r, x) ──RegisterBitOf(type)──▶ register 1..8, bit D7..D0
//           r: row from the top 0..7, x: column from the left 0..7, as the user looks at the module
//
// The eight ways a module can be wired are three yes/no properties, named
// as the most used driver library names them, dr?cr?rr?:
//   DR  the digit registers hold rows (else columns);
//   CR  columns reversed;
//   RR  rows reversed.
// With c = 7 − x (columns counted from the module's right edge),
// HW_ROW(v) = RR ? 7 − v : v and HW_COL(v) = CR ? 7 − v : v:
//   DR:     register HW_ROW(r) + 1, bit HW_COL(c)
//   not DR: register HW_ROW(c) + 1, bit HW_COL(r)
// Four ready-made boards have names of their own:
//   generic = dr0cr1rr0, fc16 = dr1cr0rr0, parola = dr1cr1rr0, icstation = dr1cr1rr1.
// So on an fc16 module register 1 is the top row and its D7 the leftmost
// pixel; on generic register 1 is the rightmost column and D7 its top pixel.
#pragma once

#include "common/language.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvel {

struct ModuleType {
    bool dr = true;   // the digit registers hold rows
    bool cr = false;  // columns reversed
    bool rr = false;  // rows reversed

    friend bool operator==(const ModuleType&, const ModuleType&) = default;
};

inline constexpr ModuleType kFc16{true, false, false};

struct ModuleTypeName {
    std::string_view name;  // "fc16", "dr0cr1rr0"
    ModuleType type;
};

// Every name a module type goes by: the four boards first (generic, fc16,
// parola, icstation), then the eight dr?cr?rr? from dr0cr0rr0 to dr1cr1rr1.
std::span<const ModuleTypeName> ModuleTypeNames();
// The type of that name, in any case ("FC16", "Generic"); none when it is
// none of the twelve. NameOf gives the name to write, in lower case.
std::optional<ModuleType> ModuleTypeNamed(std::string_view name);
// What the names are, as messages list them:
// "generic, fc16, parola, icstation or dr?cr?rr? with 0 or 1 for each ?".
std::string ModuleTypeList();
// The same in a language: in Russian "generic, fc16, parola, icstation или
// dr?cr?rr?, где каждый ? — 0 или 1".
std::string ModuleTypeList(Language language);
// The board's name when the type is one of the four boards, else dr?cr?rr?.
std::string_view NameOf(ModuleType type);
// Always dr?cr?rr?: "dr1cr0rr0".
std::string_view PropertiesOf(ModuleType type);
// How a list or a message names the type: "fc16 (dr1cr0rr0)", or only
// "dr0cr0rr0" where the name is the properties.
std::string TitleOf(ModuleType type);

// A pixel of one module, and the register bit that lights it.
struct ModulePixel {
    int row;     // 0..7 from the top
    int column;  // 0..7 from the left
    friend bool operator==(const ModulePixel&, const ModulePixel&) = default;
};
struct RegisterBit {
    int digitRegister;  // 1..8
    int bit;            // 0..7: D0..D7
    friend bool operator==(const RegisterBit&, const RegisterBit&) = default;
};

RegisterBit RegisterBitOf(ModuleType type, ModulePixel pixel);
ModulePixel PixelOf(ModuleType type, RegisterBit place);

// Where register 1 sits on a module of the type, as the texts that explain
// a type say it: a row or a column at an edge, its D7 at one end, and the
// registers after it going in from that edge.
struct RegisterOnePlace {
    bool row;       // a row (dr1), else a column
    bool atStart;   // the top row or the left column
    bool d7AtStart; // D7 at the row's left end, or the column's top
};
RegisterOnePlace RegisterOneOf(ModuleType type);

}  // namespace quorvel
