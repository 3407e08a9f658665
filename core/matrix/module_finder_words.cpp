/*
 * Turns the state of a finder run into text for the user, in one of two languages. FinderOutcome
 * chooses the branch: while steps remain it explains a refused click, and once the run is done it
 * reports an unlit probe, a problem or the type found. The sentences pass through Say, which picks
 * the language and fills numbered placeholders, so both texts of a pair must give a number the
 * same meaning. Nothing is stored here; the state is read from ModuleFinderSteps on each call.
 */
#include "matrix/module_finder_words.h"

#include "display/module_type.h"
#include "matrix/library_settings.h"
#include "matrix/matrix_grid.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace quorvel {

namespace {

using Kind = FinderProblem::Kind;

// The text with %1, %2… replaced by the values, in order.
std::string Fill(std::string_view text, std::initializer_list<std::string> values)
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A placeholder is '%' and one digit from 1 to 9, so "%10" reads as %1 followed by a 0.
        // With the value "3", "row %1" becomes "row 3".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            // A number with no value to match stays in the text: the '%' is copied below and its
            // digit on the next turn.
            if (index < values.size()) {
                filled += *(values.begin() + index);
                // Steps onto the digit, and the loop's own increment then passes it. The inserted
                // value is not scanned again, so a '%' inside it stays as it is.
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

std::string Say(Language language, std::string_view english, std::string_view russian,
                std::initializer_list<std::string> values = {})
{
    // Any language other than Russian gets the English text.
    return Fill(language == Language::Russian ? russian : english, values);
}

std::string Number(int value) { return std::to_string(value); }

std::string ModuleText(ModuleSpot spot, Language language)
{
    // Spots count from 0 but people count from 1: row 0, column 2 reads "row 1 from the top,
    // module 3 from the left".
    return Say(language, "row %1 from the top, module %2 from the left", "ряд %1 сверху, модуль %2 слева",
               {Number(spot.row + 1), Number(spot.column + 1)});
}

// A click refused before the last step: where this probe can light.
std::string RefusalText(const FinderProblem& problem, bool secondOfDriver, Language language)
{
    switch (problem.kind) {
    case Kind::DifferentModules:
        return Say(language, "Driver %1's second point lights on the same module as its first. Click the point that lit.",
                   "Вторая точка драйвера %1 загорается на том же модуле, что и первая. Щёлкните по загоревшейся точке.",
                   {Number(problem.driver)});
    case Kind::NoTypeGivesPair:
        // This kind can also come from a driver's first click, when there is no earlier point to
        // compare with, so that text speaks only of a corner.
        return secondOfDriver
            ? Say(language,
                  "Driver %1's second point lights in the corner next to its first, along an edge of the module. Click "
                  "the point that lit.",
                  "Вторая точка драйвера %1 загорается в соседнем с первой углу модуля, вдоль его края. Щёлкните по "
                  "загоревшейся точке.",
                  {Number(problem.driver)})
            : Say(language,
                  "The point can't have lit there: driver %1's point lights in a corner of a module. Click the point "
                  "that lit.",
                  "Там эта точка загореться не может: точка драйвера %1 загорается в углу модуля. Щёлкните по "
                  "загоревшейся точке.",
                  {Number(problem.driver)});
    // The remaining kinds, a click off the display among them, need no driver or module named.
    default:
        return Say(language, "Click the point that lit on the picture.", "Щёлкните по загоревшейся точке на схеме.");
    }
}

// Why the clicks, all in, name no type.
std::string ProblemText(const FinderProblem& problem, Language language)
{
    // There is no default here, so a compiler that warns about unhandled enumerators can point out
    // a kind added without its text.
    switch (problem.kind) {
    case Kind::UnusableLayout:
        return Say(language, "Set the number of drivers and rows of modules first: every row must have as many modules.",
                   "Сначала задайте число драйверов и рядов модулей: в каждом ряду должно быть поровну модулей.");
    // Pick refuses a click off the display and asks for the answer at one click per probe, so a
    // general text serves both kinds.
    case Kind::WrongClickCount:
    case Kind::OutsideDisplay:
        return Say(language, "The clicks did not match the LEDs. Start again.",
                   "Щелчки не совпали с точками. Начните заново.");
    case Kind::DifferentModules:
        // `expected` is the module of the first click and `seen` that of the second, so the two
        // are named in the order they were clicked.
        return Say(language,
                   "Both LEDs of driver %1 should light on one module, but two were marked (%2; %3). Click exactly the "
                   "LED that lit.",
                   "Обе точки драйвера %1 должны гореть на одном модуле, а отмечены на двух (%2; %3). Щёлкайте точно по "
                   "загоревшейся точке.",
                   {Number(problem.driver), ModuleText(problem.expected, language), ModuleText(problem.seen, language)});
    case Kind::NoTypeGivesPair:
        return Say(language,
                   "No module type lights its LEDs like that: driver %1's should light in two neighbouring corners of "
                   "the module. Click exactly the LED that lit.",
                   "Так точки не загораются ни на одном типе модуля: у драйвера %1 они горят в двух соседних углах "
                   "модуля. Щёлкайте точно по загоревшейся точке.",
                   {Number(problem.driver)});
    case Kind::NotAtChainEnd:
        return Say(language,
                   "Driver 0 lit away from the ends of the top row (%1), but the chain enters the top row at its left "
                   "or right end. Check the number of rows and which module the microcontroller is wired to.",
                   "Драйвер 0 загорелся не на краю верхнего ряда (%1), а цепочка входит в верхний ряд с левого или "
                   "правого края. Проверьте число рядов и то, к какому модулю подключён микроконтроллер.",
                   {ModuleText(problem.seen, language)});
    case Kind::WrongModule:
        // Here `seen` comes before `expected`, the reverse of DifferentModules, because the
        // sentence says "instead of".
        return Say(language,
                   "Driver 1 lit in the wrong place (%1 instead of %2). Check the order of the modules (each one's DOUT "
                   "goes to the next one's DIN) and the number of rows.",
                   "Драйвер 1 загорелся не там, где должен (%1 вместо %2). Проверьте порядок модулей: DOUT каждого идёт "
                   "на DIN следующего; и число рядов.",
                   {ModuleText(problem.seen, language), ModuleText(problem.expected, language)});
    case Kind::TypesDiffer:
        return Say(language,
                   "Driver 1's module is of another type (%1) than driver 0's. The modules of one display must be of "
                   "one type.",
                   "Модуль драйвера 1 другого типа (%1), чем модуль драйвера 0. Модули одного дисплея должны быть "
                   "одного типа.",
                   {TitleOf(problem.otherType)});
    }
    // Reached only by a value that is none of the enumerators; it yields an empty text.
    return {};
}

// The type found, the end, and the same display in the driver libraries a
// user may come with.
std::string FoundText(const ModuleFinderSteps& steps, Language language)
{
    // Needs a result without a problem. FinderOutcome makes sure of that by ruling out an
    // unfinished run, an unlit probe and a problem first.
    const FinderResult& result = *steps.Result();
    const DisplayLayout& layout = steps.Layout();
    // chainOrderFound has to be asked first: with one module a row, chainOrder is just the
    // layout's own value and the clicks say nothing about it.
    const std::string end = !result.chainOrderFound
        ? Say(language, "A row has one module, so the side the chain enters does not matter.",
              "В ряду один модуль, так что сторона входа цепочки не важна.")
        : result.chainOrder == ChainOrder::FirstDriverRightmost
        ? Say(language, "The chain enters the top row on the right.", "Цепочка входит в верхний ряд справа.")
        : Say(language, "The chain enters the top row on the left.", "Цепочка входит в верхний ряд слева.");
    // The type and the end come from the result, while the row length, rows and serpentine come
    // from the probed layout, which the clicks do not change.
    const std::vector<LibrarySetting> settings =
        LibrarySettingsFor({result.type, result.chainOrder == ChainOrder::FirstDriverRightmost, ModulesPerRow(layout),
                            layout.rows, layout.serpentine});
    std::string libraries;
    // Each entry begins with a line break, so the list starts on the line below its heading.
    for (const LibrarySetting& setting : settings)
        libraries += "\n" + std::string(setting.library) + ": " + setting.setting;
    // An empty list would leave the heading with nothing under it, so a sentence takes its place.
    if (settings.empty())
        libraries = "\n" + Say(language,
                               "None of MD_MAX72XX, luma.led_matrix and ESPHome's max7219digit drives such a chain the "
                               "same way.",
                               "Ни одна из библиотек MD_MAX72XX, luma.led_matrix и ESPHome max7219digit не ведёт такую "
                               "цепочку так же.");
    // `end` is already in the chosen language and goes in whole as %2.
    return Say(language, "Module type: %1. %2 Press “Apply”.", "Тип модуля: %1. %2 Нажмите «Применить».",
               {TitleOf(result.type), end}) +
        "\n" + Say(language, "In the driver libraries:", "В библиотеках:") + libraries;
}

}  // namespace

std::string FinderIntro(Language language)
{
    return Say(language,
               "One LED at a time will light on the modules: two on the chain's first module, two on its second. Click "
               "on the picture the LED that lit on the real display.",
               "На модулях по очереди загорится по одной точке: две на первом модуле цепочки, две на втором. Щёлкайте "
               "на схеме по точке, которая загорелась на настоящем дисплее.");
}

std::string FinderPrompt(const ModuleFinderSteps& steps, Language language)
{
    // This must come before CurrentProbe, which indexes the probes by the number of clicks: after
    // the last click that index is one past the end, and an unusable layout has no probes.
    if (steps.Done())
        return {};
    // With one click taken out of four probes this says "Step 2 of 4: driver 0".
    return Say(language, "Step %1 of %2: driver %3. Where did the LED light? Click it.",
               "Шаг %1 из %2: драйвер %3. Где загорелась точка? Щёлкните по ней.",
               {Number(static_cast<int>(steps.Clicks().size()) + 1), Number(static_cast<int>(steps.Probes().size())),
                Number(steps.CurrentProbe().driver)});
}

std::string FinderOutcome(const ModuleFinderSteps& steps, Language language)
{
    // A refused click is not among Clicks(), so the count is the index of the probe still shown.
    // Probes come in pairs per driver, so an odd count means a driver's second point: after 3
    // clicks, probe 3 is driver 1's D0.
    if (!steps.Done())
        return steps.Refused() ? RefusalText(*steps.Refused(), steps.Clicks().size() % 2 == 1, language) : std::string();
    // An unlit probe ends the run without a result, so it has to be handled before Result() is
    // dereferenced below. Probes 0 and 1 belong to driver 0, where the cause may be the board, the
    // power or the first wires; a later one means driver 0 did light, which points to the link
    // between the modules.
    if (steps.UnlitProbe())
        return steps.Probes()[static_cast<std::size_t>(*steps.UnlitProbe())].driver == 0
            ? Say(language,
                  "Nothing lit: check the connection to the board, the modules' power and the DIN, CLK and CS wires of "
                  "the chain's first module.",
                  "Не загорелось ничего: проверьте подключение к плате, питание модулей и провода DIN, CLK и CS первого "
                  "модуля цепочки.")
            : Say(language,
                  "Driver 1 lit nothing: check the wire from the first module's DOUT to the second's DIN, and the "
                  "number of drivers.",
                  "Драйвер 1 ничего не зажёг: проверьте провод от DOUT первого модуля к DIN второго и число драйверов.");
    // Done without an unlit probe means a result is there, and not Found then means its problem is
    // set, so both dereferences hold.
    if (!steps.Found())
        return ProblemText(*steps.Result()->problem, language);
    return FoundText(steps, language);
}

std::string FinderCaption(int driver, Language language)
{
    return Say(language, "driver %1", "драйвер %1", {Number(driver)});
}

}  // namespace quorvel
