/*
 * Fills a rectangle of a tiled 32, 8 or 1-bit destination with a pattern by walking destination
 * pixels and looking up the texel under each in 16.16 fixed point. The public entries pick the
 * texel type and call Fill, which copies the pattern into a plain image, works out the mapping,
 * allocates the touched tiles and hands them to parallel workers. For each pixel a worker checks
 * the mask, then Fetch reads the texel and a Put overload converts it to the destination's depth.
 * The shared job must be complete before the workers start.
 */
#include "core/filters/filter_texture.h"

#include "core/base/parallel.h"
#include "core/geometry/dither_source.h"
#include "core/image/blend_normal.h"
#include "core/image/color_helpers.h"
#include "core/image/color_models.h"
#include "core/image/image1.h"
#include "core/image/image8.h"
#include "core/image/sampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <vector>

namespace kiln {

namespace {

constexpr double kOne = 65536.0;
// Far enough for any layer at any zoom, near enough that x dUx + y dUy + U0 stays in 64 bits
// for coordinates up to 2^20.
constexpr double kStepLimit = double(int64_t{1} << 36);
// The worst sum is three terms of 2^56 each, since 2^20 x 2^36 is also 2^56, which stays well
// below 2^63.
constexpr double kStartLimit = double(int64_t{1} << 56);
// Offsets are whole texels; times 65536 they reach 2^46 at most, so Fetch can add them to a
// position.
constexpr double kTexelLimit = double(int64_t{1} << 30);
// Above this many pixels a hue shift converts each fetched colour instead of a shifted copy.
constexpr int64_t kHueCopyLimit = 0xFFFF;

// Truncation toward zero, clamped into +-limit; not a number gives 0.
int64_t Fixed(double v, double limit) {
    // clamp would pass a NaN through, and converting one to an integer is undefined.
    if (std::isnan(v)) return 0;
    return int64_t(std::clamp(v, -limit, limit));
}

// A rounded p x q / 255, skipped for a factor of 255 so that full coverage stays exact.
int Mul(int p, int q) {
    if (q == 255) return p;
    const int pq = p * q;
    // Divides by 255 with shifts and drops the fraction: 100 x 254 = 25400, plus 99 plus 1 is
    // 25500, and 25500 >> 8 gives 99.
    return (pq + ((pq + 1) >> 8) + 1) >> 8;
}

// The remainder takes the sign of v, so negatives are lifted by n: -1 with n = 8 becomes 7. n must
// not be 0, which MakePlain ensures by making the pattern at least 1 x 1.
int64_t Wrap(int64_t v, int n) {
    const int64_t r = v % n;
    return r < 0 ? r + n : r;
}

// Picks the plain image class that holds a texel type, so the job and MakePlain need only the
// texel as their parameter.
template <class Texel> struct TPlainOf;
template <> struct TPlainOf<TBpp32> { using type = CImage32; };
template <> struct TPlainOf<TBpp8> { using type = CImage8; };
template <> struct TPlainOf<TBpp1> { using type = CImage1; };
template <class Texel> using TPlain = typename TPlainOf<Texel>::type;

// Everything the tile workers share; they only read it.
template <class Texel> struct TFillJob {
    TTextureMapping map;
    TPlain<Texel> pattern;
    // Size of the plain copy, not of the texture passed in; the two differ when the texture is
    // empty.
    int tw = 1, th = 1;
    CImageTile32* dest32 = nullptr;
    CImageTile8* dest8 = nullptr;
    CImageTile1* dest1 = nullptr;
    const CImageTile8* mask = nullptr;
    // Inside the destination.
    NRECT rect;
    const CFilterTextureInfo* info = nullptr;
    // May be null; a 1-bit destination then never gets a set bit.
    const CDitherSource* dither = nullptr;
    // Set only when the pattern copy was left unshifted, otherwise the hue would be turned twice.
    bool huePerPixel = false;
};

// A worker receives a single pointer, so each item carries the shared job along with its own tile
// position.
template <class Texel> struct TTileItem {
    const TFillJob<Texel>* job;
    int col, row;
};

// The texel at the 16.16 position; false where the pattern is laid once and the position is
// off it.
template <class Texel> bool Fetch(const TFillJob<Texel>& job, int64_t U, int64_t V, Texel& out) {
    const CFilterTextureInfo& info = *job.info;
    // Single bits have nothing between them to interpolate, so a 1-bit pattern ignores smooth and
    // takes the nearest path.
    if constexpr (!std::is_same_v<Texel, TBpp1>) {
        if (info.smooth) {
            U += job.map.O1 * 65536;
            V += job.map.O2 * 65536;
            if (!info.repeat) return PixelGetAA(&job.pattern, U, V, out);
            PixelGetAALoop(&job.pattern, U, V, out);
            return true;
        }
    }
    // The shift rounds down, not toward zero: U = -1 gives texel -1, where a division would give 0
    // and make the texel at the origin twice as wide.
    int64_t tx = (U >> 16) + job.map.O1, ty = (V >> 16) + job.map.O2;
    if (info.repeat) {
        tx = Wrap(tx, job.tw);
        ty = Wrap(ty, job.th);
    } else if (tx < 0 || ty < 0 || tx >= job.tw || ty >= job.th) {
        return false;
    }
    if constexpr (std::is_same_v<Texel, TBpp1>)
        out = job.pattern.PixelGet(int(tx), int(ty));
    else
        out = *job.pattern.PixelAddressNC(int(tx), int(ty));
    return true;
}

// The destination pixels of one tile: one of the three is set.
struct TTarget {
    // PutInk and the 32-bit Put test d32, then d8, and otherwise use d1 unchecked, so FillTile
    // must not call them with all three null.
    CImage32* d32 = nullptr;
    CImage8* d8 = nullptr;
    CImage1* d1 = nullptr;
};

// a must already lie in 0..255, as the cast would wrap anything larger; Mul keeps it there as long
// as both factors do.
void Paint32(const TTarget& t, int lx, int ly, TBpp32 colour, int a, bool keepAlpha) {
    TBpp32* d = t.d32->PixelAddressNC(lx, ly);
    if (keepAlpha)
        PixelSet(d, &colour, uint8_t(a));
    else
        PixelSetDA(d, &colour, uint8_t(a));
}

void Paint8(const TTarget& t, int lx, int ly, int value, int a) {
    const TBpp8 v{uint8_t(value)};
    PixelSet(t.d8->PixelAddressNC(lx, ly), &v, uint8_t(a));
}

// 127 gives 0 and 128 gives 255. Applied to the coverage as well as the density, it leaves no
// partial blends.
int Bilevel(int v) {
    return v >= 128 ? 255 : 0;
}

// Writes texel T of coverage a (the mask's, or 255) at destination (x, y), local (lx, ly).
void Put(const TTarget& t, const TFillJob<TBpp32>& job, int x, int y, int lx, int ly, TBpp32 T, int a) {
    if (T.a == 0) return;
    const CFilterTextureInfo& info = *job.info;
    // Done after the alpha test, so transparent texels do not pay for the colour conversion.
    if (job.huePerPixel) T = HueShifted(T, info.hue);
    if (t.d32) {
        // The texel's alpha is left out of the coverage here because the colour passed on still
        // carries it.
        Paint32(t, lx, ly, T, Mul(a, info.opacity), info.keepAlpha);
        return;
    }
    // Grey and 1-bit destinations receive no alpha with the value, so the texel's alpha has to go
    // into the coverage.
    a = Mul(Mul(a, T.a), info.opacity);
    // Density counts ink, so it runs opposite to brightness.
    const int density = 255 - ARGB2Y(T);
    if (t.d8) {
        if (info.bilevel)
            Paint8(t, lx, ly, Bilevel(density), Bilevel(a));
        else
            Paint8(t, lx, ly, density, a);
    } else if (a >= 128) {
        // Writes 0 as well as 1, so a covering texel can clear ink already there, whereas PutInk
        // only sets bits.
        t.d1->PixelSetNC(lx, ly, TBpp1{uint8_t(job.dither && job.dither->Exists(x, y, density) ? 1 : 0)});
    }
}

// Black ink of coverage a, the form a grey or a 1-bit texel lays on each destination.
template <class Texel>
void PutInk(const TTarget& t, const TFillJob<Texel>& job, int x, int y, int lx, int ly, int a) {
    const CFilterTextureInfo& info = *job.info;
    if (t.d32) {
        // Opaque black, so the coverage alone decides how strongly it is laid.
        Paint32(t, lx, ly, Bpp32(0xFF000000), a, info.keepAlpha);
    } else if (t.d8) {
        Paint8(t, lx, ly, 255, info.bilevel ? Bilevel(a) : a);
    } else if (job.dither && job.dither->Exists(x, y, a)) {
        // Here the coverage itself is dithered as a density; the 32-bit Put instead cuts coverage
        // at 128 and dithers the colour's density.
        t.d1->PixelSetNC(lx, ly, TBpp1{1});
    }
}

// A grey texel is ink of its density.
void Put(const TTarget& t, const TFillJob<TBpp8>& job, int x, int y, int lx, int ly, TBpp8 T, int a) {
    // Density acts as a further coverage factor: a = 255, opacity 128 and v = 200 give 128, then
    // 100.
    if (T.v != 0) PutInk(t, job, x, y, lx, ly, Mul(Mul(a, job.info->opacity), T.v));
}

// A set bit is full ink.
void Put(const TTarget& t, const TFillJob<TBpp1>& job, int x, int y, int lx, int ly, TBpp1 T, int a) {
    if (T.v != 0) PutInk(t, job, x, y, lx, ly, Mul(a, job.info->opacity));
}

// Paints one tile. Every item names a different tile, so two workers do not write the same pixels.
template <class Texel> void FillTile(void* param) {
    int slot, batch, sequence;
    const auto* item =
        static_cast<const TTileItem<Texel>*>(GetParallelFuncParam(param, slot, batch, sequence));
    const TFillJob<Texel>& job = *item->job;
    const int x0 = item->col * kLayerTileSide, y0 = item->row * kLayerTileSide;
    TTarget t;
    if (job.dest32) t.d32 = job.dest32->Tile(item->col, item->row);
    if (job.dest8) t.d8 = job.dest8->Tile(item->col, item->row);
    if (job.dest1) t.d1 = job.dest1->Tile(item->col, item->row);
    if (!t.d32 && !t.d8 && !t.d1) return;
    // Only the part of the tile inside the rectangle.
    const int xs = std::max(x0, job.rect.x), xe = std::min(x0 + kLayerTileSide, int(job.rect.Right()));
    const int ys = std::max(y0, job.rect.y), ye = std::min(y0 + kLayerTileSide, int(job.rect.Bottom()));
    const TTextureMapping& m = job.map;
    const CFilterTextureInfo& info = *job.info;
    for (int y = ys; y < ye; ++y) {
        // Computed afresh from the page coordinates on each row; the integer steps are exact, so
        // neighbouring tiles agree on the position at their shared edge.
        int64_t U = m.U0 + int64_t(xs) * m.dUx + int64_t(y) * m.dUy;
        int64_t V = m.V0 + int64_t(xs) * m.dVx + int64_t(y) * m.dVy;
        const int my = y + info.maskY;
        for (int x = xs; x < xe; ++x, U += m.dUx, V += m.dVx) {
            int a = 255;
            if (job.mask) {
                const int mx = x + info.maskX;
                // Pixels off the mask count as unselected. The continue still runs the loop's own
                // step, so U and V stay in line with x.
                if (mx < 0 || my < 0 || mx >= job.mask->Width() || my >= job.mask->Height()) continue;
                a = job.mask->PixelGet(mx, my).v;
                if (a == 0) continue;
            }
            Texel texel;
            if (Fetch(job, U, V, texel)) Put(t, job, x, y, x - x0, y - y0, texel, a);
        }
    }
}

// The pattern as a plain image of at least 1 x 1; a 32-bit one hue-shifted when the copy
// carries the shift. False when memory runs out.
template <class Texel, class Tile> bool MakePlain(TPlain<Texel>& plain, const Tile& texture, double hue) {
    // An empty texture becomes a single blank texel, which keeps the wrap in Fetch from dividing
    // by zero.
    const int w = std::max(texture.Width(), 1), h = std::max(texture.Height(), 1);
    if (!plain.Resize(w, h)) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Texel v = x < texture.Width() && y < texture.Height() ? texture.PixelGet(x, y) : Texel{};
            if constexpr (std::is_same_v<Texel, TBpp32>)
                if (hue != 0.0) v = HueShifted(v, hue);
            if constexpr (std::is_same_v<Texel, TBpp1>)
                plain.PixelSetNC(x, y, v);
            else
                *plain.PixelAddressNC(x, y) = v;
        }
    return true;
}

template <class Texel, class Tile>
bool Fill(CImageTile32* dest32, CImageTile8* dest8, CImageTile1* dest1, const NRECT& rect,
          const CImageTile8* mask, const Tile& texture, const CFilterTextureInfo& info,
          const CDitherSource* dither, bool hueCopy) {
    TFillJob<Texel> job;
    // If several destinations are passed, the size and the tiles to allocate come from the first
    // one set, in the order 32, 8, 1 bit.
    job.dest32 = dest32, job.dest8 = dest8, job.dest1 = dest1;
    int width = 0, height = 0;
    if (dest32)
        width = dest32->Width(), height = dest32->Height();
    else if (dest8)
        width = dest8->Width(), height = dest8->Height();
    else if (dest1)
        width = dest1->Width(), height = dest1->Height();
    else
        return true;
    job.rect.GetAnd(rect, NRECT(0, 0, width, height));
    // Nothing to paint counts as success, and is settled before the pattern is copied.
    if (job.rect.IsNull() || job.rect.width <= 0 || job.rect.height <= 0) return true;
    job.mask = mask;
    job.info = &info;
    job.dither = dither;
    job.huePerPixel = std::is_same_v<Texel, TBpp32> && info.hue != 0.0 && !hueCopy;
    if (!MakePlain<Texel>(job.pattern, texture, hueCopy ? info.hue : 0.0)) return false;
    job.tw = job.pattern.width;
    job.th = job.pattern.height;
    // Needs the size of the finished copy, because the mapping starts from the pattern's centre.
    job.map = GetFillTextureVar(info, job.tw, job.th);

    // Right and Bottom are exclusive, so the - 1 keeps an edge lying exactly on a tile border from
    // pulling in the next tile.
    const int c0 = job.rect.x / kLayerTileSide, c1 = int((job.rect.Right() - 1) / kLayerTileSide);
    const int r0 = job.rect.y / kLayerTileSide, r1 = int((job.rect.Bottom() - 1) / kLayerTileSide);
    std::vector<TTileItem<Texel>> tiles;
    tiles.reserve(size_t(c1 - c0 + 1) * size_t(r1 - r0 + 1));
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            // Allocation happens here on the calling thread, so the workers only look tiles up and
            // do not change the tile grid.
            const bool allocated = dest32  ? dest32->TileAlloc(col, row) != nullptr
                                   : dest8 ? dest8->TileAlloc(col, row) != nullptr
                                           : dest1->TileAlloc(col, row) != nullptr;
            if (allocated) tiles.push_back({&job, col, row});
        }
    // Pointers are taken only once tiles has stopped growing; a reallocation would leave them
    // dangling.
    std::vector<void*> items;
    items.reserve(tiles.size());
    for (TTileItem<Texel>& tile : tiles) items.push_back(&tile);
    // The items and the job are locals of this function, so no worker may outlive this call.
    return NRunUntilCancelled(&FillTile<Texel>, items, info.callback);
}

} // namespace

// Maps the pivot to the pattern's centre. With angle 0, zoom 2, scale 1, pivotX 100 and tw 64, U0
// is 32 - 50 = -18 texels and dUx half a texel, so x = 100 reads -18 + 50 = 32.
TTextureMapping GetFillTextureVar(const CFilterTextureInfo& info, int tw, int th) {
    const double c = std::cos(info.angle), n = std::sin(-info.angle);
    // A zoom of 0 makes this infinite; Fixed then clamps the results, or gives 0 where infinity
    // met a zero.
    const double inv = 1.0 / info.zoom, k = info.scale;
    double px = info.pivotX * c - info.pivotY * n, py = info.pivotX * n + info.pivotY * c;
    // Only a scale below 1 shrinks the pivot, while the offsets below follow the scale both ways.
    if (k < 1.0) px *= k, py *= k;
    TTextureMapping m;
    m.U0 = Fixed((tw * 0.5 - std::trunc(px * inv)) * kOne, kStartLimit);
    m.V0 = Fixed((th * 0.5 - std::trunc(py * inv)) * kOne, kStartLimit);
    m.dUx = Fixed(inv * c * kOne, kStepLimit);
    m.dVx = Fixed(inv * n * kOne, kStepLimit);
    // The x step turned a quarter: cos(pi / 2) in doubles is not quite 0, and is kept so.
    const double q = std::cos(std::numbers::pi / 2);
    m.dUy = Fixed((q * inv * c - inv * n) * kOne, kStepLimit);
    m.dVy = Fixed((q * inv * n + inv * c) * kOne, kStepLimit);
    // The offset is turned with the pattern but not divided by the zoom, so it counts texels, cut
    // to whole ones.
    m.O1 = Fixed((info.offsetX * c - info.offsetY * n) * k, kTexelLimit);
    m.O2 = Fixed((info.offsetX * n + info.offsetY * c) * k, kTexelLimit);
    return m;
}

bool IsFillTextureSlow(const CImageTile32& texture, const CFilterTextureInfo& info) {
    // Widened before multiplying so large sizes cannot overflow an int. A 255 x 257 pattern has
    // 65535 pixels and is still copied shifted; 256 x 256 is over the limit.
    return info.hue != 0.0 && int64_t(texture.Width()) * texture.Height() > kHueCopyLimit;
}

TBpp32 HueShifted(TBpp32 colour, double degrees) {
    double h, l, s;
    RGB2HLS(colour, &h, &l, &s);
    // A negative hue marks a colour without one, such as a grey, which a shift leaves alone.
    if (h < 0.0) return colour;
    h = std::fmod(h + degrees, 360.0);
    // fmod keeps the sign: hue 30 shifted by -90 gives -60, brought back to 300.
    if (h < 0.0) h += 360.0;
    HLS2RGB(h, l, s, &colour);
    return colour;
}

bool FilterTexture32(CImageTile32* dest32, CImageTile8* dest8, CImageTile1* dest1, const NRECT& rect,
                     const CImageTile8* mask, const CImageTile32& texture, double, double,
                     const CFilterTextureInfo& info, const CDitherSource* dither) {
    // Small patterns are shifted once while being copied; for larger ones Fill sets huePerPixel
    // instead. The two unnamed doubles are not read.
    const bool hueCopy = info.hue != 0.0 && !IsFillTextureSlow(texture, info);
    return Fill<TBpp32>(dest32, dest8, dest1, rect, mask, texture, info, dither, hueCopy);
}

bool FilterTexture8(CImageTile32* dest32, CImageTile8* dest8, CImageTile1* dest1, const NRECT& rect,
                    const CImageTile8* mask, const CImageTile8& texture, double, double,
                    const CFilterTextureInfo& info, const CDitherSource* dither) {
    // Grey texels have no hue, so info.hue has no effect here.
    return Fill<TBpp8>(dest32, dest8, dest1, rect, mask, texture, info, dither, false);
}

bool FilterTexture1(CImageTile32* dest32, CImageTile8* dest8, CImageTile1* dest1, const NRECT& rect,
                    const CImageTile8* mask, const CImageTile1& texture, double, double,
                    const CFilterTextureInfo& info, const CDitherSource* dither) {
    // As with grey patterns the hue is ignored, and Fetch ignores smooth too.
    return Fill<TBpp1>(dest32, dest8, dest1, rect, mask, texture, info, dither, false);
}

} // namespace kiln
