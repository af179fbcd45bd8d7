#pragma once
// The anti-aliased, optionally soft and dithered filled circle on plain images (32-bit images,
// window bitmaps and 8-bit images): the dots and discs of panel views, the brush cursor and the
// pattern generators. Positions are measured in 1/32 pixel; no mask, no threads.
#include "core/image/circle_info.h"
#include "core/image/dab_box.h"
#include "core/image/dab_services.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace kiln {

namespace circle_detail {

struct TFreeTable {
    void operator()(int32_t* table) const { std::free(table); }
};

template <class Image, class Pixel>
bool FillCircleAAPlain(Image* image, double cx, double cy, double r, const CCircleInfo<Pixel>* info) {
    TClipFillInfo box;
    if (!image || !info || !DabBox(cx, cy, r, image->width, image->height, box)) return false;
    const int64_t cx32 = int64_t(32.0 * cx), cy32 = int64_t(32.0 * cy);
    const int64_t r32 = int64_t(32.0 * r), R2 = r32 * r32;
    const int64_t fadeSteps = int64_t(4.0 * r);
    const int64_t ss = info->subSamples;
    const int64_t rs = int64_t(ss * r), rs2 = rs * rs;
    const int64_t scx = int64_t(cx * ss), scy = int64_t(cy * ss);
    // Without a fade table (no builder installed, or no memory) the circle is drawn unfaded.
    std::unique_ptr<int32_t, TFreeTable> fade(
        info->fade ? DabCreateFadeTable(r, info->opacity, info->fadePower) : nullptr);
    const uint8_t* dither = DabDitherTable();
    auto inside = [&](int64_t dx, int64_t dy) { return dx * dx + dy * dy < R2 ? 1 : 0; };
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            bool partial = true;
            if (r > 3.0) {
                const int64_t dx = 32 * int64_t(x) - cx32, dy = 32 * int64_t(y) - cy32;
                const int corners =
                    inside(dx, dy) + inside(dx + 32, dy) + inside(dx, dy + 32) + inside(dx + 32, dy + 32);
                if (corners == 0) continue;
                partial = corners < 4;
            }
            int64_t level = info->opacity;
            if (fade) {
                const int64_t ex = cx32 - (32 * int64_t(x) + 16), ey = cy32 - (32 * int64_t(y) + 16);
                const int64_t d = ex * ex + ey * ey;
                if (d >= R2 || (R2 >> 8) == 0) continue;
                level = fade.get()[(d >> 8) * fadeSteps / (R2 >> 8)];
                if (level == 0) continue;
            }
            if (info->dither) {
                if (DabDitherThreshold(dither, x, y) > level) continue;
                level = 255;
            }
            if (partial) {
                const int64_t sx0 = x * ss - scx, sy0 = y * ss - scy;
                int in = 0, count = 0;
                for (int64_t sy = 0; sy < ss; sy += info->subStepY)
                    for (int64_t sx = 0; sx < ss; sx += info->subStepX, ++count)
                        if ((sx0 + sx) * (sx0 + sx) + (sy0 + sy) * (sy0 + sy) < rs2) ++in;
                int coverage = in * 255 / count;
                if (!info->antialias) {
                    if (coverage < 128) continue;
                    coverage = 255;
                }
                level = level * coverage / 255;
            }
            if (info->compositeDA)
                image->PixelSetDA(x, y, info->color, uint8_t(level));
            else
                image->PixelSetPA(x, y, info->color, uint8_t(level));
        }
    }
    return true;
}

} // namespace circle_detail

// False when the radius is above 2000 or not above 0, or the circle's box misses the image.
inline bool FillCircleAA(CImage32* image, double cx, double cy, double r, const CCircleInfo<TBpp32>* info) {
    return circle_detail::FillCircleAAPlain(image, cx, cy, r, info);
}
inline bool FillCircleAA(CImage8* image, double cx, double cy, double r, const CCircleInfo<TBpp8>* info) {
    return circle_detail::FillCircleAAPlain(image, cx, cy, r, info);
}

} // namespace kiln
