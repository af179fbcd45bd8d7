#include "core/engine/wc_edge.h"

#include "core/image/blend_normal.h"
#include "core/image/color_models.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kiln {

namespace {

// The fall-off of the growth by distance 0..n.
const int* GrowthWeights(int n) {
    static const int kWeights[kWcEdgeMaxGrowth + 1][kWcEdgeMaxGrowth + 1] = {
        {255},
        {255, 128},
        {255, 255, 127},
        {255, 255, 170, 85},
        {255, 255, 255, 170, 85},
        {255, 255, 255, 189, 126, 63},
        {255, 255, 255, 255, 189, 126, 63},
        {255, 255, 255, 255, 204, 153, 102, 51},
        {255, 255, 255, 255, 255, 204, 153, 102, 51},
        {255, 255, 255, 255, 255, 210, 168, 126, 84, 42},
        {255, 255, 255, 255, 255, 255, 210, 168, 126, 84, 42},
    };
    return kWeights[n];
}

// out[i] = max(out[i], in[i] x weight / 255) over a run.
inline void RaiseRun(uint8_t* __restrict out, const uint8_t* __restrict in, int count, int weight) {
    if (weight == 255) {
        for (int i = 0; i < count; ++i) out[i] = std::max(out[i], in[i]);
        return;
    }
    // Div255 in 16-bit steps: the product and the sum stay below 65536, so runs of it vectorise
    // eight or sixteen pixels at a time.
    const auto w = uint16_t(weight);
    for (int i = 0; i < count; ++i) {
        const auto x = uint16_t(in[i] * w);
        const auto v = uint8_t(uint16_t(x + 1 + (x >> 8)) >> 8);
        out[i] = std::max(out[i], v);
    }
}

// The part of the image the rectangle covers; the whole image for null.
NRECT Area(const NRECT* rect, int width, int height) {
    const NRECT whole(0, 0, width, height);
    if (!rect) return whole;
    NRECT r;
    r.GetAnd(*rect, whole);
    return r;
}

} // namespace

void MakeWcEdgeTable(int* table) {
    for (int i = 0; i < 256; ++i) table[i] = int(std::pow(i / 255.0, 2.5) * 255.0);
}

int DetectWcEdge(const CImageTile32* src, int x, int y, const int* table) {
    auto alpha = [src](int px, int py) { return int(src->PixelGet(px, py).a); };
    return wc_edge_detail::Strength(alpha(x, y), alpha(x - 1, y), alpha(x + 1, y), alpha(x, y - 1),
                                    alpha(x, y + 1), table);
}

void GetWcEdge(const CImageTile32* src, CImageTile8* edge, const NRECT* rect, int threshold) {
    const int width = src->Width(), height = src->Height();
    const NRECT area = Area(rect, width, height);
    if (area.IsNull() || area.width <= 0 || area.height <= 0) return;
    int table[256];
    MakeWcEdgeTable(table);
    NRECT cells = area;
    cells.Align(kLayerTileSide);
    cells.Div(kLayerTileSide);
    for (int row = cells.y; row < cells.Bottom(); ++row) {
        for (int col = cells.x; col < cells.Right(); ++col) {
            const CImage32* tile = src->Tile(col, row);
            if (!tile) continue;
            const int x0 = col * kLayerTileSide, y0 = row * kLayerTileSide;
            const int i0 = std::max(area.x - x0, 0),
                      i1 = int(std::min<int64_t>(area.Right() - x0, kLayerTileSide));
            const int j0 = std::max(area.y - y0, 0),
                      j1 = int(std::min<int64_t>(area.Bottom() - y0, kLayerTileSide));
            CImage8* out = edge->Tile(col, row);
            const TBpp8 flat = edge->Flat(col, row);
            for (int j = j0; j < j1; ++j) {
                const int y = y0 + j;
                // Neighbours in other tiles, or outside the image, are read through the image.
                const bool rowInside = j > 0 && j < kLayerTileSide - 1 && y + 1 < height;
                const TBpp32* pixels = tile->PixelAddressNC(0, j);
                for (int i = i0; i < i1; ++i) {
                    if (pixels[i].a == 0) continue; // transparent pixels have no edge
                    const int x = x0 + i;
                    const bool inside = rowInside && i > 0 && i < kLayerTileSide - 1 && x + 1 < width;
                    const int s =
                        inside ? DetectWcEdgeFast(tile, i, j, table) : DetectWcEdge(src, x, y, table);
                    if (s <= threshold) continue;
                    if (!out) {
                        if (flat.v == s || !(out = edge->TileAlloc(col, row))) continue;
                    }
                    out->PixelSetNC(i, j, TBpp8{uint8_t(std::min(s, 255))});
                }
            }
        }
    }
}

bool ExtendBlur8(CImageTile8* img, int n, bool soft, const NRECT* rect) {
    if (n < 0 || n > kWcEdgeMaxGrowth) return false;
    const int width = img->Width(), height = img->Height();
    const NRECT area = Area(rect, width, height);
    if (n == 0 || area.IsNull() || area.width <= 0 || area.height <= 0) return true;
    int weight[kWcEdgeMaxGrowth + 1];
    for (int d = 0; d <= n; ++d) weight[d] = soft ? GrowthWeights(n)[d] : 255;

    // The horizontal pass lands in a ring of the 2n + 1 rows that one output row of the vertical
    // pass reads. Output row y is written right after row y + n of the horizontal pass is made,
    // so every source row is read before the vertical pass changes it: the result is that of
    // running the whole horizontal pass first, without a temporary image of the layer's size.
    const int span = area.width, ringRows = 2 * n + 1;
    std::vector<uint8_t> ring(size_t(ringRows) * size_t(span));
    std::vector<char> ringLit(size_t(ringRows), 0);
    std::vector<uint8_t> window(size_t(span) + 2 * size_t(n), 0);
    std::vector<TBpp8> rowBuffer(size_t(img->Cols()) * kLayerTileSide);
    auto slot = [ringRows](int t) { return ((t % ringRows) + ringRows) % ringRows; };

    // Row t of the horizontal pass: every pixel raised by its row neighbours within n.
    auto horizontal = [&](int t) {
        uint8_t* out = ring.data() + size_t(slot(t)) * size_t(span);
        char& lit = ringLit[size_t(slot(t))];
        lit = 0;
        if (t < area.y || t >= area.Bottom() || !img->IsLineColored(area.x, t, span)) return;
        if (!img->CachePush(rowBuffer.data(), area.x, t, span)) return;
        const auto* row = reinterpret_cast<const uint8_t*>(rowBuffer.data()) + area.x;
        if (std::all_of(row, row + span, [](uint8_t v) { return v == 0; })) return;
        std::copy(row, row + span, window.begin() + n);
        std::fill(out, out + span, uint8_t(0));
        for (int d = -n; d <= n; ++d) RaiseRun(out, window.data() + n + d, span, weight[std::abs(d)]);
        lit = 1;
    };

    const int yBegin = std::max(area.y - n, 0);
    const int yEnd = int(std::min<int64_t>(area.Bottom() + n, height));
    for (int t = yBegin - n; t < yBegin + n; ++t) horizontal(t);
    for (int y = yBegin; y < yEnd; ++y) {
        horizontal(y + n);
        bool any = false;
        for (int d = -n; d <= n && !any; ++d) any = ringLit[size_t(slot(y + d))];
        if (!any || !img->CachePush(rowBuffer.data(), area.x, y, span)) continue;
        auto* out = reinterpret_cast<uint8_t*>(rowBuffer.data()) + area.x;
        for (int d = -n; d <= n; ++d)
            if (ringLit[size_t(slot(y + d))])
                RaiseRun(out, ring.data() + size_t(slot(y + d)) * size_t(span), span, weight[std::abs(d)]);
        img->CachePop(reinterpret_cast<unsigned char*>(rowBuffer.data()), area.x, y, span);
    }
    return true;
}

void ApplyWcEdgeTile(const CImage8* edgeTile, CImageTile32* dst, int tileX, int tileY, int left, int top,
                     int right, int bottom, int type, int alpha) {
    CImage32* tile = dst->Tile(tileX, tileY);
    if (!tile) return;
    alpha = std::clamp(alpha, 0, 255);
    const TBpp32 black = Bpp32(0xFF000000);
    // A stroke is mostly one colour at a few strengths: the last result is reused. Alpha takes
    // no part in the change, so only the colour is compared.
    uint32_t lastIn = 0;
    TBpp32 lastOut{};
    int lastC = -1;
    for (int j = top; j < bottom; ++j) {
        for (int i = left; i < right; ++i) {
            const int a = edgeTile->PixelAddressNC(i, j)->v;
            if (a == 0) continue;
            const int c = alpha == 255 ? a : (alpha * a + ((alpha * a + 1) >> 8) + 1) >> 8;
            TBpp32* pixel = tile->PixelAddressNC(i, j);
            const uint32_t colour = pixel->Word() & 0xFFFFFFu;
            if (c == lastC && colour == lastIn) {
                pixel->r = lastOut.r, pixel->g = lastOut.g, pixel->b = lastOut.b;
                continue;
            }
            lastIn = colour;
            lastC = c;
            double h, s, v;
            RGB2HSV(*pixel, &h, &s, &v);
            // Greys have no hue to saturate; they only darken.
            if (h >= 0) HSV2RGB(h, std::min(1.0, s + c / 255.0 * 0.25), v, pixel);
            const int opacity = type == 1 ? c / 3 : type == 0 ? c / 10 : 0;
            PixelSet(pixel, &black, uint8_t(opacity));
            lastOut = *pixel;
        }
    }
}

void ApplyWcEdge(const CImageTile8* edge, CImageTile32* dst, int type, int alpha, const NRECT* rect) {
    const NRECT area = Area(rect, dst->Width(), dst->Height());
    if (area.IsNull() || area.width <= 0 || area.height <= 0) return;
    NRECT cells = area;
    cells.Align(kLayerTileSide);
    cells.Div(kLayerTileSide);
    for (int row = cells.y; row < cells.Bottom(); ++row) {
        for (int col = cells.x; col < cells.Right(); ++col) {
            const CImage8* tile = edge->Tile(col, row);
            if (!tile) continue;
            const int x0 = col * kLayerTileSide, y0 = row * kLayerTileSide;
            ApplyWcEdgeTile(tile, dst, col, row, std::max(area.x - x0, 0), std::max(area.y - y0, 0),
                            int(std::min<int64_t>(area.Right() - x0, kLayerTileSide)),
                            int(std::min<int64_t>(area.Bottom() - y0, kLayerTileSide)), type, alpha);
        }
    }
}

} // namespace kiln
