/*
 * Turns the core's tables into one JSON text for the page. Each helper walks one table and returns
 * a json value; VocabularyJson() nests these under their keys and dumps the result. Nothing is
 * cached, so each call builds the text again. Arrays keep the order of the table they come from,
 * while nlohmann's json sorts the keys of an object, so an order the page relies on has to be
 * carried by an array.
 */
#include "vocabulary.h"

#include "design/design_limits.h"
#include "display/layout_settings.h"
#include "display/led_colour.h"
#include "display/module_type.h"
#include "output/output_format.h"
#include "workbench/control_words.h"

#include <nlohmann/json.hpp>

#include <span>

namespace quorvel::web {

namespace {

using json = nlohmann::json;

// The page receives these strings and not the enumerators, so changing one changes what the page
// has to match. The switch has no default, which lets a compiler warn about a Kind without a case;
// such a value would end in the empty string.
std::string_view KindName(LayoutSetting::Kind kind)
{
    switch (kind) {
    case LayoutSetting::Kind::Number: return "number";
    case LayoutSetting::Kind::Choice: return "choice";
    case LayoutSetting::Kind::Flag: return "flag";
    case LayoutSetting::Kind::Wiring: return "wiring";
    case LayoutSetting::Kind::Decode: return "decode";
    case LayoutSetting::Kind::Module: return "module";
    }
    return "";
}

std::string_view AppliesName(LayoutSetting::Applies applies)
{
    switch (applies) {
    case LayoutSetting::Applies::Both: return "both";
    case LayoutSetting::Applies::Digits: return "digits";
    case LayoutSetting::Applies::Matrix: return "matrix";
    }
    return "";
}

json Settings()
{
    json list = json::array();
    for (const LayoutSetting& setting : LayoutSettings()) {
        json entry{{"name", setting.name},
                   {"kind", KindName(setting.kind)},
                   {"applies", AppliesName(setting.applies)},
                   {"what", setting.what}};
        // Other kinds leave low and high out altogether instead of sending null, so a reader has
        // to look at kind first.
        if (setting.kind == LayoutSetting::Kind::Number || setting.kind == LayoutSetting::Kind::Decode) {
            entry["low"] = setting.low;
            entry["high"] = setting.high;
        }
        // Created as an array so that a setting without choices gives [] and not null.
        json choices = json::array();
        for (const LayoutChoice& choice : setting.choices)
            choices.push_back(choice.name);
        entry["choices"] = choices;
        list.push_back(entry);
    }
    return list;
}

// Whether a format has a writeDesign goes out as the boolean program, since the pointer itself has
// no form in JSON.
json Formats()
{
    json list = json::array();
    for (const OutputFormat* format : OutputFormatsAsTabs())
        list.push_back({{"name", format->name},
                        {"title", format->title},
                        {"aboutEnglish", format->aboutEnglish},
                        {"aboutRussian", format->aboutRussian},
                        {"forMatrix", format->forMatrix},
                        {"program", format->writeDesign != nullptr}});
    return list;
}

json ModuleTypes()
{
    json list = json::array();
    for (const ModuleTypeName& entry : ModuleTypeNames())
        list.push_back({{"name", entry.name}, {"properties", PropertiesOf(entry.type)}});
    return list;
}

// The names of a core list's entries, in its order: the colours, the
// kinds of display, the picture tools.
template <typename Entry>
json NamesOf(std::span<const Entry> entries)
{
    json list = json::array();
    for (const Entry& entry : entries)
        list.push_back(entry.name);
    return list;
}

// The words on the controls, keyed as the page names them: "setting:drivers",
// "choice:align:left", "colour:red", "kind:digits", "tool:shift-left".
json Words()
{
    const auto prefix = [](ControlWord::Of of) -> std::string {
        switch (of) {
        case ControlWord::Of::Setting: return "setting:";
        case ControlWord::Of::Choice: return "choice:";
        case ControlWord::Of::Colour: return "colour:";
        case ControlWord::Of::Kind: return "kind:";
        case ControlWord::Of::Tool: return "tool:";
        }
        return "";
    };
    json words = json::object();
    for (const ControlWord& word : ControlWords()) {
        // A choice's key holds its setting as well: name align with choice left gives
        // "choice:align:left", so equal choice names under two settings stay apart. A repeated key
        // would keep only the later pair of words.
        std::string key = prefix(word.of) + std::string(word.name);
        if (word.of == ControlWord::Of::Choice)
            key += ":" + std::string(word.choice);
        words[key] = {word.english, word.russian};
    }
    return words;
}

}  // namespace

std::string VocabularyJson()
{
    const json vocabulary{
        {"settings", Settings()},
        {"formats", Formats()},
        {"moduleTypes", ModuleTypes()},
        {"colours", NamesOf(LedColours())},
        {"kinds", NamesOf(DisplayKinds())},
        {"tools", NamesOf(PictureTools())},
        {"words", Words()},
        {"limits",
         {{"frames", kMaxFrames},
          {"frameTextBytes", kMaxFrameTextBytes},
          {"fileBytes", kMaxDesignFileBytes},
          {"minFrameMilliseconds", kMinFrameMilliseconds},
          {"maxFrameMilliseconds", kMaxFrameMilliseconds}}},
    };
    // dump() throws on a string that isn't valid UTF-8, so the tables' texts have to be UTF-8.
    return vocabulary.dump();
}

}  // namespace quorvel::web
