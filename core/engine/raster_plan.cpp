/*
 * Walks the layer stack once and writes one step per layer, at the same index as in the stack, so
 * skipped layers hold an entry too. Clip group and folder are settled first, since they decide the
 * role, the visibility and the opacity; blit, colour, pixel source and group merge follow from
 * those.
 */
#include "core/engine/raster_plan.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"

namespace kiln {

namespace {

// A group base goes into its own buffer with the plain blend; its real merge mode is kept for
// mergeOp, when the finished group is laid down.
TBltType RoleOp(const CMangaLayer& layer, TRasterRole role) {
    switch (role) {
    case RoleClipped:
        return layer.ClipOp();
    case RoleMask:
        return layer.prop.maskingType == 0 ? BltErase : BltEraseOutside;
    case RoleGroupBase:
        return BltNormalDA;
    default:
        return layer.MergeOp();
    }
}

// black overrides whatever ignoreColor gave.
TBpp32 PaintColor(TBpp32 color, const CRasterizeOption& option) {
    if (option.ignoreColor) color = CMangaEngine::IgnoredColor(color);
    return option.black ? Bpp32(0xff000000) : color;
}

// The store the layer is drawn from, with its page position; folders, vector and 64-bit
// layers have none.
void PickSource(TRasterStep& step, CMangaLayer& layer, const CRasterizeOption& option) {
    step.x = layer.OfsX();
    step.y = layer.OfsY();
    switch (layer.type) {
    case LayerText:
        // Without a source the text layer has no pixels of its own to draw, though its step
        // remains.
        if (option.noText) return;
        step.x += layer.tofsx;
        step.y += layer.tofsy;
        step.src32 = layer.Img32View(0);
        return;
    case Layer32bpp:
        step.src32 = layer.Img32View(0);
        return;
    case Layer1bpp:
        step.src1 = &layer.img1;
        return;
    case Layer8bpp:
        // A screen-toned layer keeps its dots in the 1-bit store.
        if (layer.prop.halftoneType != HalftoneNone && !option.halftoneGray)
            step.src1 = &layer.img1;
        else
            step.src8 = &layer.img8;
        return;
    default:
        return;
    }
}

} // namespace

CRasterPlan::CRasterPlan(const CMangaEngine& page, const CRasterizeOption& option)
    : background(option.background), vectorScreen(option.screen), noText(option.noText) {
    if (option.colorManage) {
        colorManagement = page.cmsPart.get();
        colorManagement->CreateTransformAll();
    }
    const bool wholePage = option.folderId == -1;
    const CMangaEngineAnimation* animation = page.animationPart.get();
    const bool frameOnly = wholePage && animation && animation->enabled;
    steps.resize(size_t(page.LayerCount()));
    for (int i = 0; i < page.LayerCount(); ++i) {
        CMangaLayer& layer = *page.LayerAt(i);
        TRasterStep& step = steps[size_t(i)];
        step.layer = &layer;
        bool visible = layer.prop.visible;
        int alpha = layer.prop.alpha;
        // In a folder pass, layers outside the folder are hidden, but folder layers are exempt
        // from this test.
        if (!wholePage && layer.type != LayerFolder && !page.BelongFolder(i, option.folderId))
            visible = false;

        NRECT* unusedDirty = nullptr;
        page.ClipBuffer(i, &unusedDirty, &step.groupBase, 0);
        if (step.groupBase < 0 && !layer.Base()) {
            step.skip = true;
            continue;
        }
        // Takes visible and alpha by pointer so that enclosing folders can alter both; it must
        // therefore run before draws and opacity are set.
        step.target = page.FolderIndexThrough(i, &visible, &alpha);
        // Only a base that really has a group gets a buffer of its own; any other base is drawn as
        // an ordinary layer.
        if (layer.Base() && page.ClipBase(i)) {
            step.role = RoleGroupBase;
            step.groupBase = i;
        } else {
            // Masking wins when a layer has both flags set.
            step.role = layer.prop.masking ? RoleMask : layer.prop.clipping ? RoleClipped : RolePlain;
        }

        bool drawable = option.draft || !page.LayerDraft(i);
        if (frameOnly && !animation->LayerVisible(i)) visible = false;
        if (!wholePage && option.bitmapOnly) {
            // A bitmap-only folder pass draws draft layers too, whatever option.draft says, and
            // hides everything but bitmaps and folders.
            drawable = true;
            if (!layer.TypeBitmap() && layer.type != LayerFolder) visible = false;
        }
        step.draws = visible && drawable;

        step.info.op = RoleOp(layer, step.role);
        step.info.opacity = uint8_t(alpha);
        step.info.paintColor = PaintColor(layer.prop.color, option);
        step.info32 = step.info;
        // Each condition guards opacity: a folder or group buffer, or a background with alpha
        // below 255, may have see-through pixels, where the two blends differ.
        if (step.info.op == BltNormalDA && step.role == RolePlain && step.target < 0 && background.a == 255)
            step.info32.op = BltNormal;
        PickSource(step, layer, option);

        step.mergeBase = page.MergeClipping(&layer, i);
        if (step.mergeBase >= 0) step.mergeOp = page.LayerAt(step.mergeBase)->MergeOp();
        if (step.mergeOp == BltNormalDA && step.target < 0 && background.a == 255) step.mergeOp = BltNormal;
    }
}

} // namespace kiln
