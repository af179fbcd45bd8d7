/*
 * Paints a disc of an image with pixels taken from elsewhere in the same image. Both overloads
 * share one template that visits the disc's clipped box in row order. Each pixel gets a level from
 * the opacity or the fade, passes the optional dither test, and is then weighted by rim coverage
 * and mask before it is composited.
 */
#include "core/brush/fill_circle_stamp.h"

#include "core/brush/brush_disc.h"
#include "core/image/dab_services.h"
#include "core/image/pixel_write.h"

namespace kiln {

namespace {

template <class Tile>
bool StampDisc(Tile* image, CImageTile8* mask, int maskX, int maskY, double cx, double cy, double r,
               const CCircleInfo<typename Tile::PixelType>* info, int sourceX, int sourceY) {
    CBrushDisc<32, typename Tile::PixelType> disc;
    if (!image || !disc.Init(info, cx, cy, r, image->Width(), image->Height())) return false;
    const uint8_t* dither = info->dither ? DabDitherTable() : nullptr;
    const TClipFillInfo& box = disc.Box();
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            bool full = false;
            // A pixel with no corner inside is skipped and one with all four needs no
            // sub-sampling. Small discs go straight to coverage, as they may touch a pixel without
            // containing a corner.
            if (!disc.Small()) {
                const int corners = disc.CornersInside(x, y);
                if (corners == 0) continue;
                full = corners == 4;
            }
            int level = info->opacity;
            if (disc.Faded()) {
                level = int(disc.FadeLevel(x, y));
                if (level == 0) continue;
                // On larger discs the fade level alone shapes the rim, so coverage is not applied
                // on top of it.
                full = !disc.Small();
            }
            if (info->dither) {
                // Dithering drops the pixel or raises it to full level; rim coverage and mask can
                // still weaken a pixel that is kept.
                if (DabDitherThreshold(dither, x, y) > level) continue;
                level = 255;
            }
            const int m = mask ? mask->PixelGet(x + maskX, y + maskY).v : 255;
            const int coverage = full ? 255 : disc.Coverage(x, y);
            // At level 128 with full coverage and no mask, the inner product is 128 and alpha is
            // 128 x 128 / 255 = 64.
            const int alpha = level * (coverage * level / 255 * m / 255) / 255;
            if (alpha == 0) continue;
            CompositePixel(image, x, y, image->PixelGetLoop(x + sourceX, y + sourceY), uint8_t(alpha));
        }
    return true;
}

} // namespace

bool FillCircleStamp(CImageTile8* image, CImageTile8* mask, int maskX, int maskY, double cx, double cy,
                     double r, const CCircleInfo<TBpp8>* info, int sourceX, int sourceY) {
    return StampDisc(image, mask, maskX, maskY, cx, cy, r, info, sourceX, sourceY);
}

bool FillCircleStamp(CImageTile1* image, CImageTile8* mask, int maskX, int maskY, double cx, double cy,
                     double r, const CCircleInfo<TBpp1>* info, int sourceX, int sourceY) {
    return StampDisc(image, mask, maskX, maskY, cx, cy, r, info, sourceX, sourceY);
}

} // namespace kiln
