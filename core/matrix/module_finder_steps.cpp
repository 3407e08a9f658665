#include "matrix/module_finder_steps.h"

#include "display/module_type.h"

namespace quorvel {

namespace {

bool Probeable(const DisplayLayout& layout)
{
    return layout.drivers >= 1 && layout.rows >= 1 && layout.drivers % layout.rows == 0;
}

}  // namespace

ModuleFinderSteps::ModuleFinderSteps(const DisplayLayout& layout)
    : layout_(layout.IsMatrix() ? layout : AsMatrix(layout, kFc16))
    , probes_(FinderProbes(Probeable(layout_) ? layout_.drivers : 0))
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

DisplayLayout ModuleFinderSteps::FoundLayout() const
{
    DisplayLayout found = layout_;
    if (Found()) {
        found.matrix = result_->type;
        if (result_->chainOrderFound)
            found.chainOrder = result_->chainOrder;
    }
    return found;
}

}  // namespace quorvel
