/*
 * Installs an event filter on a button that turns a plain arrow press into a focus move among the
 * children of the button's parent. The filter walks them from the button in the arrow's direction
 * and stops at the first that can take the focus.
 */
#include "ArrowNavigation.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace quorvel {

namespace {

bool TakesFocus(const QWidget* widget)
{
    return widget->isEnabled() && widget->isVisibleTo(widget->window()) && widget->focusPolicy() != Qt::NoFocus;
}

// The direct child controls of `container` in the order they were created.
QList<QWidget*> Siblings(const QWidget* container)
{
    return container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

class ArrowFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad arrows carry KeypadModifier, so it is allowed; with Shift, Ctrl or Alt the key
        // goes on to the button.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down: step = 1; break;
        case Qt::Key_Left:
        case Qt::Key_Up: step = -1; break;
        default: return false;
        }
        auto* button = static_cast<QWidget*>(watched);
        const QWidget* container = button->parentWidget();
        if (!container)
            return false;
        const QList<QWidget*> order = Siblings(container);
        const qsizetype start = order.indexOf(button);
        for (qsizetype n = 1; n <= order.size(); ++n) {
            // In C++ % keeps the sign, hence the added size: one step back from index 0 of 5 gives
            // -1, then 4, the last control.
            QWidget* next = order[((start + step * n) % order.size() + order.size()) % order.size()];
            if (TakesFocus(next)) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return true;
    }
};

}  // namespace

void EnableArrowNavigation(QAbstractButton* button)
{
    // The button is the filter's parent, so the two are destroyed together.
    button->installEventFilter(new ArrowFilter(button));
}

}  // namespace quorvel
