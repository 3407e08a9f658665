#include "workbench/output_policy.h"

namespace quorvel {

bool OutputStale(const WorkbenchChange& change, const OutputFormat& format)
{
    if (change.Has(WorkbenchChange::Layout))
        return true;
    // A program writes every frame; the others the frame shown, which
    // changes when another is shown or when it is edited.
    if (format.writeDesign)
        return change.Has(WorkbenchChange::Frames);
    return change.Has(WorkbenchChange::Current);
}

bool WritesAside(const OutputFormat& format, std::size_t steps)
{
    return format.writeDesign != nullptr && steps > kStepsWrittenAside;
}

}  // namespace quorvel
