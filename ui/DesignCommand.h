// One change of a display design, for the window's undo stack: the design
// and the frame shown before and after. Typing into the same frame's text
// merges into one step. The step's name is made again when the interface
// language changes, so the history reads in the language of the day.
#pragma once

#include "display/display_design.h"

#include <QUndoCommand>

#include <functional>

struct DesignState {
    quorvel::DisplayDesign design;
    int frame = 0;
};

class DesignCommand : public QUndoCommand
{
public:
    using Apply = std::function<void(const DesignState&)>;
    using Name = std::function<QString()>;

    // `typing`: a text edit that later typing in the same frame may join.
    DesignCommand(Name name, DesignState before, DesignState after, Apply apply, bool typing);

    // Names the step again, in the current interface language.
    void retranslate() { setText(name_()); }

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    Name name_;
    DesignState before_;
    DesignState after_;
    Apply apply_;
    bool typing_;
};
