#pragma once
// What one compositing pass of a page is asked for: the colour it starts from, how 1- and
// 8-bit layers are painted, which layers take part, and the bucket tolerance. Callers build
// it on the stack and change only the fields they need.
#include "core/image/pixel_types.h"

#include <cstdint>

namespace kiln {

struct CRasterizeOption {
    // Every window starts from it; 0 gives a transparent result.
    TBpp32 background = Bpp32(0xffffffff);
    // 1- and 8-bit layers in opaque black or white by the luma of their colour.
    bool ignoreColor = false;
    // A screen-toned 8-bit layer shows its density, not its dots.
    bool halftoneGray = false;
    // 1- and 8-bit layers in opaque black (after ignoreColor).
    bool black = false;
    // Draft layers, and layers inside draft folders, take part.
    bool draft = false;
    // Vector layers as the screen shows them.
    bool screen = false;
    // Text layers and text objects are left out.
    bool noText = false;
    // The finished window goes through the page's colour management.
    bool colorManage = false;
    // Colour tolerance of the bucket reference.
    int32_t tolerance = 1;
    // Id of the one folder whose contents are composited; -1 for the whole page.
    int32_t folderId = -1;
    // With folderId: only raster layers and folders, drafts included.
    bool bitmapOnly = false;
};

} // namespace kiln
