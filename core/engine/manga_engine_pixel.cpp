// Pixel queries of the page: colours at a point for the eyedropper, the bucket and the status
// caption, composited rows for the bucket fill, and the layers with ink at a point for the
// layer picker. All run on the user-interface thread with slot -1.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/image/blend.h"
#include "core/image/blt_rect.h"
#include "core/image/color_helpers.h"
#include "core/image/opaque_colours.h"
#include "core/image/over_white.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kiln {

namespace {

constexpr int kCacheRows = 64;

using TBlend = void (*)(TBpp32*, const TBpp32*, uint8_t);

// The destination-alpha blend of each layer mode, by mode number; pass-through has none.
constexpr TBlend kModeBlends[] = {
    nullptr,
    PixelSetDA,
    PixelSetMulDA,
    PixelSetAddDA,
    PixelSetInvDA,
    PixelSetDivDA,
    PixelSetOverlayDA,
    PixelSetScreenDA,
    PixelSetLightDA,
    PixelSetDarkDA,
    PixelSetDiffDA,
    PixelSetExclusionDA,
    PixelSetDodgeDA,
    PixelSetBurnDA,
    PixelSetSoftLightDA,
    PixelSetHardLightDA,
    PixelSetHslHueDA,
    PixelSetHslSaturationDA,
    PixelSetHslColorDA,
    PixelSetHslLuminosityDA,
};

bool InsideImage(int x, int y, int w, int h) {
    return x >= 0 && y >= 0 && x < w && y < h;
}

// The option of the colour picks: tones as density on a transparent background.
CRasterizeOption PickOption() {
    CRasterizeOption option;
    option.background = TBpp32{};
    option.halftoneGray = true;
    return option;
}

// A vector layer's visible objects drawn as for output into the one pixel at page point (x, y).
bool VectorInkAt(const CMangaLayer& layer, int x, int y) {
    CImage32 pixel;
    if (!pixel.Resize(1, 1)) return false;
    pixel.Fill(TBpp32{});
    CRenderVectorInfo info;
    info.m_offsetX = -double(x - layer.OfsX());
    info.m_offsetY = -double(y);
    info.m_scaleX = info.m_scaleY = 1.0;
    info.m_aaMode = layer.prop.aa;
    info.m_simple = true;
    for (int i = 0; i < layer.vectors.count(); ++i) {
        CMangaVector* object = layer.vectors[i];
        if (!object->m_prop.m_visible) continue;
        object->RenderObject(&pixel, &info);
        if (pixel.PixelGet(0, 0).a > 0) return true;
    }
    return false;
}

// Ink at page point (x, y): 1 when the layer has some, 0 when not, -1 for kinds the picker
// cannot test (folders and 64-bit layers).
int InkAt(const CMangaLayer& layer, int x, int y) {
    const int lx = x - layer.OfsX(), ly = y - layer.OfsY();
    switch (layer.type) {
    case LayerVector:
        return VectorInkAt(layer, x, y);
    case Layer32bpp:
        return layer.img32.PixelGet(lx, ly).a > 0;
    case Layer8bpp:
        return layer.img8.PixelGet(lx, ly).v > 0;
    case Layer1bpp:
        return (layer.img1.PixelGet(lx, ly).v & 1) != 0;
    case LayerText:
        return layer.img32.PixelGet(lx - layer.tofsx, ly - layer.tofsy).a > 0;
    default:
        return -1;
    }
}

} // namespace

TBpp32 CMangaEngine::IgnoredColor(TBpp32 color) {
    return ARGB2Y(color) < 128 ? Bpp32(0xff000000) : kWhite;
}

void CMangaEngine::PixelSet(TLayerMode mode, TBpp32* dst, const TBpp32* src, uint8_t opacity) {
    if (mode < 0 || mode >= int(std::size(kModeBlends)) || !kModeBlends[mode]) return;
    kModeBlends[mode](dst, src, opacity);
}

TBpp32 CMangaEngine::PixelGet(int x, int y) {
    if (!InsideImage(x, y, width, height)) return TBpp32{};
    const int col = x / kLayerTileSide, row = y / kLayerTileSide;
    if (!pickCache.Tile(col, row)) {
        // A tile that cannot be allocated reads as its flat value.
        if (CImage32* tile = pickCache.TileAlloc(col, row)) {
            CRasterizeOption option = PickOption();
            rasterPart->RasterizeSlice(tile, &option, row, -kLayerTileSide * col);
        }
    }
    return pickCache.PixelGet(x, y);
}

TBpp32 CMangaEngine::RowPixel(int x, int y, CRasterizeOption& option) {
    if (!InsideImage(x, y, width, height)) return TBpp32{};
    // Compositing is per pixel, so a one-pixel window at (x, y) gives pixel x of the row.
    CImage32 pixel;
    rasterPart->RasterizeSlice(&pixel, &option, y, -x);
    return pixel.PixelGet(0, 0);
}

TBpp32 CMangaEngine::PixelGetDetail(int x, int y, bool black, bool noDraft) {
    CRasterizeOption option = PickOption();
    option.background = checkerBG ? TBpp32{} : bgColor;
    option.black = black;
    option.draft = !noDraft;
    return OverWhite(RowPixel(x, y, option));
}

TBpp32 CMangaEngine::PixelGetBucket(int x, int y) {
    CRasterizeOption option = PickOption();
    option.background = checkerBG ? TBpp32{} : bgColor;
    return RowPixel(x, y, option);
}

TBpp32 CMangaEngine::PixelGetBucketProtect(int x, int y) {
    CRasterizeOption option = PickOption();
    option.background = kWhite;
    option.ignoreColor = true;
    return RowPixel(x, y, option);
}

const TBpp32* CMangaEngine::CacheLine(int row, bool selection) {
    if (row < 0 || row >= height) return nullptr;
    if (selection != rowCacheSelection) {
        // Selected pixels are shifted in rows made with the selection: never mix the two.
        for (auto& cached : rowCache) cached.reset();
        rowCacheSelection = selection;
    }
    if (size_t(row) < rowCache.size() && rowCache[size_t(row)]) return rowCache[size_t(row)].get();
    CMangaSelect* select = selection ? selects.active_item() : nullptr;
    if (selection && !select) return nullptr;

    CImage32 image;
    if (!image.Resize(width, kCacheRows)) return spareRow.get();
    CRasterizeOption option = PickOption();
    const int block = row / kCacheRows, top = block * kCacheRows;
    rasterPart->RasterizeSlice(&image, &option, block, 0);
    rasterPart->ReleaseSlotBuffers();
    if (select) {
        CBltInfo<TBpp32> info;
        info.op = BltHalfShift;
        BltRect(&info, image, 0, 0, select->m_image, 0, top, width, kCacheRows);
    }
    const size_t rowBytes = size_t(width) * sizeof(TBpp32);
    for (int r = top; r < std::min(top + kCacheRows, height); ++r) {
        if (size_t(r) >= rowCache.size()) break;
        rowCache[size_t(r)].reset(new (std::nothrow) TBpp32[size_t(width)]);
        if (rowCache[size_t(r)])
            std::memcpy(rowCache[size_t(r)].get(), image.PixelAddress(0, r - top), rowBytes);
    }
    if (size_t(row) < rowCache.size() && rowCache[size_t(row)]) return rowCache[size_t(row)].get();
    // The spare row hands out the composited row it could not keep.
    if (spareRow) std::memcpy(spareRow.get(), image.PixelAddress(0, row - top), rowBytes);
    return spareRow.get();
}

TBpp32 CMangaEngine::PixelGetB(int x, int y) const {
    TBpp32 result = checkerBG ? TBpp32{} : bgColor;
    if (!InsideImage(x, y, width, height)) return result;
    const bool frameOnly = animationPart->enabled;
    for (int i = 0; i < layers.count(); ++i) {
        const CMangaLayer& layer = *layers[i];
        const int alpha = layer.prop.alpha;
        if (!LayerVisible(i) || (frameOnly && !animationPart->LayerVisible(i))) continue;
        if (layer.prop.masking || alpha == 0) continue;
        const int lx = x - layer.OfsX(), ly = y - layer.OfsY();
        if (!InsideImage(lx, ly, layer.Width(), layer.Height())) continue;
        const TLayerMode mode = layer.prop.mode;
        if (layer.type == Layer32bpp) {
            const TBpp32 p = layer.img32.PixelGet(lx, ly);
            // The blend weighs the pixel's own alpha; the layer's opacity comes on top.
            if (p.a != 0 && p.a * alpha >= 255) PixelSet(mode, &result, &p, uint8_t(alpha));
        } else if (layer.type == Layer8bpp) {
            const int v = layer.img8.PixelGet(lx, ly).v;
            if (v * alpha >= 255) PixelSet(mode, &result, &layer.prop.color, uint8_t(v * alpha / 255));
        } else if (layer.type == Layer1bpp) {
            if (layer.img1.PixelGet(lx, ly).v & 1) PixelSet(mode, &result, &layer.prop.color, uint8_t(alpha));
        }
    }
    return OverWhite(result);
}

TBpp32 CMangaEngine::PixelGetFromLayer(int x, int y, bool& is32) {
    const CMangaLayer* layer = layers.active_item();
    is32 = layer && layer->type == Layer32bpp;
    if (!is32) return TBpp32{};
    const TBpp32 p = layer->img32.PixelGet(x, y);
    return p.a == 0 ? kWhite : p;
}

bool CMangaEngine::PixelGetExist(int x, int y, bool noDraft, std::vector<int>& hits) {
    if (!InsideImage(x, y, width, height)) return false;
    for (int i = layers.count() - 1; i >= 0; --i) {
        const CMangaLayer& layer = *layers[i];
        if (!LayerVisible(i) || (noDraft && layer.prop.draft)) continue;
        if (layer.prop.masking || layer.prop.alpha == 0) continue;
        if (layer.prop.clipping) {
            // A clipped layer shows only where its base has ink.
            const int base = UnclippedBelow(i, layer.parentId);
            if (base < 0 || !layers[base]->prop.visible || InkAt(*layers[base], x, y) == 0) continue;
        }
        int material = -1;
        const bool onMaterial = layer.materials.Exists() && layer.materials.GetPixel(x, y, &material).a > 0;
        if (onMaterial || InkAt(layer, x, y) == 1) hits.push_back(i);
    }
    return !hits.empty();
}

bool CMangaEngine::LayerVisible(int index) const {
    return LayerAndChain(index, [](const CMangaLayer& l) { return l.prop.visible; });
}

void CMangaEngine::GetOverlay3D(const NRECT& src, const NRECT& dst, CImage32& image) const {
    image.Resize(dst.width, dst.height);
    if (dst.width <= 0 || dst.height <= 0) return;
    for (int i = 0; i < image.height; ++i)
        for (int j = 0; j < image.width; ++j)
            image.PixelSetNC(j, i,
                             PixelGetB(src.x + int(int64_t(j) * src.width / dst.width),
                                       src.y + int(int64_t(i) * src.height / dst.height)));
}

} // namespace kiln
