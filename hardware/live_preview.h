// The live preview for the Qt windows: the core's PreviewPolicy
// (preview/preview_policy.h) decides what the real chips get while a design
// is edited; this owns the link that takes it there, for whichever window
// shows the connection.
//
//   Connect(device) ─▶ MakeDisplayLink ─▶ Open ─▶ policy.LinkOpened()
//                                                  (the whole start-up sequence)
//   link's StateChanged ─▶ policy.LinkReady/LinkFailed/LinkClosed ─▶ StateChanged
//   SetImage, SendAll, SetSendEveryChange ─▶ policy
//   the policy's loads ─▶ DisplayLink::SendLoads (the newest of what waits wins)
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "display/display_layout.h"
#include "display_link.h"
#include "max7219/register_image.h"
#include "preview/preview_policy.h"

namespace quorvel {

class LivePreview : public QObject
{
    Q_OBJECT

public:
    // Makes a closed link for a device path.
    using LinkMaker = std::function<std::unique_ptr<DisplayLink>(const QString& device)>;

    // Links made by MakeDisplayLink.
    explicit LivePreview(QObject* parent = nullptr);
    explicit LivePreview(LinkMaker makeLink, QObject* parent = nullptr);

    // What the chips should show now, and how they hang.
    void SetImage(const RegisterImage& image, const DisplayLayout& layout);

    // Connects to a port ("ttyACM0", "/dev/ttyUSB0") or a spidev device
    // ("/dev/spidev0.0"), dropping any earlier link; an empty name only drops it.
    void Connect(const QString& device);
    void Disconnect();
    // The whole start-up sequence for the image as it is now.
    void SendAll();

    // On by default; while off, nothing goes until SendAll().
    void SetSendEveryChange(bool on) { policy_.SetSendEveryChange(on); }
    bool SendsEveryChange() const { return policy_.SendsEveryChange(); }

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

    LinkMaker makeLink_;
    DisplayLink* link_ = nullptr;  // a child of this
    PreviewPolicy policy_;
};

}  // namespace quorvel
