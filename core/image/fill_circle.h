#pragma once
// Circles and brush dabs on tiled images: one filled circle with an anti-aliased rim, an
// optional fade from the centre, optional dithering and an optional 8-bit tiled mask, written
// straight into the tiles of a layer or a brush work buffer of any pixel format. Dabs with
// enough pixels are split into horizontal bands that run on the workers of the parallel runner;
// both paths give the same pixels.
#include "core/base/bit_ops.h"
#include "core/base/parallel.h"
#include "core/image/dab_bands.h"
#include "core/image/dab_box.h"
#include "core/image/dab_pixel.h"
#include "core/image/dab_plain_row.h"
#include "core/image/fill_line_info.h"
#include "core/image/image_tile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

namespace kiln {

// From this radius a dab's tiles are created over its rows rounded up to whole bands.
constexpr double kBandedDabRadius = 100.0;

// One row of FillLineTile below, pixel by pixel, for masked or dithered dabs, small soft dabs
// and 1-bit images. kHard: a dab without fade above the small radius, whose rows have a run of
// whole pixels.
template <bool kCreateTiles, bool kHard, class Tile>
void FillLineRow(Tile* image, CImageTile8* mask, CFillLineInfo<typename Tile::PixelType>& line, int y) {
    using Pixel = typename Tile::PixelType;
    constexpr bool kBits = std::is_same_v<Pixel, TBpp1>;
    using Address = std::conditional_t<kBits, uint8_t*, Pixel*>;
    const int x0 = line.clip->x, x1 = line.clip->x + line.clip->w;
    Address p = nullptr;
    const TBpp8* m = nullptr;
    int flatMask = 255;
    // Pixels outside [touchFrom, touchTo) stay untouched; in a hard dab's row those within
    // [fullFrom, fullTo) land at the dab's own level, without corner tests or rim coverage.
    int touchFrom = x0, touchTo = x1, fullFrom = x1, fullTo = x1;
    if constexpr (kHard)
        dab_detail::HardRowRuns(line, line.rowDy8, x0, x1, touchFrom, touchTo, fullFrom, fullTo);
    else if (line.fadeTable)
        dab_detail::SoftRowRun(line, y, x0, x1, touchFrom, touchTo);
    const int64_t hardLevel = dab_detail::HardLevel(line);
    for (int x = x0; x < x1; ++x) {
        if (x == x0 || (x & 127) == 0) {
            auto* tile = kCreateTiles ? image->TileAlloc(x >> 7, y >> 7) : image->Tile(x >> 7, y >> 7);
            p = tile ? tile->PixelAddress(x & 127, y & 127) : nullptr;
            if (!p) return; // no memory for the tile: the rest of the row is lost
        } else if (!kBits) {
            ++p;
        } else if ((x & 7) == 0) {
            ++p;
        }
        int v = 255;
        if (mask) {
            // Columns beyond the mask's width read as 0, even inside its last tile.
            const int mx = line.maskX + (x - x0);
            if (x == x0 || (mx & 127) == 0) {
                TBpp8 flat{0};
                m = mask->PixelAddress(mx, line.maskY, &flat);
                flatMask = flat.v;
            } else if (m) {
                ++m;
            }
            v = unsigned(mx) < unsigned(mask->Width()) ? (m ? m->v : flatMask) : 0;
            if (v == 0) continue;
        }
        const bool full = kHard && x >= fullFrom && x < fullTo;
        if constexpr (std::is_same_v<Pixel, TBpp8>)
            if (line.maxMode && p->v >= line.density) continue;
        if (x < touchFrom || x >= touchTo) continue;
        const int32_t dx = line.rowDx8 + 8 * (x - x0);
        const int64_t level = full ? dab_detail::SettleLevel(line, x, y, hardLevel, false, v)
                                   : dab_detail::DabLevel(line, x, y, dx, line.rowDy8, v);
        if (level == dab_detail::kUntouched) continue;
        if constexpr (kBits) {
            const uint8_t bit = uint8_t(BitFlags()[x & 7]);
            *p = uint8_t((*p & ~bit) | ((line.color.v & 1) ? bit : 0));
        } else {
            dab_detail::WriteDab(p, line, level);
        }
    }
}

// Draws row y of the box into the tiles of image; the caller has set the row fields of line.
// mask (8-bit tiled, may be null) gates pixel (x, y) by its pixel (maskX + x - box.x, maskY).
// Workers of a banded dab pass kCreateTiles = false: they only look tiles up, since creating
// one would change the tile table under the other workers.
template <bool kCreateTiles = true, class Tile>
void FillLineTile(Tile* image, CImageTile8* mask, CFillLineInfo<typename Tile::PixelType>& line, int y) {
    if constexpr (!std::is_same_v<typename Tile::PixelType, TBpp1>) {
        if (!mask && !line.info->dither && !(line.fadeTable && line.small)) {
            dab_detail::FillPlainRow<kCreateTiles>(image, line, y);
            return;
        }
    }
    if (!line.fadeTable && !line.small)
        FillLineRow<kCreateTiles, true>(image, mask, line, y);
    else
        FillLineRow<kCreateTiles, false>(image, mask, line, y);
}

// Rows [rowBegin, rowEnd) of the box of an initialised record, on the calling thread.
template <bool kCreateTiles, class Tile>
void FillCircleRows(Tile* image, CImageTile8* mask, int maskOffsetX, int maskOffsetY,
                    CFillLineInfo<typename Tile::PixelType>& line, int rowBegin, int rowEnd) {
    for (int y = rowBegin; y < rowEnd; ++y) {
        line.SetRow(y, maskOffsetX, maskOffsetY);
        FillLineTile<kCreateTiles>(image, mask, line, y);
    }
}

// The calling thread's record for its dabs, kept so that a brush laying dab after dab allocates
// nothing.
template <class Pixel> CFillLineInfo<Pixel>& ThreadDabRecord() {
    thread_local CFillLineInfo<Pixel> line;
    return line;
}

// The worker of a banded dab, one per format: each band draws its own rows with its thread's
// record, all bands with the fade table of the caller.
template <class Tile> struct CFillCircleThread {
    struct Dab {
        Tile* image;
        CImageTile8* mask;
        int32_t maskOffsetX, maskOffsetY;
        double cx, cy, r;
        const CCircleInfo<typename Tile::PixelType>* info;
        const TClipFillInfo* box;
        std::shared_ptr<const int32_t> fade;
    };
    struct Param {
        const Dab* dab;
        int32_t rowBegin, rowEnd;
    };

    static void Func(void* param) {
        int index, batchSize, sequence;
        const auto* p = static_cast<Param*>(GetParallelFuncParam(param, index, batchSize, sequence));
        const Dab& d = *p->dab;
        auto& line = ThreadDabRecord<typename Tile::PixelType>();
        line.Init(d.info, d.box, d.cx, d.cy, d.r, d.fade);
        FillCircleRows<false>(d.image, d.mask, d.maskOffsetX, d.maskOffsetY, line, p->rowBegin, p->rowEnd);
    }
};

// The bands of the box on the parallel runner; every tile under them exists already.
template <class Tile>
void RunDabBands(Tile* image, CImageTile8* mask, int maskOffsetX, int maskOffsetY, double cx, double cy,
                 double r, const CCircleInfo<typename Tile::PixelType>* info, const TClipFillInfo& box,
                 const TDabBands& bands) {
    using Worker = CFillCircleThread<Tile>;
    auto fade = CFillLineInfo<typename Tile::PixelType>::FadeTableFor(*info, r);
    const typename Worker::Dab dab{image, mask, maskOffsetX, maskOffsetY, cx,
                                   cy,    r,    info,        &box,        std::move(fade)};
    std::array<typename Worker::Param, kMaxDabBands> params;
    std::vector<void*> items;
    for (int i = 0; i < bands.count; ++i) {
        params[i] = {&dab, bands.band[i].rowBegin, bands.band[i].rowEnd};
        items.push_back(&params[i]);
    }
    NRun(&Worker::Func, items, nullptr);
}

// The single-thread dab. False when the radius is refused or the box misses the image.
template <class Tile>
bool FillCircleSerial(Tile* image, CImageTile8* mask, int maskOffsetX, int maskOffsetY, double cx, double cy,
                      double r, const CCircleInfo<typename Tile::PixelType>* info) {
    TClipFillInfo box;
    if (!image || !info || !DabBox(cx, cy, r, image->Width(), image->Height(), box)) return false;
    auto& line = ThreadDabRecord<typename Tile::PixelType>();
    line.Init(info, &box, cx, cy, r);
    FillCircleRows<true>(image, mask, maskOffsetX, maskOffsetY, line, box.y, box.y + box.h);
    return true;
}

// The banded dab over processorCount processors (at most 8 bands), on the parallel runner. Every
// tile under the box, its rows rounded up to whole bands, is created before the workers start,
// so they only write into existing tiles.
template <class Tile>
bool FillCircleBanded(Tile* image, CImageTile8* mask, int maskOffsetX, int maskOffsetY, double cx, double cy,
                      double r, const CCircleInfo<typename Tile::PixelType>* info, int processorCount) {
    TClipFillInfo box;
    if (!image || !info || !DabBox(cx, cy, r, image->Width(), image->Height(), box)) return false;
    const TDabBands bands = PlanDabBands(box.y, box.h, processorCount);
    image->TileAllocPosRect(box.x, box.y, box.w, bands.roundedHeight);
    RunDabBands(image, mask, maskOffsetX, maskOffsetY, cx, cy, r, info, box, bands);
    return true;
}

template <class Tile>
bool FillCircleMT(Tile* image, CImageTile8* mask, int maskOffsetX, int maskOffsetY, double cx, double cy,
                  double r, const CCircleInfo<typename Tile::PixelType>* info) {
    return FillCircleBanded(image, mask, maskOffsetX, maskOffsetY, cx, cy, r, info, NProcessorNum());
}

// Whether the dab works out each of its pixels on its own (soft, masked, dithered, 1-bit) rather
// than a hard dab's rim around runs of whole pixels.
template <class Pixel> bool DabCostsPerPixel(const CCircleInfo<Pixel>& info, const CImageTile8* mask) {
    return info.fade || info.dither || mask || std::is_same_v<Pixel, TBpp1>;
}

// The dispatcher the brushes call: a dab goes to the worker pool when the multithreading switch
// is on and its pixels outweigh waking the workers, else it is drawn on the calling thread. The
// tiles do not depend on that choice: from radius 100 they are created over the rows rounded up
// to the processors' bands, as the banded form does, below it over the box.
template <class Tile>
bool FillCircleAuto(Tile* image, CImageTile8* mask, int maskOffsetX, int maskOffsetY, double cx, double cy,
                    double r, const CCircleInfo<typename Tile::PixelType>* info) {
    TClipFillInfo box;
    if (!image || !info || !DabBox(cx, cy, r, image->Width(), image->Height(), box)) return false;
    const bool rounded = r >= kBandedDabRadius;
    const bool pool = NMultiThread() && DabPaysForPool(box.w, box.h, DabCostsPerPixel(*info, mask));
    if (rounded || pool) {
        const TDabBands bands = PlanDabBands(box.y, box.h, NProcessorNum());
        image->TileAllocPosRect(box.x, box.y, box.w, rounded ? bands.roundedHeight : box.h);
        if (pool) {
            RunDabBands(image, mask, maskOffsetX, maskOffsetY, cx, cy, r, info, box, bands);
            return true;
        }
    }
    return FillCircleSerial(image, mask, maskOffsetX, maskOffsetY, cx, cy, r, info);
}

// The hard-edged disc without sub-pixel sampling or mask: each row measured at its integer
// coordinate and drawn as one span by drawSpan(left, right, y).
template <class Tile, class DrawSpan>
bool FillCircleFastRows(Tile* image, double cx, double cy, double r, DrawSpan drawSpan) {
    TClipFillInfo box;
    if (!image || !DabBox(cx, cy, r, image->Width(), image->Height(), box)) return false;
    for (int y = box.y; y < box.y + box.h; ++y) {
        const double q = r * r - (y - cy) * (y - cy);
        if (q <= 0) continue;
        const double s = std::sqrt(q);
        const int right = int(cx + s), left = int(cx - s);
        if (right < 0 || left >= image->Width()) continue;
        drawSpan(std::max(left, 0), std::min(right, image->Width()), y);
    }
    return true;
}

template <class Tile>
bool FillCircle1FastOn(Tile* image, double cx, double cy, double r, const CCircleInfo<TBpp1>* info) {
    return info && FillCircleFastRows(image, cx, cy, r, [&](int l, int rt, int y) {
               image->DrawXLine(l, rt, y, info->color, 255);
           });
}

// The 8-bit form for the coverage buffer: spans blend linearly at the opacity, or with
// maxMode only raise pixels to the level.
inline bool FillCircle8Fast(CImageTile8* image, double cx, double cy, double r,
                            const CCircleInfo<TBpp8>* info) {
    return info && FillCircleFastRows(image, cx, cy, r, [&](int l, int rt, int y) {
               if (info->maxMode)
                   image->DrawXLineAbove(l, rt, y, info->color, info->opacity);
               else
                   image->DrawXLine(l, rt, y, info->color, info->opacity);
           });
}

// The members of each format: single-thread, banded, dispatcher and worker.
inline constexpr auto FillCircleAA64 = &FillCircleSerial<CImageTile64>;
inline constexpr auto FillCircleAA64_MT = &FillCircleMT<CImageTile64>;
inline constexpr auto FillCircleAA64_Auto = &FillCircleAuto<CImageTile64>;
using CFillCircle64Thread = CFillCircleThread<CImageTile64>;
inline constexpr auto FillCircleAA32 = &FillCircleSerial<CImageTile32>;
inline constexpr auto FillCircleAA32_MT = &FillCircleMT<CImageTile32>;
inline constexpr auto FillCircleAA32_Auto = &FillCircleAuto<CImageTile32>;
using CFillCircle32Thread = CFillCircleThread<CImageTile32>;
inline constexpr auto FillCircleAA16 = &FillCircleSerial<CImageTile16>;
inline constexpr auto FillCircleAA16_MT = &FillCircleMT<CImageTile16>;
inline constexpr auto FillCircleAA16_Auto = &FillCircleAuto<CImageTile16>;
using CFillCircle16Thread = CFillCircleThread<CImageTile16>;
inline constexpr auto FillCircleAA8 = &FillCircleSerial<CImageTile8>;
inline constexpr auto FillCircleAA8_MT = &FillCircleMT<CImageTile8>;
inline constexpr auto FillCircleAA8_Auto = &FillCircleAuto<CImageTile8>;
using CFillCircle8Thread = CFillCircleThread<CImageTile8>;
inline constexpr auto FillCircle1 = &FillCircleSerial<CImageTile1>;
inline constexpr auto FillCircle1_MT = &FillCircleMT<CImageTile1>;
inline constexpr auto FillCircle1_Auto = &FillCircleAuto<CImageTile1>;
using CFillCircle1Thread = CFillCircleThread<CImageTile1>;
inline constexpr auto FillCircle1Fast = &FillCircle1FastOn<CImageTile1>;

} // namespace kiln
