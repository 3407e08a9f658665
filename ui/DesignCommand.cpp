#include "DesignCommand.h"

namespace {
constexpr int kTypingId = 1;
}

DesignCommand::DesignCommand(DisplayDocument& document, Name name, State before, State after, bool typing)
    : QUndoCommand(name())
    , document_(document)
    , name_(std::move(name))
    , before_(std::move(before))
    , after_(std::move(after))
    , typing_(typing)
{
}

void DesignCommand::undo()
{
    document_.apply(before_);
}

void DesignCommand::redo()
{
    document_.apply(after_);
}

int DesignCommand::id() const
{
    return typing_ ? kTypingId : -1;
}

bool DesignCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const DesignCommand*>(other);
    if (!next->typing_ || next->before_.frame != after_.frame || next->after_.frame != after_.frame)
        return false;
    after_ = next->after_;
    return true;
}
