#pragma once
// Sizes of panel views that grow with the user-interface magnification: a size given in pixels
// at magnification 1 becomes int(pixels x UIMag()), truncated on its own, so two adjacent sizes
// are truncated one by one and then added.
#include "core/control/ui_values.h"

namespace kiln {

inline int UIScaled(double pixels) {
    return int(pixels * UIMag());
}

} // namespace kiln
