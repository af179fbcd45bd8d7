#include "core/filters/gauss_blur.h"

#include "core/image/pixel_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace kiln {

namespace {

// The radius up to which the exact kernel runs.
constexpr int kExactRadius = 8;
constexpr int kBoxPasses = 6;

// A weighted sum of pixels. Colour: the weights count every pixel (the alpha mean), and colour
// is weighted by alpha, so transparent pixels pull alpha down without darkening the colour.
template <class Pixel> struct TBlurSum;

template <> struct TBlurSum<TBpp32> {
    int64_t w = 0, a = 0, r = 0, g = 0, b = 0;
    void Add(TBpp32 p, int64_t weight) {
        w += weight;
        if (p.a == 0) return;
        const int64_t k = weight * p.a;
        a += k, r += k * p.r, g += k * p.g, b += k * p.b;
    }
    TBpp32 Value() const {
        if (w <= 0 || a <= 0) return TBpp32{};
        return TBpp32{uint8_t(b / a), uint8_t(g / a), uint8_t(r / a), uint8_t(a / w)};
    }
};

template <> struct TBlurSum<TBpp8> {
    int64_t w = 0, v = 0;
    void Add(TBpp8 p, int64_t weight) { w += weight, v += weight * p.v; }
    TBpp8 Value() const { return TBpp8{uint8_t(w <= 0 || v <= 0 ? 0 : v / w)}; }
};

template <class Pixel> bool IsZero(Pixel p) {
    return p == Pixel{};
}

// The range cut to the image, as x0 .. x1 and y0 .. y1 (exclusive ends).
struct TRange {
    int x0, x1, y0, y1;
};

template <class Tile> TRange ClipRange(const CFilterInfo* info, const Tile& image) {
    const NRECT& r = info->rect;
    auto clamp = [](int64_t v, int hi) { return int(std::clamp<int64_t>(v, 0, hi)); };
    return {clamp(r.x, image.Width()), clamp(r.Right(), image.Width()), clamp(r.y, image.Height()),
            clamp(r.Bottom(), image.Height())};
}

// One line of a pass: rows for the X passes, columns for the Y passes. Line k of the pass,
// position i along it.
template <bool kColumns, class Tile> struct TLine {
    const Tile* src;
    Tile* dst;
    int k;
    typename Tile::PixelType Get(int i) const { return kColumns ? src->PixelGet(k, i) : src->PixelGet(i, k); }
    void Set(int i, typename Tile::PixelType v) const {
        if (kColumns)
            dst->PixelSet(k, i, v);
        else
            dst->PixelSet(i, k, v);
    }
};

// The pass's extent along and across its lines.
template <bool kColumns> struct TPassExtent {
    int lo, hi, length;   // along the line: the range and the image side
    int first, last;      // the lines
    int64_t origin, span; // of the range across the lines, for progress
};

template <bool kColumns, class Tile>
TPassExtent<kColumns> Extent(const CFilterInfo* info, const Tile& image) {
    const TRange r = ClipRange(info, image);
    if (kColumns) return {r.y0, r.y1, image.Height(), r.x0, r.x1, info->rect.x, info->rect.width};
    return {r.x0, r.x1, image.Width(), r.y0, r.y1, info->rect.y, info->rect.height};
}

void Report(const CFilterInfo* info, int line, int64_t origin, int64_t span, double share, double base) {
    if (line % 10 != 0 || span <= 0) return;
    CallbackPercent(info->callback, double(line - origin) / double(span) * share + base);
}

// One box pass of half-width n. A line whose pixels from lo - n to hi + n are all zero is not
// written at all.
template <bool kColumns, class Tile>
void BoxFilter(const CFilterInfo* info, const Tile& src, Tile* dst, int n, int pass) {
    using Pixel = typename Tile::PixelType;
    const TPassExtent<kColumns> e = Extent<kColumns>(info, src);
    std::unique_ptr<Pixel[]> buffer(new (std::nothrow) Pixel[size_t(std::max(e.length, 1))]);
    if (!buffer) return;
    for (int k = e.first; k < e.last; ++k) {
        const TLine<kColumns, Tile> line{&src, dst, k};
        const int from = std::max(0, e.lo - n), to = std::min(e.length - 1, e.hi + n);
        bool empty = true;
        for (int i = from; i <= to; ++i) empty = IsZero(buffer[i] = line.Get(i)) && empty;
        if (!empty) {
            TBlurSum<Pixel> sum;
            for (int i = e.lo; i < std::min(e.hi, e.lo + n); ++i) sum.Add(buffer[i], 1);
            for (int p = e.lo; p < e.hi; ++p) {
                if (p + n < e.hi) sum.Add(buffer[p + n], 1);
                if (p - n - 1 >= e.lo) sum.Add(buffer[p - n - 1], -1);
                line.Set(p, sum.Value());
            }
        }
        Report(info, k, e.origin, e.span, 100.0 / kBoxPasses, pass * 16.0);
    }
}

// One exact pass with the integer weights w[0 .. h].
template <bool kColumns, class Tile>
void GaussPass(const CFilterInfo* info, const Tile& src, Tile* dst, const std::vector<int>& w) {
    using Pixel = typename Tile::PixelType;
    const TPassExtent<kColumns> e = Extent<kColumns>(info, src);
    std::unique_ptr<Pixel[]> buffer(new (std::nothrow) Pixel[size_t(std::max(e.length, 1))]);
    if (!buffer) return;
    const int h = int(w.size()) - 1;
    for (int k = e.first; k < e.last; ++k) {
        const TLine<kColumns, Tile> line{&src, dst, k};
        bool empty = true;
        for (int i = e.lo; i < e.hi; ++i) empty = IsZero(buffer[i] = line.Get(i)) && empty;
        if (empty) continue;
        for (int p = e.lo; p < e.hi; ++p) {
            TBlurSum<Pixel> sum;
            for (int m = std::max(-h, e.lo - p); m <= std::min(h, e.hi - 1 - p); ++m)
                sum.Add(buffer[p + m], w[std::abs(m)]);
            line.Set(p, sum.Value());
        }
        Report(info, k, e.origin, e.span, 50.0, kColumns ? 50.0 : 0.0);
    }
}

std::vector<int> GaussWeights(double r) {
    const int h = std::max(0, int(3.0 * r));
    std::vector<int> w(size_t(h) + 1);
    for (int i = 0; i <= h; ++i) w[i] = int(std::exp(-double(i) * i / (2.0 * r * r)) * 64.0);
    return w;
}

// The work images of one call: empty, of the image's size. False when they cannot be sized.
template <class Tile> bool MakeWork(const Tile& image, Tile& work) {
    return work.Resize(image.Width(), image.Height());
}

template <class Tile> void Exact(const CFilterInfo* info, Tile* image, double r) {
    if (!info || !image || !(r > 0)) return;
    const std::vector<int> w = GaussWeights(r);
    Tile t1, t2;
    if (!MakeWork(*image, t1) || (info->mask && !MakeWork(*image, t2))) return;
    GaussPass<false>(info, *image, &t1, w);
    if (!info->mask) {
        GaussPass<true>(info, t1, image, w);
        return;
    }
    GaussPass<true>(info, t1, &t2, w);
    MergeBlur(info, t2, image);
}

template <class Tile> void Box(const CFilterInfo* info, Tile* image, double r) {
    if (!info || !image || !(r > 0)) return;
    const int n = std::max(1, int(r));
    if (n <= kExactRadius) {
        Exact(info, image, r);
        return;
    }
    Tile t1, t2;
    if (!MakeWork(*image, t1) || (info->mask && !MakeWork(*image, t2))) return;
    // Without a mask the passes go back and forth between the image and one work image; with
    // one, the image is only read and the result merged through the mask at the end.
    Tile* a = info->mask ? &t2 : image;
    BoxFilter<false>(info, *image, &t1, n, 0);
    BoxFilter<true>(info, t1, a, n, 1);
    for (int pass = 2; pass < kBoxPasses; pass += 2) {
        BoxFilter<false>(info, *a, &t1, n, pass);
        BoxFilter<true>(info, t1, a, n, pass + 1);
    }
    if (info->mask) MergeBlur(info, t2, image);
}

TBpp32 Merge(TBpp32 o, TBpp32 b, int m) {
    if (o.a == 0) return TBpp32{b.b, b.g, b.r, uint8_t(m * b.a / 255)};
    const int k = 255 - m;
    auto mix = [k, m](int oc, int bc) { return uint8_t(Div255(oc * k + bc * m)); };
    return TBpp32{mix(o.b, b.b), mix(o.g, b.g), mix(o.r, b.r), mix(o.a, b.a)};
}

TBpp8 Merge(TBpp8 o, TBpp8 b, int m) {
    return TBpp8{uint8_t(Div255(o.v * (255 - m) + b.v * m))};
}

template <class Tile> void MergeThrough(const CFilterInfo* info, const Tile& blurred, Tile* image) {
    if (!info || !image) return;
    const TRange r = ClipRange(info, *image);
    const CImageTile8* mask = info->mask;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const int mx = x + info->ofsX, my = y + info->ofsY;
            if (mask && (mx < 0 || my < 0 || mx >= mask->Width() || my >= mask->Height())) continue;
            const int m = mask ? mask->PixelGet(mx, my).v : 255;
            if (m == 0) continue;
            const auto b = blurred.PixelGet(x, y);
            image->PixelSet(x, y, m == 255 ? b : Merge(image->PixelGet(x, y), b, m));
        }
}

} // namespace

void GaussBlurBox(const CFilterInfo* info, CImageTile32* image, double radius) {
    Box(info, image, radius);
}

void GaussBlurBox(const CFilterInfo* info, CImageTile8* image, double radius) {
    Box(info, image, radius);
}

void GaussBlur(const CFilterInfo* info, CImageTile32* image, double radius) {
    Exact(info, image, radius);
}

void GaussBlur(const CFilterInfo* info, CImageTile8* image, double radius) {
    Exact(info, image, radius);
}

void MergeBlur(const CFilterInfo* info, const CImageTile32& blurred, CImageTile32* image) {
    MergeThrough(info, blurred, image);
}

void MergeBlur(const CFilterInfo* info, const CImageTile8& blurred, CImageTile8* image) {
    MergeThrough(info, blurred, image);
}

} // namespace kiln
