#include "core/engine/manga_layer.h"

namespace kiln {

namespace {

// The first level of at most 1536 pixels on its larger side (half of it at most 768), or the
// full image when none is that small.
int HistogramLevel(int width, int height) {
    for (int i = 0; i < kMipmapLevels; ++i) {
        const double scale = 1.0 / double(2 << i);
        if (width * scale <= 768 && height * scale <= 768) return i;
    }
    return 0;
}

template <class Mipmap> auto* HistogramSource(Mipmap& mipmap, int width, int height) {
    const int level = HistogramLevel(width, height);
    return level == 0 ? mipmap.Level0() : mipmap.m_level[level];
}

} // namespace

void CMangaLayer::UpdateHistogram() {
    BuildDeferredLevels();
    histDirty = false;
    for (THistogram& bins : histogram) bins.fill(0);
    const THistogramCounters& count = HistogramCounters();
    if (type == Layer32bpp) {
        const CImageTile32* image = HistogramSource(mip32, img32.Width(), img32.Height());
        if (image && count.combined32) count.combined32(histogram[0], *image);
        if (image && count.channels32) count.channels32(histogram[1], histogram[2], histogram[3], *image);
    } else if (type == Layer8bpp) {
        const CImageTile8* image = HistogramSource(mip8, img8.Width(), img8.Height());
        if (image && count.values8) count.values8(histogram[0], *image);
    }
}

} // namespace kiln
