// One change of a display design, for the document's undo history: what it
// changed (core/display/design_step.h: only the frames that differ) and the
// frame shown before and after. Typing into the same frame's text merges
// into one step. The step's name is made again when the interface language
// changes, so the history reads in the language of the day.
#pragma once

#include "DisplayDocument.h"
#include "display/design_step.h"

#include <QUndoCommand>

class DesignCommand : public QUndoCommand
{
public:
    using Name = DisplayDocument::StepName;

    // `typing`: a text edit that later typing in the same frame may join.
    DesignCommand(DisplayDocument& document, Name name, quorvel::DesignStep step, int frameBefore, int frameAfter,
                  bool typing);

    // Names the step again, in the current interface language.
    void retranslate() { setText(name_()); }

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    DisplayDocument& document_;
    Name name_;
    quorvel::DesignStep step_;
    int frameBefore_;
    int frameAfter_;
    bool typing_;
};
