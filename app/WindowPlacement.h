// Keeps a window that is placed from a stored position reachable.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace quorvel {

// Where a window whose outer frame has `frameSize` and is stored at
// `topLeft` should go, given the screens' areas. A frame that touches any
// screen stays where it is, negative positions included. A frame off every
// screen (a monitor since unplugged, a value edited by hand) moves onto the
// nearest screen, as far inside it as it fits, title bar first. Any pair of
// integers works: the sums are made in 64 bits, so that a position near the
// integer limit cannot wrap round onto a screen.
QPoint PlaceOnScreens(QPoint topLeft, QSize frameSize, const QList<QRect>& screens);

// Moves `window` to `topLeft`, brought back by PlaceOnScreens over the
// screens the system has now.
void PlaceWindow(QWidget* window, QPoint topLeft);

}  // namespace quorvel
