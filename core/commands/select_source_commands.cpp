// The selections taken from pixels: from a layer's own pixels (or a folder's composite), and
// from the merged page's pixels of the foreground colour.
#include "core/commands/event_lock_scope.h"
#include "core/commands/layer_page_copy.h"
#include "core/commands/select_commands.h"
#include "core/commands/select_frame.h"
#include "core/commands/tile_pixels.h"
#include "core/control/manga_after.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_event_lock.h"
#include "core/image/color_helpers.h"

#include <algorithm>

namespace kiln {

namespace {

// Combines every cell of a page-sized source into the mask: value(m, s) gives the new mask
// value from the old one and the source pixel. Cells the source leaves empty are passed over;
// a flat source cell over a flat mask cell stays flat. False when memory ran out or the
// progress, reported once per row of cells, asked to stop.
template <class Tile, class Value>
bool CombineCells(CImageTile8& mask, const Tile& source, Value value, TProgressCallback progress) {
    for (int row = 0; row < mask.Rows(); ++row) {
        if (!CallbackPercent(progress, row, mask.Rows())) return false;
        for (int col = 0; col < mask.Cols(); ++col) {
            if (!source.CellInGrid(col, row)) continue;
            const auto* tile = source.Tile(col, row);
            const auto flat = source.Flat(col, row);
            if (!tile && FlatEmpty(flat)) continue;
            CImage8* out = mask.Tile(col, row);
            if (!tile && !out) {
                mask.SetFlat(col, row, TBpp8{value(mask.Flat(col, row).v, flat)});
                continue;
            }
            if (!out && !(out = mask.TileAlloc(col, row))) return false;
            for (int y = 0; y < kLayerTileSide; ++y) {
                uint8_t* line = &out->PixelAddressNC(0, y)->v;
                for (int x = 0; x < kLayerTileSide; ++x)
                    line[x] = value(line[x], tile ? TilePixel(*tile, x, y) : flat);
            }
        }
    }
    return true;
}

// The combinations of each source format: alpha (weakened by luma in mode 1), density, ink.
bool Combine(CImageTile8& mask, const CImageTile32& source, bool add, int mode, TProgressCallback progress) {
    return CombineCells(
        mask, source,
        [add, mode](uint8_t m, TBpp32 s) {
            int v = add ? std::max<int>(m, s.a) : s.a;
            if (mode == 1) v = v * (255 - ARGB2Y(s)) / 255;
            return uint8_t(v);
        },
        progress);
}
bool Combine(CImageTile8& mask, const CImageTile8& source, bool add, int, TProgressCallback progress) {
    return CombineCells(
        mask, source, [add](uint8_t m, TBpp8 s) { return add ? std::max(m, s.v) : s.v; }, progress);
}
bool Combine(CImageTile8& mask, const CImageTile1& source, bool add, int, TProgressCallback progress) {
    return CombineCells(
        mask, source, [add](uint8_t m, TBpp1 s) { return (s.v & 1) ? uint8_t(255)
                                                         : add     ? m
                                                                   : uint8_t(0); },
        progress);
}

// The layer's store at its exact page place (itself when it lies on the page pixel for pixel)
// combined into the mask.
template <class Tile>
bool CombineLayer(CImageTile8& mask, const CMangaLayer& layer, const Tile& store, bool add, int mode,
                  TProgressCallback progress) {
    if (LayerOnPage(layer, mask.Width(), mask.Height())) return Combine(mask, store, add, mode, progress);
    Tile copy;
    return LayerPageCopy(layer, mask.Width(), mask.Height(), copy) &&
           Combine(mask, copy, add, mode, progress);
}

// The new mask from the layer (a copy of the old one when adding); false when memory ran out or
// the progress asked to stop.
bool MaskFromLayer(CMangaEngine& page, CMangaLayer& layer, const CImageTile8& old, bool add, int mode,
                   CImageTile8& out, TProgressCallback progress) {
    if (!(add ? out.Copy(old) : out.Resize(old.Width(), old.Height()))) return false;
    switch (layer.type) {
    case LayerFolder: {
        CImageTile32 composite;
        return page.rasterPart->RasterizeFolder(&composite, &layer) &&
               Combine(out, composite, add, mode, progress);
    }
    case Layer32bpp:
        return CombineLayer(out, layer, layer.img32, add, mode, progress);
    case Layer8bpp:
        return CombineLayer(out, layer, layer.img8, add, mode, progress);
    case Layer1bpp:
        return CombineLayer(out, layer, layer.img1, add, mode, progress);
    default:
        // Text and 16-bit-per-channel layers give nothing.
        return true;
    }
}

// 255 where the merged page is fully opaque and exactly the colour, cell by cell through the
// page's cache of composited cells; false when memory ran out or the progress, reported once
// per row of cells, asked to stop.
bool MaskOfColour(CMangaEngine& page, TBpp32 colour, CImageTile8& out, TProgressCallback progress) {
    if (!out.Resize(page.width, page.height)) return false;
    const auto matches = [colour](TBpp32 p) {
        return p.a == 255 && p.r == colour.r && p.g == colour.g && p.b == colour.b;
    };
    for (int row = 0; row < out.Rows(); ++row) {
        if (!CallbackPercent(progress, row, out.Rows())) return false;
        for (int col = 0; col < out.Cols(); ++col) {
            // The first read of a cell composites it into the cache.
            page.PixelGet(col * kLayerTileSide, row * kLayerTileSide);
            const CImage32* tile = page.pickCache.Tile(col, row);
            if (!tile) {
                if (matches(page.pickCache.Flat(col, row))) out.SetFlat(col, row, TBpp8{255});
                continue;
            }
            CImage8* cell = nullptr;
            for (int y = 0; y < kLayerTileSide && row * kLayerTileSide + y < out.Height(); ++y)
                for (int x = 0; x < kLayerTileSide && col * kLayerTileSide + x < out.Width(); ++x) {
                    if (!matches(tile->PixelGetNC(x, y))) continue;
                    if (!cell && !(cell = out.TileAlloc(col, row))) return false;
                    cell->PixelAddressNC(x, y)->v = 255;
                }
        }
    }
    return true;
}

} // namespace

void EventSelectImportLayer(CMangaEvent* event, int index, int mode, bool add, TProgressCallback progress) {
    if (EventLocked()) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.select) return;
    const CEventLockScope lock;
    CMangaLayer* layer = t.page->LayerAt(index);
    if (!layer || layer->TypeVector()) return;
    NRECT changed = t.select->m_image.AllocatedRect();
    const bool done = ChangeMask(t, WholeMask(*t.select), "Select Pixels",
                                 [&](const CImageTile8& mask, CImageTile8& result) {
                                     return MaskFromLayer(*t.page, *layer, mask, add, mode, result, progress);
                                 });
    if (!done) return;
    CImageTile8& mask = t.select->m_image;
    changed.Add(mask.AllocatedRect());
    changed.GetAnd(changed, WholeMask(*t.select));
    t.select->m_ants.GetRegion(&mask);
    t.select->m_type = SelectShape;
    CMangaAfter::SelectEdit(t.view, t.select, changed.x, changed.y, changed.width, changed.height);
}

void EventSelectForeColor(CMangaEvent* event, TProgressCallback progress) {
    if (EventLocked()) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.select) return;
    const CEventLockScope lock;
    const TBpp32 colour = t.control->Color();
    const bool done =
        ChangeMask(t, WholeMask(*t.select), "Select (Range)", [&](const CImageTile8&, CImageTile8& result) {
            return MaskOfColour(*t.page, colour, result, progress);
        });
    // The composited cells served this command only.
    t.page->ClearCache();
    if (!done) return;
    t.select->m_type = SelectShape;
    t.select->m_ants.GetRegion(&t.select->m_image);
    const NRECT whole = WholeMask(*t.select);
    CMangaAfter::SelectEdit(t.view, t.select, whole.x, whole.y, whole.width, whole.height);
}

} // namespace kiln
