/*
 * Holds one run of the finder as a list of accepted clicks, whose length is also the index of the
 * probe on show. A run ends with a result or with an unlit probe, and Restart clears both.
 */
#include "matrix/module_finder_steps.h"

#include "display/module_type.h"

namespace quorvel {

// layout_ is declared before probes_, so the probes are built from the converted layout.
ModuleFinderSteps::ModuleFinderSteps(const DisplayLayout& layout)
    : layout_(layout.IsMatrix() ? layout : AsMatrix(layout, kFc16))
    , probes_(FinderProbes(FinderCanProbe(layout_) ? layout_.drivers : 0))
{
    Restart();
}

void ModuleFinderSteps::Restart()
{
    clicks_.clear();
    result_.reset();
    unlit_.reset();
    refused_.reset();
    if (probes_.empty())
        result_ = FindModuleType(layout_, {});  // names why the layout can't be probed
}

bool ModuleFinderSteps::Pick(Pixel click)
{
    if (Done())
        return false;
    // An accepted click gives no problem, so this assignment also clears the previous refusal.
    refused_ = MissedClick(layout_, clicks_, click);
    if (refused_)
        return false;
    clicks_.push_back(click);
    if (clicks_.size() == probes_.size())
        result_ = FindModuleType(layout_, clicks_);
    return true;
}

void ModuleFinderSteps::NothingLit()
{
    if (Done())
        return;
    unlit_ = static_cast<int>(clicks_.size());
    refused_.reset();
}

void ModuleFinderSteps::PutFoundInto(DisplayLayout& layout) const
{
    if (!Found())
        return;
    layout.matrix = result_->type;
    if (result_->chainOrderFound)
        layout.chainOrder = result_->chainOrder;
}

DisplayLayout ModuleFinderSteps::FoundLayout() const
{
    DisplayLayout found = layout_;
    PutFoundInto(found);
    return found;
}

}  // namespace quorvel
