// A layout setting's value read from text, once for every front end: the
// command line's --NAME=VALUE and a control of the web page. What is
// refused is said in one set of words, English and Russian; the English is
// what quorvel-segments prints.
//
//     "drivers", "8"   ──ParseSettingValue──▶ SettingValue{number 8} ──ApplySettingValue──▶ layout.drivers = 8
//     "digits", "up"   ──ParseSettingValue──▶ SettingValueError{Choice, "up"}
//                      ──SettingValueErrorText(English)──▶ "unknown digit order 'up' (right, left)"
#pragma once

#include "common/language.h"
#include "display/display_layout.h"
#include "display/layout_settings.h"
#include "display/module_type.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quorvel {

// How the value is written. The two differ only where a control has no
// text of its own to give:
enum class SettingText {
    // As the command line takes it: a flag has no text (it is on when
    // given); the decode is "none", "auto" or positions, "0,1,5".
    Option,
    // As a front end's control gives it: a flag "true" or "false"; the
    // decode also "positions", the digits chosen one by one (those the
    // layout has stay); the module type "" for a display of digits.
    Control,
};

struct SettingValue {
    const LayoutSetting* setting = nullptr;
    // Number: the number; Choice: its choice's value; Flag: 1 on, 0 off.
    int number = 0;
    // Decode: the kind and, for chosen positions, which; positions with
    // none listed are a control's "positions".
    Decode decode;
    Wiring wiring;  // Wiring
    // Module: the module type, or none for a display of digits. The caller
    // may put it into a design its own way (DesignSession::SetMatrix).
    std::optional<ModuleType> module;
};

struct SettingValueError {
    enum class Kind {
        Number,      // not a whole number from the setting's low to its high (for the decode: one of its positions)
        Choice,      // none of the setting's choices
        Wiring,      // no wiring Wiring::Parse takes
        ModuleType,  // no module type's name
        Flag,        // a control's flag that is neither "true" nor "false"
    };
    Kind kind = Kind::Number;
    const LayoutSetting* setting = nullptr;
    std::string value;  // the text refused: for the decode, the position refused

    friend bool operator==(const SettingValueError&, const SettingValueError&) = default;
};

using SettingValueOrError = std::variant<SettingValue, SettingValueError>;

// The setting's value in `text`; `text` is none for a flag given on the
// command line. A number is 1 to 3 digits, nothing else ("008" is 8, "+8"
// and " 8" are refused); a choice, a wiring and a module type are as
// layout_settings.h lists them.
SettingValueOrError ParseSettingValue(const LayoutSetting& setting, std::optional<std::string_view> text,
                                      SettingText written);

// The value put into the layout as the command line puts it: a module type
// makes it a matrix of that type (AsMatrix), none a display of digits again
// (AsDigits) when it was a matrix.
void ApplySettingValue(const SettingValue& value, DisplayLayout& layout);

// What is refused, as one line that starts in lower case:
//   "the number of drivers must be 1 to 64, not 'x'"     «число драйверов: от 1 до 64, а не 'x'»
//   "unknown digit order 'up' (right, left)"            «'up' — не порядок разрядов (right, left)»
//   "unknown wiring 'x' (max7219, gfedcba or ...)"       «'x' — не разводка (max7219, gfedcba или ...)»
//   "unknown module type 'x' (generic, fc16, ...)"       «'x' — не тип модуля (generic, fc16, ...)»
//   "serpentine must be true or false, not 'x'"          «змейка: true или false, а не 'x'»
std::string SettingValueErrorText(const SettingValueError& error, Language language);

}  // namespace quorvel
