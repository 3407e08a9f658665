#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace quorvel {

namespace {

// An area with edges in 64 bits: `right` and `bottom` lie one past it.
struct Area {
    qint64 left, top, right, bottom;

    static Area Of(const QRect& rect)
    {
        return {rect.x(), rect.y(), qint64{rect.x()} + rect.width(), qint64{rect.y()} + rect.height()};
    }

    bool intersects(const Area& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }

    // How far the nearest point of the area lies from (x, y), squared.
    double distanceSquared(qint64 x, qint64 y) const
    {
        const double dx = static_cast<double>(std::max({left - x, qint64{0}, x - (right - 1)}));
        const double dy = static_cast<double>(std::max({top - y, qint64{0}, y - (bottom - 1)}));
        return dx * dx + dy * dy;
    }
};

}  // namespace

QPoint PlaceOnScreens(QPoint topLeft, QSize frameSize, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return topLeft;
    const qint64 width = std::max(frameSize.width(), 1);
    const qint64 height = std::max(frameSize.height(), 1);
    const Area frame{topLeft.x(), topLeft.y(), topLeft.x() + width, topLeft.y() + height};
    for (const QRect& screen : screens)
        if (Area::Of(screen).intersects(frame))
            return topLeft;

    const qint64 centreX = frame.left + width / 2;
    const qint64 centreY = frame.top + height / 2;
    Area nearest = Area::Of(screens.front());
    double best = std::numeric_limits<double>::infinity();
    for (const QRect& screen : screens) {
        const Area area = Area::Of(screen);
        const double distance = area.distanceSquared(centreX, centreY);
        if (distance < best) {
            best = distance;
            nearest = area;
        }
    }
    // Clamp so the frame lies inside; when it is larger, its top-left corner
    // (and with it the title bar) stays on the screen. The result lies on
    // the screen, so it fits in an int.
    const qint64 x = std::clamp<qint64>(frame.left, nearest.left, std::max(nearest.left, nearest.right - width));
    const qint64 y = std::clamp<qint64>(frame.top, nearest.top, std::max(nearest.top, nearest.bottom - height));
    return {static_cast<int>(x), static_cast<int>(y)};
}

void PlaceWindow(QWidget* window, QPoint topLeft)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    window->move(PlaceOnScreens(topLeft, window->frameGeometry().size(), screens));
}

}  // namespace quorvel
