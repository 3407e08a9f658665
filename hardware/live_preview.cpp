#include "live_preview.h"

#include "make_display_link.h"
#include "max7219/spi_loads.h"

#include <utility>

namespace quorvel {

LivePreview::LivePreview(QObject* parent)
    : LivePreview([](const QString& device) { return MakeDisplayLink(device); }, parent)
{
}

LivePreview::LivePreview(LinkMaker makeLink, QObject* parent)
    : QObject(parent)
    , makeLink_(std::move(makeLink))
{
}

bool LivePreview::IsConnected() const
{
    return link_ && link_->CurrentState() != DisplayLink::State::closed &&
           link_->CurrentState() != DisplayLink::State::failed;
}

// The link takes loads while it opens, too: they wait until it is ready.
bool LivePreview::Accepts() const
{
    return IsConnected() && !image_.empty();
}

void LivePreview::Connect(const QString& device)
{
    DropLink();
    if (!device.isEmpty()) {
        if (std::unique_ptr<DisplayLink> made = makeLink_(device)) {
            link_ = made.release();
            link_->setParent(this);
            connect(link_, &DisplayLink::StateChanged, this, &LivePreview::OnLinkState);
            link_->Open();
            SendAll();
        }
    }
    emit StateChanged(link_ ? link_->CurrentState() : DisplayLink::State::closed);
}

void LivePreview::Disconnect()
{
    DropLink();
    emit StateChanged(DisplayLink::State::closed);
}

void LivePreview::DropLink()
{
    sent_.clear();
    if (!link_)
        return;
    link_->disconnect(this);
    link_->Close();
    // Later: this may run from a slot of the link's own signal.
    link_->deleteLater();
    link_ = nullptr;
}

void LivePreview::OnLinkState(DisplayLink::State state)
{
    if (state == DisplayLink::State::failed || state == DisplayLink::State::closed)
        sent_.clear();
    emit StateChanged(state);
}

void LivePreview::SetImage(const RegisterImage& image, const DisplayLayout& layout)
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
        link_->SendLoads(std::move(loads));
}

void LivePreview::SendAll()
{
    if (!Accepts())
        return;
    link_->SendLoads(StartupLoads(image_, layout_));
    sent_ = image_;
    sentDigitRegisters_ = layout_.DigitRegisters();
}

}  // namespace quorvel
