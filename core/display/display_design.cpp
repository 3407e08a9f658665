/*
 * Works out what a design's frames look like on the chips, and turns designs into JSON and back. A
 * frame's text becomes digits or pixel columns, hand-drawn ones are laid over them, and the
 * resulting registers are loaded into a modelled chain whose chips are read back. Saving and
 * loading walk the same table of layout settings, so both use the same names. Loading first scans
 * the raw bytes against the size limits, then parses, then checks the fields; the checking helpers
 * throw DesignError, which LoadDesign turns into the message it returns.
 */
#include "display/display_design.h"

#include "common/messages.h"
#include "display/layout_settings.h"
#include "matrix/matrix_font.h"
#include "matrix/matrix_grid.h"
#include "matrix/matrix_text.h"
#include "max7219/max7219_chain.h"
#include "max7219/spi_loads.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace quorvel {

namespace {

ShownFrame ShowMatrixFrame(const DisplayDesign& design, const Frame& frame)
{
    ShownFrame shown;
    const DisplayLayout& layout = design.layout;
    // With a layout that fails the check, the pictures, the image and the lit pixels all stay
    // empty; the problem is the whole answer.
    if (const auto bad = CheckLayout(layout)) {
        shown.problem = bad;
        return shown;
    }
    const MatrixText text = TextToColumns(frame.text, true);
    shown.text.problems = text.problems;
    const int textWidth = static_cast<int>(text.columns.size());
    // A text that stands still is cut; a scrolling one moves on in the next frames.
    if (!frame.scroll && textWidth > MatrixWidth(layout))
        shown.problem = LayoutProblem{LayoutProblem::Kind::TooLong, -1, textWidth, MatrixWidth(layout)};
    shown.textPicture = PlaceText(layout, text.columns, frame.scroll.value_or(0));
    // textPicture stays as the text alone made it, so the two pictures can be compared to tell
    // drawn pixels from the text's.
    shown.picture = shown.textPicture;
    for (const auto& [pixel, lit] : frame.customPixels)
        if (shown.picture.Contains(pixel.row, pixel.column))
            shown.picture.Set(pixel.row, pixel.column, lit ? 1 : 0);
    shown.image = BuildMatrixImage(layout, shown.picture);

    Max7219Chain chain(layout.drivers);
    for (const Load& load : StartupLoads(shown.image, layout))
        chain.Load(load);
    // Read from the modelled chips and not copied from the picture, so it reflects what the loads
    // really put in the registers.
    shown.lit = ReadMatrix(chain.Chips(), layout);
    return shown;
}

}  // namespace

ShownFrame ShowFrame(const DisplayDesign& design, const Frame& frame)
{
    if (design.layout.IsMatrix())
        return ShowMatrixFrame(design, frame);
    ShownFrame shown;
    DisplayLayout layout = design.layout;
    // Filled in before the layout is checked, so the text's own problems are reported even when
    // the layout is refused.
    shown.text = TextToDigits(frame.text, true);
    std::vector<std::uint8_t> digits = shown.text.digits;
    // Changes the local copy; the design itself keeps its 0.
    if (layout.drivers == 0)
        layout.drivers = 1;
    // On this return patterns, textDigitAt and reading are empty, so a caller must check their
    // size before indexing, as DrawSegment does.
    if (const auto bad = CheckLayout(layout)) {
        shown.problem = bad;
        return shown;
    }
    const auto positions = static_cast<std::size_t>(layout.Positions());
    // The text loses its end: 9 digits on 8 positions keep the first 8, and the problem carries
    // both numbers, 9 and 8.
    if (digits.size() > positions) {
        shown.problem = LayoutProblem{LayoutProblem::Kind::TooLong, -1, static_cast<int>(digits.size()),
                                      static_cast<int>(positions)};
        digits.resize(positions);
    }
    const Arranged arranged = Arrange(digits, layout);
    shown.patterns = arranged.patterns;
    // Maps a display position to the text digit it shows, with -1 where there is none. If 3 digits
    // start at position 5 of 8, entries 5, 6 and 7 hold 0, 1 and 2.
    shown.textDigitAt.assign(positions, -1);
    const auto first = static_cast<std::size_t>(FirstTextPosition(layout, static_cast<int>(digits.size())));
    for (std::size_t i = 0; i < digits.size(); ++i)
        shown.textDigitAt[first + i] = static_cast<int>(i);
    // Laid on after the text is arranged and before the image is built, so a drawn digit replaces
    // the text's and reaches the registers. Positions off the display are passed over.
    for (const auto& [position, pattern] : frame.customDigits)
        if (position >= 0 && static_cast<std::size_t>(position) < positions)
            shown.patterns[static_cast<std::size_t>(position)] = pattern;

    ImageOrProblem image = BuildImage(layout, shown.patterns, DecodeMistakes::WriteAsIs);
    // An empty image must come with a problem, which is dereferenced below without a check.
    if (image.image.empty()) {
        // A decode setting the board cannot have: show the design undecoded, and say why.
        DisplayLayout plain = layout;
        plain.decode = {};
        // Copied out before `image` is assigned again, which would discard it.
        const LayoutProblem why = *image.problem;
        image = BuildImage(plain, shown.patterns);
        image.problem = why;
    }
    // A text that is too long was noted earlier and takes precedence over a problem of the image.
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

// Written by SaveDesign and demanded by LoadDesign, so changing it would make the designs already
// saved unreadable.
constexpr const char* kFormatName = "quorvel-display-design";

// Not derived from std::exception, so it needs its own handler: the json::exception one in
// LoadDesign does not catch it.
struct DesignError {
    std::string what;
};

// `path` goes straight before the key and so brings its own dot: "frames[2].custom-digits[0]."
// with "pattern" gives "frames[2].custom-digits[0].pattern is missing". The result refers into
// `object`, which must outlive it.
const json& Field(const json& object, const char* key, const std::string& path)
{
    const auto found = object.find(key);
    if (found == object.end())
        throw DesignError{path + key + " is missing"};
    return *found;
}

int Whole(const json& value, int low, int high, const std::string& name)
{
    // Compared as long long before narrowing, so 4294967297 is refused and does not wrap round to
    // 1. A number written with a fraction, such as 8.0, is not an integer to the parser and is
    // refused too.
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
        // This choice has a name like the others, but a file gives the positions themselves, so
        // the message must not offer the name.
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
        // Replaces the whole layout, which is why LayoutFrom asks AppliesTo afresh for each
        // setting that follows.
        layout = AsMatrix(layout, *type);
        return;
    }
    case LayoutSetting::Kind::Decode: {
        // "none" or "auto" by name, or the positions as a list, each on the display.
        const LayoutChoice* choice = value.is_string() ? ChoiceNamed(setting, value.get<std::string>()) : nullptr;
        // The positions choice written by its name is not accepted: it falls through to the list
        // check and is refused there.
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
        // The range check below needs the final number of positions, so the settings that decide
        // the display's size must come before this one in the table.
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
    case LayoutSetting::Kind::Module:
        // Relies on the caller having asked AppliesTo first; a layout without a matrix must not
        // get here.
        return std::string(NameOf(*layout.matrix));
    case LayoutSetting::Kind::Decode:
        // A list of positions is written as a JSON array; the other decode kinds go on to the last
        // line and are written by name. ReadSetting takes back both forms.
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
    // "matrix", read before the settings that depend on the kind of display,
    // makes it a matrix; a setting the display doesn't have is passed over.
    DisplayLayout layout;
    // The loop goes over the known settings and not over the file's keys, so a key it doesn't know
    // is ignored.
    for (const LayoutSetting& setting : LayoutSettings()) {
        const std::string key(setting.name);
        // The module setting is let through whatever AppliesTo says, because the layout is not yet
        // a matrix when the setting that makes it one is read.
        if (!AppliesTo(setting, layout) && setting.kind != LayoutSetting::Kind::Module)
            continue;
        // A missing required setting throws; a missing optional one keeps the layout's default.
        if (setting.required)
            ReadSetting(setting, Field(object, key.c_str(), "layout."), layout);
        else if (const auto found = object.find(key); found != object.end())
            ReadSetting(setting, *found, layout);
    }
    // Checked once all settings are in, since both numbers can be in range and still not fit
    // together: 8 drivers make 2 rows of 4, but not 3 equal rows.
    if (layout.IsMatrix() && layout.drivers % layout.rows != 0)
        throw DesignError{"layout.rows (" + std::to_string(layout.rows) + ") must divide layout.drivers (" +
                          std::to_string(layout.drivers) + ")"};
    return layout;
}

// A matrix frame's hand-drawn pixels, as a file writes them: a line of
// text per pixel row from the top, '#' a pixel drawn lit, '.' one drawn
// dark, ' ' one the text decides; no line past the last drawn pixel.
constexpr char kDrawnLit = '#';
constexpr char kDrawnDark = '.';
constexpr char kUndrawn = ' ';

// Rows grow as pixels need them, and gaps are filled as undrawn. A lit pixel at row 0, column 2
// and a dark one at row 2, column 0 give "  #", "" and ".".
json PixelRows(const std::map<Pixel, bool>& pixels)
{
    std::vector<std::string> rows;
    for (const auto& [pixel, lit] : pixels) {
        if (rows.size() <= static_cast<std::size_t>(pixel.row))
            rows.resize(static_cast<std::size_t>(pixel.row) + 1);
        std::string& row = rows[static_cast<std::size_t>(pixel.row)];
        if (row.size() <= static_cast<std::size_t>(pixel.column))
            row.resize(static_cast<std::size_t>(pixel.column) + 1, kUndrawn);
        row[static_cast<std::size_t>(pixel.column)] = lit ? kDrawnLit : kDrawnDark;
    }
    return rows;
}

std::map<Pixel, bool> PixelsFrom(const json& rows, const std::string& name, const DisplayLayout& layout)
{
    if (!rows.is_array() || rows.size() > static_cast<std::size_t>(MatrixHeight(layout)))
        throw DesignError{name + " must be a list of at most " + std::to_string(MatrixHeight(layout)) + " rows"};
    std::map<Pixel, bool> pixels;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string line = Text(rows[row], name + "[" + std::to_string(row) + "]");
        // The accepted characters are one byte long, so the line's size in bytes is its number of
        // columns.
        if (line.size() > static_cast<std::size_t>(MatrixWidth(layout)) ||
            line.find_first_not_of(std::string{kDrawnLit, kDrawnDark, kUndrawn}) != std::string::npos)
            throw DesignError{name + "[" + std::to_string(row) + "] must be at most " +
                              std::to_string(MatrixWidth(layout)) + " of '#' (lit), '.' (dark) and ' ' (the text's)"};
        // A '.' is stored as false, while a blank stores nothing. The difference matters: a stored
        // false darkens a pixel the text would light.
        for (std::size_t column = 0; column < line.size(); ++column)
            if (line[column] != kUndrawn)
                pixels[{static_cast<int>(row), static_cast<int>(column)}] = line[column] == kDrawnLit;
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
            // Assigned by position, so when a file lists one twice the later pattern wins.
            frame.customDigits[position] =
                static_cast<std::uint8_t>(Whole(Field(entry, "pattern", digit + "."), 0, 255, digit + ".pattern"));
        }
    }
    // For other displays "scroll" and "pixels" are passed over unchecked, so even a malformed one
    // doesn't stop the file from loading.
    if (!layout.IsMatrix())
        return frame;
    if (const auto found = object.find("scroll"); found != object.end())
        frame.scroll = Whole(*found, 0, kMaxScroll, name + ".scroll");
    if (const auto found = object.find("pixels"); found != object.end())
        frame.customPixels = PixelsFrom(*found, name + ".pixels", layout);
    return frame;
}

// " at byte 57": where in the file, from 1.
std::string AtByte(std::size_t offset) { return " at byte " + std::to_string(offset + 1); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Looser than JSON's number grammar: "1-2e" is taken as one run, which the parser refuses later.
// The scan needs no more than where a run ends.
bool IsNumberPart(char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Expects hex digits alone. Setting bit 0x20 turns a capital into its small letter, so 'E' counts
// as 14 like 'e', and "00e9" gives 233.
unsigned HexValue(std::string_view digits)
{
    unsigned value = 0;
    for (const char c : digits)
        value = value * 16 + static_cast<unsigned>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    return value;
}

// What a file holds beyond the bounds, found by one pass over its bytes that
// builds nothing and stops at the first excess; nothing when it holds no
// more than a design may. It knows just enough JSON to find the strings,
// the numbers, the nesting and the list of frames; whether the file is
// valid JSON at all is the parser's business afterwards.
std::optional<std::string> FirstExcess(std::string_view text)
{
    std::array<bool, kMaxDesignDepth + 1> isObject{};  // per depth: 1 is the document itself
    int depth = 0;
    std::size_t values = 0;
    int framesDepth = 0;        // the depth of the list of frames' items, 0 outside it
    std::size_t frames = 0;
    bool framesKey = false;     // the last string in the document's own object was "frames"
    bool framesNext = false;    // ... and a ':' followed it: a list opening now is the frames
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const std::size_t start = i;
        if (c == ':') {
            // Taken up by the next value alone, which clears both flags. Blanks in between leave
            // them standing, so `"frames" : [` is recognised as well.
            framesNext = depth == 1 && framesKey;
            framesKey = false;
            ++i;
            continue;
        }
        if (c == '}' || c == ']') {
            // Tested before the depth drops, because framesDepth is the depth inside the list.
            if (depth == framesDepth)
                framesDepth = 0;
            // Held at 0 so that stray closing brackets can't make the depth, and with it the index
            // into isObject, negative.
            depth = std::max(depth - 1, 0);
            framesKey = framesNext = false;
            ++i;
            continue;
        }
        const bool opens = c == '{' || c == '[';
        const bool number = c == '-' || IsDigit(c);
        const bool word = IsLetter(c);
        if (!opens && !number && !word && c != '"') {
            ++i;  // blanks, commas, and bytes the parser will refuse
            continue;
        }

        // A value (or a key) starts here.
        if (++values > kMaxDesignValues)
            return "the file holds more than " + std::to_string(kMaxDesignValues) + " values" + AtByte(start);
        // Counts what starts directly in the list; anything inside a frame lies deeper and is not
        // counted here.
        if (framesDepth != 0 && depth == framesDepth && ++frames > kMaxFrames)
            return "frames holds more than " + std::to_string(kMaxFrames) + " frames" + AtByte(start);
        // Noted before the flags are cleared on the next line, for use once the depth has gone up.
        const bool listOfFrames = c == '[' && framesNext;
        framesKey = framesNext = false;

        if (opens) {
            // Tested before the depth goes up, which keeps the index into isObject within the
            // array.
            if (depth == kMaxDesignDepth)
                return "lists and objects are nested more than " + std::to_string(kMaxDesignDepth) + " deep" +
                       AtByte(start);
            ++depth;
            isObject[static_cast<std::size_t>(depth)] = c == '{';
            if (listOfFrames) {
                framesDepth = depth;
                frames = 0;
            }
            ++i;
        } else if (number) {
            while (i < text.size() && IsNumberPart(text[i]))
                if (++i - start > kMaxNumberChars)
                    return "a number is longer than " + std::to_string(kMaxNumberChars) + " characters" +
                           AtByte(start);
        } else if (word) {
            while (i < text.size() && IsLetter(text[i]))
                ++i;  // true, false, null, or a word the parser will refuse
        } else {
            // A string: its length is what it holds, escapes read ("\u00e9" is 2 bytes of UTF-8).
            std::size_t bytes = 0;
            std::string head;  // its first bytes as read, enough to know "frames"
            for (++i; i < text.size() && text[i] != '"';) {
                std::size_t length = 1;
                char read = text[i];
                // The backslash is taken together with the character after it, so an escaped quote
                // doesn't end the string. A backslash that is the file's last byte is counted as
                // an ordinary one.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    const char escape = text[i + 1];
                    i += 2;
                    switch (escape) {
                    case 'b': read = '\b'; break;
                    case 'f': read = '\f'; break;
                    case 'n': read = '\n'; break;
                    case 'r': read = '\r'; break;
                    case 't': read = '\t'; break;
                    case 'u':
                        if (i + 4 <= text.size() && std::all_of(text.begin() + i, text.begin() + i + 4, IsHexDigit)) {
                            const unsigned code = HexValue(text.substr(i, 4));
                            // A surrogate is half of a 4-byte character.
                            length = code < 0x80 ? 1 : code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) ? 2 : 3;
                            read = code < 0x80 ? static_cast<char>(code) : '\x80';
                            i += 4;
                        }
                        break;
                    default: read = escape; break;
                    }
                } else {
                    ++i;
                }
                if ((bytes += length) > kMaxFrameTextBytes)
                    return "a text is longer than " + std::to_string(kMaxFrameTextBytes) + " bytes" + AtByte(start);
                // One byte more than "frames" has, so that a longer key such as "frames2" compares
                // as different.
                if (head.size() < 7)
                    head += read;
            }
            ++i;  // the closing quote
            // A string value "frames" sets this too, but without a ':' after it the flag has no
            // effect.
            framesKey = depth == 1 && isObject[1] && head == "frames";
        }
    }
    return std::nullopt;
}

// Where the parser met a number too large for it: the byte its text starts
// at, from 0, as the parser's own pass over the file tells.
std::optional<std::size_t> NumberOutOfRange(std::string_view text)
{
    // Goes through the document again without building it: the events return true to carry on, and
    // parse_error returns false to stop.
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

std::string SaveDesign(const DisplayDesign& design)
{
    json layout = json::object();
    // Settings that don't apply to this kind of display are left out, matching LayoutFrom, which
    // would pass over them.
    for (const LayoutSetting& setting : LayoutSettings())
        if (AppliesTo(setting, design.layout))
            layout[std::string(setting.name)] = SettingValue(setting, design.layout);

    json frames = json::array();
    for (const Frame& frame : design.frames) {
        json custom = json::array();
        for (const auto& [position, pattern] : frame.customDigits)
            custom.push_back({{"position", position}, {"pattern", pattern}});
        json entry = {{"text", frame.text}};
        if (!custom.empty())
            entry["custom-digits"] = custom;
        // A scroll of 0 is written too, since it differs from having none: ShowMatrixFrame treats
        // such a frame as scrolling.
        if (frame.scroll)
            entry["scroll"] = *frame.scroll;
        if (!frame.customPixels.empty())
            entry["pixels"] = PixelRows(frame.customPixels);
        frames.push_back(entry);
    }
    // The library's default object sorts its keys, so the file lists them alphabetically and not
    // in this order.
    const json document = {
        {"format", kFormatName},
        {"version", kDesignFormatVersion},
        {"layout", layout},
        {"frame-milliseconds", design.frameMilliseconds},
        {"colour", NameOf(design.colour)},
        {"frames", frames},
    };
    // A text that is not UTF-8 (the window never makes one) is saved with
    // U+FFFD in place of its bad bytes rather than not at all.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

DesignOrError LoadDesign(std::string_view text)
{
    // Has to run before the parser, which would otherwise build the whole document in memory
    // before a limit could be applied.
    if (std::optional<std::string> excess = FirstExcess(text))
        return {std::nullopt, std::move(*excess)};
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
        // Asked first, so that some other JSON file is told it is not a design and isn't blamed
        // for a missing field. The contains() call keeps the [] after it from adding the key.
        if (!document.is_object() || !document.contains("format") || document["format"] != kFormatName)
            throw DesignError{std::string("not a design file: \"format\" is not \"") + kFormatName + "\""};
        const json& version = Field(document, "version", "");
        if (!version.is_number_integer() || version.get<long long>() < 1)
            throw DesignError{"version must be a whole number from 1"};
        // Settled before the layout is read, so a newer file is reported as newer and not as
        // having a bad setting.
        if (version.get<long long>() > kDesignFormatVersion)
            throw DesignError{"the file was written by a newer Quorvel (format version " +
                              std::to_string(version.get<long long>()) + "; this one reads version " +
                              std::to_string(kDesignFormatVersion) + ")"};
        DisplayDesign design;
        // Read before the frames, whose positions and pixels are checked against its size.
        design.layout = LayoutFrom(Field(document, "layout", ""));
        if (const auto found = document.find("frame-milliseconds"); found != document.end())
            design.frameMilliseconds = Whole(*found, kMinFrameMilliseconds, kMaxFrameMilliseconds, "frame-milliseconds");
        // A file from before the colour was kept shows in the default one.
        if (const auto found = document.find("colour"); found != document.end()) {
            const std::string name = Text(*found, "colour");
            const auto colour = LedColourNamed(name);
            if (!colour) {
                std::string names;
                // The separator depends on the place in the list: three names come out as "a", "b"
                // or "c", each in quotes.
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
        // Drops any frame a new design starts with, so that the file's frames alone remain.
        design.frames.clear();
        for (std::size_t i = 0; i < frames.size(); ++i)
            design.frames.push_back(FrameFrom(frames[i], "frames[" + std::to_string(i) + "]", design.layout));
        return {design, {}};
    } catch (const DesignError& error) {
        return {std::nullopt, error.what};
    } catch (const json::exception& error) {
        return {std::nullopt, std::string("not a design file: ") + error.what()};
    }
}

}  // namespace quorvel
