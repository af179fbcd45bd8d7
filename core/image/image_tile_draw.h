#pragma once
// Member definitions of the tiled image: rectangle fills and spans on the main row buffer, and
// blits from tile row to tile row. Included only by image_tile.cpp, which instantiates the five
// formats.
#include "core/image/blt_tile_rows.h"
#include "core/image/image_tile_storage.h"

#include <algorithm>
#include <cmath>

namespace kiln {

KILN_TILE_TEMPLATE template <class Change> void KILN_TILE::EditRow(int lo, int y, int n, Change change) {
    TPixel* buffer = MainCache();
    if (!CachePush(buffer, lo, y, n)) return;
    change(buffer);
    CachePop(reinterpret_cast<unsigned char*>(buffer), lo, y, n);
}

KILN_TILE_TEMPLATE bool KILN_TILE::Fill(CFillInfo<TPixel>* info, int x, int y, int w, int h) {
    TClipFillInfo r{x, y, w, h};
    if (!ClipFillInfo(TClipSize{m_width, m_height}, r)) return false;
    for (int row = r.y; row < r.y + r.h; ++row)
        EditRow(r.x, row, r.w, [&](TPixel* buffer) { kiln::Fill(info, buffer, r.x, r.w); });
    return true;
}

KILN_TILE_TEMPLATE bool KILN_TILE::Blt(CBltInfo<TPixel>* info, int dx, int dy, CImageTile& src, int sx,
                                       int sy, int w, int h) {
    if (&src == this) return false; // blending in place would read rows it has already written
    return BltTileRows(info, *this, dx, dy, src, sx, sy, w, h, [](int, const TClipBltInfo&) {});
}

KILN_TILE_TEMPLATE bool KILN_TILE::FillSpan(int x1, int x2, int y, TFillOp op, TPixel v, Channel opacity) {
    if (unsigned(y) >= unsigned(m_height)) return false;
    const int hi = std::max(x1, x2), lo = std::min(x1, x2);
    if (hi < 0 || lo >= m_width) return false;
    const int start = std::max(lo, 0);
    const int n = std::min(hi, m_width - 1) - start + 1;
    CFillInfo<TPixel> info;
    info.op = op;
    info.opacity = opacity;
    info.color = v;
    EditRow(start, y, n, [&](TPixel* buffer) { kiln::Fill(&info, buffer, start, n); });
    return true;
}

KILN_TILE_TEMPLATE bool KILN_TILE::DrawXLine(int x1, int x2, int y, TPixel v, Channel opacity) {
    return FillSpan(x1, x2, y, FillNormalDA, v, opacity);
}

KILN_TILE_TEMPLATE bool KILN_TILE::DrawXLineAbove(int x1, int x2, int y, TBpp8 v,
                                                  uint8_t opacity) requires std::is_same_v<TPixel, TBpp8> {
    // clang 14 compiles a constrained member for every format of an explicit instantiation.
    if constexpr (std::is_same_v<TPixel, TBpp8>) return FillSpan(x1, x2, y, FillMax, v, opacity);
    return false;
}

KILN_TILE_TEMPLATE bool KILN_TILE::DrawXLineAA(double x1, double x2, int y, TPixel v,
                                               uint8_t opacity) requires(std::is_same_v<TPixel, TBpp1> ||
                                                                         std::is_same_v<TPixel, TBpp8> ||
                                                                         std::is_same_v<TPixel, TBpp32>) {
    if (unsigned(y) >= unsigned(m_height)) return false;
    const double lo = std::min(x1, x2), hi = std::max(x1, x2);
    // A span that misses the row entirely (or is not a number) leaves it alone.
    if (m_width <= 0 || !(hi >= 0.0 && lo < double(m_width))) return false;
    // Push exactly the pixels the span kernel may write: trunc(lo) .. trunc(hi) within the row.
    const int start = int(std::clamp(std::trunc(lo), 0.0, double(m_width - 1)));
    const int n = int(std::clamp(std::trunc(hi), 0.0, double(m_width - 1))) - start + 1;
    CFillInfo<TPixel> info;
    info.op = FillCopy;
    info.opacity = opacity;
    info.color = v;
    EditRow(start, y, n, [&](TPixel* buffer) {
        if constexpr (!std::is_same_v<TPixel, TBpp16> && !std::is_same_v<TPixel, TBpp64>) // for clang 14
            FillAA(&info, buffer, m_width, lo, hi);
    });
    return true;
}

} // namespace kiln
