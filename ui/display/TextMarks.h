// Marks stretches of a line edit's text in red with a wavy underline, as a
// spelling checker does, without touching the text, its caret or its undo.
#pragma once

#include <QList>

class QLineEdit;

namespace quorvel {

struct TextMark {
    int start;   // in QString characters
    int length;
};

// Replaces the marks of the line edit; an empty list clears them.
void SetTextMarks(QLineEdit* edit, const QList<TextMark>& marks);

}  // namespace quorvel
