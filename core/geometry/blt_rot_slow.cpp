/*
 * The overloads for the three tile formats share one template, which lets RotationWalk visit the
 * destination pixels and supply a 16.16 source position for each. The first callback samples the
 * source there and composites the sample unless it is zero. The second passes the row count to the
 * progress callback, and the walk's result goes back to the caller unchanged.
 */
#include "core/geometry/blt_rot_slow.h"

#include "core/geometry/rot_walk.h"
#include "core/image/pixel_write.h"
#include "core/image/sampling.h"

#include <type_traits>

namespace kiln {

namespace {

template <class Tile>
bool RotateTiled(Tile* dst, const Tile* src, double angle, double scale, bool smooth,
                 const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                 TProgressCallback progress) {
    using Pixel = typename Tile::PixelType;
    // One flag drives both the walk and the choice of sampler, so the two agree; for 1-bit pixels
    // it is false even when smooth is set.
    const bool interpolate = smooth && !std::is_same_v<Pixel, TBpp1>;
    return RotationWalk(
        dst->Width(), dst->Height(), angle, scale, axisScale, x, y, width, height, cx, cy, interpolate,
        [&](int j, int i, int64_t U, int64_t V) {
            // Starts at zero because the result of PixelGetAA is not checked below: a sample it
            // left unwritten is then skipped like an empty one.
            Pixel sample{};
            // Decided at compile time, so PixelGetAA is never instantiated for 1-bit tiles.
            if constexpr (!std::is_same_v<Pixel, TBpp1>) {
                if (interpolate)
                    PixelGetAA(src, U, V, sample);
                else
                    sample = PixelGetNearest(src, U, V);
            } else {
                sample = PixelGetNearest(src, U, V);
            }
            if (!(sample == Pixel{})) CompositePixel(dst, j, i, sample, 255);
        },
        [&](int done, int rows) { return CallbackPercent(progress, done, rows); });
}

} // namespace

bool BltRotSlow(CImageTile32* dst, const CImageTile32* src, double angle, double scale, bool smooth,
                const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                TProgressCallback progress) {
    return RotateTiled(dst, src, angle, scale, smooth, axisScale, x, y, width, height, cx, cy, progress);
}

bool BltRotSlow(CImageTile8* dst, const CImageTile8* src, double angle, double scale, bool smooth,
                const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                TProgressCallback progress) {
    return RotateTiled(dst, src, angle, scale, smooth, axisScale, x, y, width, height, cx, cy, progress);
}

bool BltRotSlow(CImageTile1* dst, const CImageTile1* src, double angle, double scale, bool smooth,
                const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                TProgressCallback progress) {
    return RotateTiled(dst, src, angle, scale, smooth, axisScale, x, y, width, height, cx, cy, progress);
}

} // namespace kiln
