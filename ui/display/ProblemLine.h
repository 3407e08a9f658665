// The line under the text line that says what is wrong with the frame
// shown, where it is always seen (the status line is for what was just
// done): in the core's words (design/problem_catalogue.h), in the interface
// language, each with what the window shows in spite of it, then the
// characters that the font shows in another form.
//
//   DisplayDocument::shown() ─▶ refresh() ─┐
//   LayoutPanel::wiringProblem ─▶ showProblems({problem}) ─┴─▶ "A. B. C" in red; hidden when there is none
//
// The line's room, two lines high, stays when it is hidden: the display
// under it never moves as problems come and go.
#pragma once

#include <QLabel>
#include <QStringList>

class DisplayDocument;

class ProblemLine : public QLabel
{
    Q_OBJECT

public:
    explicit ProblemLine(QWidget* parent = nullptr);

    void setDocument(const DisplayDocument* document);
    // The shown frame's problems.
    void refresh();
    // These instead, until the next refresh.
    void showProblems(const QStringList& problems);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

private:
    const DisplayDocument* document_ = nullptr;
};
