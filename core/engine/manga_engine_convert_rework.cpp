// Reworkings of the active layer's pixels: a 32-bit layer composited onto white or turned into
// one colour with opacity from darkness, and an 8-bit layer's screen tone burnt in. Each builds
// the new pixels aside, so that a stop leaves the layer as it was.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_busy.h"
#include "core/engine/manga_layer.h"
#include "core/image/image_malloc.h"
#include "core/image/image_tile_filter.h"

#include <algorithm>

namespace kiln {

namespace {

bool FilterActiveLayer(CMangaEngine& page, TFilterType filter, TBpp32 color, TProgressCallback progress,
                       const CMangaEngine::TConvertRecord& record) {
    CMangaLayer* layer = page.ActiveLayer();
    if (!layer || layer->type != Layer32bpp) return true;
    CBusyScope busyScope(page.busy);
    CImageTile32 filtered;
    if (!FilterEveryCellInto(layer->img32, filtered, filter, color, progress) || (record && !record()) ||
        !layer->img32.SwapCells(filtered))
        return false;
    page.UpdateCopy();
    layer->mip32.Resize();
    layer->OnUpdate();
    return true;
}

} // namespace

bool CMangaEngine::ConvertLayerDisableAlpha(TProgressCallback progress, const TConvertRecord& record) {
    return FilterActiveLayer(*this, FilterUnder, Bpp32(0xFFFFFFFF), progress, record);
}

bool CMangaEngine::ConvertLayerBright(TBpp32 color, TProgressCallback progress,
                                      const TConvertRecord& record) {
    return FilterActiveLayer(*this, FilterLumaToAlpha, color, progress, record);
}

bool CMangaEngine::ConvertFixHalftone(TProgressCallback progress, const TConvertRecord& record) {
    CMangaLayer* layer = ActiveLayer();
    if (!layer || !layer->Toned()) return true;
    CBusyScope busyScope(busy);
    const CImageTile8& density8 = layer->img8;
    // Screened exactly as the layer is shown, at the same phase, so the burnt dots are the
    // dots the artist saw; the burnt layer is built aside.
    CImageTile1 dots;
    CImageTile8 burnt;
    if (!dots.Resize(density8.Width(), density8.Height()) ||
        !burnt.Resize(density8.Width(), density8.Height()))
        return false;
    const CAllocationWatch watch;
    CMangaLayer::UpdateHalftone(*layer->halftone, dots, density8, 0, 0, dots.Width(), dots.Height(),
                                layer->prop.ofsx, layer->prop.ofsy);
    const int side = CImageTile8::kSide;
    for (int row = 0; row < density8.Rows(); ++row) {
        if (!CallbackPercent(progress, row, density8.Rows())) return false;
        for (int col = 0; col < density8.Cols(); ++col) {
            if (!density8.Tile(col, row) && density8.Flat(col, row).v == 0) continue; // paper stays paper
            const int x1 = std::min(density8.Width(), (col + 1) * side);
            const int y1 = std::min(density8.Height(), (row + 1) * side);
            for (int y = row * side; y < y1; ++y)
                for (int x = col * side; x < x1; ++x)
                    if (density8.PixelGet(x, y).v > 0)
                        burnt.PixelSet(x, y, TBpp8{uint8_t(dots.PixelGet(x, y).v & 1 ? 255 : 0)});
            burnt.Optimize(col, row);
        }
    }
    if (watch.Failed() || (record && !record())) return false;
    layer->img8.Swap(burnt);
    UpdateCopy();
    layer->SetHalftone(HalftoneNone, layer->prop.halftoneLine, true);
    layer->OnUpdate();
    return true;
}

} // namespace kiln
