// The register table both front ends show: a column for every register of
// the chip but the no-op, by address (max7219/registers.h), and a row of
// hex bytes for every driver in chain order.
//
//     columns   01 DIG0 … 08 DIG7 │ 09 Code B │ 0A Int. │ 0B Scan │ 0C On │ 0F Test
//                                             («Ярк.», «Скан.», «Вкл.», «Тест» in Russian)
//     driver 0  00 30 6D … 7E     │ 00        │ 08      │ 07      │ 01    │ 00
//     driver 1  …
#pragma once

#include "common/language.h"
#include "display/display_layout.h"
#include "max7219/register_image.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct RegisterColumn {
    std::uint8_t address;
    // Its heading, short enough for a narrow column: a digit register's
    // digit line, "DIG0"; "Code B", "Int.", "Scan", "On", "Test".
    std::string_view heading;
    std::string_view headingRussian;
    // What the register holds, for a tip: "Digit register 0", "Intensity, 0..15".
    std::string_view meaning;
    std::string_view meaningRussian;

    std::string_view Heading(Language language) const
    {
        return language == Language::Russian ? headingRussian : heading;
    }
    std::string_view Meaning(Language language) const
    {
        return language == Language::Russian ? meaningRussian : meaning;
    }
};

// The columns in the table's order: the digit registers, then the control
// registers, the display test last.
std::span<const RegisterColumn> RegisterColumns();

// Whether the display uses a column's register: a digit register past the
// drivers' scan limit is not.
bool RegisterInUse(const RegisterColumn& column, const DisplayLayout& layout);

// A row a driver: its registers' bytes in the columns' order, as two hex
// digits each ("0A").
std::vector<std::vector<std::string>> RegisterRows(const RegisterImage& image);

}  // namespace quorvel
