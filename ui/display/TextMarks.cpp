#include "TextMarks.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextCharFormat>

namespace quorvel {

void SetTextMarks(QLineEdit* edit, const QList<TextMark>& marks)
{
    // A line edit draws the formats of an input method event over its text;
    // with no preedit text the event changes nothing else. Their starts
    // count from the caret.
    QTextCharFormat format;
    format.setForeground(QColor(200, 0, 0));
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(QColor(220, 0, 0));
    QList<QInputMethodEvent::Attribute> attributes;
    const int caret = edit->cursorPosition();
    for (const TextMark& mark : marks)
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, mark.start - caret, mark.length, format);
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(edit, &event);
}

}  // namespace quorvel
