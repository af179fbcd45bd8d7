#pragma once
// The button a panel's view is handed for a Qt mouse button.
#include "core/control/button_type.h"

#include <QtCore/qnamespace.h>

namespace kiln {

// Left, right and middle as they are; any other button acts as the left one.
inline TButtonType PanelButton(Qt::MouseButton button) {
    if (button == Qt::MiddleButton) return ButtonMiddle;
    return button == Qt::RightButton ? ButtonRight : ButtonLeft;
}

// For the panels whose views know no middle button: the right one, or else the left.
inline TButtonType LeftOrRightButton(Qt::MouseButton button) {
    return button == Qt::RightButton ? ButtonRight : ButtonLeft;
}

} // namespace kiln
