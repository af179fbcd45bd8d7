#pragma once
// Readable rectangles in test failure messages.
#include "core/base/nrect.h"

#include <ostream>

namespace kiln {

inline void PrintTo(const NRECT& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

} // namespace kiln
