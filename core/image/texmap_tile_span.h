#pragma once
// The texture mapper's span between two tiled 32-bit images, by nearest pixel or bilinear: the
// same samples and the same composite as PixelGetNearest / PixelGetAA and TexelSet give pixel by
// pixel, but read and written through the cells' tile rows. A transform applied to a whole page
// samples tens of millions of pixels; the pixel calls of the tiled image find the cell, check
// the bounds and call out of line for each of the four neighbours of every sample.
#include "core/image/blend_onto.h"
#include "core/image/image_tile.h"
#include "core/image/sampling.h"

#include <algorithm>
#include <cstdint>

namespace kiln {

namespace texmap_tile_span_detail {

constexpr int kSide = CImageTile32::kSide;

inline const TBpp32* TileRow(const CImage32* tile, int y) {
    return reinterpret_cast<const TBpp32*>(tile->pixels + size_t(y % kSide) * CImageTile32::kChunkBytes);
}

inline TBpp32* TileRow(CImage32* tile, int y) {
    return reinterpret_cast<TBpp32*>(tile->pixels + size_t(y % kSide) * CImageTile32::kChunkBytes);
}

// The 2 x 2 block at (u, v) .. (u + 1, v + 1) as PixelGet reads it: 0 outside the image, a flat
// cell's value, else the tile's pixels.
inline void Block(const CImageTile32& src, int u, int v, TBpp32& p00, TBpp32& p10, TBpp32& p01, TBpp32& p11) {
    const bool inside = u >= 0 && v >= 0 && u + 1 < src.Width() && v + 1 < src.Height();
    if (!inside || (u % kSide) == kSide - 1 || (v % kSide) == kSide - 1) {
        p00 = src.PixelGet(u, v), p10 = src.PixelGet(u + 1, v);
        p01 = src.PixelGet(u, v + 1), p11 = src.PixelGet(u + 1, v + 1);
        return;
    }
    const int col = u / kSide, row = v / kSide;
    if (const CImage32* tile = src.Tile(col, row)) {
        const TBpp32 *top = TileRow(tile, v) + u % kSide, *bottom = TileRow(tile, v + 1) + u % kSide;
        p00 = top[0], p10 = top[1], p01 = bottom[0], p11 = bottom[1];
        return;
    }
    p00 = p10 = p01 = p11 = src.Flat(col, row);
}

inline TBpp32 Nearest(const CImageTile32& src, int64_t U, int64_t V) {
    const int u = sampling_detail::Whole(U), v = sampling_detail::Whole(V);
    if (unsigned(u) >= unsigned(src.Width()) || unsigned(v) >= unsigned(src.Height())) return TBpp32{};
    const int col = u / kSide, row = v / kSide;
    if (const CImage32* tile = src.Tile(col, row)) return TileRow(tile, v)[u % kSide];
    return src.Flat(col, row);
}

// PixelGetAA's sample; four opaque neighbours give the same bytes through a constant divisor.
inline TBpp32 Bilinear(const CImageTile32& src, int64_t U, int64_t V) {
    using namespace sampling_detail;
    const int u = Whole(U), v = Whole(V);
    if (u < -1 || v < -1 || u >= src.Width() || v >= src.Height()) return TBpp32{};
    TBpp32 p00, p10, p01, p11;
    Block(src, u, v, p00, p10, p01, p11);
    const sampling_detail::Bilinear k(int(U >> 8) & 255, int(V >> 8) & 255);
    if ((p00.a & p10.a & p01.a & p11.a) != 255) return Blend(k, p00, p10, p01, p11);
    auto mix = [&](uint8_t TBpp32::*c) {
        return uint8_t((k.w00 * (p00.*c) + k.w10 * (p10.*c) + k.w01 * (p01.*c) + k.w11 * (p11.*c)) / 255);
    };
    return TBpp32{mix(&TBpp32::b), mix(&TBpp32::g), mix(&TBpp32::r), 255};
}

} // namespace texmap_tile_span_detail

// Pixels x .. end - 1 of row y of dst, sampled from src at (U, V) stepping (dU, dV), composited
// as CompositePixel does: a flat cell that already reads as the texel stays flat, any other
// gets its tile. Pixels outside dst are skipped.
template <bool kBilinear>
void TiledSpan32(CImageTile32* dst, const CImageTile32* src, int y, int x, int end, int64_t U, int64_t V,
                 int64_t dU, int64_t dV, uint8_t opacity) {
    namespace detail = texmap_tile_span_detail;
    constexpr int kSide = detail::kSide;
    if (unsigned(y) >= unsigned(dst->Height())) return;
    if (x < 0) U += -int64_t(x) * dU, V += -int64_t(x) * dV, x = 0;
    end = std::min(end, dst->Width());
    const int row = y / kSide;
    while (x < end) {
        const int col = x / kSide, left = col * kSide, stop = std::min(end, left + kSide);
        CImage32* tile = dst->Tile(col, row);
        TBpp32* to = tile ? detail::TileRow(tile, y) : nullptr;
        for (; x < stop; ++x, U += dU, V += dV) {
            const TBpp32 texel = kBilinear ? detail::Bilinear(*src, U, V) : detail::Nearest(*src, U, V);
            if (!to) {
                if (dst->Flat(col, row) == texel || !(tile = dst->TileAllocNC(col, row))) continue;
                to = detail::TileRow(tile, y);
            }
            PixelSetOntoDA(to + (x - left), texel, opacity);
        }
    }
}

} // namespace kiln
