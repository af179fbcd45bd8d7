// Resampling the whole page, and cutting or extending its canvas.
#include "core/engine/force_resolution.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_busy.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"

#include <memory>
#include <new>

namespace kiln {

namespace {

// One new store per layer and one new mask per selection, built before anything changes.
std::unique_ptr<CLayerNewStore[]> NewStores(int count) {
    return std::unique_ptr<CLayerNewStore[]>(new (std::nothrow) CLayerNewStore[size_t(count)]);
}

std::unique_ptr<CImageTile8[]> NewMasks(int count) {
    return std::unique_ptr<CImageTile8[]>(new (std::nothrow) CImageTile8[size_t(count)]);
}

} // namespace

void CMangaEngine::TrimOffset(int newWidth, int newHeight, int anchor, int* x, int* y) const {
    if (anchor < 0 || anchor > 8) return;
    const int column = anchor % 3, row = anchor / 3;
    *x = column == 0 ? 0 : column == 1 ? width / 2 - newWidth / 2 : width - newWidth;
    *y = row == 0 ? 0 : row == 1 ? height / 2 - newHeight / 2 : height - newHeight;
}

bool CMangaEngine::Resize(int newWidth, int newHeight, int anchor, bool crop, TProgressCallback progress,
                          const TConvertRecord& record) {
    int x = 0, y = 0;
    TrimOffset(newWidth, newHeight, anchor, &x, &y);
    const NRECT rect(x, y, newWidth, newHeight);
    return Trim(&rect, crop, progress, record);
}

bool CMangaEngine::Trim(const NRECT* rect, bool crop, TProgressCallback progress,
                        const TConvertRecord& record) {
    if (!rect) return false;
    CBusyScope busyScope(busy);
    // Layers and selections take the size the page can have.
    NRECT r = *rect;
    ForceResolution(r.width, r.height);
    const int n = layers.count(), total = n + selects.count();
    // Every layer's store and every mask is made before anything changes.
    std::unique_ptr<CLayerNewStore[]> built = NewStores(n);
    std::unique_ptr<CImageTile8[]> masks = NewMasks(selects.count());
    if (!built || !masks) return false;
    bool made = true;
    for (int i = 0; i < n && made; ++i) {
        // Each layer's own progress fills its share of the whole.
        CProgressCallbackInfo::SetPercentStep(i, total);
        made = crop ? BuildTrimmedStore(*layers[i], r, built[i], progress)
                    : BuildMovedStore(*layers[i], -r.x, -r.y, r.width, r.height, built[i]) &&
                          CallbackPercent(progress, 1, 1);
    }
    for (int j = 0; j < selects.count() && made; ++j) {
        CProgressCallbackInfo::SetPercentStep(n + j, total);
        made = selects[j]->BuildTrimmed(r, masks[j]) && CallbackPercent(progress, 1, 1);
    }
    CProgressCallbackInfo::InitPercentStep();
    if (!made || (record && !record())) return false;
    OnResize(r.width, r.height);
    for (int i = 0; i < n; ++i) {
        TakeStore(*layers[i], built[i]);
        FinishTrim(*layers[i], r);
    }
    for (int j = 0; j < selects.count(); ++j) selects[j]->TakeMask(masks[j]);
    for (CMangaGuideData& guide : guides) {
        if (guide.dir == 0) guide.pos -= r.x;
        if (guide.dir == 1) guide.pos -= r.y;
    }
    SetActive(ActiveIndex());
    return true;
}

bool CMangaEngine::Resample(int newWidth, int newHeight, TProgressCallback progress,
                            const TConvertRecord& record) {
    CBusyScope busyScope(busy);
    ForceResolution(newWidth, newHeight);
    const double sx = double(newWidth) / width, sy = double(newHeight) / height;
    const int n = layers.count(), total = n + selects.count();
    // Every layer's store and every mask is made before anything changes.
    std::unique_ptr<CLayerNewStore[]> built = NewStores(n);
    std::unique_ptr<CImageTile8[]> masks = NewMasks(selects.count());
    if (!built || !masks) return false;
    bool made = true;
    for (int i = 0; i < n && made; ++i) {
        // Each layer's own progress fills its share of the whole.
        CProgressCallbackInfo::SetPercentStep(i, total);
        made = BuildResampledStore(*layers[i], sx, sy, true, built[i], progress);
    }
    for (int j = 0; j < selects.count() && made; ++j) {
        CProgressCallbackInfo::SetPercentStep(n + j, total);
        made = selects[j]->BuildResampled(newWidth, newHeight, masks[j], progress);
    }
    CProgressCallbackInfo::InitPercentStep();
    if (!made || (record && !record())) return false;
    OnResize(newWidth, newHeight);
    for (int i = 0; i < n; ++i) {
        TakeStore(*layers[i], built[i]);
        FinishResample(*layers[i], built[i], sx, sy);
        // The old pixels, now in the built store, go at once.
        built[i].img32.Free();
        built[i].img8.Free();
        built[i].img1.Free();
    }
    built.reset();
    for (int j = 0; j < selects.count(); ++j) selects[j]->TakeMask(masks[j]);
    for (CMangaGuideData& guide : guides) {
        if (guide.dir == 0) guide.pos *= sx;
        if (guide.dir == 1) guide.pos *= sy;
    }
    SetActive(ActiveIndex());
    return true;
}

} // namespace kiln
