// The finder's questions one after another, for any front end: a probe lit,
// a click taken or refused, "nothing lit", the answer.
//
//     ModuleFinderSteps steps(layout);
//     chips ◀── ProbeImage(steps.Layout(), steps.CurrentProbe())
//     steps.Pick(pixel)  ── refused (Refused() says why), or the next probe,
//                           or, after the last, Result()
//     steps.NothingLit() ── done: the probe shown lit nothing
//     steps.Restart()
#pragma once

#include "matrix/module_finder.h"

#include <optional>
#include <vector>

namespace quorvel {

class ModuleFinderSteps
{
public:
    // A digits layout is probed as FC-16 modules on its drivers.
    explicit ModuleFinderSteps(const DisplayLayout& layout);

    // The layout probed: always a matrix.
    const DisplayLayout& Layout() const { return layout_; }
    // Whether the layout can be probed at all: drivers, and rows that divide them.
    bool Usable() const { return !probes_.empty(); }

    const std::vector<Probe>& Probes() const { return probes_; }
    const std::vector<Pixel>& Clicks() const { return clicks_; }
    // The probe to light now; only while not Done().
    const Probe& CurrentProbe() const { return probes_[clicks_.size()]; }
    // The chips' registers for the probe to light now.
    RegisterImage CurrentImage() const { return ProbeImage(layout_, CurrentProbe()); }

    // The click where the current probe lit. A click where it cannot have
    // lit is refused and the step kept; true when it was taken.
    bool Pick(Pixel click);
    // The current probe lit nothing: the finder is done.
    void NothingLit();
    void Restart();

    bool Done() const { return result_.has_value() || unlit_.has_value(); }
    // Why the last click was refused; cleared by the next that is taken.
    const std::optional<FinderProblem>& Refused() const { return refused_; }
    // The probe that lit nothing, when it was so.
    const std::optional<int>& UnlitProbe() const { return unlit_; }
    // The answer, once every click is in (or at once, for a layout that
    // can't be probed).
    const std::optional<FinderResult>& Result() const { return result_; }
    bool Found() const { return result_ && result_->Found(); }
    // What was found put into a layout: the type, and the end when the
    // clicks settled it; nothing when nothing was found.
    void PutFoundInto(DisplayLayout& layout) const;
    // The layout probed with what was found put in.
    DisplayLayout FoundLayout() const;

private:
    DisplayLayout layout_;
    std::vector<Probe> probes_;
    std::vector<Pixel> clicks_;
    std::optional<FinderResult> result_;
    std::optional<int> unlit_;
    std::optional<FinderProblem> refused_;
};

}  // namespace quorvel
