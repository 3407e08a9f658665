// Arrow keys on a push button move the focus through the button's container:
// Right and Down to the next control that takes the focus, Left and Up to the
// previous one, in the container's own order, wrapping at the ends. Inside an
// edit field the arrows still move the caret.
#pragma once

class QAbstractButton;

namespace quorvel {

void EnableArrowNavigation(QAbstractButton* button);

}  // namespace quorvel
