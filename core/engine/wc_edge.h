#pragma once
// The watercolour edge: where painted areas meet empty canvas or their alpha changes, colours
// become more saturated and darker, as watercolour pools at the rim of a wet stroke. Strength
// is found from the alpha contrast of each pixel with its four neighbours, grown outward with a
// soft fall-off, and then applied to a copy of the colours; the layer's own pixels never change.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"

namespace kiln {

constexpr int kWcEdgeThreshold = 16;
constexpr int kWcEdgeMaxGrowth = 10;

// table[i] = (i / 255)^2.5 x 255: weak contrasts are suppressed, strong ones pass.
void MakeWcEdgeTable(int* table);

namespace wc_edge_detail {

// The strength from a pixel's alpha and its four neighbours' (left, right, above, below).
inline int Strength(int a, int l, int r, int u, int d, const int* table) {
    if (a == 0) return 0;
    int contrast = (l > r ? l - r : r - l) + (u > d ? u - d : d - u);
    if (contrast == 0) return 0;
    if (l == 0 || r == 0 || u == 0 || d == 0) contrast += 255;
    return table[contrast < 255 ? contrast : 255];
}

} // namespace wc_edge_detail

// The strength 0..255 of pixel (x, y); a neighbour outside the image counts as transparent.
int DetectWcEdge(const CImageTile32* src, int x, int y, const int* table);
// The same within one tile, for pixels off its border; inline, as every painted pixel of a
// brush step's rectangle goes through it.
inline int DetectWcEdgeFast(const CImage32* tile, int x, int y, const int* table) {
    auto alpha = [tile](int px, int py) { return int(tile->PixelAddressNC(px, py)->a); };
    return wc_edge_detail::Strength(alpha(x, y), alpha(x - 1, y), alpha(x + 1, y), alpha(x, y - 1),
                                    alpha(x, y + 1), table);
}
// Writes strengths above threshold into edge (cleared beforehand), inside rect or everywhere
// when it is null. Only allocated source tiles are examined: a uniform tile has no edge inside
// it, and its border pixels are passed over as well.
void GetWcEdge(const CImageTile32* src, CImageTile8* edge, const NRECT* rect, int threshold);
// Grows the strengths inside rect (all when null) by up to n pixels, with the soft fall-off or
// as a plain square maximum; values only grow. False, changing nothing, for n outside 0..10.
bool ExtendBlur8(CImageTile8* img, int n, bool soft, const NRECT* rect);
// Applies the strengths to the colours of dst inside rect (all when null). A strength A counts
// as c = A x alpha / 255 (alpha 0..255, the effect's opacity): saturation rises by up to a
// quarter, and black is laid over at c / 10 for type 0 and c / 3 for type 1; pixel alpha stays.
// Uniform tiles of dst are left alone.
void ApplyWcEdge(const CImageTile8* edge, CImageTile32* dst, int type, int alpha, const NRECT* rect);
// One tile of that: columns left .. right - 1 and rows top .. bottom - 1 of tile (tileX, tileY).
void ApplyWcEdgeTile(const CImage8* edgeTile, CImageTile32* dst, int tileX, int tileY, int left, int top,
                     int right, int bottom, int type, int alpha);

} // namespace kiln
