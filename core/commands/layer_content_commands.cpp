#include "core/commands/layer_content_commands.h"

#include "core/commands/command_frame.h"
#include "core/commands/ink_reshape.h"
#include "core/control/manga_after.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/image/blt_rect.h"
#include "core/image/color_helpers.h"

#include <optional>
#include <type_traits>

namespace kiln {

namespace {

constexpr int kContentBits = 0x221;

// Blits an 8-bit coverage of the page (its rectangle m) into a layer's store under the info.
// Where the result is one value whatever the store held (uniform), a cell the coverage holds
// flat at 255 takes that value as its flat value instead of being written pixel by pixel, and a
// cell flat at 0 is passed over: a selection of whole cells fills or clears them at the cost of
// setting a value.
template <class Tile>
void BlitCoverage(Tile& store, const CMangaLayer& layer, CImageTile8& coverage, const NRECT& m,
                  CBltInfo<typename Tile::PixelType> info, std::optional<typename Tile::PixelType> uniform) {
    const auto blit = [&](const NRECT& r) {
        BltRect(&info, store, r.x - layer.OfsX(), r.y - layer.OfsY(), coverage, r.x, r.y, r.width, r.height);
    };
    if (!uniform || !layer.IsOffsetAligned()) {
        blit(m);
    } else {
        NRECT cells = m;
        cells.Align(128);
        for (int row = cells.y / 128; row < cells.Bottom() / 128; ++row)
            for (int col = cells.x / 128; col < cells.Right() / 128; ++col) {
                NRECT cell(col * 128, row * 128, 128, 128);
                const bool whole =
                    m.Inside(cell) && cell.Right() <= coverage.Width() && cell.Bottom() <= coverage.Height();
                const bool flat = !coverage.Tile(col, row);
                if (flat && coverage.Flat(col, row).v == 0) continue;
                if (flat && whole && coverage.Flat(col, row).v == 255) {
                    store.SetFlat(col - layer.OfsX() / 128, row - layer.OfsY() / 128, *uniform);
                    continue;
                }
                cell.GetAnd(cell, m);
                if (!cell.IsNull()) blit(cell);
            }
    }
    const NRECT touched = PageToLayer(m, layer);
    store.Optimize(&touched);
}

// Paints an 8-bit coverage (page pixels, its rectangle m) into the layer's own store in the
// colour: 32-bit composited (keeping the alpha with protect), 8-bit as density, 1-bit as ink.
void PaintCoverageIntoStore(CMangaLayer& layer, CImageTile8& coverage, const NRECT& m, TBpp32 colour,
                            bool protect) {
    switch (layer.type) {
    case Layer32bpp: {
        CBltInfo<TBpp32> info;
        info.op = protect ? BltNormal : BltNormalDA;
        info.paintColor = colour;
        // An opaque colour covers whatever lay there; with protect the alpha stays each pixel's.
        const bool covers = !protect && colour.a == 255;
        BlitCoverage(layer.img32, layer, coverage, m, info, covers ? std::optional(colour) : std::nullopt);
        break;
    }
    case Layer8bpp: {
        CBltInfo<TBpp8> info;
        info.op = BltPaint;
        info.paintColor = TBpp8{uint8_t(255 - ARGB2Y(colour))};
        BlitCoverage(layer.img8, layer, coverage, m, info, std::optional(info.paintColor));
        break;
    }
    case Layer1bpp: {
        CBltInfo<TBpp1> info;
        info.op = BltOr;
        BlitCoverage(layer.img1, layer, coverage, m, info, std::optional(TBpp1{1}));
        break;
    }
    default:
        break;
    }
}

// Takes the coverage away from the layer's own store (transparent, or no ink).
void EraseCoverage(CMangaLayer& layer, CImageTile8& coverage, const NRECT& m) {
    const auto erase = [&](auto& store, TBltType op) {
        using Pixel = typename std::remove_reference_t<decltype(store)>::PixelType;
        CBltInfo<Pixel> info;
        info.op = op;
        BlitCoverage(store, layer, coverage, m, info, std::optional(Pixel{}));
    };
    switch (layer.type) {
    case Layer32bpp:
        erase(layer.img32, BltErase);
        break;
    case Layer8bpp:
        erase(layer.img8, BltSub);
        break;
    case Layer1bpp:
        erase(layer.img1, BltSub);
        break;
    default:
        break;
    }
}

// The whole store of a raster layer filled with the colour: a 32-bit layer's cells take it as
// their flat value (with protect, it is composited keeping every pixel's alpha), an 8-bit
// layer's its density, a 1-bit layer's ink.
void FillWhole(CMangaLayer& layer, TBpp32 colour) {
    switch (layer.type) {
    case Layer32bpp:
        if (layer.prop.protectAlpha) {
            CFillInfo<TBpp32> info;
            info.op = FillNormal;
            info.color = colour;
            layer.img32.Fill(&info, 0, 0, layer.img32.Width(), layer.img32.Height());
            OptimizeAll(layer.img32);
        } else {
            layer.img32.Fill(colour);
        }
        break;
    case Layer8bpp:
        layer.img8.Fill(TBpp8{uint8_t(255 - ARGB2Y(colour))});
        break;
    case Layer1bpp:
        layer.img1.Fill(TBpp1{1});
        break;
    default:
        break;
    }
}

NRECT StoreRect(const CMangaLayer& layer) {
    switch (layer.type) {
    case Layer32bpp:
        return layer.img32.AllocatedRect();
    case Layer8bpp:
        return layer.img8.AllocatedRect();
    case Layer1bpp:
        return layer.img1.AllocatedRect();
    default:
        return NRECT();
    }
}

// What clearing the selection s (page pixels) can change of the layer: its painted cells inside
// the selection's, layer pixels; the null rectangle when they do not meet.
NRECT ClearedRect(const CMangaLayer& layer, const NRECT& s) {
    NRECT r = PageToLayer(s, layer);
    r.GetAnd(r, StoreRect(layer));
    return r;
}

// Every cell of the store without tile, transparent or without ink.
void ClearStore(CMangaLayer& layer) {
    switch (layer.type) {
    case Layer32bpp:
        layer.img32.Clear();
        break;
    case Layer8bpp:
        layer.img8.Clear();
        break;
    case Layer1bpp:
        layer.img1.Clear();
        break;
    default:
        break;
    }
}

// The band of a border kind along the selection's edge: the outer copy minus the inner one.
// False when growing or shrinking stopped or ran out of memory.
bool BorderBand(const CImageTile8& selection, int kind, int width, bool round, TProgressCallback progress,
                CImageTile8& band) {
    int outside = 0, inside = 0;
    switch (kind) {
    case 0:
        inside = width;
        break;
    case 1:
        outside = width;
        break;
    case 2:
        outside = (width + 1) / 2;
        inside = width / 2;
        break;
    default:
        return band.Resize(selection.Width(), selection.Height());
    }
    CImageTile8 inner;
    if (!band.Copy(selection) || !inner.Copy(selection) ||
        !ReshapeInk(band, outside, true, round, progress) ||
        !ReshapeInk(inner, inside, false, round, progress))
        return false;
    CBltInfo<TBpp8> info;
    info.op = BltSub;
    BltRect(&info, band, 0, 0, inner, 0, 0, inner.Width(), inner.Height());
    return true;
}

} // namespace

int EventLayerFill(CMangaEvent* event, TBpp32 colour) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || !LayerWritable(*t.page, t.index) || t.pressInProgress) return 0;
    if (!t.layer->TypeBitmap()) return kContentBits;
    const char* label = "Fill (Selected)";
    const NRECT s = SelectionRect(t.select);
    if (!s.IsNull()) {
        const NRECT r = PageToLayer(s, *t.layer);
        if (!PushPixelRecord(t.undo, *t.layer, r, t.index, label)) return 0;
        PaintCoverageIntoStore(*t.layer, t.select->m_image, s, colour, t.layer->prop.protectAlpha);
        CMangaAfter::LayerEdit(t.view, t.layer, r.x, r.y, r.width, r.height);
        return kContentBits;
    }
    const NRECT r(0, 0, t.layer->Width(), t.layer->Height());
    if (!PushPixelRecord(t.undo, *t.layer, r, t.index, label)) return 0;
    FillWhole(*t.layer, colour);
    CMangaAfter::LayerEdit(t.view, t.layer, r.x, r.y, r.width, r.height);
    return kContentBits;
}

int EventLayerFill(CMangaEvent* event) {
    return EventLayerFill(event, CommandTarget(event).control->Color());
}

int EventLayerFillBorder(CMangaEvent* event, TBpp32 colour, int kind, int width, bool round,
                         TProgressCallback progress) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || !LayerWritable(*t.page, t.index) || t.layer->TypeVector() ||
        SelectionRect(t.select).IsNull())
        return 0;
    CImageTile8 band;
    if (!BorderBand(t.select->m_image, kind, width, round, progress, band)) return 0;
    if (!t.layer->TypeBitmap()) return kContentBits;
    const NRECT m = band.AllocatedRect();
    const NRECT r = PageToLayer(m, *t.layer);
    // The band was built aside; its record and its paint cannot stop.
    DisableCancelProgress();
    if (!PushPixelRecord(t.undo, *t.layer, r, t.index, "Fill (Border)")) return 0;
    if (m.IsNull()) return kContentBits;
    // The band keeps its colour whatever the layer's protect switch.
    PaintCoverageIntoStore(*t.layer, band, m, colour, false);
    CMangaAfter::LayerEdit(t.view, t.layer, r.x, r.y, r.width, r.height);
    return kContentBits;
}

int EventLayerClear(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (t.pressInProgress) return 0;
    if (t.page && t.page->layers.selected_count() >= 2) {
        EventLayerClear_Many(event);
        return 0;
    }
    return EventLayerClear_One(event);
}

int EventLayerClear_One(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || !LayerWritable(*t.page, t.index)) return 0;
    if (!t.layer->TypeBitmap()) return kContentBits;
    const char* label = "Clear (Selected)";
    const NRECT s = SelectionRect(t.select);
    if (!s.IsNull()) {
        const NRECT r = ClearedRect(*t.layer, s);
        if (!PushPixelRecord(t.undo, *t.layer, r, t.index, label)) return 0;
        EraseCoverage(*t.layer, t.select->m_image, s);
        if (!r.IsNull()) CMangaAfter::LayerEdit(t.view, t.layer, r.x, r.y, r.width, r.height);
        return kContentBits;
    }
    if (!PushPixelRecord(t.undo, *t.layer, StoreRect(*t.layer), t.index, label)) return 0;
    ClearStore(*t.layer);
    CMangaAfter::LayerEditClear(t.view, t.layer);
    return kContentBits;
}

int EventLayerClear_Many(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page) return 0;
    const std::vector<int> indexes = SelectedLayers(*t.page);
    if (!t.undo->PushUndoLayerIndex(*t.page, indexes, "Clear (Selected)")) return 0;
    const NRECT s = SelectionRect(t.select);
    for (int index : indexes) {
        CMangaLayer* layer = t.page->LayerAt(index);
        if (!LayerWritable(*t.page, index) || !layer->TypeBitmap()) continue;
        if (!s.IsNull()) {
            const NRECT r = ClearedRect(*layer, s);
            EraseCoverage(*layer, t.select->m_image, s);
            if (!r.IsNull()) CMangaAfter::LayerEdit(t.view, layer, r.x, r.y, r.width, r.height);
        } else {
            ClearStore(*layer);
            CMangaAfter::LayerEditClear(t.view, layer);
        }
    }
    return 0;
}

} // namespace kiln
