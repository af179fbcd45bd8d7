#pragma once
// The structure answers of one compositing pass, taken once before its first window: for every
// layer where it draws (the window itself or the buffer of its nearest folder that is not
// pass-through), in which role, with which blit, opacity and paint colour, from which pixels,
// and which clipping group it closes. They depend only on the stack and the option, so every
// band and every worker of a pass reads one plan and no worker walks the stack.
#include "core/engine/rasterize_option.h"
#include "core/image/blt_info.h"
#include "core/image/image_tile.h"

#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaEngineCMS;
class CMangaLayer;

enum TRasterRole : int32_t {
    RolePlain = 0,     // onto its target with the merge form of its mode
    RoleClipped = 1,   // onto its group's buffer, keeping the group's alpha
    RoleMask = 2,      // erases from its group's buffer
    RoleGroupBase = 3, // starts its own group buffer
};

struct TRasterStep {
    CMangaLayer* layer = nullptr;
    // A clipped or masked layer without a base below it in its folder: left out entirely,
    // group merge included.
    bool skip = false;
    // Visible and drawable: its pixels, its materials or its folder buffer are drawn.
    bool draws = false;
    // Stack index of the folder whose buffer receives the layer; -1 for the window.
    int target = -1;
    TRasterRole role = RolePlain;
    // Stack index of the base whose clip buffer holds the layer's group; -1 outside a group.
    int groupBase = -1;
    // Stack index of the base of the group this layer closes, and that base's merge blit (the
    // alpha-keeping normal one onto an opaque window, as for info32).
    int mergeBase = -1;
    TBltType mergeOp = BltNormalDA;
    // Blit, opacity (after pass-through folders) and paint colour by role.
    CBltInfo<TBpp32> info;
    // The same for the layer's 32-bit pixels (its image, materials, folder buffer). Onto an
    // opaque window the alpha-keeping normal blend stands in for the destination-alpha one:
    // over an opaque pixel both give the same bytes, and the window stays opaque under every
    // blit that reaches it.
    CBltInfo<TBpp32> info32;
    // The layer's own pixels (at most one store) and their page position.
    CImageTile32* src32 = nullptr;
    CImageTile8* src8 = nullptr;
    CImageTile1* src1 = nullptr;
    int x = 0;
    int y = 0;
};

class CRasterPlan {
public:
    CRasterPlan(const CMangaEngine& page, const CRasterizeOption& option);

    TBpp32 background;
    // Vector layers in the screen form (comic guides with their screen frames), and without
    // their text objects.
    bool vectorScreen = false;
    bool noText = false;
    std::vector<TRasterStep> steps;
    // The page's colour management that every finished window passes through, its transforms
    // built with the plan so that workers only run them; null without colorManage.
    CMangaEngineCMS* colorManagement = nullptr;
};

} // namespace kiln
