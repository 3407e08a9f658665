/*
 * Turns the problems recorded while a frame is shown into readable lines in one of two languages.
 * The ProblemText overloads word the fault itself, and the ProblemAdvice overloads add what is
 * shown in spite of it. ShownFrameProblems is the path through them all: it takes a finished
 * ShownFrame, joins fault and advice with Sentence, which also raises the first letter, and ends
 * with the characters OtherForms finds. No state is kept between calls; each result depends on the
 * arguments alone.
 */
#include "design/problem_catalogue.h"

#include "common/messages.h"
#include "display/segment_font.h"

#include <algorithm>

namespace quorvel {

namespace {

// Only adds an "s", so it suits English words with a regular plural: 1 gives "1 row", while 0 and
// 2 give "0 rows" and "2 rows".
std::string Plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }
// Returns a std::string so that a literal can be joined to it with +; a literal plus a bare int
// would move the pointer instead of writing the number.
std::string Number(int n) { return std::to_string(n); }

// "4 drivers in 1 row", "драйверов 4, рядов 1".
std::string MatrixShape(const DisplayLayout& layout, bool ru)
{
    // The Russian wording puts the noun before its number, so one form fits every count and no
    // Russian counterpart of Plural is needed.
    return ru ? "драйверов " + Number(layout.drivers) + ", рядов " + Number(layout.rows)
              : Plural(layout.drivers, "driver") + " in " + Plural(layout.rows, "row");
}

// "2 drivers of 8", "драйверов 2 по 8 разрядов".
std::string DigitShape(const DisplayLayout& layout, bool ru)
{
    return ru ? "драйверов " + Number(layout.drivers) + " по " + Number(layout.digitsPerDriver) + " разрядов"
              : Plural(layout.drivers, "driver") + " of " + Number(layout.digitsPerDriver);
}

}  // namespace

// `text` is read only for NoCodeB; the other kinds are worded from the problem and the layout.
// Counts such as needed and available are printed as they come, so whoever fills the problem must
// use the unit named here: columns for a matrix, digits otherwise.
std::string ProblemText(const LayoutProblem& problem, const TextDigits& text, const DisplayLayout& layout,
                        Language language)
{
    const bool ru = language == Language::Russian;
    const bool matrix = layout.IsMatrix();
    switch (problem.kind) {
    case LayoutProblem::Kind::TooLong:
        if (matrix)
            return ru ? "текст шире индикатора: нужно столбцов " + Number(problem.needed) + ", есть " +
                            Number(problem.available) + " (" + MatrixShape(layout, ru) + ")"
                      : "the text is " + Plural(problem.needed, "column") + " wide; the display has " +
                            Number(problem.available) + " (" + MatrixShape(layout, ru) + ")";
        return ru ? "текст длиннее индикатора: нужно разрядов " + Number(problem.needed) + ", есть " +
                        Number(problem.available) + " (" + DigitShape(layout, ru) + ")"
                  : "the text needs " + Plural(problem.needed, "digit") + "; the display has " +
                        Number(problem.available) + " (" + DigitShape(layout, ru) + ")";
    // Unlike TooLong, this names kMaxDrivers rather than layout.drivers, so problem.available has
    // to be the capacity of the longest chain for the sentence to be true.
    case LayoutProblem::Kind::TooManyDrivers:
        if (matrix)
            return ru ? "текст шире любой цепочки: нужно столбцов " + Number(problem.needed) + ", у " +
                            Number(kMaxDrivers) + " драйверов в " + Number(layout.rows) + " рядах их " +
                            Number(problem.available)
                      : "the text is " + Plural(problem.needed, "column") + " wide; a chain of " +
                            Number(kMaxDrivers) + " drivers in " + Plural(layout.rows, "row") + " has " +
                            Number(problem.available);
        return ru ? "текст длиннее любой цепочки: нужно разрядов " + Number(problem.needed) + ", у " +
                        Number(kMaxDrivers) + " драйверов их " + Number(problem.available)
                  : "the text needs " + Plural(problem.needed, "digit") + "; a chain of " + Number(kMaxDrivers) +
                        " drivers has " + Number(problem.available);
    // problem.what goes into both languages unchanged; only the words around it are translated.
    case LayoutProblem::Kind::BadSetting:
        return ru ? "значение вне допустимого: " + problem.what : problem.what + " out of range";
    // Positions count from 0, which the line spells out because the two numbers can look
    // compatible: with 8 digits the last position is 7, so position 8 is already outside.
    case LayoutProblem::Kind::DecodeOutside:
        return ru ? "декодируемый разряд " + Number(problem.position) + " за концом индикатора (разрядов " +
                        Number(problem.available) + ", счёт с 0)"
                  : "decoded position " + Number(problem.position) + " is past the display's end (it has " +
                        Plural(problem.available, "digit") + ", from 0)";
    case LayoutProblem::Kind::DecodeNeedsDriverWiring:
        return ru ? "Code B требует разводки max7219: декодер зажигает собственные линии сегментов драйвера"
                  : "--decode needs the max7219 wiring: Code B lights the driver's own segment lines";
    case LayoutProblem::Kind::DecodeNeedsCommonCathode:
        return ru ? "Code B требует индикатора с общим катодом" : "--decode needs a common-cathode display";
    case LayoutProblem::Kind::NoCodeB: {
        // The character of the text that sits there, if the text put one there.
        std::string character = ru ? "пусто" : "(blank)";
        const int count = static_cast<int>(text.characters.size());
        // Turns a display position into an index into the text. If the text starts at position 4,
        // position 5 gives index 1, the second character. The index is signed because a position
        // left of the text makes it negative; that, or one past the text's end, keeps the "blank"
        // wording.
        const int index = problem.position - FirstTextPosition(layout, count);
        if (index >= 0 && index < count) {
            const std::string& shown = text.characters[static_cast<std::size_t>(index)];
            character = ru ? "«" + Escaped(shown) + "»" : QuotedText(shown);
        }
        return ru ? "у " + character + " в декодируемом разряде " + Number(problem.position) +
                        " нет формы Code B (Code B показывает 0-9 - E H L P и пусто)"
                  : character + " at decoded position " + Number(problem.position) +
                        " has no Code B form (Code B shows 0-9 - E H L P and blank)";
    }
    }
    // Reached only by a kind that has no case above. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point at a newly added kind.
    return ru ? "непредвиденная ошибка" : "unexpected problem";
}

// The meaning of problem.position depends on the kind: a byte's place in the text for InvalidByte,
// a character's place for the missing glyph that everything else is worded as.
std::string ProblemText(const TextProblem& problem, const DisplayLayout& layout, Language language)
{
    const bool ru = language == Language::Russian;
    const std::string position = std::to_string(problem.position);
    if (problem.kind == TextProblem::Kind::InvalidByte)
        return ru ? "байт " + position + " (" + Escaped(problem.character) + ") — не UTF-8"
                  : "byte " + position + " (" + Escaped(problem.character) + ") is not valid UTF-8";
    if (ru)
        return "для «" + Escaped(problem.character) + "» (символ " + position + ") нет знака" +
               (layout.IsMatrix() ? " в шрифте матрицы" : "");
    return QuotedText(problem.character) + " at position " + position +
           (layout.IsMatrix() ? " has no glyph in the matrix font" : " has no seven-segment glyph");
}

std::string ProblemAdvice(const LayoutProblem& problem, const DisplayLayout& layout, Language language)
{
    const bool ru = language == Language::Russian;
    switch (problem.kind) {
    case LayoutProblem::Kind::TooLong:
        if (layout.IsMatrix())
            // Named by the control both front ends have under that name (the
            // window's button and menu entry, the page's switch).
            return ru ? "конец не показан. «Бегущая строка» пустит его бегущей строкой"
                      : "the end is not shown. “Scrolling text” makes it scroll";
        return ru ? "конец не показан" : "the end is not shown";
    case LayoutProblem::Kind::NoCodeB:
        return ru ? "показано, что покажут микросхемы" : "shown is what the chips will show";
    // The remaining kinds have no advice; Sentence then leaves out the joint as well.
    default: return {};
    }
}

// The problem is unnamed because its kind makes no difference: a bad byte and a character without
// a glyph get the same advice, and only the type of display changes the words.
std::string ProblemAdvice(const TextProblem&, const DisplayLayout& layout, Language language)
{
    const bool ru = language == Language::Russian;
    if (layout.IsMatrix())
        return ru ? "на его месте пусто" : "blank in its place";
    return ru ? "разряд пуст" : "the digit is blank";
}

// Starts with a space so it can be appended directly to a finished sentence.
std::string MoreProblems(std::size_t more, Language language)
{
    return language == Language::Russian ? " (и ещё " + std::to_string(more) + ")"
                                         : " (and " + std::to_string(more) + " more)";
}

namespace {

// The first letter in capitals: a Latin or a Cyrillic one.
std::string Capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        // Plain ASCII arithmetic, so the result does not depend on the locale.
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    } else if (text.size() >= 2 && (static_cast<unsigned char>(text[0]) & 0xE0) == 0xC0) {
        // The lead byte matched 110xxxxx, a two-byte UTF-8 character: its low 5 bits and the next
        // byte's low 6 make the code point. "т" is D1 82, giving 0x11 << 6 | 0x02 = 0x442; less
        // 0x20 that is 0x422, written back as D0 A2, "Т".
        const unsigned code = ((static_cast<unsigned char>(text[0]) & 0x1Fu) << 6) |
                              (static_cast<unsigned char>(text[1]) & 0x3Fu);
        // Stays as it is for a character outside both ranges, so an opening "«" is written back
        // byte for byte. Both capitals' ranges still fit two bytes, so the string's length never
        // changes.
        unsigned upper = code;
        if (code >= 0x430 && code <= 0x44F)
            upper = code - 0x20;  // а..я
        else if (code >= 0x450 && code <= 0x45F)
            upper = code - 0x50;  // ѐ..џ, ё among them
        text[0] = static_cast<char>(0xC0 | (upper >> 6));
        text[1] = static_cast<char>(0x80 | (upper & 0x3F));
    }
    return text;
}

// Capitalises after joining, so only the start of the whole line is raised and the advice after
// the joint stays in lower case.
std::string Sentence(const std::string& line, const char* joint, const std::string& advice)
{
    return Capitalised(advice.empty() ? line : line + joint + advice);
}

// "«O» показан как «o», «S» показан как «5»", each character once.
std::string OtherForms(const TextDigits& text, Language language)
{
    std::vector<std::string> seen;
    std::string named;
    // Pairs each character with the digit at the same index and stops at the shorter list, so a
    // text read without digits names nothing.
    for (std::size_t i = 0; i < text.characters.size() && i < text.digits.size(); ++i) {
        std::string typed = text.characters[i];
        // Drops a point attached to a character, so "O." and "O" count as the same one; a lone "."
        // is kept, as it would otherwise become empty.
        if (typed.size() > 1 && typed.back() == '.')
            typed.pop_back();
        // Clears D7, the decimal point's bit, so that the shape is read without it, matching the
        // point dropped from `typed`.
        const std::string shown(ReadAs(static_cast<std::uint8_t>(text.digits[i] & 0x7F)));
        // Skips a character that reads as itself, one whose shape reads as "?" or a blank, and one
        // already named.
        if (typed == shown || shown == "?" || shown == " " || std::find(seen.begin(), seen.end(), typed) != seen.end())
            continue;
        seen.push_back(typed);
        if (!named.empty())
            named += ", ";
        named += language == Language::Russian ? "«" + typed + "» показан как «" + shown + "»"
                                                : "“" + typed + "” is shown as “" + shown + "”";
    }
    return named;
}

}  // namespace

// The order is fixed: text, layout, other forms. Each part adds at most one entry, so the list
// holds three at most.
std::vector<std::string> ShownFrameProblems(const ShownFrame& shown, const DisplayLayout& layout, Language language)
{
    std::vector<std::string> problems;
    if (!shown.text.problems.empty()) {
        const TextProblem& first = shown.text.problems.front();
        std::string message =
            Sentence(ProblemText(first, layout, language), ": ", ProblemAdvice(first, layout, language));
        // The check also keeps the count honest: with 3 problems the first is worded and 2 are
        // reported as more, while a single one gets no suffix.
        if (shown.text.problems.size() > 1)
            message += MoreProblems(shown.text.problems.size() - 1, language);
        problems.push_back(message);
    }
    if (shown.problem)
        problems.push_back(Sentence(ProblemText(*shown.problem, shown.text, layout, language), " — ",
                                    ProblemAdvice(*shown.problem, layout, language)));
    if (std::string other = OtherForms(shown.text, language); !other.empty())
        problems.push_back(std::move(other));
    return problems;
}

}  // namespace quorvel
