#pragma once
// The pointer button handed to the tool state machine and to the panel views' handlers. A finger
// on a touch screen presses no button.
#include <cstdint>

namespace kiln {

enum TButtonType : int32_t { ButtonNone = 0, ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };

} // namespace kiln
