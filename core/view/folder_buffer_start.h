#pragma once
// The start of a folder's or clipping group's buffer in a layer loop that composites onto dst.
#include "core/image/image32.h"

namespace kiln {

// Sizes a folder or group buffer to the destination and clears it.
inline void StartBuffer(CImage32& buffer, const CImage32& dst) {
    buffer.Resize(dst.width, dst.height);
    buffer.Fill(TBpp32{});
}

} // namespace kiln
