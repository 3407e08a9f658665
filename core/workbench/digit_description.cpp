/*
 * Puts a digit's byte into words in two independent ways: as lit segments, looked up backwards in
 * the font, and as the code a Code B decoder would read.
 */
#include "workbench/digit_description.h"

#include "display/segment_font.h"

namespace quorvel {

namespace {

std::string Blank(Language language) { return language == Language::Russian ? "пусто" : "blank"; }

}  // namespace

std::string GlyphDescription(std::uint8_t code, Language language)
{
    const bool ru = language == Language::Russian;
    const std::string point = (code & kDecimalPoint) ? "." : "";
    std::string shown;
    // Characters can share a pattern, so each one found is listed and carries the point itself:
    // 0x5B with its point lit reads "5. or S.".
    for (const std::string_view character : CharactersOf(code))
        shown += (shown.empty() ? "" : ru ? " или " : " or ") + std::string(character) + point;
    if (!shown.empty())
        return shown;
    // Masking off the point separates a byte with no segment lit from a pattern the font lacks.
    if ((code & 0x7F) == 0)
        return point.empty() ? Blank(language) : ru ? "точка" : "point";
    return ru ? "не символ шрифта" : "not a character of the font";
}

std::string CodeBDescription(std::uint8_t code, Language language)
{
    const CodeBReading reading = CodeB(code);
    std::string shown = reading.character == " " ? Blank(language) : std::string(reading.character);
    if (reading.decimalPoint)
        shown += language == Language::Russian ? " с точкой" : " with point";
    return shown;
}

}  // namespace quorvel
