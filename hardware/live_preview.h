// What the real chips get while a design is edited: the one place that
// decides it, for whichever window shows the connection.
//
//   Connect(device) ─▶ MakeDisplayLink ─▶ Open ─▶ the whole start-up sequence
//   SetImage(image) ─▶ only the registers that changed since the last send
//                      (when every change is sent; the whole start-up
//                      sequence after a failure or when the chain's shape
//                      changed, for the chips may hold anything then)
//   SendAll()       ─▶ the whole start-up sequence again
//
// Nothing here waits for the link: loads go as fast as the link takes them,
// and the link keeps only the newest of what waits (PendingLoads). An empty
// image, a design that cannot be put on chips, sends nothing.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "display/display_layout.h"
#include "display_link.h"
#include "max7219/register_image.h"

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
    void SetSendEveryChange(bool on) { everyChange_ = on; }
    bool SendsEveryChange() const { return everyChange_; }

    // The link, for its state, device and last error; null before Connect().
    const DisplayLink* Link() const { return link_; }
    // Whether the link is opening, ready or sending.
    bool IsConnected() const;

signals:
    // The link changed state, or was made or dropped (then closed).
    void StateChanged(quorvel::DisplayLink::State state);

private:
    bool Accepts() const;
    void DropLink();
    void OnLinkState(DisplayLink::State state);

    LinkMaker makeLink_;
    DisplayLink* link_ = nullptr;  // a child of this
    bool everyChange_ = true;
    RegisterImage image_;
    DisplayLayout layout_;
    // What the chips were last sent; empty when they may hold anything.
    RegisterImage sent_;
    int sentDigitRegisters_ = 0;
};

}  // namespace quorvel
