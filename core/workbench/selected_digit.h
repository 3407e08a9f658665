// The selected digit as both front ends show it, worded: where it lives on
// the chain, its byte in DEC, HEX and BIN, the character it shows and its
// Code B reading, whether its driver decodes it, and whether Code B can be
// switched for it alone (CanSetDecodeAt, design/design_rules.h).
//
//     a shown frame + position 3 ──DescribeSelectedDigit──▶
//         place      "Digit 3 of 8: driver 0, register 5 (DIG4)"   «Разряд 3 из 8: драйвер 0, регистр 5 (DIG4)»
//                    "Digit 3 of 8: driver 0, bit D4 of registers 1–8" with a common anode,
//                    then " — drawn by hand" when drawn; the hint when no digit is selected
//         dec "112"  hex "70"  bin "01110000"
//         character  "Character: 7"    «Знак: 7»
//         codeB      "In Code B mode: 0"   «В режиме Code B: 0»
#pragma once

#include "common/language.h"
#include "design/display_design.h"
#include "display/display_layout.h"

#include <string>

namespace quorvel {

struct SelectedDigit {
    bool selected = false;  // a digit of the display is selected; else `place` is the hint and the rest empty
    std::string place;
    std::string dec;  // its register's byte (its segments with a common anode, design/shown_digit.h)
    std::string hex;  // two digits, upper case
    std::string bin;  // eight digits
    std::string character;  // the character its segments show
    std::string codeB;      // what Code B makes of its byte
    bool decoded = false;      // its driver decodes it
    bool canSetCodeB = false;  // Code B can be switched for it alone
};

// The digit at `position` (0 at the left; -1 for none) of `frame` as
// `shown` shows it.
SelectedDigit DescribeSelectedDigit(const ShownFrame& shown, const DisplayLayout& layout, const Frame& frame,
                                    int position, Language language);

}  // namespace quorvel
