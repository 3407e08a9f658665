// What the real chips get while a design is edited: the one place that
// decides it, for every front end (the Qt windows through LivePreview).
//
//   LinkOpened()    ─▶ the whole start-up sequence (a new link: the chips
//                      may hold anything)
//   SetImage(image) ─▶ only the registers that changed since the last send
//                      (when every change is sent; the whole start-up
//                      sequence after a failure or when the chain's shape
//                      changed, for the chips may hold anything then)
//   SendAll()       ─▶ the whole start-up sequence again
//   LinkFailed(), LinkClosed() ─▶ nothing goes; what was sent is forgotten
//   LinkReady()     ─▶ loads go again, the next image whole
//
//   every decision ─▶ send(loads) ─▶ the link, which keeps only the newest
//                                    of what waits (preview/pending_loads.h)
//
// Nothing here waits for the link: loads go as fast as the link takes them.
// An empty image, a design that cannot be put on chips, sends nothing.
#pragma once

#include "display/display_layout.h"
#include "max7219/register_image.h"
#include "max7219/spi_loads.h"

#include <functional>
#include <vector>

namespace quorvel {

class PreviewPolicy
{
public:
    // Where the loads go, in order: the link.
    using Send = std::function<void(std::vector<Load> loads)>;

    explicit PreviewPolicy(Send send);

    // What the chips should show now, and how they hang.
    void SetImage(const RegisterImage& image, const DisplayLayout& layout);
    // The whole start-up sequence for the image as it is now.
    void SendAll();

    // On by default; while off, nothing goes until SendAll().
    void SetSendEveryChange(bool on) { everyChange_ = on; }
    bool SendsEveryChange() const { return everyChange_; }

    // The link, as its front end sees it. Opened: a new link, opening or
    // open (loads given while it opens wait in it): the start-up sequence
    // goes at once. Ready: the link takes loads; one that had failed or
    // closed gets the next image whole. Failed, closed: loads go nowhere
    // until it is ready again.
    void LinkOpened();
    void LinkReady();
    void LinkFailed();
    void LinkClosed();

private:
    bool Accepts() const;
    void LinkLost();

    Send send_;
    bool linkTakesLoads_ = false;
    bool everyChange_ = true;
    RegisterImage image_;
    DisplayLayout layout_;
    // What the chips were last sent; empty when they may hold anything.
    RegisterImage sent_;
    int sentDigitRegisters_ = 0;
};

}  // namespace quorvel
