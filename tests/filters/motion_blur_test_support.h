#pragma once
// What the motion and radial blur tests share: ranges, painted images, byte comparison and the
// run on one worker against the pool.
#include "core/base/parallel.h"
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <functional>

namespace kiln::blur_test {

inline CFilterInfo WholeRange(int w, int h) {
    CFilterInfo info;
    info.rect = NRECT(0, 0, w, h);
    return info;
}

// A fixed pseudo-random picture: patches of colour, some transparent and some half, and areas
// left flat, over several tiles.
inline void PaintPatches(CImageTile32& image, int w, int h) {
    image.Resize(w, h);
    uint32_t x32 = 12345;
    auto next = [&x32] { return x32 = x32 * 1103515245u + 12345u, (x32 >> 8) & 0xFFFFu; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if ((x / 37 + y / 23) % 3 == 0) continue;
            const uint32_t v = next();
            const uint8_t a = (x / 11) % 4 == 0 ? 0 : (x / 11) % 4 == 1 ? 128 : 255;
            image.PixelSet(x, y, TBpp32{uint8_t(v), uint8_t(v >> 5), uint8_t(x + y), a});
        }
}

inline void PaintPatches(CImageTile8& image, int w, int h) {
    image.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x / 37 + y / 23) % 3) image.PixelSet(x, y, TBpp8{uint8_t((x * 7 + y * 13) % 251)});
}

template <class Tile> bool SameBytes(const Tile& a, const Tile& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y))) return false;
    return true;
}

// blur run on copies of image with the pool off (one worker) and on (12 slots): equal bytes.
template <class Tile>
bool SameOnOneAndTwelveWorkers(const Tile& image, const std::function<void(Tile&)>& blur) {
    Tile one, pool;
    one.Copy(image);
    pool.Copy(image);
    const bool was = NMultiThread();
    NSetMultiThread(false);
    blur(one);
    NSetMultiThread(true);
    blur(pool);
    NSetMultiThread(was);
    return SameBytes(one, pool) && !SameBytes(one, image);
}

} // namespace kiln::blur_test
