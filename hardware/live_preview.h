// The live preview for the Qt windows: the core's workbench
// (workbench/workbench.h) decides what the real chips get while a design is
// edited and keeps the loads waiting for them; this owns the link that takes
// them there, for whichever window shows the connection.
//
//   Connect(device) ─▶ MakeDisplayLink ─▶ Open ─▶ workbench.LinkOpened()
//                                                  (the whole start-up sequence waits)
//   link's StateChanged ─▶ workbench.LinkReady/LinkFailed/LinkClosed ─▶ StateChanged
//   the link free (ready, nothing on the way) and a load waiting:
//        on SendNext() (the workbench's Preview notice) and on LoadsDelivered
//        ─▶ workbench.NextLoad() ─▶ DisplayLink::SendLoads({load})
//   SendAll, SetSendEveryChange ─▶ the workbench
//
// The link is handed one load at a time, so what waits stays in the
// workbench, where the newest state wins.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "display_link.h"

namespace quorvel {

class Workbench;

class LivePreview : public QObject
{
    Q_OBJECT

public:
    // Makes a closed link for a device path.
    using LinkMaker = std::function<std::unique_ptr<DisplayLink>(const QString& device)>;

    // `workbench` outlives the preview; whoever observes it calls SendNext()
    // on its Preview notices. Links made by MakeDisplayLink.
    explicit LivePreview(Workbench& workbench, QObject* parent = nullptr);
    LivePreview(Workbench& workbench, LinkMaker makeLink, QObject* parent = nullptr);
    ~LivePreview() override;

    // Connects to a port ("ttyACM0", "/dev/ttyUSB0") or a spidev device
    // ("/dev/spidev0.0"), dropping any earlier link; an empty name only drops it.
    void Connect(const QString& device);
    void Disconnect();

    // The link gets the next load waiting, when it is free.
    void SendNext();

    // The whole start-up sequence for what the chips should show now.
    void SendAll();
    // On by default; while off, nothing goes until SendAll().
    void SetSendEveryChange(bool on);
    bool SendsEveryChange() const;

    // The link, for its state, device and last error; null before Connect().
    const DisplayLink* Link() const { return link_; }
    // Whether the link is opening, ready or sending.
    bool IsConnected() const;

signals:
    // The link changed state, or was made or dropped (then closed).
    void StateChanged(quorvel::DisplayLink::State state);

private:
    void DropLink();
    void OnLinkState(DisplayLink::State state);

    Workbench& workbench_;
    LinkMaker makeLink_;
    DisplayLink* link_ = nullptr;  // a child of this
    DisplayLink::State linkState_ = DisplayLink::State::Closed;  // as it last said
    // The workbench was told the link takes loads (opened or ready), and not
    // since that it failed or closed.
    bool takesLoads_ = false;
};

}  // namespace quorvel
