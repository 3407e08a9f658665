#include "live_preview.h"

#include "make_display_link.h"
#include "workbench/workbench.h"

#include <utility>

namespace quorvel {

LivePreview::LivePreview(Workbench& workbench, QObject* parent)
    : LivePreview(workbench, [](const QString& device) { return MakeDisplayLink(device); }, parent)
{
}

LivePreview::LivePreview(Workbench& workbench, LinkMaker makeLink, QObject* parent)
    : QObject(parent)
    , workbench_(workbench)
    , makeLink_(std::move(makeLink))
{
}

LivePreview::~LivePreview()
{
    // The link goes with this, and the workbench may be gone already: the
    // link tells nothing on its way out.
    if (link_)
        link_->disconnect(this);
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
            linkState_ = link_->CurrentState();
            connect(link_, &DisplayLink::StateChanged, this, &LivePreview::OnLinkState);
            connect(link_, &DisplayLink::LoadsDelivered, this, &LivePreview::SendNext);
            link_->Open();
            // The start-up sequence waits in the workbench until the link is
            // ready. One that failed at once takes none.
            if (IsConnected()) {
                takesLoads_ = true;
                workbench_.LinkOpened();
            }
            SendNext();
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
    if (link_) {
        link_->disconnect(this);
        link_->Close();
        // Later: this may run from a slot of the link's own signal.
        link_->deleteLater();
        link_ = nullptr;
    }
    takesLoads_ = false;
    workbench_.LinkClosed();
}

void LivePreview::OnLinkState(DisplayLink::State state)
{
    switch (state) {
    case DisplayLink::State::Failed:
        takesLoads_ = false;
        workbench_.LinkFailed();
        break;
    case DisplayLink::State::Closed:
        takesLoads_ = false;
        workbench_.LinkClosed();
        break;
    case DisplayLink::State::Opening:
    case DisplayLink::State::Ready:
    case DisplayLink::State::Sending:
        // Told once, not at every load: a link that comes back after a
        // failure takes loads again, the next image whole.
        if (!takesLoads_) {
            takesLoads_ = true;
            workbench_.LinkReady();
        }
        break;
    }
    // Opened: what waited goes now. Ready after a load, the link says
    // LoadsDelivered next, and the next load goes then.
    const bool opened = state == DisplayLink::State::Ready && linkState_ == DisplayLink::State::Opening;
    linkState_ = state;
    emit StateChanged(state);
    if (opened)
        SendNext();
}

void LivePreview::SendNext()
{
    if (!link_ || link_->CurrentState() != DisplayLink::State::Ready)
        return;
    if (std::optional<Load> load = workbench_.NextLoad())
        link_->SendLoads({std::move(*load)});
}

void LivePreview::SendAll()
{
    workbench_.SendAll();
    SendNext();
}

void LivePreview::SetSendEveryChange(bool on)
{
    workbench_.SetSendEveryChange(on);
    SendNext();
}

bool LivePreview::SendsEveryChange() const
{
    return workbench_.SendsEveryChange();
}

}  // namespace quorvel
