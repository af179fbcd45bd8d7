/*
 * Registers filter functions and factories with setters, so that callers reach them through hooks.
 * The local functions adapt filters that take a CFilterInfo to the plain argument lists of those
 * hooks. Filling the dither table and creating the CDither happen during the call itself; the
 * registered functions run when their hooks are used.
 */
#include "core/filters/raster_services.h"

#include "core/brush/brush_gauss_blur.h"
#include "core/commands/layer_homogen_hook.h"
#include "core/commands/select_blur_hook.h"
#include "core/commands/texture_fill_hook.h"
#include "core/control/dither_refresh.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/engine/halftone_cells.h"
#include "core/engine/histogram_counter.h"
#include "core/filters/dither.h"
#include "core/filters/dither_table.h"
#include "core/filters/filter_table.h"
#include "core/filters/filter_texture.h"
#include "core/filters/gauss_blur.h"
#include "core/filters/halftone_data.h"
#include "core/filters/histogram.h"
#include "core/geometry/distance_table.h"
#include "core/image/dab_services.h"

namespace kiln {

namespace {

// Only the range is set; the other fields of the info keep their defaults, so no mask or progress
// callback is passed on from here.
template <class Tile> void BlurRange(const NRECT& range, Tile* image, double sigma) {
    CFilterInfo info;
    info.rect = range;
    GaussBlurBox(&info, image, sigma);
}

void BlurSelection(CImageTile8* mask, double radius, TProgressCallback progress) {
    CFilterInfo info;
    info.callback = progress;
    info.rect = NRECT(0, 0, mask->Width(), mask->Height());
    GaussBlurBox(&info, mask, radius);
}

// Covers the whole image; the mask and its offset travel in the info, not as arguments of the
// filter.
void HomogenLayer(CImageTile8& image, uint8_t density, CImageTile8* mask, int maskX, int maskY,
                  TProgressCallback progress) {
    CFilterInfo info;
    info.callback = progress;
    info.rect = NRECT(0, 0, image.Width(), image.Height());
    info.mask = mask;
    info.ofsX = maskX;
    info.ofsY = maskY;
    FilterHomogen(&info, &image, density);
}

} // namespace

void InstallRasterServices() {
    SetDabFadeTableBuilder(&CDistanceTable::CreateFadeTable);
    // Filled once right away, then registered so that the same function can refill it later.
    DitherTableUpdate();
    SetDitherTableRefresh(&DitherTableUpdate);
    SetBrushGaussBlur(&BlurRange<CImageTile32>, &BlurRange<CImageTile8>);
    SetHalftoneCellsFactory(
        []() -> std::unique_ptr<CHalftoneCells> { return std::make_unique<CHalftoneData>(); });
    SetHistogramCounters(HistogramCountersOfFilters());
    SetSelectBlur(&BlurSelection);
    SetTextureFills({&FilterTexture32, &FilterTexture8, &FilterTexture1});
    // The manager may be null. An existing dither is kept, so a repeated call does not replace it.
    if (MarletManager* manager = AM(); manager && !manager->System()->dither)
        manager->System()->dither = std::make_unique<CDither>();
    SetLayerHomogen(&HomogenLayer);
}

} // namespace kiln
