// The words on the front ends' controls, in English and Russian, kept once
// for the display window and the web page: each layout setting's label,
// each choice's, the LEDs' colours, the kinds of display and the picture
// tools. The kinds and the tools are listed here too, each by its name, as
// the front ends offer them.
//
//     "drivers"                  ──SettingLabel──▶ "Drivers in the chain" / «Драйверов в цепочке»
//     "align", "centre"          ──ChoiceLabel───▶ "centred" / «по центру»
//     LedColour::Amber           ──ColourLabel───▶ "amber" / «янтарный»
//     "matrix"                   ──DisplayKindLabel─▶ "8×8 matrix" / «матрица 8×8»
//     PictureTool::ShiftLeft     ──PictureToolLabel─▶ "Shift left" / «Сдвинуть влево»
//
// A word is plain text: a window adds its own colon and access key.
#pragma once

#include "common/language.h"
#include "design/design_rules.h"
#include "display/display_layout.h"
#include "display/led_colour.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvel {

// The two kinds of display, in the order the front ends list them.
struct DisplayKind {
    std::string_view name;  // "digits", "matrix"
    bool matrix;
};
std::span<const DisplayKind> DisplayKinds();
// The layout's kind: "digits" or "matrix".
std::string_view DisplayKindOf(const DisplayLayout& layout);

// The picture tools, in the order of their buttons, each by the name a
// front end calls it by.
struct PictureToolName {
    PictureTool tool;
    std::string_view name;  // "clear", "shift-left", "flip-horizontal"
};
std::span<const PictureToolName> PictureTools();
std::optional<PictureTool> PictureToolNamed(std::string_view name);

// One word of the list: what it labels, and how it reads.
struct ControlWord {
    enum class Of {
        Setting,  // a row of the layout: a setting by its name, or "kind" (the display's) and "colour" (the LEDs')
        Choice,   // a choice of a setting: `name` the setting's, `choice` the choice's
        Colour,   // an LED colour, by its name
        Kind,     // a kind of display, by its name
        Tool,     // a picture tool, by its name
    };
    Of of;
    std::string_view name;
    std::string_view choice;  // Choice only
    std::string_view english;
    std::string_view russian;
};
// Every word, for a front end that takes them all at once.
std::span<const ControlWord> ControlWords();

// The words by what they label. A name the list has no word for is given
// back as it is, so a choice added to the core shows its name until it is
// worded.
std::string SettingLabel(std::string_view setting, Language language);
std::string ChoiceLabel(std::string_view setting, std::string_view choice, Language language);
std::string ColourLabel(LedColour colour, Language language);
std::string DisplayKindLabel(std::string_view kind, Language language);
std::string PictureToolLabel(PictureTool tool, Language language);

}  // namespace quorvel
