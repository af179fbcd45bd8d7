#pragma once
// One row of a dab without mask or dither on a layer or buffer of whole-byte pixels: the
// common case of painting, drawn span by span rather than pixel by pixel. A hard dab's row is
// its rim pixels with their counted coverage around a run of whole pixels at one level; a soft
// dab's row is the run of pixels whose centres lie inside, each at its fade level. Only the
// pixels those spans name are visited; the rest of the box stays untouched.
#include "core/image/dab_pixel.h"
#include "core/image/fill_line_info.h"

#include <algorithm>
#include <type_traits>

namespace kiln::dab_detail {

// Rim pixels [from, to) of a hard dab's row y, p addressing pixel from. A coverage buffer pixel
// already at the dab's density is left before its coverage is counted: the dab cannot raise it.
template <class Pixel> void WriteRim(Pixel* p, int from, int to, const CFillLineInfo<Pixel>& line, int y) {
    const int64_t base = HardLevel(line);
    for (int x = from; x < to; ++x, ++p) {
        if constexpr (std::is_same_v<Pixel, TBpp8>)
            if (line.maxMode && p->v >= line.density) continue;
        // A small dab's row spans its whole box, whose corners lie wholly outside.
        const int64_t level = line.small ? SettleLevel(line, x, y, base, true, 255)
                                         : SettleLevel<false>(line, x, y, base, true, 255);
        if (level != kUntouched) WriteDab(p, line, level);
    }
}

// Pixels [from, to) of a soft dab's row y, p addressing pixel from; ey is the row's centre
// height from the dab's centre in eighths.
template <class Pixel>
void WriteFaded(Pixel* p, int from, int to, const CFillLineInfo<Pixel>& line, int64_t ey) {
    const int64_t ey2 = ey * ey;
    int64_t ex = int64_t(line.cx8) - (8 * int64_t(from) + 4);
    for (int x = from; x < to; ++x, ++p, ex -= 8) {
        const int64_t level = line.fadeTable[line.FadeIndex(ex * ex + ey2)];
        if (level == 0) continue;
        if constexpr (std::is_same_v<Pixel, TBpp8>)
            if (line.maxMode && p->v >= line.density) continue;
        WriteDab(p, line, level);
    }
}

// Row y of a dab that is neither masked nor dithered, and soft only above the small radius;
// tiles are created (or looked up) for the whole width of the box, as the pixel-by-pixel
// row does.
template <bool kCreateTiles, class Tile>
void FillPlainRow(Tile* image, const CFillLineInfo<typename Tile::PixelType>& line, int y) {
    using Pixel = typename Tile::PixelType;
    const int x0 = line.clip->x, x1 = line.clip->x + line.clip->w;
    // Rim pixels lie in [touchFrom, fullFrom) and [fullTo, touchTo); whole pixels in between.
    int touchFrom = x0, touchTo = x1, fullFrom = x1, fullTo = x1;
    const bool soft = line.fadeTable != nullptr;
    if (soft) {
        SoftRowRun(line, y, x0, x1, touchFrom, touchTo);
    } else if (!line.small) {
        HardRowRuns(line, line.rowDy8, x0, x1, touchFrom, touchTo, fullFrom, fullTo);
        if (fullFrom == fullTo) fullFrom = fullTo = touchTo;
    }
    const int64_t ey = int64_t(line.cy8) - (8 * int64_t(y) + 4);
    for (int s = x0; s < x1;) {
        const int e = std::min(x1, (s | 127) + 1);
        auto* tile = kCreateTiles ? image->TileAlloc(s >> 7, y >> 7) : image->Tile(s >> 7, y >> 7);
        Pixel* p = tile ? tile->PixelAddress(s & 127, y & 127) : nullptr;
        if (!p) return; // no memory for the tile: the rest of the row is lost
        auto part = [&](int from, int to, auto write) {
            from = std::max(from, s), to = std::min(to, e);
            if (from < to) write(p + (from - s), from, to);
        };
        if (soft) {
            part(touchFrom, touchTo, [&](Pixel* q, int a, int b) { WriteFaded(q, a, b, line, ey); });
        } else {
            part(touchFrom, fullFrom, [&](Pixel* q, int a, int b) { WriteRim(q, a, b, line, y); });
            part(fullFrom, fullTo,
                 [&](Pixel* q, int a, int b) { WriteDabRun(q, b - a, line, HardLevel(line)); });
            part(fullTo, touchTo, [&](Pixel* q, int a, int b) { WriteRim(q, a, b, line, y); });
        }
        s = e;
    }
}

} // namespace kiln::dab_detail
