#include "common/messages.h"

#include <array>
#include <utility>

namespace quorvel {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
}

// The characters that change the direction of the text around them: the
// embeddings, overrides and isolates with their terminators, and the three
// marks. Inside a message they would turn the rest of it around.
struct DirectionControl {
    std::string_view utf8;
    std::string_view shown;
};
constexpr std::array<DirectionControl, 12> kDirectionControls{{
    {"\xD8\x9C", "<U+061C>"},      // ARABIC LETTER MARK
    {"\xE2\x80\x8E", "<U+200E>"},  // LEFT-TO-RIGHT MARK
    {"\xE2\x80\x8F", "<U+200F>"},  // RIGHT-TO-LEFT MARK
    {"\xE2\x80\xAA", "<U+202A>"},  // LEFT-TO-RIGHT EMBEDDING
    {"\xE2\x80\xAB", "<U+202B>"},  // RIGHT-TO-LEFT EMBEDDING
    {"\xE2\x80\xAC", "<U+202C>"},  // POP DIRECTIONAL FORMATTING
    {"\xE2\x80\xAD", "<U+202D>"},  // LEFT-TO-RIGHT OVERRIDE
    {"\xE2\x80\xAE", "<U+202E>"},  // RIGHT-TO-LEFT OVERRIDE
    {"\xE2\x81\xA6", "<U+2066>"},  // LEFT-TO-RIGHT ISOLATE
    {"\xE2\x81\xA7", "<U+2067>"},  // RIGHT-TO-LEFT ISOLATE
    {"\xE2\x81\xA8", "<U+2068>"},  // FIRST STRONG ISOLATE
    {"\xE2\x81\xA9", "<U+2069>"},  // POP DIRECTIONAL ISOLATE
}};

// How the character at the start of `rest` is written into the quote, and
// how many bytes of `rest` that takes.
std::pair<std::string_view, std::size_t> Quoted(std::string_view rest)
{
    // A NUL byte would end the message early wherever it is read as a C
    // string (what()): it shows as the replacement character.
    if (rest.front() == '\0')
        return {kReplacementCharacter, 1};
    for (const DirectionControl& control : kDirectionControls)
        if (rest.starts_with(control.utf8))
            return {control.shown, control.utf8.size()};
    return {rest.substr(0, 1), 1};
}

}  // namespace

bool ChangesTextDirection(std::string_view character)
{
    for (const DirectionControl& control : kDirectionControls)
        if (character == control.utf8)
            return true;
    return false;
}

std::string QuotedText(std::string_view text)
{
    std::size_t characters = 0;
    std::size_t cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!StartsCharacter(text[i]))
            continue;
        if (characters == kQuotedTextLimit) {
            cut = i;
            break;
        }
        ++characters;
    }
    std::string quoted;
    quoted.reserve(cut + 5);
    quoted.append("'");
    for (std::string_view rest = text.substr(0, cut); !rest.empty();) {
        const auto [shown, length] = Quoted(rest);
        quoted.append(shown);
        rest.remove_prefix(length);
    }
    if (cut < text.size())
        quoted.append("...");
    quoted.append("'");
    return quoted;
}

}  // namespace quorvel
