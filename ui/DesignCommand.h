// One change of a display design, for the document's undo history: the
// design and the frame shown before and after. Typing into the same frame's
// text merges into one step. The step's name is made again when the
// interface language changes, so the history reads in the language of the
// day.
#pragma once

#include "DisplayDocument.h"

#include <QUndoCommand>

class DesignCommand : public QUndoCommand
{
public:
    using State = DisplayDocument::State;
    using Name = DisplayDocument::StepName;

    // `typing`: a text edit that later typing in the same frame may join.
    DesignCommand(DisplayDocument& document, Name name, State before, State after, bool typing);

    // Names the step again, in the current interface language.
    void retranslate() { setText(name_()); }

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    DisplayDocument& document_;
    Name name_;
    State before_;
    State after_;
    bool typing_;
};
