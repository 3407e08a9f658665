#include "FrameTextEdit.h"

#include "DisplayDocument.h"
#include "TextMarks.h"
#include "design/design_limits.h"

#include <QKeyEvent>

#include <algorithm>

FrameTextEdit::FrameTextEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // A pasted text no longer than a frame holds (the document cuts the
    // bytes of longer characters).
    setMaxLength(static_cast<int>(quorvel::kMaxFrameTextBytes));
}

void FrameTextEdit::setDocument(const DisplayDocument* document)
{
    document_ = document;
}

void FrameTextEdit::refresh()
{
    const std::string& text = document_->frame().text;
    const QString shownText = QString::fromStdString(text);
    if (this->text() != shownText)
        setText(shownText);
    // Characters without a glyph, marked in the line.
    QList<quorvel::TextMark> marks;
    for (const quorvel::TextProblem& problem : document_->shown().text.problems) {
        const int start
            = static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(problem.byteOffset)).size());
        const int length = static_cast<int>(
            QString::fromUtf8(problem.character.data(), static_cast<qsizetype>(problem.character.size())).size());
        marks.push_back({start, std::max(1, length)});
    }
    quorvel::SetTextMarks(this, marks);
}

bool FrameTextEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Left unaccepted, the keys reach the window's undo and redo.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y))
            return true;
    }
    return QLineEdit::event(event);
}
