/*
 * Paints two-colour gradients pixel by pixel on the calling thread, into tiled or plain images
 * and, dithered, into a 1-bit image. Each fill sets up its gradient state from the parameters,
 * leaves early when that fails or nothing would be drawn, and cuts the rectangle to the image. The
 * colour fills then hand DrawGradRows two callbacks, one reading the mask and one giving the
 * address to write. The 1-bit fill walks the rows itself and turns each level into a bit.
 */
#include "core/geometry/draw_grad.h"

#include "core/geometry/grad_mask.h"
#include "core/geometry/grad_serial.h"

namespace kiln {

namespace {

// The area a serial fill visits: the caller's rectangle cut to the image (pixels outside it are
// skipped anyway) and, with alpha protection, to the image's content.
NRECT SerialArea(const NRECT& rect, int width, int height, const NRECT* content) {
    NRECT area;
    area.GetAnd(rect, NRECT(0, 0, width, height));
    if (content) area.GetAnd(area, *content);
    return area;
}

template <class T, class Tiled, class Mask>
bool DrawGradTiled(Tiled& dst, const Mask* mask, const NRECT* rect, int mx, int my, const CGradParam* param,
                   T colourA, T colourB, TGradationColor mode, TProgressCallback progress) {
    CGradJob<T> job;
    // Set runs before the nothing-to-draw test, so unusable points give false even in a mode that
    // would paint nothing.
    if (!job.Set(*param, colourA, colourB, mode)) return false;
    if (GradDrawsNothing(*param, mode)) return true;
    // The content rectangle is taken before painting, so tiles allocated during the fill cannot
    // widen the area.
    const NRECT content = param->protectAlpha ? dst.AllocatedRect() : NRECT();
    const NRECT area = SerialArea(*rect, dst.Width(), dst.Height(), param->protectAlpha ? &content : nullptr);
    constexpr int side = Tiled::kSide;
    // The mask position is summed in 64 bits because x + mx could overflow an int for a far-off
    // mask offset.
    return DrawGradRows(
        job, area, [&](int x, int y) { return GradMaskAt(mask, int64_t{x} + mx, int64_t{y} + my); },
        [&](int x, int y, const T& colour) -> T* {
            T flat;
            // A null address means the cell has no tile, and flat then holds the one value the
            // whole cell reads as. Allocating only when that value differs from the colour keeps
            // uniform cells without a tile.
            if (T* p = dst.PixelAddress(x, y, &flat)) return p;
            if (flat == colour) return nullptr; // the absent cell already reads as the colour
            auto* tile = dst.TileAllocNC(x / side, y / side);
            return tile ? tile->PixelAddressNC(x % side, y % side) : nullptr;
        },
        progress);
}

template <class Mask>
bool DrawGradPlain(CImage32& dst, const Mask* mask, const NRECT* rect, int mx, int my,
                   const CGradParam* param, TBpp32 colourA, TBpp32 colourB, TGradationColor mode,
                   TProgressCallback progress) {
    CGradJob<TBpp32> job;
    if (!job.Set(*param, colourA, colourB, mode)) return false;
    if (GradDrawsNothing(*param, mode)) return true;
    // Alpha protection limits a plain image to itself, which the cut to the image already does.
    const NRECT area = SerialArea(*rect, dst.width, dst.height, nullptr);
    return DrawGradRows(
        job, area, [&](int x, int y) { return GradMaskAt(mask, int64_t{x} + mx, int64_t{y} + my); },
        [&](int x, int y, const TBpp32&) { return dst.PixelAddressNC(x, y); }, progress);
}

// The dithered bit of a pixel at the given level, or -1 when the pixel is left alone. The fades
// only add ink to what is there.
int DitherBit(int level, int a, int b, TGradationColor mode, bool old, const CDitherSource& dither, int x,
              int y) {
    // Level 0 gives exactly a and level 255 exactly b. The division truncates toward zero: a =
    // 200, b = 100 at level 128 gives 200 - 50 = 150.
    if (mode == GradForeToBack) return dither.Exists(x, y, a + level * (b - a) / 255);
    if (old) return -1;
    // The fades use only a, and o is the share of it taken away. With a = 200 and level 51,
    // GradForeToTransparent dithers density 204 x 200 / 255 = 160, while the opposite fade has o =
    // 204 and dithers 51 x 200 / 255 = 40.
    const int o = mode == GradForeToTransparent ? level : 255 - level;
    return dither.Exists(x, y, (255 - o) * a / 255) ? 1 : -1;
}

} // namespace

bool DrawGrad(CImageTile32& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
              const CGradParam* param, TBpp32 colourA, TBpp32 colourB, TGradationColor mode,
              TProgressCallback progress) {
    return DrawGradTiled(dst, mask, rect, mx, my, param, colourA, colourB, mode, progress);
}

bool DrawGrad(CImageTile8& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
              const CGradParam* param, TBpp8 colourA, TBpp8 colourB, TGradationColor mode,
              TProgressCallback progress) {
    return DrawGradTiled(dst, mask, rect, mx, my, param, colourA, colourB, mode, progress);
}

bool DrawGrad(CImage32& dst, const CImage8* mask, const NRECT* rect, int mx, int my, const CGradParam* param,
              TBpp32 colourA, TBpp32 colourB, TGradationColor mode, TProgressCallback progress) {
    return DrawGradPlain(dst, mask, rect, mx, my, param, colourA, colourB, mode, progress);
}

bool DrawGrad(CImage32& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
              const CGradParam* param, TBpp32 colourA, TBpp32 colourB, TGradationColor mode,
              TProgressCallback progress) {
    return DrawGradPlain(dst, mask, rect, mx, my, param, colourA, colourB, mode, progress);
}

bool DrawGrad1(CImageTile1& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
               const CGradParam* param, uint8_t densityA, uint8_t densityB, TGradationColor mode,
               const CDitherSource* dither, TProgressCallback progress) {
    CGradLevel g;
    if (!dither || !g.Set(*param, 255)) return false;
    if (GradDrawsNothing(*param, mode)) return true;
    const NRECT area = SerialArea(*rect, dst.Width(), dst.Height(), nullptr);
    constexpr int side = CImageTile1::kSide;
    for (int y = area.y; y < area.Bottom(); y++) {
        int64_t accum = g.Accum(area.x, y);
        // The step of accum sits in the loop header so that every continue below still advances
        // it. Skipping it for a masked pixel would shift the linear gradient for the rest of the
        // row.
        for (int x = area.x; x < area.Right(); x++, accum += g.bx) {
            if (GradMaskAt(mask, int64_t{x} + mx, int64_t{y} + my) < 128) continue;
            const int level = g.type == GradLinear ? g.Linear(accum) : g.Circle(x - param->x0, y - param->y0);
            const bool old = dst.PixelGet(x, y).v != 0;
            const int bit = DitherBit(level, densityA, densityB, mode, old, *dither, x, y);
            if (bit < 0) continue;
            const int col = x / side, row = y / side;
            CImage1* tile = dst.Tile(col, row);
            // A cell without a tile whose uniform value already equals the bit needs no write, so
            // no tile is made for it.
            if (!tile) {
                if (dst.Flat(col, row).v == bit) continue;
                if (!(tile = dst.TileAllocNC(col, row))) continue;
            }
            tile->PixelSetNC(x % side, y % side, TBpp1{uint8_t(bit)});
        }
        // Reported after each row, counted from the top of the cut area. Rows painted before a
        // cancel stay painted.
        if (!CallbackPercent(progress, y - area.y, area.height)) return false;
    }
    return true;
}

} // namespace kiln
