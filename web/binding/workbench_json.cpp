/*
 * Turns the workbench's state into the texts the page reads, mostly JSON built with nlohmann::json
 * and dumped to a string. Notices is the one part that keeps state: Add merges changes as they
 * come, and Take reports the merged result and clears the parts, so a second Take with nothing
 * added between finds no parts. The other functions take a const Workbench and build their answer
 * afresh from the session, its shown frame or the finder. A reader is expected to call Take first,
 * then the functions whose parts or stale tabs it named.
 */
#include "workbench_json.h"

#include "design/problem_catalogue.h"
#include "display/layout_settings.h"
#include "display/led_colour.h"
#include "display/module_type.h"
#include "matrix/matrix_grid.h"
#include "matrix/module_finder_words.h"
#include "output/output_format.h"
#include "editor/number_texts.h"
#include "workbench/control_words.h"
#include "workbench/frame_title.h"
#include "workbench/output_policy.h"
#include "workbench/register_rows.h"
#include "workbench/selected_digit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace quorvel::web {

namespace {

using json = nlohmann::json;

// A setting's value in the layout, written as the command line takes it.
json ValueOf(const LayoutSetting& setting, const DisplayLayout& layout)
{
    // The JSON type follows the kind: a Flag's number becomes true or false, while a Module is a
    // string, empty when the layout has no matrix.
    switch (setting.kind) {
    case LayoutSetting::Kind::Number: return setting.get(layout);
    case LayoutSetting::Kind::Flag: return setting.get(layout) != 0;
    case LayoutSetting::Kind::Choice:
    case LayoutSetting::Kind::Decode: return ChoiceOf(setting, layout);
    case LayoutSetting::Kind::Wiring: return layout.wiring.Name();
    case LayoutSetting::Kind::Module: return layout.matrix ? std::string(NameOf(*layout.matrix)) : std::string();
    }
    // Reached when no case matches the kind; the value is then JSON null.
    return nullptr;
}

// One character per level, in the order of picture.levels; brightness is dropped, so levels 0, 3,
// 0, 1 give "0101".
std::string Bits(const Picture& picture)
{
    std::string bits(picture.levels.size(), '0');
    for (std::size_t i = 0; i < picture.levels.size(); ++i)
        if (picture.levels[i] != 0)
            bits[i] = '1';
    return bits;
}

}  // namespace

Language LanguageOf(const std::string& language)
{
    // rfind with position 0 tests the prefix alone: "ru-RU" is Russian, while "RU" and "fr-ru" are
    // English.
    return language.rfind("ru", 0) == 0 ? Language::Russian : Language::English;
}

// Widens one range to cover the frame changes since the last Take. Replacing one frame at 2 and
// then one at 5 gives from_ 2 and to_ 6, so untouched frames between them are reported too.
void Notices::Add(const WorkbenchChange& change)
{
    if (change.Has(WorkbenchChange::Frames)) {
        const SessionChange& frames = change.session;
        // Must be read before parts_ is merged below. When false, from_, to_ and toEnd_ are left
        // over from an earlier report and are overwritten, not merged.
        const bool before = parts_ & WorkbenchChange::Frames;
        from_ = before ? std::min(from_, frames.first) : frames.first;
        to_ = std::max(before ? to_ : 0, frames.first + frames.come);
        // When the count changes, the frames after the edit shift to new numbers, so the range has
        // to run to the end. The flag then holds until the next Take.
        toEnd_ = (before && toEnd_) || frames.gone != frames.come;
    }
    parts_ |= change.parts;
}

std::string Notices::Take(std::size_t frames)
{
    // The order is a contract with WorkbenchChange: names[i] is told when bit 1 << i is set.
    static const char* const names[] = {"frames", "current", "layout", "history",
                                        "file",   "preview", "player", "finder"};
    WorkbenchChange told;
    // Clears the parts but not the range, which is still needed below; the next Add with Frames
    // starts it anew.
    told.parts = std::exchange(parts_, 0);
    json parts = json::array(), stale = json::array();
    for (unsigned part = 0; part < std::size(names); ++part)
        if (told.parts & (1u << part))
            parts.push_back(names[part]);
    // The register table is written from the frame shown, as a format of one frame is.
    if (OutputStale(told, DefaultOutputFormat()))
        stale.push_back("registers");
    for (const OutputFormat* format : OutputFormatsAsTabs())
        if (OutputStale(told, *format))
            stale.push_back(format->name);
    json changes{{"parts", parts}, {"stale", stale}};
    // The end is settled now, not in Add, since the count may have changed since: with from_ 2,
    // toEnd_ set and 9 frames, the page gets [2, 9].
    if (told.Has(WorkbenchChange::Frames))
        changes["frames"] = {from_, toEnd_ ? frames : to_};
    return changes.dump();
}

std::string StateJson(const Workbench& workbench, Language language)
{
    const DesignSession& session = workbench.Session();
    const DisplayDesign& design = session.Design();
    const ShownFrame& shown = session.Shown();
    // Starts as an object so that it dumps as {} rather than null if no setting applies. Settings
    // that don't apply to the layout are left out, so a reader must expect missing names.
    json settings = json::object();
    for (const LayoutSetting& setting : LayoutSettings())
        if (AppliesTo(setting, design.layout))
            settings[std::string(setting.name)] = ValueOf(setting, design.layout);
    json state{
        {"frame", session.CurrentFrame()},
        {"frames", design.frames.size()},
        {"text", session.Current().text},
        {"kind", DisplayKindOf(design.layout)},
        {"settings", settings},
        {"colour", NameOf(design.colour)},
        {"interval", design.frameMilliseconds},
        {"frameTime", session.Current().milliseconds.value_or(0)},
        {"scrolling", session.Current().scrolling},
        {"steps", session.StepCount()},
        {"canUndo", session.CanUndo()},
        {"canRedo", session.CanRedo()},
        {"modified", session.IsModified()},
        {"file", session.Path()},
        {"playing", workbench.Playing()},
        {"canPlay", workbench.CanPlay()},
        {"problems", ShownFrameProblems(shown, design.layout, language)},
    };
    // Either "matrix" or "digits" is present, never both, matching the layout.
    if (design.layout.IsMatrix()) {
        state["matrix"] = {{"width", shown.lit.width},
                           {"height", shown.lit.height},
                           {"lit", Bits(shown.lit)},
                           {"wanted", Bits(shown.picture)},
                           {"rows", design.layout.rows}};
    } else {
        json digits = json::array();
        // The reading sets the number of digits; a digit with no pattern of its own gets 0 as
        // "wanted".
        for (std::size_t i = 0; i < shown.reading.size(); ++i)
            digits.push_back({{"segments", shown.reading[i].segments},
                              {"intensity", shown.reading[i].intensity},
                              {"wanted", i < shown.patterns.size() ? shown.patterns[i] : 0}});
        state["digits"] = digits;
    }
    // dump() throws on strings that are not valid UTF-8, so the text and file path put in above
    // must be UTF-8.
    return state.dump();
}

// Hands back what FrameTitle gives with no JSON quoting added, so the page should not parse it.
// Frames count from 0: with 3 frames, both -1 and 3 give "".
std::string FrameTitleJson(const Workbench& workbench, int frame, Language language)
{
    const auto& frames = workbench.Design().frames;
    if (frame < 0 || static_cast<std::size_t>(frame) >= frames.size())
        return {};
    return FrameTitle(frame, frames[static_cast<std::size_t>(frame)], language);
}

std::string RegistersJson(const Workbench& workbench, Language language)
{
    json columns = json::array();
    for (const RegisterColumn& column : RegisterColumns())
        columns.push_back({{"address", ByteToHexStr(column.address)},
                           {"heading", column.Heading(language)},
                           {"meaning", column.Meaning(language)}});
    // The cells carry no column names, so RegisterRows must keep the order of RegisterColumns.
    return json{{"columns", columns}, {"rows", RegisterRows(workbench.Shown().image)}}.dump();
}

std::string DigitJson(const Workbench& workbench, int position, Language language)
{
    // The position is passed on unchecked; what an unselected or unknown one yields is up to
    // DescribeSelectedDigit.
    const SelectedDigit digit =
        DescribeSelectedDigit(workbench.Shown(), workbench.Design().layout, workbench.Current(), position, language);
    return json{{"selected", digit.selected},   {"place", digit.place},   {"dec", digit.dec},
                {"hex", digit.hex},             {"bin", digit.bin},       {"character", digit.character},
                {"codeB", digit.codeB},         {"decoded", digit.decoded}, {"canSetCodeB", digit.canSetCodeB}}
        .dump();
}

std::string FinderJson(const Workbench& workbench, Language words)
{
    if (!workbench.Finder())
        return "null";
    const ModuleFinderSteps& steps = *workbench.Finder();
    const DisplayLayout& layout = steps.Layout();
    json clicks = json::array();
    for (const Pixel& click : steps.Clicks())
        clicks.push_back({click.row, click.column});
    // Taken from the found layout, not the one being tried, and left as [] until there is one.
    json captions = json::array();
    if (steps.Found())
        for (const int driver : DriversInReadingOrder(steps.FoundLayout()))
            captions.push_back(FinderCaption(driver, words));
    // The sizes are read from the layout only when the finder is usable, and are 0 otherwise.
    return json{{"usable", steps.Usable()},
                {"rows", steps.Usable() ? layout.rows : 0},
                {"width", steps.Usable() ? MatrixWidth(layout) : 0},
                {"height", steps.Usable() ? MatrixHeight(layout) : 0},
                {"done", steps.Done()},
                {"found", steps.Found()},
                {"clicks", clicks},
                {"captions", captions},
                {"intro", FinderIntro(words)},
                {"prompt", FinderPrompt(steps, words)},
                {"outcome", FinderOutcome(steps, words)}}
        .dump();
}

std::string OutputText(const Workbench& workbench, std::string_view name)
{
    const OutputFormat* format = FindOutputFormat(name);
    const DesignSession& session = workbench.Session();
    // The null test must come first, as the next one dereferences the format. An unknown name, a
    // format unfit for the layout and an empty image all give the same "".
    if (!format || !FormatFits(*format, session.Design().layout) || session.Shown().image.empty())
        return {};
    // A format with writeDesign gets what the session plays; the rest get just the shown frame's
    // image.
    if (format->writeDesign)
        return format->writeDesign(session.Played(), session.Design().layout);
    return format->write(session.Shown().image, session.Design().layout);
}

bool WritesAside(const Workbench& workbench, std::string_view name)
{
    const OutputFormat* format = FindOutputFormat(name);
    // The qualifier names the output policy's function, which decides from the step count; an
    // unknown format gives false.
    return format && quorvel::WritesAside(*format, workbench.Session().StepCount());
}

}  // namespace quorvel::web
