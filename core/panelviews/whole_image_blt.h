#pragma once
// A whole image composited onto another with its top-left at (x, y): how the object lists lay a
// row picture on the surface, an icon in a row and the dragged row under the pointer.
#include "core/image/blt_info.h"
#include "core/image/image32.h"

#include <cstdint>

namespace kiln {

inline void BltAt(CImage32& dst, int x, int y, const CImage32& src, TBltType op, uint8_t opacity) {
    CBltInfo<TBpp32> info;
    info.op = op;
    info.opacity = opacity;
    dst.Blt(&info, x, y, &src);
}

} // namespace kiln
