#include "ProblemLine.h"

#include "DisplayDocument.h"
#include "InterfaceLanguage.h"
#include "design/problem_catalogue.h"
#include "display/segment_font.h"

namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// The characters of the text that the font shows in another form ("O" as
// "o", "S" as "5"), named once each: "«O» is shown as «o»".
QString OtherForms(const quorvel::TextDigits& text)
{
    QStringList named;
    QStringList seen;
    for (std::size_t i = 0; i < text.characters.size() && i < text.digits.size(); ++i) {
        QString typed = QString::fromStdString(text.characters[i]);
        if (typed.size() > 1 && typed.endsWith(QLatin1Char('.')))
            typed.chop(1);
        const std::string_view shownAs = quorvel::ReadAs(static_cast<std::uint8_t>(text.digits[i] & 0x7F));
        const QString shown = QString::fromUtf8(shownAs.data(), static_cast<qsizetype>(shownAs.size()));
        if (typed == shown || shown == QStringLiteral("?") || shown == QStringLiteral(" ") || seen.contains(typed))
            continue;
        seen << typed;
        named << ProblemLine::tr("«%1» показан как «%2»").arg(typed, shown);
    }
    return named.join(QStringLiteral(", "));
}

}  // namespace

ProblemLine::ProblemLine(QWidget* parent)
    : QLabel(parent)
{
}

void ProblemLine::setDocument(const DisplayDocument* document)
{
    document_ = document;
}

void ProblemLine::refresh()
{
    // In the core's words, in the interface language, each with what the
    // window shows in spite of it.
    const quorvel::ShownFrame& shown = document_->shown();
    const quorvel::DisplayLayout& layout = document_->design().layout;
    const quorvel::Language language = quorvel::CurrentCoreLanguage();
    const auto sentence = [](const std::string& line, const char* joint, const std::string& advice) {
        QString text = FromUtf8(advice.empty() ? line : line + joint + advice);
        if (!text.isEmpty())
            text[0] = text[0].toUpper();
        return text;
    };
    QStringList problems;
    if (!shown.text.problems.empty()) {
        const quorvel::TextProblem& first = shown.text.problems.front();
        QString message = sentence(quorvel::ProblemText(first, layout, language), ": ",
                                   quorvel::ProblemAdvice(first, layout, language));
        if (shown.text.problems.size() > 1)
            message += FromUtf8(quorvel::MoreProblems(shown.text.problems.size() - 1, language));
        problems << message;
    }
    if (shown.problem)
        problems << sentence(quorvel::ProblemText(*shown.problem, shown.text, layout, language), " — ",
                             quorvel::ProblemAdvice(*shown.problem, layout, language));
    if (const QString other = OtherForms(shown.text); !other.isEmpty())
        problems << other;
    if (const QString tooBig = document_->sketchTooBig(); !tooBig.isEmpty())
        problems << tooBig;
    showProblems(problems);
}

void ProblemLine::showProblems(const QStringList& problems)
{
    setText(problems.join(QStringLiteral(". ")));
    setVisible(!problems.isEmpty());
    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(180, 0, 0));
    setPalette(red);
}
