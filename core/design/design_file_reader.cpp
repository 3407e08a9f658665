#include "design/design_file_reader.h"

#include "common/messages.h"
#include "design/design_file_bounds.h"
#include "design/design_file_format.h"
#include "design/design_limits.h"
#include "display/layout_settings.h"
#include "matrix/matrix_grid.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quorvel {

namespace {

using nlohmann::json;

struct DesignError {
    std::string what;
};

const json& Field(const json& object, const char* key, const std::string& path)
{
    const auto found = object.find(key);
    if (found == object.end())
        throw DesignError{path + key + " is missing"};
    return *found;
}

int Whole(const json& value, int low, int high, const std::string& name)
{
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high)
        throw DesignError{name + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high)};
    return static_cast<int>(value.get<long long>());
}

std::string Text(const json& value, const std::string& name)
{
    if (!value.is_string())
        throw DesignError{name + " must be text"};
    return value.get<std::string>();
}

// The choices as a file writes them: "\"right\" or \"left\"", or for the
// decode "\"none\", \"auto\" or a list of positions".
std::string Alternatives(const LayoutSetting& setting)
{
    std::string alternatives;
    for (std::size_t i = 0; i < setting.choices.size(); ++i) {
        const LayoutChoice& choice = setting.choices[i];
        if (i > 0)
            alternatives += i + 1 == setting.choices.size() ? " or " : ", ";
        if (setting.kind == LayoutSetting::Kind::Decode && choice.value == static_cast<int>(Decode::Kind::Positions))
            alternatives += "a list of positions";
        else
            alternatives += "\"" + std::string(choice.name) + "\"";
    }
    return alternatives;
}

// One setting's value in a file, into the layout (which holds the settings
// listed before it).
void ReadSetting(const LayoutSetting& setting, const json& value, DisplayLayout& layout)
{
    const std::string name = "layout." + std::string(setting.name);
    switch (setting.kind) {
    case LayoutSetting::Kind::Number:
        setting.set(layout, Whole(value, setting.low, setting.high, name));
        return;
    case LayoutSetting::Kind::Choice: {
        const std::string text = Text(value, name);
        const LayoutChoice* choice = ChoiceNamed(setting, text);
        if (!choice)
            throw DesignError{name + " must be " + Alternatives(setting) + ", not " + QuotedText(text, '"')};
        setting.set(layout, choice->value);
        return;
    }
    case LayoutSetting::Kind::Flag:
        if (!value.is_boolean())
            throw DesignError{name + " must be true or false"};
        setting.set(layout, value.get<bool>() ? 1 : 0);
        return;
    case LayoutSetting::Kind::Wiring: {
        const std::string letters = Text(value, name);
        const auto wiring = Wiring::Parse(letters);
        if (!wiring)
            throw DesignError{name + " " + QuotedText(letters, '"') + " is not " + std::string(kWiringRule)};
        layout.wiring = *wiring;
        return;
    }
    case LayoutSetting::Kind::Module: {
        const std::string text = Text(value, name);
        const auto type = ModuleTypeNamed(text);
        if (!type)
            throw DesignError{name + " " + QuotedText(text, '"') + " is not a module type (" + ModuleTypeList() + ")"};
        layout = AsMatrix(layout, *type);
        return;
    }
    case LayoutSetting::Kind::Decode: {
        // "none" or "auto" by name, or the positions as a list, each on the display.
        const LayoutChoice* choice = value.is_string() ? ChoiceNamed(setting, value.get<std::string>()) : nullptr;
        if (choice && choice->value != static_cast<int>(Decode::Kind::Positions)) {
            setting.set(layout, choice->value);
            return;
        }
        if (!value.is_array())
            throw DesignError{name + " must be " + Alternatives(setting)};
        // Each position once at most: a longer list is no display's, and
        // every frame shown would go through all of it.
        if (value.size() > static_cast<std::size_t>(layout.Positions()))
            throw DesignError{name + " lists more positions than the display's " + std::to_string(layout.Positions())};
        layout.decode = {Decode::Kind::Positions, {}};
        for (const json& position : value)
            layout.decode.positions.push_back(
                Whole(position, setting.low, layout.Positions() - 1, "each of " + name + "'s positions"));
        return;
    }
    }
}

DisplayLayout LayoutFrom(const json& object)
{
    if (!object.is_object())
        throw DesignError{"layout must be an object"};
    // "matrix", read before the settings that depend on the kind of display,
    // makes it a matrix; a setting the display doesn't have is passed over.
    DisplayLayout layout;
    for (const LayoutSetting& setting : LayoutSettings()) {
        const std::string key(setting.name);
        if (!AppliesTo(setting, layout) && setting.kind != LayoutSetting::Kind::Module)
            continue;
        if (setting.required)
            ReadSetting(setting, Field(object, key.c_str(), "layout."), layout);
        else if (const auto found = object.find(key); found != object.end())
            ReadSetting(setting, *found, layout);
    }
    if (layout.IsMatrix() && layout.drivers % layout.rows != 0)
        throw DesignError{"layout.rows (" + std::to_string(layout.rows) + ") must divide layout.drivers (" +
                          std::to_string(layout.drivers) + ")"};
    return layout;
}

DrawnPixels PixelsFrom(const json& rows, const std::string& name, const DisplayLayout& layout)
{
    if (!rows.is_array() || rows.size() > static_cast<std::size_t>(MatrixHeight(layout)))
        throw DesignError{name + " must be a list of at most " + std::to_string(MatrixHeight(layout)) + " rows"};
    DrawnPixels pixels;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string rowName = name + "[" + std::to_string(row) + "]";
        const std::string line = Text(rows[row], rowName);
        const std::string rule = "; a row is at most " + std::to_string(MatrixWidth(layout)) +
                                 " of '#' (lit), '.' (dark) and ' ' (the text's)";
        // What stands before a wrong character is one byte a column, so its
        // column is its byte.
        if (const std::size_t wrong = line.find_first_not_of(std::string{kDrawnLit, kDrawnDark, kUndrawn});
            wrong != std::string::npos) {
            const std::string_view rest = std::string_view(line).substr(wrong);
            const std::size_t length = std::max<std::size_t>(1, Utf8CharacterLength(rest));
            throw DesignError{rowName + " has " + QuotedText(rest.substr(0, length)) + " at column " +
                              std::to_string(wrong) + rule};
        }
        if (line.size() > static_cast<std::size_t>(MatrixWidth(layout)))
            throw DesignError{rowName + " has " + std::to_string(line.size()) + " columns" + rule};
        for (std::size_t column = 0; column < line.size(); ++column)
            if (line[column] != kUndrawn)
                pixels.Set({static_cast<int>(row), static_cast<int>(column)}, line[column] == kDrawnLit);
    }
    return pixels;
}

Frame FrameFrom(const json& object, const std::string& name, const DisplayLayout& layout)
{
    const int positions = layout.Positions();
    if (!object.is_object())
        throw DesignError{name + " must be an object"};
    Frame frame;
    if (const auto found = object.find("text"); found != object.end())
        frame.text = Text(*found, name + ".text");
    if (const auto found = object.find("custom-digits"); found != object.end()) {
        if (!found->is_array())
            throw DesignError{name + ".custom-digits must be a list"};
        for (std::size_t i = 0; i < found->size(); ++i) {
            const std::string digit = name + ".custom-digits[" + std::to_string(i) + "]";
            const json& entry = (*found)[i];
            if (!entry.is_object())
                throw DesignError{digit + " must be an object"};
            const int position = Whole(Field(entry, "position", digit + "."), 0, positions - 1, digit + ".position");
            frame.customDigits[position] =
                static_cast<std::uint8_t>(Whole(Field(entry, "pattern", digit + "."), 0, 255, digit + ".pattern"));
        }
    }
    if (const auto found = object.find("milliseconds"); found != object.end())
        frame.milliseconds = Whole(*found, kMinFrameMilliseconds, kMaxFrameMilliseconds, name + ".milliseconds");
    if (!layout.IsMatrix())
        return frame;
    if (const auto found = object.find("scrolling"); found != object.end()) {
        if (!found->is_boolean())
            throw DesignError{name + ".scrolling must be true or false"};
        frame.scrolling = found->get<bool>();
    }
    if (const auto found = object.find("scroll"); found != object.end())
        frame.scroll = Whole(*found, 0, kMaxScroll, name + ".scroll");
    if (const auto found = object.find("pixels"); found != object.end())
        frame.customPixels = PixelsFrom(*found, name + ".pixels", layout);
    return frame;
}

// Where the parser met a number too large for it: the byte its text starts
// at, from 0, as the parser's own pass over the file tells.
std::optional<std::size_t> NumberOutOfRange(std::string_view text)
{
    struct Finder final : nlohmann::json_sax<json> {
        std::optional<std::size_t> at;
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) override
        {
            // `position` is just past the number.
            if (error.id == 406 && position >= token.size())
                at = position - token.size();
            return false;
        }
    } finder;
    json::sax_parse(text.begin(), text.end(), &finder);
    return finder.at;
}

}  // namespace

DesignOrError LoadDesign(std::string_view text)
{
    if (BoundsScan scan = ScanDesignBounds(text); scan.excess)
        return {std::nullopt, std::move(*scan.excess)};
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        return {std::nullopt, "not a design file: it is not valid JSON (at byte " + std::to_string(error.byte) + ")"};
    } catch (const json::out_of_range&) {
        // 1e400 and its kin: valid JSON, but no number the parser can hold.
        const std::optional<std::size_t> at = NumberOutOfRange(text);
        return {std::nullopt, "a number is out of range" + (at ? AtByte(*at) : std::string())};
    }
    try {
        if (!document.is_object() || !document.contains("format") || document["format"] != kDesignFormatName)
            throw DesignError{std::string("not a design file: \"format\" is not \"") + kDesignFormatName + "\""};
        const json& version = Field(document, "version", "");
        if (!version.is_number_integer() || version.get<long long>() < 1)
            throw DesignError{"version must be a whole number from 1"};
        if (version.get<long long>() > kDesignFormatVersion)
            throw DesignError{"the file was written by a newer Quorvel (format version " +
                              std::to_string(version.get<long long>()) + "; this one reads version " +
                              std::to_string(kDesignFormatVersion) + ")"};
        DisplayDesign design;
        design.layout = LayoutFrom(Field(document, "layout", ""));
        if (const auto found = document.find("frame-milliseconds"); found != document.end())
            design.frameMilliseconds = Whole(*found, kMinFrameMilliseconds, kMaxFrameMilliseconds, "frame-milliseconds");
        // A file from before the colour was kept shows in the default one.
        if (const auto found = document.find("colour"); found != document.end()) {
            const std::string name = Text(*found, "colour");
            const auto colour = LedColourNamed(name);
            if (!colour) {
                std::string names;
                for (const LedColourName& entry : LedColours())
                    names += (names.empty() ? "\"" : entry.colour == LedColours().back().colour ? " or \"" : ", \"") +
                             std::string(entry.name) + "\"";
                throw DesignError{"colour must be " + names + ", not " + QuotedText(name, '"')};
            }
            design.colour = *colour;
        }
        const json& frames = Field(document, "frames", "");
        if (!frames.is_array() || frames.empty())
            throw DesignError{"frames must be a list of at least one frame"};
        design.frames.clear();
        std::size_t steps = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            design.frames.push_back(FrameFrom(frames[i], "frames[" + std::to_string(i) + "]", design.layout));
            // A scrolling text plays a frame a step: no more than kMaxFrames in all.
            if ((steps += static_cast<std::size_t>(FrameSteps(design.layout, design.frames.back()))) > kMaxFrames)
                throw DesignError{"frames[" + std::to_string(i) + "] plays more than " + std::to_string(kMaxFrames) +
                                  " frames with those before it (a scrolling text's steps counted)"};
        }
        return {design, {}};
    } catch (const DesignError& error) {
        return {std::nullopt, error.what};
    } catch (const json::exception& error) {
        return {std::nullopt, std::string("not a design file: ") + error.what()};
    }
}

}  // namespace quorvel
