// Keeps a window that was placed from a stored position reachable.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace quorvel {

// Where a window with the outer frame `frame` should go, given the screens'
// areas. A frame that touches any screen stays where it is, negative
// positions included. A frame off every screen (a monitor since unplugged)
// moves onto the nearest screen, as far inside it as it fits, title bar
// first.
QPoint PlaceOnScreens(const QRect& frame, const QList<QRect>& screens);

// Moves `window` by PlaceOnScreens over the screens the system has now.
void KeepOnScreen(QWidget* window);

}  // namespace quorvel
