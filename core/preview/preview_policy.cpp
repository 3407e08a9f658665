#include "preview/preview_policy.h"

#include <utility>

namespace quorvel {

PreviewPolicy::PreviewPolicy(Send send)
    : send_(std::move(send))
{
}

bool PreviewPolicy::Accepts() const
{
    return linkTakesLoads_ && !image_.empty();
}

void PreviewPolicy::LinkOpened()
{
    linkTakesLoads_ = true;
    sent_.clear();
    SendAll();
}

void PreviewPolicy::LinkReady()
{
    linkTakesLoads_ = true;
}

void PreviewPolicy::LinkFailed()
{
    LinkLost();
}

void PreviewPolicy::LinkClosed()
{
    LinkLost();
}

// The chips may hold anything afterwards: a failure may have cut a load
// short, and after a close anything else may write them.
void PreviewPolicy::LinkLost()
{
    linkTakesLoads_ = false;
    sent_.clear();
}

void PreviewPolicy::SetImage(const RegisterImage& image, const DisplayLayout& layout)
{
    image_ = image;
    layout_ = layout;
    if (!everyChange_ || !Accepts())
        return;
    if (sent_.size() != image_.size() || sentDigitRegisters_ != layout_.DigitRegisters()) {
        // Nothing sent yet, or registers that were never written may come into use.
        SendAll();
        return;
    }
    std::vector<Load> loads = ChangedLoads(sent_, image_, layout_);
    sent_ = image_;
    if (!loads.empty())
        send_(std::move(loads));
}

void PreviewPolicy::SendAll()
{
    if (!Accepts())
        return;
    // Noted before the loads go: a link that fails while it takes them says
    // so at once, and that must leave the chips unknown.
    sent_ = image_;
    sentDigitRegisters_ = layout_.DigitRegisters();
    send_(StartupLoads(image_, layout_));
}

}  // namespace quorvel
