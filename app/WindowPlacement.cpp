#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace quorvel {

namespace {

// How far the nearest point of `area` lies from `point`, squared.
qint64 DistanceSquared(const QRect& area, const QPoint& point)
{
    const qint64 dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const qint64 dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx * dx + dy * dy;
}

}  // namespace

QPoint PlaceOnScreens(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return frame.topLeft();
    for (const QRect& screen : screens)
        if (screen.intersects(frame))
            return frame.topLeft();

    const QRect* nearest = &screens.front();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        const qint64 distance = DistanceSquared(screen, frame.center());
        if (distance < best) {
            best = distance;
            nearest = &screen;
        }
    }
    // Clamp so the frame lies inside; when it is larger, its top-left corner
    // (and with it the title bar) stays on the screen.
    const int x = std::clamp(frame.x(), nearest->left(), std::max(nearest->left(), nearest->right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), nearest->top(), std::max(nearest->top(), nearest->bottom() + 1 - frame.height()));
    return {x, y};
}

void KeepOnScreen(QWidget* window)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QPoint place = PlaceOnScreens(window->frameGeometry(), screens);
    if (place != window->pos())
        window->move(place);
}

}  // namespace quorvel
