#include "ProblemLine.h"

#include "DisplayDocument.h"
#include "InterfaceLanguage.h"
#include "design/problem_catalogue.h"

ProblemLine::ProblemLine(QWidget* parent)
    : QLabel(parent)
{
    // Its room is kept while it says nothing, two lines of it: a problem
    // that appears as the user types must not push the display down.
    QSizePolicy kept = sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    kept.setVerticalPolicy(QSizePolicy::Fixed);
    setSizePolicy(kept);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QSize ProblemLine::sizeHint() const
{
    return {QLabel::sizeHint().width(), 2 * fontMetrics().lineSpacing()};
}

QSize ProblemLine::minimumSizeHint() const
{
    return {QLabel::minimumSizeHint().width(), 2 * fontMetrics().lineSpacing()};
}

void ProblemLine::setDocument(const DisplayDocument* document)
{
    document_ = document;
}

void ProblemLine::refresh()
{
    // In the core's words, in the interface language, each with what the
    // window shows in spite of it.
    QStringList problems;
    for (const std::string& problem : quorvel::ShownFrameProblems(document_->shown(), document_->design().layout,
                                                                  quorvel::CurrentCoreLanguage()))
        problems << QString::fromStdString(problem);
    if (const QString tooBig = document_->sketchTooBig(); !tooBig.isEmpty())
        problems << tooBig;
    showProblems(problems);
}

void ProblemLine::showProblems(const QStringList& problems)
{
    setText(problems.join(QStringLiteral(". ")));
    setToolTip(text());  // whole, should two lines not hold it
    setVisible(!problems.isEmpty());
    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(180, 0, 0));
    setPalette(red);
}
