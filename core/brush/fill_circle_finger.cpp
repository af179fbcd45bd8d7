/*
 * Smudges a disc of an image by pulling each of its pixels towards the matching pixel of a source
 * image. The two public functions share one template, which walks the disc's clipped box row by
 * row. For each pixel it takes a level from the disc, scales it by the mask and then by the rim
 * coverage, and passes it as the weight to the Smudge overload for the pixel type. Changes are
 * made in a buffered row and handed back once the row is finished.
 */
#include "core/brush/fill_circle_finger.h"

#include "core/base/numeric.h"
#include "core/brush/brush_disc.h"

#include <algorithm>

namespace kiln {

namespace {

// t / 65535, in the fingers' rounding.
constexpr int64_t Div16(int64_t t) {
    // Divides without a division and rounds down: 65534 gives 0, 65535 gives 1, and 65535 x 65535
    // gives exactly 65535, so full weight keeps full values.
    return (t + (t >> 16) + 1) >> 16;
}

// p over d by both alphas at weight a (0..65535).
void Smudge(TBpp64& d, const TBpp64& p, int64_t a, bool keepAlpha) {
    // s is the source's weighted alpha, v the destination's alpha and x the alpha of both
    // combined; x = 0 means there is no colour to mix. With both alphas 65535 and a = 32768, s is
    // 32768 and w is 32767, so the colours mix about evenly.
    const int64_t s = Div16(p.a * a), v = Div16(d.a * int64_t{65535});
    const int64_t x = Div16(p.a * a + d.a * int64_t{65535} - s * v);
    if (x <= 0) return;
    const int64_t w = Div16(v * (65535 - s));
    auto mix = [&](uint16_t& dc, uint16_t pc) {
        // Equal channels are skipped because the truncated shares can add up to less than x, which
        // would lower a colour that should stay the same.
        if (dc != pc) dc = uint16_t(std::min<int64_t>((dc * w + pc * s) / x, 65535));
    };
    mix(d.b, p.b), mix(d.g, p.g), mix(d.r, p.r);
    // Alpha moves linearly towards the source's alpha, not to x, so a transparent source leaves
    // the colour alone and fades the pixel out.
    if (!keepAlpha) d.a = uint16_t(Div16(d.a * (65535 - a) + p.a * a));
}

void Smudge(TBpp16& d, const TBpp16& p, int64_t a, bool) {
    d.v = uint16_t(Div16(d.v * (65535 - a) + p.v * a));
}

// The level of pixel (x, y) before the mask, or 0 to leave it; partial tells whether the rim
// coverage still applies.
template <class Disc> int64_t FingerLevel(const Disc& disc, int x, int y, int64_t opacity, bool& partial) {
    if (disc.Faded()) {
        partial = disc.Small();
        return disc.FadeLevel(x, y);
    }
    partial = true;
    // Small discs skip the corner tests, since a disc can touch a pixel without containing any of
    // its corners; coverage decides instead.
    if (disc.Small()) return opacity;
    if (disc.CornerInCore(x, y)) {
        partial = false;
        return opacity;
    }
    const int corners = disc.CornersInside(x, y);
    partial = corners < 4;
    return corners == 0 ? 0 : opacity;
}

template <class Tile>
bool FingerDisc(Tile* image, CImageTile8* mask, Tile* source, int sourceX, int sourceY, int maskX, int maskY,
                double cx, double cy, double r, const CCircleInfo<typename Tile::PixelType>* info,
                bool keepAlpha) {
    using Pixel = typename Tile::PixelType;
    CBrushDisc<8, Pixel> disc;
    if (!image || !source || !disc.Init(info, cx, cy, r, image->Width(), image->Height())) return false;
    const TClipFillInfo& box = disc.Box();
    // Source positions relative to the disc's whole-pixel centre, kept wide against far offsets.
    const int64_t originX = int64_t(sourceX) - TruncToInt(cx), originY = int64_t(sourceY) - TruncToInt(cy);
    const int64_t lastX = source->Width() - 1, lastY = source->Height() - 1;
    auto sourcePixel = [&](int x, int y) {
        // With sourceX = 40 and cx = 100.7 the origin is -60, so pixel 103 reads source column 43;
        // the clamp repeats the edge pixels.
        return source->PixelGet(int(std::max<int64_t>(std::min(originX + x, lastX), 0)),
                                int(std::max<int64_t>(std::min(originY + y, lastY), 0)));
    };
    for (int y = box.y; y < box.y + box.h; ++y) {
        const TBpp8* maskRow = nullptr;
        if (mask) {
            const int my = y + maskY, mx = box.x + maskX;
            // The unsigned comparison also rejects negative rows. Only rows entirely beside the
            // mask are dropped here; columns that stick out are checked per pixel below.
            if (unsigned(my) >= unsigned(mask->Height()) || mx >= mask->Width() || mx + box.w <= 0) continue;
            maskRow = mask->CachePush(mask->MainCache(), mx, my, box.w);
            if (!maskRow) continue;
        }
        // The buffered rows are indexed by absolute x, not from the box's left edge.
        Pixel* row = image->CachePush(image->MainCache(), box.x, y, box.w);
        if (!row) continue;
        for (int x = box.x; x < box.x + box.w; ++x) {
            bool partial;
            int64_t a = FingerLevel(disc, x, y, info->opacity, partial);
            if (a == 0) continue;
            if (maskRow) {
                const int mx = x + maskX;
                if (unsigned(mx) >= unsigned(mask->Width()) || maskRow[mx].v == 0) continue;
                // Adding 1 lets the shift stand in for a division: mask 128 at level 65535 gives
                // 32768.
                a = (maskRow[mx].v * (a + 1)) >> 8;
            }
            if (partial) {
                const int coverage = disc.Coverage(x, y);
                if (coverage == 0) continue;
                a = coverage * a / 255;
            }
            Smudge(row[x], sourcePixel(x, y), a, keepAlpha);
        }
        image->CachePop(reinterpret_cast<unsigned char*>(row), box.x, y, box.w);
    }
    return true;
}

} // namespace

bool FillCircleFinger64(CImageTile64* image, CImageTile8* mask, CImageTile64* source, int sourceX,
                        int sourceY, int maskX, int maskY, double cx, double cy, double r,
                        const CCircleInfo<TBpp64>* info, bool keepAlpha) {
    return FingerDisc(image, mask, source, sourceX, sourceY, maskX, maskY, cx, cy, r, info, keepAlpha);
}

bool FillCircleFinger16(CImageTile16* image, CImageTile8* mask, CImageTile16* source, int sourceX,
                        int sourceY, int maskX, int maskY, double cx, double cy, double r,
                        const CCircleInfo<TBpp16>* info) {
    return FingerDisc(image, mask, source, sourceX, sourceY, maskX, maskY, cx, cy, r, info, false);
}

} // namespace kiln
