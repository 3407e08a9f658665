/*
 * Holds three constant tables, of display kinds, picture tools and worded labels, and answers
 * every lookup by scanning them. The label functions all go through Word, each fixing the group it
 * searches, so one name can stand in several groups: "digits" is a setting, the setting of two
 * choices and a kind of display. A colour or a tool is first turned into its name, and that name
 * is the key into the words. The spans handed out view the tables themselves, which last as long
 * as the program.
 */
#include "workbench/control_words.h"

namespace quorvel {

namespace {

using Of = ControlWord::Of;

// DisplayKindOf picks its entry by index, 0 for digits and 1 for a matrix, so reordering these two
// would swap the names it gives.
constexpr DisplayKind kKinds[] = {{"digits", false}, {"matrix", true}};

// Each name here must also stand in a Tool row of kWords: PictureToolLabel goes from the tool to
// this name and from the name to the words, so a name changed in one table alone leaves the button
// with its bare name.
constexpr PictureToolName kTools[] = {
    {PictureTool::Clear, "clear"},
    {PictureTool::Invert, "invert"},
    {PictureTool::ShiftLeft, "shift-left"},
    {PictureTool::ShiftRight, "shift-right"},
    {PictureTool::ShiftUp, "shift-up"},
    {PictureTool::ShiftDown, "shift-down"},
    {PictureTool::FlipHorizontal, "flip-horizontal"},
    {PictureTool::FlipVertical, "flip-vertical"},
};

// Word takes the first row whose group, name and choice all match, so a second row with the same
// three keys would never label anything. Rows outside Choice leave the choice empty because their
// lookups pass an empty one.
constexpr ControlWord kWords[] = {
    // The layout's rows, in the order the window shows them.
    {Of::Setting, "kind", "", "Display", "Индикатор"},
    {Of::Setting, "drivers", "", "Drivers in the chain", "Драйверов в цепочке"},
    {Of::Setting, "matrix", "", "Module type", "Тип модуля"},
    {Of::Setting, "rows", "", "Rows of modules", "Рядов модулей"},
    {Of::Setting, "serpentine", "", "As a snake", "Змейкой"},
    {Of::Setting, "per-driver", "", "Digits per driver", "Разрядов на драйвер"},
    {Of::Setting, "digits", "", "Register 1 (DIG0)", "Регистр 1 (DIG0)"},
    {Of::Setting, "chain", "", "First driver", "Первый драйвер"},
    {Of::Setting, "align", "", "Short text", "Короткий текст"},
    {Of::Setting, "wiring", "", "Wiring D7…D0", "Разводка D7…D0"},
    {Of::Setting, "common-anode", "", "Common anode", "Общий анод"},
    {Of::Setting, "decode", "", "Code B decoder", "Декодер Code B"},
    {Of::Setting, "intensity", "", "Brightness (0–15)", "Яркость (0–15)"},
    {Of::Setting, "colour", "", "LED colour", "Цвет светодиодов"},

    {Of::Choice, "digits", "right", "the module's right digit", "правый разряд модуля"},
    {Of::Choice, "digits", "left", "the module's left digit", "левый разряд модуля"},
    {Of::Choice, "chain", "left", "left module", "левый модуль"},
    {Of::Choice, "chain", "right", "right module", "правый модуль"},
    {Of::Choice, "align", "left", "on the left", "слева"},
    {Of::Choice, "align", "right", "on the right", "справа"},
    {Of::Choice, "align", "centre", "centred", "по центру"},
    {Of::Choice, "decode", "none", "none", "нет"},
    {Of::Choice, "decode", "auto", "where it can (0–9 - E H L P)", "где может (0–9 - E H L P)"},
    {Of::Choice, "decode", "positions", "in the chosen digits", "в выбранных разрядах"},

    {Of::Colour, "red", "", "red", "красный"},
    {Of::Colour, "green", "", "green", "зелёный"},
    {Of::Colour, "amber", "", "amber", "янтарный"},
    {Of::Colour, "blue", "", "blue", "синий"},
    {Of::Colour, "white", "", "white", "белый"},

    {Of::Kind, "digits", "", "segment digits", "разряды из сегментов"},
    {Of::Kind, "matrix", "", "8×8 matrix", "матрица 8×8"},

    {Of::Tool, "clear", "", "Clear", "Очистить"},
    {Of::Tool, "invert", "", "Invert", "Инвертировать"},
    {Of::Tool, "shift-left", "", "Shift left", "Сдвинуть влево"},
    {Of::Tool, "shift-right", "", "Shift right", "Сдвинуть вправо"},
    {Of::Tool, "shift-up", "", "Shift up", "Сдвинуть вверх"},
    {Of::Tool, "shift-down", "", "Shift down", "Сдвинуть вниз"},
    {Of::Tool, "flip-horizontal", "", "Flip left to right", "Отразить слева направо"},
    {Of::Tool, "flip-vertical", "", "Flip top to bottom", "Отразить сверху вниз"},
};

// Compares the three keys exactly, case included, and copies out the text. Any language other than
// Russian reads the English column.
std::string Word(Of of, std::string_view name, std::string_view choice, Language language)
{
    for (const ControlWord& word : kWords)
        if (word.of == of && word.name == name && word.choice == choice)
            return std::string(language == Language::Russian ? word.russian : word.english);
    // A choice falls back to its own name, not its setting's: "align" with an unlisted "top" gives
    // "top".
    return std::string(of == Of::Choice ? choice : name);
}

std::string_view ToolName(PictureTool tool)
{
    for (const PictureToolName& entry : kTools)
        if (entry.tool == tool)
            return entry.name;
    // A tool without an entry gets an empty name, which matches no row of the words either, so its
    // label comes out empty.
    return {};
}

}  // namespace

std::span<const DisplayKind> DisplayKinds() { return kKinds; }

std::string_view DisplayKindOf(const DisplayLayout& layout) { return kKinds[layout.IsMatrix() ? 1 : 0].name; }

std::span<const PictureToolName> PictureTools() { return kTools; }

std::optional<PictureTool> PictureToolNamed(std::string_view name)
{
    for (const PictureToolName& entry : kTools)
        if (entry.name == name)
            return entry.tool;
    // Case counts here too: "Clear" names no tool, "clear" does.
    return std::nullopt;
}

std::span<const ControlWord> ControlWords() { return kWords; }

std::string SettingLabel(std::string_view setting, Language language)
{
    return Word(Of::Setting, setting, {}, language);
}

std::string ChoiceLabel(std::string_view setting, std::string_view choice, Language language)
{
    return Word(Of::Choice, setting, choice, language);
}

std::string ColourLabel(LedColour colour, Language language)
{
    return Word(Of::Colour, NameOf(colour), {}, language);
}

std::string DisplayKindLabel(std::string_view kind, Language language) { return Word(Of::Kind, kind, {}, language); }

std::string PictureToolLabel(PictureTool tool, Language language)
{
    return Word(Of::Tool, ToolName(tool), {}, language);
}

}  // namespace quorvel
