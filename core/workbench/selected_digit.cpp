/*
 * Words one digit of a shown frame for display. DescribeShownDigit finds where the digit lives and
 * what it lights, Place words the location, and the remaining fields are formatted from the
 * digit's byte and its segments. When there is no digit to describe, only the hint is filled in
 * and the other fields keep their defaults.
 */
#include "workbench/selected_digit.h"

#include "design/design_rules.h"
#include "design/shown_digit.h"
#include "editor/number_texts.h"
#include "workbench/digit_description.h"

#include <optional>

namespace quorvel {

namespace {

std::string Place(const ShownDigit& digit, const DisplayLayout& layout, int position, bool drawn, bool ru)
{
    const DigitPlace& place = digit.place;
    const std::string head = (ru ? "Разряд " : "Digit ") + std::to_string(position) + (ru ? " из " : " of ") +
                             std::to_string(layout.Positions()) + (ru ? ": драйвер " : ": driver ") +
                             std::to_string(place.driver);
    // With a common anode a digit is one bit spread across the registers, so there is no single
    // register to name. Otherwise the DIG number is one less than the register: register 5 is
    // DIG4.
    std::string where =
        layout.commonAnode
            ? head + (ru ? ", бит D" : ", bit D") + std::to_string(place.bit) + (ru ? " регистров 1–8" : " of registers 1–8")
            : head + (ru ? ", регистр " : ", register ") + std::to_string(place.digitRegister) + " (DIG" +
                  std::to_string(place.digitRegister - 1) + ")";
    if (drawn)
        where += ru ? " — нарисован вручную" : " — drawn by hand";
    return where;
}

}  // namespace

SelectedDigit DescribeSelectedDigit(const ShownFrame& shown, const DisplayLayout& layout, const Frame& frame,
                                    int position, Language language)
{
    const bool ru = language == Language::Russian;
    SelectedDigit selected;
    // A matrix has no digits to select, so it takes the same path as a position without one and
    // gets the hint.
    const std::optional<ShownDigit> digit =
        layout.IsMatrix() ? std::nullopt : DescribeShownDigit(shown, layout, position);
    if (!digit) {
        selected.place = ru ? "Выберите разряд щелчком, затем стрелками; A–G и «.» включают сегменты."
                            : "Select a digit with a click, then with the arrows; A–G and “.” switch its segments.";
        return selected;
    }
    selected.selected = true;
    // The entry's presence alone marks the digit as drawn, whatever was drawn there.
    selected.place = Place(*digit, layout, position, frame.customDigits.count(position) != 0, ru);
    selected.dec = std::to_string(digit->byte);
    selected.hex = ByteToHexStr(digit->byte);
    selected.bin = IntToBinStr(digit->byte, 8);
    selected.character = (ru ? "Знак: " : "Character: ") + GlyphDescription(digit->segments, language);
    // The character comes from the segments and this reading from the byte, because a decoding
    // driver's byte is a code and not a pattern. Without decoding, 0x70 lights a 7, yet Code B
    // reads its low four bits as 0.
    selected.codeB = (ru ? "В режиме Code B: " : "In Code B mode: ") + CodeBDescription(digit->byte, language);
    selected.decoded = digit->decoded;
    selected.canSetCodeB = CanSetDecodeAt(layout, position);
    return selected;
}

}  // namespace quorvel
