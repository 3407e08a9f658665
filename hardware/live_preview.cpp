/*
 * Ties the preview policy to at most one link at a time: loads go from the policy to the link, and
 * the link's state changes go to the policy before listeners hear of them. Connect() and
 * Disconnect() both go through DropLink(), so an old link is cut off before another is made.
 */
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
        // Loads the policy hands over while there is no link are dropped.
        if (link_)
            link_->SendLoads(std::move(loads));
    })
{
}

bool LivePreview::IsConnected() const
{
    return link_ && link_->CurrentState() != DisplayLink::State::Closed &&
           link_->CurrentState() != DisplayLink::State::Failed;
}

void LivePreview::Connect(const QString& device)
{
    DropLink();
    if (!device.isEmpty()) {
        if (std::unique_ptr<DisplayLink> made = makeLink_(device)) {
            link_ = made.release();
            link_->setParent(this);
            // Connected before Open(), so a failure during opening reaches the policy through
            // OnLinkState().
            connect(link_, &DisplayLink::StateChanged, this, &LivePreview::OnLinkState);
            link_->Open();
            // The link takes loads while it opens, too: they wait until it
            // is ready. One that failed at once takes none.
            if (IsConnected())
                policy_.LinkOpened();
        }
    }
    emit StateChanged(link_ ? link_->CurrentState() : DisplayLink::State::Closed);
}

void LivePreview::Disconnect()
{
    DropLink();
    emit StateChanged(DisplayLink::State::Closed);
}

void LivePreview::DropLink()
{
    policy_.LinkClosed();
    if (!link_)
        return;
    // Before Close(), whose change to Closed would otherwise come back through OnLinkState() in
    // the middle of the drop.
    link_->disconnect(this);
    link_->Close();
    // Later: this may run from a slot of the link's own signal.
    link_->deleteLater();
    link_ = nullptr;
}

void LivePreview::OnLinkState(DisplayLink::State state)
{
    switch (state) {
    case DisplayLink::State::Failed:
        policy_.LinkFailed();
        break;
    case DisplayLink::State::Closed:
        policy_.LinkClosed();
        break;
    // The policy hears the same for all three live states, as the link itself queues loads while
    // opening or sending.
    case DisplayLink::State::Opening:
    case DisplayLink::State::Ready:
    case DisplayLink::State::Sending:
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
