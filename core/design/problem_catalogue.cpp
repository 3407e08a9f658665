#include "design/problem_catalogue.h"

#include "common/messages.h"

namespace quorvel {

namespace {

std::string Plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }
std::string Number(int n) { return std::to_string(n); }

// "4 drivers in 1 row", "драйверов 4, рядов 1".
std::string MatrixShape(const DisplayLayout& layout, bool ru)
{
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
    case LayoutProblem::Kind::BadSetting:
        return ru ? "значение вне допустимого: " + problem.what : problem.what + " out of range";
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
    return ru ? "непредвиденная ошибка" : "unexpected problem";
}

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
            return ru ? "конец не показан. «Рисунок → Бегущая строка» пустит его бегущей строкой"
                      : "the end is not shown. “Picture → Scrolling text” makes it scroll";
        return ru ? "конец не показан" : "the end is not shown";
    case LayoutProblem::Kind::NoCodeB:
        return ru ? "показано, что покажут микросхемы" : "shown is what the chips will show";
    default: return {};
    }
}

std::string ProblemAdvice(const TextProblem&, const DisplayLayout& layout, Language language)
{
    const bool ru = language == Language::Russian;
    if (layout.IsMatrix())
        return ru ? "на его месте пусто" : "blank in its place";
    return ru ? "разряд пуст" : "the digit is blank";
}

std::string MoreProblems(std::size_t more, Language language)
{
    return language == Language::Russian ? " (и ещё " + std::to_string(more) + ")"
                                         : " (and " + std::to_string(more) + " more)";
}

}  // namespace quorvel
