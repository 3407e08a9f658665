/*
 * Makes a design step undoable by running it backward or forward over the document's present
 * design and handing the result to DisplayDocument::apply. As a step is only a difference, it must
 * meet the design its counterpart left.
 */
#include "DesignCommand.h"

namespace {
constexpr int kTypingId = 1;
}

DesignCommand::DesignCommand(DisplayDocument& document, Name name, quorvel::DesignStep step, int frameBefore,
                             int frameAfter, bool typing)
    : QUndoCommand(name())
    , document_(document)
    , name_(std::move(name))
    , step_(std::move(step))
    , frameBefore_(frameBefore)
    , frameAfter_(frameAfter)
    , typing_(typing)
{
}

void DesignCommand::undo()
{
    document_.apply(step_.Back(document_.design()), frameBefore_);
}

// QUndoStack::push calls this at once, which is how an edit first takes effect.
void DesignCommand::redo()
{
    document_.apply(step_.Forward(document_.design()), frameAfter_);
}

int DesignCommand::id() const
{
    // An id of -1 tells QUndoStack not to try merging.
    return typing_ ? kTypingId : -1;
}

bool DesignCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const DesignCommand*>(other);
    const auto frame = static_cast<std::size_t>(frameAfter_);
    if (!next->typing_ || next->frameBefore_ != frameAfter_ || next->frameAfter_ != frameAfter_ ||
        !step_.ChangesOnlyTextOf(frame) || !next->step_.ChangesOnlyTextOf(frame))
        return false;
    // The earlier "before" stays: typing "a", then "ab", undoes in one go to the text before "a".
    step_.framesAfter = next->step_.framesAfter;
    return true;
}
