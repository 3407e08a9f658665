/*
 * Turns the text given for a layout setting into a typed value, puts such a value on a layout, and
 * words the refusal when the text does not fit. ParseSettingValue switches on the setting's kind
 * and fills the member that belongs to it; ApplySettingValue switches on the same kind to read
 * that member back, so the two must change together. Values and errors point to their setting
 * instead of copying it, so the setting has to outlive them.
 */
#include "workbench/setting_value.h"

#include "common/messages.h"

#include <algorithm>

namespace quorvel {

namespace {

using Kind = LayoutSetting::Kind;
using Error = SettingValueError::Kind;

// What the Russian messages call each setting, as `what` names it in English.
struct RussianName {
    std::string_view setting;
    std::string_view what;
};
// Keyed by the setting's name. What falls back to the English wording for a setting without a row
// here, even in a Russian message.
constexpr RussianName kRussianNames[] = {
    {"drivers", "число драйверов"},
    {"matrix", "тип модуля"},
    {"rows", "число рядов"},
    {"serpentine", "змейка"},
    {"per-driver", "разрядов на драйвер"},
    {"digits", "порядок разрядов"},
    {"chain", "порядок цепочки"},
    {"align", "выравнивание"},
    {"wiring", "разводка"},
    {"common-anode", "общий анод"},
    {"decode", "декодируемый разряд"},
    {"intensity", "яркость"},
};

std::string What(const LayoutSetting& setting, Language language)
{
    if (language == Language::Russian)
        for (const RussianName& name : kRussianNames)
            if (name.setting == setting.name)
                return std::string(name.what);
    // A setting with no wording of its own is called by its name.
    return std::string(setting.what.empty() ? setting.name : setting.what);
}

SettingValueError Refused(Error kind, const LayoutSetting& setting, std::string_view text)
{
    return {kind, &setting, std::string(text)};
}

// 1 to 3 digits from low to high; none otherwise.
std::optional<int> Number(std::string_view text, int low, int high)
{
    // The limit of three digits keeps std::stoi from overflowing, and the digit check keeps out
    // the signs and spaces it would accept: "015" gives 15, while "+5", " 5" and "0015" are
    // refused.
    const bool digits = !text.empty() && text.size() <= 3 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        return std::nullopt;
    const int number = std::stoi(std::string(text));
    // Both ends of the range are allowed.
    if (number < low || number > high)
        return std::nullopt;
    return number;
}

// "none" and "auto" by name (and a control's "positions"); anything else is
// the positions themselves, "0,1,5".
SettingValueOrError ParseDecode(const LayoutSetting& setting, std::string_view text, SettingText written)
{
    SettingValue value;
    value.setting = &setting;
    const LayoutChoice* named = ChoiceNamed(setting, text);
    const bool positions = named && named->value == static_cast<int>(Decode::Kind::Positions);
    // A control offers "positions" as a choice without saying which ones, so there the word is
    // accepted with an empty list. Written any other way it falls through to the list below, where
    // it is refused as not being a number.
    if (named && (!positions || written == SettingText::Control)) {
        value.decode.kind = static_cast<Decode::Kind>(named->value);
        return value;
    }
    value.decode.kind = Decode::Kind::Positions;
    std::size_t start = 0;
    // The test includes the end of the text so that an empty last piece is still looked at: "0,1,"
    // has length 4, the third round starts at 4, finds an empty piece and refuses it. Empty text
    // is refused the same way. After a last piece without a comma, start is one past the length
    // and the loop ends.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view piece = text.substr(start, comma - start);
        const std::optional<int> position = Number(piece, setting.low, setting.high);
        // The error carries only the piece that failed, so "0,x,5" is reported with "x" and not
        // with the whole list.
        if (!position)
            return Refused(Error::Number, setting, piece);
        // Positions stay in the order written, repeats included.
        value.decode.positions.push_back(*position);
        start = comma + 1;
    }
    return value;
}

}  // namespace

SettingValueOrError ParseSettingValue(const LayoutSetting& setting, std::optional<std::string_view> given,
                                      SettingText written)
{
    // A missing text is treated as an empty one from here on, except by a flag, which looks at the
    // original argument again.
    const std::string_view text = given.value_or(std::string_view());
    SettingValue value;
    value.setting = &setting;
    switch (setting.kind) {
    case Kind::Number: {
        const std::optional<int> number = Number(text, setting.low, setting.high);
        if (!number)
            return Refused(Error::Number, setting, text);
        value.number = *number;
        return value;
    }
    case Kind::Choice:
        if (const LayoutChoice* choice = ChoiceNamed(setting, text)) {
            value.number = choice->value;
            return value;
        }
        return Refused(Error::Choice, setting, text);
    case Kind::Flag:
        // A flag given without a value means on, but a value that is present and empty is refused.
        // For "false" the number is left as SettingValue starts it.
        if (!given || text == "true")
            value.number = 1;
        else if (text != "false")
            return Refused(Error::Flag, setting, text);
        return value;
    case Kind::Wiring:
        if (const std::optional<Wiring> wiring = Wiring::Parse(text)) {
            value.wiring = *wiring;
            return value;
        }
        return Refused(Error::Wiring, setting, text);
    case Kind::Decode:
        return ParseDecode(setting, text, written);
    case Kind::Module:
        // Empty text from a control stands for no module. It leaves the module unset, which
        // ApplySettingValue takes as a display of segment digits; written any other way, empty
        // text has to pass the type lookup.
        if (text.empty() && written == SettingText::Control)
            return value;
        if (const std::optional<ModuleType> type = ModuleTypeNamed(text)) {
            value.module = *type;
            return value;
        }
        return Refused(Error::ModuleType, setting, text);
    }
    return value;
}

// Checks nothing itself: it expects a value that ParseSettingValue accepted, with its setting
// filled in. The layout is changed in place.
void ApplySettingValue(const SettingValue& value, DisplayLayout& layout)
{
    const LayoutSetting& setting = *value.setting;
    switch (setting.kind) {
    case Kind::Number:
    case Kind::Choice:
    case Kind::Flag:
        setting.set(layout, value.number);
        break;
    case Kind::Wiring:
        layout.wiring = value.wiring;
        break;
    // An empty list can only come from a control, since ParseDecode refuses a written list with an
    // empty piece. A list with positions replaces the layout's whole decode value.
    case Kind::Decode:
        // A control's "positions" keeps the positions chosen so far.
        if (value.decode.kind == Decode::Kind::Positions && value.decode.positions.empty())
            setting.set(layout, static_cast<int>(Decode::Kind::Positions));
        else
            layout.decode = value.decode;
        break;
    case Kind::Module:
        // A module type converts the layout even when it is a matrix already, while a layout of
        // digits is left untouched when no module is given.
        if (value.module)
            layout = AsMatrix(layout, *value.module);
        else if (layout.IsMatrix())
            layout = AsDigits(layout);
        break;
    }
}

// Limits, choice names and rules are read from the setting or its helpers when the message is
// made, so a changed range or a new choice needs no edit here. With limits 0 and 15, the Russian
// message for the intensity begins «яркость: от 0 до 15, а не» and ends with the quoted text.
std::string SettingValueErrorText(const SettingValueError& error, Language language)
{
    const LayoutSetting& setting = *error.setting;
    const bool ru = language == Language::Russian;
    const std::string what = What(setting, language);
    const std::string value = QuotedText(error.value);
    switch (error.kind) {
    case Error::Number: {
        const std::string low = std::to_string(setting.low);
        const std::string high = std::to_string(setting.high);
        return ru ? what + ": от " + low + " до " + high + ", а не " + value
                  : what + " must be " + low + " to " + high + ", not " + value;
    }
    case Error::Choice: {
        // Lists the setting's choices in their own order, with a comma before each but the first.
        std::string names;
        for (const LayoutChoice& choice : setting.choices)
            names += (names.empty() ? "" : ", ") + std::string(choice.name);
        return ru ? value + " — не " + what + " (" + names + ")" : "unknown " + what + " " + value + " (" + names + ")";
    }
    case Error::Wiring: {
        const std::string rule(WiringRule(language));
        return ru ? value + " — не " + what + " (" + rule + ")" : "unknown " + what + " " + value + " (" + rule + ")";
    }
    case Error::ModuleType: {
        const std::string types = ModuleTypeList(language);
        return ru ? value + " — не " + what + " (" + types + ")" : "unknown " + what + " " + value + " (" + types + ")";
    }
    case Error::Flag:
        return ru ? what + ": true или false, а не " + value : what + " must be true or false, not " + value;
    }
    return {};
}

}  // namespace quorvel
