#include "ProblemLine.h"

#include "DisplayDocument.h"
#include "InterfaceLanguage.h"
#include "design/problem_catalogue.h"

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
    QStringList problems;
    for (const std::string& problem : quorvel::ShownFrameProblems(document_->shown(), document_->design().layout,
                                                                  quorvel::CurrentCoreLanguage()))
        problems << QString::fromStdString(problem);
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
