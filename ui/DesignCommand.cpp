#include "DesignCommand.h"

namespace {
constexpr int kTypingId = 1;
}

DesignCommand::DesignCommand(Name name, DesignState before, DesignState after, Apply apply, bool typing)
    : QUndoCommand(name())
    , name_(std::move(name))
    , before_(std::move(before))
    , after_(std::move(after))
    , apply_(std::move(apply))
    , typing_(typing)
{
}

void DesignCommand::undo()
{
    apply_(before_);
}

void DesignCommand::redo()
{
    apply_(after_);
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
