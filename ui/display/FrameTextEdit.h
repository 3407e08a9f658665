// The text line of the frame shown: kept in step with the frame, with the
// characters that have no glyph marked in it. Its own undo would undo only
// its text, so the undo keys are left to the window's undo, which covers the
// text and everything else.
//
//   DisplayDocument: frame().text, shown().text.problems ─▶ refresh() ─▶ the text (when it differs), the marks
//   typed ─▶ textEdited ─▶ (the window) DisplayDocument::typeText
//   Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y ─▶ not taken here ─▶ the window's undo and redo
#pragma once

#include <QLineEdit>

class DisplayDocument;

class FrameTextEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit FrameTextEdit(QWidget* parent = nullptr);

    void setDocument(const DisplayDocument* document);
    void refresh();

protected:
    bool event(QEvent* event) override;

private:
    const DisplayDocument* document_ = nullptr;
};
