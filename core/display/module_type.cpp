/*
 * Maps a module's pixels to register bits and back from three wiring flags, and translates those
 * flags to and from names. RegisterBitOf and PixelOf are inverses built on Flip, and RegisterOneOf
 * derives its answer from PixelOf. The name functions all read one constant table, whose order
 * decides which of two names for the same type is given.
 */
#include "display/module_type.h"

#include <algorithm>
#include <string>

namespace quorvel {

namespace {

// The boards must stay first and number kBoards. NameOf takes the first match, so {true, false,
// false} reads as fc16, while PropertiesOf skips the boards to reach dr1cr0rr0. The last eight
// rows cover every combination of flags, so both lookups find a name.
constexpr ModuleTypeName kNames[] = {
    {"generic", {false, true, false}},
    {"fc16", {true, false, false}},
    {"parola", {true, true, false}},
    {"icstation", {true, true, true}},
    {"dr0cr0rr0", {false, false, false}},
    {"dr0cr0rr1", {false, false, true}},
    {"dr0cr1rr0", {false, true, false}},
    {"dr0cr1rr1", {false, true, true}},
    {"dr1cr0rr0", {true, false, false}},
    {"dr1cr0rr1", {true, false, true}},
    {"dr1cr1rr0", {true, true, false}},
    {"dr1cr1rr1", {true, true, true}},
};
constexpr int kBoards = 4;

int Flip(bool flipped, int v) { return flipped ? 7 - v : v; }

}  // namespace

std::span<const ModuleTypeName> ModuleTypeNames() { return kNames; }

std::optional<ModuleType> ModuleTypeNamed(std::string_view name)
{
    // In any case ("FC16", "DR1CR0RR0"); ASCII letters only.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Only the argument is lowered, so names in the table must be in lower case.
    for (const ModuleTypeName& entry : kNames)
        if (std::equal(entry.name.begin(), entry.name.end(), name.begin(), name.end(),
                       [&](char a, char b) { return a == lower(b); }))
            return entry.type;
    return std::nullopt;
}

std::string ModuleTypeList()
{
    std::string list;
    for (int i = 0; i < kBoards; ++i)
        list += std::string(kNames[i].name) + ", ";
    return list + "or dr?cr?rr? with 0 or 1 for each ?";
}

std::string ModuleTypeList(Language language)
{
    if (language == Language::English)
        return ModuleTypeList();
    std::string list;
    for (int i = 0; i < kBoards; ++i)
        list += std::string(i == 0 ? "" : ", ") + std::string(kNames[i].name);
    return list + " или dr?cr?rr?, где каждый ? — 0 или 1";
}

std::string_view NameOf(ModuleType type)
{
    for (const ModuleTypeName& entry : kNames)
        if (entry.type == type)
            return entry.name;
    return {};
}

std::string_view PropertiesOf(ModuleType type)
{
    for (const ModuleTypeName& entry : std::span(kNames).subspan(kBoards))
        if (entry.type == type)
            return entry.name;
    return {};
}

std::string TitleOf(ModuleType type)
{
    const std::string name(NameOf(type));
    const std::string_view properties = PropertiesOf(type);
    return name == properties ? name : name + " (" + std::string(properties) + ")";
}

RegisterBit RegisterBitOf(ModuleType type, ModulePixel pixel)
{
    // On fc16, row 2, column 0 gives c = 7, hence register 3, bit 7. On generic the same pixel is
    // register 8, bit 5.
    const int c = 7 - pixel.column;
    if (type.dr)
        return {Flip(type.rr, pixel.row) + 1, Flip(type.cr, c)};
    return {Flip(type.rr, c) + 1, Flip(type.cr, pixel.row)};
}

RegisterOnePlace RegisterOneOf(ModuleType type)
{
    // Register 1 and bit 7 are both at the end of their range, and Flip only swaps ends, so this
    // pixel is a corner and comparing with 0 is enough.
    const ModulePixel d7 = PixelOf(type, {1, 7});
    if (type.dr)
        return {true, d7.row == 0, d7.column == 0};
    return {false, d7.column == 0, d7.row == 0};
}

ModulePixel PixelOf(ModuleType type, RegisterBit place)
{
    // Flip undoes itself, since 7 - (7 - v) = v, so the same flags serve both directions. The 7 -
    // below then turns c back into a column.
    const int hwRow = Flip(type.rr, place.digitRegister - 1);
    const int hwCol = Flip(type.cr, place.bit);
    if (type.dr)
        return {hwRow, 7 - hwCol};
    return {hwCol, 7 - hwRow};
}

}  // namespace quorvel
