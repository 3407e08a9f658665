/*
 * Turns the text of a design file into a DisplayDesign, or into the first fault met. The text
 * passes through the bounds scan, then a parse that refuses repeated keys, then the format and
 * version checks, and last the layout and the frames. The layout must be complete before the
 * frames are read, because it settles how many positions and pixels a frame may use. The helpers
 * throw a DesignError at the first wrong value, and LoadDesign catches it, along with the JSON
 * library's own exceptions, and returns it as a refusal. Keys that nothing here asks for are
 * passed over.
 */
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

// What is wrong, in parts: a key, what it must be, what it is.
struct DesignError {
    // Wrapped in a type of its own, which is not a json::exception, so LoadDesign's handlers can
    // tell a fault found here from one the library raises.
    DesignFileError what;
};

// Returns the error instead of throwing it, so a caller can fill in bounds, counts or choices
// first.
DesignError Fault(DesignFileError::Kind kind, std::string key)
{
    return {DesignFileError{.kind = kind, .key = std::move(key)}};
}

// The path is a prefix with its dot, "layout." or "frames[2].custom-digits[0].", and empty at the
// top of the document. Callers make sure the value is an object first: find on anything else
// returns end(), which would read as a missing key. The reference points into the document and
// lives as long as it does.
const json& Field(const json& object, const char* key, const std::string& path)
{
    const auto found = object.find(key);
    if (found == object.end())
        throw Fault(DesignFileError::Kind::Missing, path + key);
    return *found;
}

// `eachItem`: the value is one item of the list `name`.
int Whole(const json& value, int low, int high, const std::string& name, bool eachItem = false)
{
    // The kind is tested first because get on a text would throw the library's exception, which
    // carries no key. A number written 8.0 is a float to the parser and is refused even though it
    // is whole.
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high) {
        DesignError error = Fault(DesignFileError::Kind::WholeNumber, name);
        error.what.eachItem = eachItem;
        error.what.low = low;
        error.what.high = high;
        throw error;
    }
    // The value lies between two ints by now, so the cast loses nothing.
    return static_cast<int>(value.get<long long>());
}

std::string Text(const json& value, const std::string& name)
{
    // Without this test, get would throw the library's type error and the user would see its
    // wording instead of the key.
    if (!value.is_string())
        throw Fault(DesignFileError::Kind::Text, name);
    return value.get<std::string>();
}

// A setting that is none of its choices: their names as a file writes
// them, and for the decode that it may be a list of positions.
DesignError NotAChoice(const LayoutSetting& setting, const std::string& name, std::string value)
{
    DesignError error = Fault(DesignFileError::Kind::Choice, name);
    for (const LayoutChoice& choice : setting.choices) {
        // Positions stands among the decode's choices, but a file writes it as a list, so its name
        // is not offered as a text to use.
        if (setting.kind == LayoutSetting::Kind::Decode && choice.value == static_cast<int>(Decode::Kind::Positions))
            error.what.orPositions = true;
        else
            error.what.choices.emplace_back(choice.name);
    }
    error.what.value = std::move(value);
    return error;
}

// A setting whose text value names nothing it knows.
DesignError NotA(DesignFileError::Kind kind, const std::string& name, std::string value)
{
    DesignError error = Fault(kind, name);
    error.what.value = std::move(value);
    return error;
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
        // A null result means the text is none of the setting's names.
        const LayoutChoice* choice = ChoiceNamed(setting, text);
        if (!choice)
            throw NotAChoice(setting, name, text);
        setting.set(layout, choice->value);
        return;
    }
    case LayoutSetting::Kind::Flag:
        if (!value.is_boolean())
            throw Fault(DesignFileError::Kind::TrueOrFalse, name);
        setting.set(layout, value.get<bool>() ? 1 : 0);
        return;
    case LayoutSetting::Kind::Wiring: {
        const std::string letters = Text(value, name);
        const auto wiring = Wiring::Parse(letters);
        if (!wiring)
            throw NotA(DesignFileError::Kind::Wiring, name, letters);
        layout.wiring = *wiring;
        return;
    }
    case LayoutSetting::Kind::Module: {
        const std::string text = Text(value, name);
        const auto type = ModuleTypeNamed(text);
        if (!type)
            throw NotA(DesignFileError::Kind::ModuleType, name, text);
        // Replaces the whole layout, not one field, so the settings after this one are judged
        // against a matrix.
        layout = AsMatrix(layout, *type);
        return;
    }
    case LayoutSetting::Kind::Decode: {
        // "none" or "auto" by name, or the positions as a list, each on the display.
        const LayoutChoice* choice = value.is_string() ? ChoiceNamed(setting, value.get<std::string>()) : nullptr;
        // A text that names the Positions choice, or nothing known, falls through to the list test
        // below and is refused there, as it is no array.
        if (choice && choice->value != static_cast<int>(Decode::Kind::Positions)) {
            setting.set(layout, choice->value);
            return;
        }
        // The value is left empty because the wording for a decode quotes no wrong value.
        if (!value.is_array())
            throw NotAChoice(setting, name, {});
        // Each position once at most: a longer list is no display's, and
        // every frame shown would go through all of it.
        if (value.size() > static_cast<std::size_t>(layout.Positions())) {
            // On a display of 8 positions a list of 9 stops here, while one of 8 goes on and has
            // its items checked against 0 to 7 at the top end.
            DesignError error = Fault(DesignFileError::Kind::TooManyPositions, name);
            error.what.limit = static_cast<std::size_t>(layout.Positions());
            throw error;
        }
        // Starts from an empty list, so none of the positions held before remain. An empty list in
        // the file is accepted and leaves none.
        layout.decode = {Decode::Kind::Positions, {}};
        for (const json& position : value)
            layout.decode.positions.push_back(
                Whole(position, setting.low, layout.Positions() - 1, name, true));
        return;
    }
    }
}

// Walks the table of settings and not the file's keys, so the order in which the file writes them
// makes no difference and unknown keys go unnoticed.
DisplayLayout LayoutFrom(const json& object)
{
    if (!object.is_object())
        throw Fault(DesignFileError::Kind::Object, "layout");
    // "matrix", read before the settings that depend on the kind of display,
    // makes it a matrix; a setting the display doesn't have is passed over.
    DisplayLayout layout;
    for (const LayoutSetting& setting : LayoutSettings()) {
        const std::string key(setting.name);
        // Asked anew for each setting, as the layout changes along the way. The module is tried
        // whatever the answer, since reading it is what turns the layout into a matrix.
        if (!AppliesTo(setting, layout) && setting.kind != LayoutSetting::Kind::Module)
            continue;
        // A required setting that is absent is refused by Field under its full path; an optional
        // one keeps the value the layout already has.
        if (setting.required)
            ReadSetting(setting, Field(object, key.c_str(), "layout."), layout);
        else if (const auto found = object.find(key); found != object.end())
            ReadSetting(setting, *found, layout);
    }
    // Waits for the end of the loop, when both numbers are final. With 8 drivers, 2 rows leave no
    // remainder and pass; 3 rows leave 2 and are refused.
    if (layout.IsMatrix() && layout.drivers % layout.rows != 0) {
        DesignError error = Fault(DesignFileError::Kind::RowsDivideDrivers, "layout.rows");
        error.what.low = layout.rows;
        error.what.high = layout.drivers;
        throw error;
    }
    return layout;
}

// Checks the rows from the top and collects only the pixels drawn by hand. Rows may be fewer than
// the display's and lines shorter than its width; what they leave out stays undrawn.
DrawnPixels PixelsFrom(const json& rows, const std::string& name, const DisplayLayout& layout)
{
    if (!rows.is_array() || rows.size() > static_cast<std::size_t>(MatrixHeight(layout))) {
        DesignError error = Fault(DesignFileError::Kind::PixelRows, name);
        error.what.limit = static_cast<std::size_t>(MatrixHeight(layout));
        throw error;
    }
    DrawnPixels pixels;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string rowName = name + "[" + std::to_string(row) + "]";
        const std::string line = Text(rows[row], rowName);
        // A row is at most the display's width of '#' (lit), '.' (dark)
        // and ' ' (the text's).
        DesignError error = Fault(DesignFileError::Kind::PixelColumns, rowName);
        // The error is prepared before anything is known to be wrong, because both faults below
        // share its key and limit; it is dropped if the row passes.
        error.what.limit = static_cast<std::size_t>(MatrixWidth(layout));
        // What stands before a wrong character is one byte a column, so its
        // column is its byte.
        if (const std::size_t wrong = line.find_first_not_of(std::string{kDrawnLit, kDrawnDark, kUndrawn});
            wrong != std::string::npos) {
            // The whole character is quoted, not just its first byte, which alone would be broken
            // UTF-8. The max keeps at least one byte in the message should the length come back as
            // 0.
            const std::string_view rest = std::string_view(line).substr(wrong);
            const std::size_t length = std::max<std::size_t>(1, Utf8CharacterLength(rest));
            error.what.kind = DesignFileError::Kind::PixelCharacter;
            error.what.value = rest.substr(0, length);
            error.what.count = wrong;
            throw error;
        }
        // Comes after the character test, so the line holds one-byte characters only and its size
        // is its number of columns. Spaces count as well: on a width of 8, nine of them are
        // refused.
        if (line.size() > static_cast<std::size_t>(MatrixWidth(layout))) {
            error.what.count = line.size();
            throw error;
        }
        // A space sets nothing, which differs from setting a dark pixel: it leaves the choice to
        // the text.
        for (std::size_t column = 0; column < line.size(); ++column)
            if (line[column] != kUndrawn)
                pixels.Set({static_cast<int>(row), static_cast<int>(column)}, line[column] == kDrawnLit);
    }
    return pixels;
}

// Expects the finished layout, whose size bounds the positions and pixels. Apart from the two
// fields of a custom digit, a key that is absent leaves the frame's default in place.
Frame FrameFrom(const json& object, const std::string& name, const DisplayLayout& layout)
{
    const int positions = layout.Positions();
    if (!object.is_object())
        throw Fault(DesignFileError::Kind::Object, name);
    Frame frame;
    if (const auto found = object.find("text"); found != object.end())
        frame.text = Text(*found, name + ".text");
    if (const auto found = object.find("custom-digits"); found != object.end()) {
        if (!found->is_array())
            throw Fault(DesignFileError::Kind::List, name + ".custom-digits");
        for (std::size_t i = 0; i < found->size(); ++i) {
            const std::string digit = name + ".custom-digits[" + std::to_string(i) + "]";
            const json& entry = (*found)[i];
            if (!entry.is_object())
                throw Fault(DesignFileError::Kind::Object, digit);
            // On a display of 8 positions this takes 0 to 7.
            const int position = Whole(Field(entry, "position", digit + "."), 0, positions - 1, digit + ".position");
            // The bound of 255 is what makes the cast to one byte exact. If a position is listed
            // twice, the later pattern is written over the earlier.
            frame.customDigits[position] =
                static_cast<std::uint8_t>(Whole(Field(entry, "pattern", digit + "."), 0, 255, digit + ".pattern"));
        }
    }
    if (const auto found = object.find("milliseconds"); found != object.end())
        frame.milliseconds = Whole(*found, kMinFrameMilliseconds, kMaxFrameMilliseconds, name + ".milliseconds");
    // On a display that is no matrix, the keys below are not even looked at, so a wrong value in
    // them is no fault. The frame's own time is read above because it applies to both kinds.
    if (!layout.IsMatrix())
        return frame;
    if (const auto found = object.find("scrolling"); found != object.end()) {
        if (!found->is_boolean())
            throw Fault(DesignFileError::Kind::TrueOrFalse, name + ".scrolling");
        frame.scrolling = found->get<bool>();
    }
    // Checked whether or not the frame is marked as scrolling.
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
    // Listens to a second parse of the same text. The value events just return true to keep it
    // going; the error event is the one that records something.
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
        // Id 406 is the library's number overflow. In "[1e400]" the position is 6 and the token 5
        // bytes long, so the number starts at 1. The size test keeps the unsigned subtraction from
        // wrapping.
        bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) override
        {
            // `position` is just past the number.
            if (error.id == 406 && position >= token.size())
                at = position - token.size();
            // False ends the pass at the first error, whichever it was; for one other than 406 the
            // place stays empty.
            return false;
        }
    } finder;
    // The result is of no use here, as the text is known to fail; the answer is in the finder.
    json::sax_parse(text.begin(), text.end(), &finder);
    return finder.at;
}

// Parses the file, refusing an object that holds a key twice (the parser
// would keep the last): its path, "layout.drivers", "frames[2].text", is
// tracked from the parser's own events as it builds the document.
json ParseRefusingRepeatedKeys(std::string_view text)
{
    // One level per list or object still open, the innermost on top. An empty stack means the
    // document's outermost value has not started or has ended.
    struct Level {
        bool list = false;
        std::size_t index = 0;         // a list's next item
        std::vector<std::string> keys;  // an object's keys so far
        std::string path;
    };
    std::vector<Level> levels;
    // The path of the value about to start in the level on top.
    const auto next = [&levels]() -> std::string {
        if (levels.empty())
            return {};
        Level& top = levels.back();
        // Taking the index also moves it on, so a list or object inside a list is counted when it
        // starts and not again when it ends.
        if (top.list)
            return top.path + "[" + std::to_string(top.index++) + "]";
        // The parser reports a key before its value, so the last key recorded is the one this
        // value belongs to. The outermost object has an empty path, which keeps a leading dot off
        // its keys.
        const std::string& key = top.keys.back();
        return top.path.empty() ? key : top.path + "." + key;
    };
    const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start: {
            // Must be taken before the push, while the parent is still on top.
            std::string path = next();
            levels.push_back({event == json::parse_event_t::array_start, 0, {}, std::move(path)});
            break;
        }
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            levels.pop_back();
            break;
        case json::parse_event_t::key: {
            std::vector<std::string>& keys = levels.back().keys;
            const std::string& key = parsed.get_ref<const std::string&>();
            // Only this object's keys are searched, so "text" in two frames is no repeat. The
            // parser has already decoded the key, so one written with an escape equals the same
            // key written plainly.
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
                const std::string& path = levels.back().path;
                // Leaves the parser as an exception and reaches LoadDesign's handler. The path is
                // quoted here because the wording adds no quotes for this kind.
                throw NotA(DesignFileError::Kind::RepeatedKey, {}, QuotedText(path.empty() ? key : path + "." + key));
            }
            keys.push_back(key);
            break;
        }
        case json::parse_event_t::value:
            // Plain values don't go through the path lambda, so their place in a list is counted
            // here: after an object at [0] and a number at [1], the next object is [2].
            if (!levels.empty() && levels.back().list)
                ++levels.back().index;
            break;
        }
        // True keeps the value in the document; false would make the parser drop it.
        return true;
    };
    return json::parse(text.begin(), text.end(), watch);
}

// A file refused: the fault, and its words for the command line.
DesignOrError Refused(DesignFileError error)
{
    // The words are made first, because the next line moves the error away.
    std::string english = DesignFileErrorText(error, Language::English);
    return {std::nullopt, std::move(english), std::move(error)};
}

}  // namespace

// Returns either a design with an empty text and error, or no design with both filled in.
DesignOrError LoadDesign(std::string_view text)
{
    if (BoundsScan scan = ScanDesignBounds(text); scan.excess)
        return Refused(std::move(*scan.excess));
    json document;
    // Parsing has a try of its own because the library's exceptions mean something else here: bad
    // syntax or a number too large, each with a place in the file. Below, they are about a value's
    // kind.
    try {
        document = ParseRefusingRepeatedKeys(text);
    } catch (const DesignError& error) {
        return Refused(error.what);
    } catch (const json::parse_error& error) {
        DesignFileError notJson{.kind = DesignFileError::Kind::NotJson};
        // The parser already counts this byte from 1, so it is taken as it is, unlike the place of
        // a number out of range, which is counted from 0.
        notJson.byte = error.byte;
        return Refused(std::move(notJson));
    } catch (const json::out_of_range&) {
        // 1e400 and its kin: valid JSON, but no number the parser can hold.
        DesignFileError outOfRange{.kind = DesignFileError::Kind::NumberOutOfRange};
        if (const std::optional<std::size_t> at = NumberOutOfRange(text))
            outOfRange.byte = *at + 1;
        return Refused(std::move(outOfRange));
    }
    try {
        // The order matters: contains comes before the index, which on this non-const document
        // would add a missing key, and is_object comes before both, as indexing a list by a text
        // throws.
        if (!document.is_object() || !document.contains("format") || document["format"] != kDesignFormatName)
            throw NotA(DesignFileError::Kind::NotDesignFormat, {}, kDesignFormatName);
        const json& version = Field(document, "version", "");
        // No high is set, so the message gives only the lower bound.
        if (!version.is_number_integer() || version.get<long long>() < 1) {
            DesignError error = Fault(DesignFileError::Kind::WholeNumber, "version");
            error.what.low = 1;
            throw error;
        }
        // Judged before the rest is read, so a file of version 4 is reported as newer and not as
        // faulty over something this program doesn't know. Versions 1 and 2 go through the same
        // code as 3.
        if (version.get<long long>() > kDesignFormatVersion) {
            DesignError error = Fault(DesignFileError::Kind::NewerVersion, {});
            error.what.count = static_cast<std::size_t>(version.get<long long>());
            error.what.limit = static_cast<std::size_t>(kDesignFormatVersion);
            throw error;
        }
        DisplayDesign design;
        design.layout = LayoutFrom(Field(document, "layout", ""));
        if (const auto found = document.find("frame-milliseconds"); found != document.end())
            design.frameMilliseconds = Whole(*found, kMinFrameMilliseconds, kMaxFrameMilliseconds, "frame-milliseconds");
        // A file from before the colour was kept shows in the default one.
        if (const auto found = document.find("colour"); found != document.end()) {
            const std::string name = Text(*found, "colour");
            const auto colour = LedColourNamed(name);
            if (!colour) {
                // The names are gathered from the whole table, so a colour added there shows up in
                // the message by itself.
                DesignError error = NotA(DesignFileError::Kind::Choice, "colour", name);
                for (const LedColourName& entry : LedColours())
                    error.what.choices.emplace_back(entry.name);
                throw error;
            }
            design.colour = *colour;
        }
        const json& frames = Field(document, "frames", "");
        if (!frames.is_array() || frames.empty())
            throw Fault(DesignFileError::Kind::FramesList, "frames");
        // Drops any frames a new design starts with, so it ends up with the file's alone.
        design.frames.clear();
        std::size_t steps = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            design.frames.push_back(FrameFrom(frames[i], "frames[" + std::to_string(i) + "]", design.layout));
            // A scrolling text plays a frame a step: no more than kMaxFrames in all.
            if ((steps += static_cast<std::size_t>(FrameSteps(design.layout, design.frames.back()))) > kMaxFrames) {
                // Tested after each frame, so reading stops at the one that passes the limit. Were
                // the limit 100, frames of 60 and 50 steps would be refused at frames[1], with the
                // total at 110.
                DesignError error = Fault(DesignFileError::Kind::PlaysTooManyFrames, "frames[" + std::to_string(i) + "]");
                error.what.limit = kMaxFrames;
                throw error;
            }
        }
        return {design, {}, {}};
    } catch (const DesignError& error) {
        return Refused(error.what);
    } catch (const json::exception& error) {
        // Catches what the checks above let through to the library. The inner what() is the
        // exception's message, the outer what the parts of the fault.
        return Refused(NotA(DesignFileError::Kind::ParserRefused, {}, error.what()).what);
    }
}

}  // namespace quorvel
