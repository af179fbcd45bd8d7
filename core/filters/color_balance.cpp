/*
 * Tints colours towards up to six hues, most strongly at middle lightness, while keeping each
 * pixel's own luma. ColorBalance works out one colour; the FilterBalance forms apply it to tiles,
 * to a plain image or to an image under a mask, going through CLastBalance to avoid repeating the
 * work for equal neighbours. That memory is local to one tile or one call, so the tile workers
 * share only the constant balance.
 */
#include "core/filters/color_balance.h"

#include "core/filters/range_tiles_mt.h"
#include "core/geometry/grad_mask.h"
#include "core/image/blend_normal.h"
#include "core/image/color_helpers.h"
#include "core/image/color_models.h"

#include <algorithm>
#include <cstdlib>

namespace kiln {

namespace {

// The balance's amounts with their colours, in the order they are laid on.
struct TTint {
    // A member pointer lets one loop read the six amounts in table order. The order matters, since
    // each tint is laid over the result of those before it.
    int TColorBalance::*amount;
    TBpp32 color;
};
constexpr TTint kTints[] = {
    {&TColorBalance::red, Bpp32(0xFFFF0000)},   {&TColorBalance::yellow, Bpp32(0xFFFFFF00)},
    {&TColorBalance::green, Bpp32(0xFF00FF00)}, {&TColorBalance::cyan, Bpp32(0xFF00FFFF)},
    {&TColorBalance::blue, Bpp32(0xFF0000FF)},  {&TColorBalance::magenta, Bpp32(0xFFFF00FF)},
};

// The balanced colour of c, remembering the last one: painted layers hold long runs of one colour.
class CLastBalance {
public:
    explicit CLastBalance(const TColorBalance& balance) : m_balance(balance) {}
    TBpp32 operator()(TBpp32 c) {
        if (!m_valid || c != m_in) {
            m_in = m_out = c;
            ColorBalance(m_out, m_balance);
            m_valid = true;
        }
        return m_out;
    }

private:
    // Held by reference, so the balance must outlive this object.
    const TColorBalance& m_balance;
    TBpp32 m_in{};
    TBpp32 m_out{};
    bool m_valid = false;
};

} // namespace

void ColorBalance(TBpp32& pixel, const TColorBalance& balance) {
    const int lightness = ARGB2L(pixel);
    // Here the weight is at most 2, and 255 * 2 >> 9 is 0, so no tint could be laid anyway.
    if (lightness < 2 || lightness > 253) return;
    const int weight = 128 - std::abs(lightness - 128);
    TBpp32 tinted = pixel;
    bool tint = false;
    for (const TTint& t : kTints) {
        // Amounts below 0 count as 0. The full amount of 255 at lightness 128 gives 32640 >> 9 =
        // 63, about a quarter opacity; 100 at lightness 64 gives 6400 >> 9 = 12.
        const int opacity = (std::clamp(balance.*t.amount, 0, 255) * weight) >> 9;
        if (opacity == 0) continue;
        PixelSet(&tinted, &t.color, uint8_t(opacity));
        tint = true;
    }
    // Untinted (no amount, or too near black or white to take one), the trip through hue, chroma and luma would only add its rounding.
    if (!tint) return;
    double hue = 0, chroma = 0, luma = 0, tintedLuma = 0;
    RGB2HCL(pixel, &hue, &chroma, &luma);
    // The second call overwrites hue and chroma on purpose: they come from the tinted colour, luma
    // from the original, and tintedLuma is dropped. Swapping the calls would lose the tint.
    RGB2HCL(tinted, &hue, &chroma, &tintedLuma);
    int r = 0, g = 0, b = 0;
    HCL2RGB(hue, chroma, luma, &r, &g, &b);
    // Alpha is not written, so the pixel keeps its own.
    pixel.r = uint8_t(r), pixel.g = uint8_t(g), pixel.b = uint8_t(b);
}

bool FilterBalance(const CFilterInfo& info, CImageTile32& image, const TColorBalance& balance) {
    return ForRangeTilesMT(info, image, [&](CImage32& tile, int left, int top) {
        // One memory per tile: workers sharing one would overwrite each other's last colour.
        CLastBalance balanced(balance);
        for (int y = 0; y < CImageTile32::kSide; ++y) {
            TBpp32* row = tile.PixelAddressNC(0, y);
            for (int x = 0; x < CImageTile32::kSide; ++x) {
                if (row[x].a == 0) continue;
                const int m =
                    GradMaskAt(info.mask, int64_t(left) + x + info.ofsX, int64_t(top) + y + info.ofsY);
                if (m == 0) continue;
                const TBpp32 n = balanced(row[x]);
                // The balanced colour is laid over the old one with the mask value as its opacity,
                // so soft selection edges change gradually.
                PixelSet(&row[x], &n, uint8_t(m));
            }
        }
    });
}

void FilterBalance(CImage32& image, const TColorBalance& balance) {
    CLastBalance balanced(balance);
    for (int y = 0; y < image.height; ++y) {
        TBpp32* row = image.PixelAddressNC(0, y);
        for (int x = 0; x < image.width; ++x)
            if (row[x].a != 0) row[x] = balanced(row[x]);
    }
}

void FilterBalance(CImage32& image, const CImage8& mask, const TColorBalance& balance) {
    CLastBalance balanced(balance);
    // Image and mask are matched at their top left corners; pixels outside the area they share
    // stay unchanged.
    const int w = std::min(image.width, mask.width), h = std::min(image.height, mask.height);
    for (int y = 0; y < h; ++y) {
        TBpp32* row = image.PixelAddressNC(0, y);
        const TBpp8* m = mask.PixelAddressNC(0, y);
        for (int x = 0; x < w; ++x) {
            if (m[x].v == 0 || row[x].a == 0) continue;
            const TBpp32 n = balanced(row[x]);
            PixelSet(&row[x], &n, m[x].v);
        }
    }
}

} // namespace kiln
