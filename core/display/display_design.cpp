#include "display/display_design.h"

#include "display/layout_settings.h"
#include "max7219/max7219_chain.h"
#include "max7219/spi_loads.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quorvel {

ShownFrame ShowFrame(const DisplayDesign& design, const Frame& frame)
{
    ShownFrame shown;
    DisplayLayout layout = design.layout;
    shown.text = TextToDigits(frame.text, true);
    std::vector<std::uint8_t> digits = shown.text.digits;
    if (layout.drivers == 0)
        layout.drivers = 1;
    if (const auto bad = CheckLayout(layout)) {
        shown.problem = bad;
        return shown;
    }
    const auto positions = static_cast<std::size_t>(layout.Positions());
    if (digits.size() > positions) {
        shown.problem = LayoutProblem{LayoutProblem::Kind::TooLong, -1, static_cast<int>(digits.size()),
                                      static_cast<int>(positions)};
        digits.resize(positions);
    }
    const Arranged arranged = Arrange(digits, layout);
    shown.patterns = arranged.patterns;
    shown.textDigitAt.assign(positions, -1);
    const auto first = static_cast<std::size_t>(FirstTextPosition(layout, static_cast<int>(digits.size())));
    for (std::size_t i = 0; i < digits.size(); ++i)
        shown.textDigitAt[first + i] = static_cast<int>(i);
    for (const auto& [position, pattern] : frame.customDigits)
        if (position >= 0 && static_cast<std::size_t>(position) < positions)
            shown.patterns[static_cast<std::size_t>(position)] = pattern;

    ImageOrProblem image = BuildImage(layout, shown.patterns, DecodeMistakes::WriteAsIs);
    if (image.image.empty()) {
        // A decode setting the board cannot have: show the design undecoded, and say why.
        DisplayLayout plain = layout;
        plain.decode = {};
        const LayoutProblem why = *image.problem;
        image = BuildImage(plain, shown.patterns);
        image.problem = why;
    }
    if (image.problem && !shown.problem)
        shown.problem = image.problem;
    shown.image = std::move(image.image);

    Max7219Chain chain(layout.drivers);
    for (const Load& load : StartupLoads(shown.image, layout))
        chain.Load(load);
    shown.reading = ReadDisplay(chain.Chips(), layout);
    return shown;
}

namespace {

using nlohmann::json;

constexpr const char* kFormatName = "quorvel-display-design";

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
            throw DesignError{name + " must be " + Alternatives(setting) + ", not \"" + Escaped(text) + "\""};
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
            throw DesignError{name + " \"" + Escaped(letters) + "\" is not " + std::string(kWiringRule)};
        layout.wiring = *wiring;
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
        layout.decode = {Decode::Kind::Positions, {}};
        for (const json& position : value)
            layout.decode.positions.push_back(
                Whole(position, setting.low, layout.Positions() - 1, "each of " + name + "'s positions"));
        return;
    }
    }
}

// One setting's value as a file writes it.
json SettingValue(const LayoutSetting& setting, const DisplayLayout& layout)
{
    switch (setting.kind) {
    case LayoutSetting::Kind::Number:
        return setting.get(layout);
    case LayoutSetting::Kind::Flag:
        return setting.get(layout) != 0;
    case LayoutSetting::Kind::Wiring:
        return layout.wiring.Name();
    case LayoutSetting::Kind::Decode:
        if (layout.decode.kind == Decode::Kind::Positions)
            return layout.decode.positions;
        break;
    case LayoutSetting::Kind::Choice:
        break;
    }
    return std::string(ChoiceOf(setting, layout));
}

DisplayLayout LayoutFrom(const json& object)
{
    if (!object.is_object())
        throw DesignError{"layout must be an object"};
    DisplayLayout layout;
    for (const LayoutSetting& setting : LayoutSettings()) {
        const std::string key(setting.name);
        if (setting.required)
            ReadSetting(setting, Field(object, key.c_str(), "layout."), layout);
        else if (const auto found = object.find(key); found != object.end())
            ReadSetting(setting, *found, layout);
    }
    return layout;
}

Frame FrameFrom(const json& object, const std::string& name, int positions)
{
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
    return frame;
}

}  // namespace

std::string SaveDesign(const DisplayDesign& design)
{
    json layout = json::object();
    for (const LayoutSetting& setting : LayoutSettings())
        layout[std::string(setting.name)] = SettingValue(setting, design.layout);

    json frames = json::array();
    for (const Frame& frame : design.frames) {
        json custom = json::array();
        for (const auto& [position, pattern] : frame.customDigits)
            custom.push_back({{"position", position}, {"pattern", pattern}});
        json entry = {{"text", frame.text}};
        if (!custom.empty())
            entry["custom-digits"] = custom;
        frames.push_back(entry);
    }
    const json document = {
        {"format", kFormatName},
        {"version", kDesignFormatVersion},
        {"layout", layout},
        {"frame-milliseconds", design.frameMilliseconds},
        {"frames", frames},
    };
    // A text that is not UTF-8 (the window never makes one) is saved with
    // U+FFFD in place of its bad bytes rather than not at all.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

DesignOrError LoadDesign(std::string_view text)
{
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        return {std::nullopt, "not a design file: it is not valid JSON (at byte " + std::to_string(error.byte) + ")"};
    }
    try {
        if (!document.is_object() || !document.contains("format") || document["format"] != kFormatName)
            throw DesignError{std::string("not a design file: \"format\" is not \"") + kFormatName + "\""};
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
        const json& frames = Field(document, "frames", "");
        if (!frames.is_array() || frames.empty())
            throw DesignError{"frames must be a list of at least one frame"};
        design.frames.clear();
        for (std::size_t i = 0; i < frames.size(); ++i)
            design.frames.push_back(FrameFrom(frames[i], "frames[" + std::to_string(i) + "]", design.layout.Positions()));
        return {design, {}};
    } catch (const DesignError& error) {
        return {std::nullopt, error.what};
    } catch (const json::exception& error) {
        return {std::nullopt, std::string("not a design file: ") + error.what()};
    }
}

}  // namespace quorvel
