#include "live_preview.h"

#include "make_display_link.h"

#include <utility>

namespace quorvel {

LivePreview::LivePreview(QObject* parent)
    : LivePreview([](const QString& device) { return MakeDisplayLink(device); }, parent)
{
}

LivePreview::LivePreview(LinkMaker makeLink, QObject* parent)
    : QObject(parent)
    , makeLink_(std::move(makeLink))
    , policy_([this](std::vector<Load> loads) {
        if (link_)
            link_->SendLoads(std::move(loads));
    })
{
}

bool LivePreview::IsConnected() const
{
    return link_ && link_->CurrentState() != DisplayLink::State::closed &&
           link_->CurrentState() != DisplayLink::State::failed;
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
            // The link takes loads while it opens, too: they wait until it
            // is ready. One that failed at once takes none.
            if (IsConnected())
                policy_.LinkOpened();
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
    policy_.LinkClosed();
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
    switch (state) {
    case DisplayLink::State::failed:
        policy_.LinkFailed();
        break;
    case DisplayLink::State::closed:
        policy_.LinkClosed();
        break;
    case DisplayLink::State::opening:
    case DisplayLink::State::ready:
    case DisplayLink::State::sending:
        policy_.LinkReady();
        break;
    }
    emit StateChanged(state);
}

void LivePreview::SetImage(const RegisterImage& image, const DisplayLayout& layout)
{
    policy_.SetImage(image, layout);
}

void LivePreview::SendAll()
{
    policy_.SendAll();
}

}  // namespace quorvel
