#include "SegmentCell.h"

#include <QMouseEvent>
#include <QPainter>

SegmentCell::SegmentCell(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SegmentCell::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void SegmentCell::paintEvent(QPaintEvent*)
{
    // A flat box: the colour, edged with a one-pixel line.
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    painter.setPen(quorvel::clBlack);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SegmentCell::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void SegmentCell::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void SegmentCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click starts no click of its own.
    pressed_ = false;
    event->accept();
}
