#include "core/filters/gauss_blur.h"

#include "core/base/parallel_lanes.h"
#include "core/base/tick.h"
#include "core/filters/gauss_blur_lines.h"
#include "core/image/image_malloc.h"
#include "core/image/pixel_math.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace kiln {

namespace {

// The radius up to which the exact kernel runs.
constexpr int kExactRadius = 8;
constexpr int kBoxPasses = 6;

using gauss_lines::Inverse;
using gauss_lines::RoundedMean;
using gauss_lines::TTerm;

// A weighted sum of terms in Int: 32 bits hold the exact kernel's sums up to the box blur's
// switch (at most 53 weights of 64 times 255 x 255) and the box windows up to kWideBox; wider
// ones take 64.
template <class Pixel, class Int> struct TBlurSum;

template <class Int> struct TBlurSum<TBpp32, Int> {
    Int a = 0, r = 0, g = 0, b = 0;
    void Add(const TTerm<TBpp32>& t, Int w) { a += w * t.a, r += w * t.r, g += w * t.g, b += w * t.b; }
    // weights: the sum of the weights of the pixels summed, inverse = Inverse(weights). Means
    // round to the nearest level: truncation would darken by half a level on average at every
    // one of the passes.
    TBpp32 Value(Int weights, double inverse) const {
        if (weights <= 0 || a <= 0) return TBpp32{};
        const double perAlpha = Inverse(a);
        return TBpp32{RoundedMean(b, a, perAlpha), RoundedMean(g, a, perAlpha), RoundedMean(r, a, perAlpha),
                      RoundedMean(a, weights, inverse)};
    }
};

template <class Int> struct TBlurSum<TBpp8, Int> {
    Int v = 0;
    void Add(const TTerm<TBpp8>& t, Int w) { v += w * t.v; }
    TBpp8 Value(Int weights, double inverse) const {
        return TBpp8{weights <= 0 || v <= 0 ? uint8_t(0) : RoundedMean(v, weights, inverse)};
    }
};

template <class Pixel> bool IsZero(Pixel p) {
    return p == Pixel{};
}

// Whether pixels[0 .. count - 1] are all zero, a byte at a time so that it runs in vectors.
template <class Pixel> bool AllZero(const Pixel* pixels, int count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
    unsigned char any = 0;
    for (size_t k = 0; k < size_t(count) * sizeof(Pixel); ++k) any |= bytes[k];
    return any == 0;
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

// One line of a pass: rows for the X passes, columns for the Y passes; line k, position i
// along it. Loads and stores go cell by cell straight to the tiles; a store leaves a flat cell
// flat when every value it would get equals the cell's flat value.
template <bool kColumns, class Tile> struct TLine {
    using Pixel = typename Tile::PixelType;
    static constexpr int kSide = Tile::kSide;
    // Pixels from one position to the next within a tile.
    static constexpr size_t kStep = kColumns ? Tile::kChunkBytes / sizeof(Pixel) : 1;

    const Tile* src;
    Tile* dst;
    int k;

    int Col(int i) const { return (kColumns ? k : i) / kSide; }
    int Row(int i) const { return (kColumns ? i : k) / kSide; }
    // The line's pixel at position i in its tile; null for a flat cell.
    Pixel* At(const Tile& image, int i) const {
        unsigned char* chunk = image.TileRowNC(Col(i), kColumns ? i : k);
        return chunk ? reinterpret_cast<Pixel*>(chunk) + (kColumns ? k : i) % kSide : nullptr;
    }
    // The end of position i's cell along the line, at most to.
    static int CellEnd(int i, int to) { return std::min(to, (i / kSide + 1) * kSide); }

    // Positions from .. to - 1 into buffer at their own indexes; true when every one is zero.
    bool Load(int from, int to, Pixel* buffer) const {
        bool zero = true;
        for (int i = from; i < to;) {
            const int end = CellEnd(i, to);
            if (const Pixel* p = At(*src, i)) {
                if constexpr (kColumns) {
                    for (; i < end; ++i, p += kStep) zero = IsZero(buffer[i] = *p) && zero;
                } else {
                    std::memcpy(buffer + i, p, size_t(end - i) * sizeof(Pixel));
                    zero = zero && AllZero(buffer + i, end - i);
                    i = end;
                }
            } else {
                const Pixel flat = src->Flat(Col(i), Row(i));
                zero = zero && IsZero(flat);
                std::fill(buffer + i, buffer + end, flat);
                i = end;
            }
        }
        return zero;
    }
    // values[from .. to - 1] into positions from .. to - 1.
    void Store(int from, int to, const Pixel* values) const {
        for (int i = from; i < to;) {
            const int end = CellEnd(i, to);
            Pixel* p = At(*dst, i);
            if (!p) {
                const Pixel flat = dst->Flat(Col(i), Row(i));
                if (std::all_of(values + i, values + end, [flat](Pixel v) { return v == flat; })) {
                    i = end;
                    continue;
                }
                if (!dst->TileAllocNC(Col(i), Row(i))) {
                    i = end;
                    continue;
                }
                p = At(*dst, i);
            }
            if constexpr (kColumns) {
                for (; i < end; ++i, p += kStep) *p = values[i];
            } else {
                std::memcpy(p, values + i, size_t(end - i) * sizeof(Pixel));
                i = end;
            }
        }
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
    if (!info->callback || line % 10 != 0 || span <= 0) return;
    CallbackPercent(info->callback, double(line - origin) / double(span) * share + base);
}

// The buffers of one line: what it reads, as pixels and as terms, its sums and what it writes.
template <class Pixel> struct TLineBuffers {
    explicit TLineBuffers(int length)
        : in(new (std::nothrow) Pixel[size_t(std::max(length, 1))]),
          out(new (std::nothrow) Pixel[size_t(std::max(length, 1))]),
          terms(new (std::nothrow) TTerm<Pixel>[size_t(std::max(length, 1))]),
          sums(new (std::nothrow) TTerm<Pixel>[size_t(std::max(length, 1))]) {}
    bool Ok() const { return in && out && terms && sums; }
    std::unique_ptr<Pixel[]> in, out;
    std::unique_ptr<TTerm<Pixel>[]> terms, sums;
};

// The lines of the pass in bands of whole tile rows (columns): band b's first line and its end.
template <bool kColumns> struct TBands {
    static constexpr int kBand = CImageTile8::kSide;
    explicit TBands(const TPassExtent<kColumns>& e)
        : first(e.first), last(e.last), firstBand(e.first / kBand),
          count(e.last > e.first ? (e.last - 1) / kBand - firstBand + 1 : 0) {}
    int Begin(size_t b) const { return std::max(first, (firstBand + int(b)) * kBand); }
    int End(size_t b) const { return std::min(last, (firstBand + int(b) + 1) * kBand); }
    int first, last, firstBand, count;
};

// How the passes run their lines: on the calling thread, each line followed by its progress
// report, or in bands of whole tile rows (columns) over the worker pool, where each band writes
// only its own tiles. A pooled run with a callback hands the pool a round of bands at a time and
// reports from the calling thread after each round (the workers only work); once the callback
// answers false no further round starts, in this pass or a later one.
struct TRun {
    bool pool = false;
    TProgressCallback callback = nullptr; // pooled runs only
    int passes = 1, pass = 0;             // place the reports within the whole blur
    bool stopped = false;
    std::atomic<bool> lacking{false}; // a band had no memory for its buffers: its lines were left
    size_t round = 0;                 // bands of the next round, across passes
};

// A round starts with one band for each slot of the pool and doubles while rounds end sooner than
// kRoundMs: the artist sees progress and is answered about that often, and fewer rounds mean
// fewer waits for a round's last band.
constexpr size_t kFirstRound = kParallelBatchSize;
constexpr uint32_t kRoundMs = 50;

template <class Band> void RunBands(size_t count, TRun& run, Band&& band) {
    if (!run.callback) return RunLanes(count, [&](size_t b, int) { band(b); });
    run.round = std::max(run.round, kFirstRound);
    for (size_t first = 0; first < count && !run.stopped;) {
        const size_t n = std::min(run.round, count - first);
        const uint32_t start = NTick();
        RunLanes(n, [&](size_t b, int) { band(first + b); });
        if (NTick() - start < kRoundMs && n == run.round) run.round *= 2;
        first += n;
        const double done = (run.pass + double(first) / double(count)) / run.passes;
        run.stopped = !CallbackPercent(run.callback, done * 100.0);
    }
}

// Runs line(k, buffers) for every line of the pass as the run says. Lines without buffers (no
// memory) are left as they were.
template <bool kColumns, class Pixel, class Line, class Progress>
void RunLines(const TPassExtent<kColumns>& e, TRun& run, Line&& line, Progress&& progress) {
    if (!run.pool) {
        TLineBuffers<Pixel> buffers(e.length);
        if (!buffers.Ok()) return run.lacking.store(true);
        for (int k = e.first; k < e.last; ++k) {
            line(k, buffers);
            progress(k);
        }
        return;
    }
    const TBands<kColumns> bands(e);
    RunBands(size_t(std::max(bands.count, 0)), run, [&](size_t b) {
        TLineBuffers<Pixel> buffers(e.length);
        if (!buffers.Ok()) return run.lacking.store(true);
        for (int k = bands.Begin(b); k < bands.End(b); ++k) line(k, buffers);
    });
}

// Runs band(k0, k1, buffers) for the lines k0 .. k1 - 1 of each band of a column pass, with
// buffers as long as a row: on the calling thread, each band followed by the progress reports
// of its lines, or over the worker pool as RunLines. A band answers false when it had no memory.
template <class Pixel, class Band, class Progress>
void RunColumnBands(const TPassExtent<true>& e, int rowLength, TRun& run, Band&& band, Progress&& progress) {
    const TBands<true> bands(e);
    auto one = [&](size_t b) {
        TLineBuffers<Pixel> buffers(rowLength);
        if (!buffers.Ok() || !band(bands.Begin(b), bands.End(b), buffers)) run.lacking.store(true);
    };
    if (run.pool) return RunBands(size_t(std::max(bands.count, 0)), run, one);
    for (size_t b = 0; b < size_t(std::max(bands.count, 0)); ++b) {
        one(b);
        for (int k = bands.Begin(b); k < bands.End(b); ++k) progress(k);
    }
}

// Whether a pass of these pixels and sums has the vector form.
template <class Pixel, class Int>
constexpr bool kVector = std::is_same_v<Pixel, TBpp32>&& std::is_same_v<Int, int32_t>;

// The widest box window whose sums fit 32 bits: 2n + 1 pixels of 255 x 255.
constexpr int kWideBox = (INT32_MAX / (255 * 255) - 1) / 2;

// The vertical box pass of the vector form over the columns x0 .. x1 - 1, row by row: the window
// sums of all those columns slide down together, so each row is read and written whole instead
// of one pixel per row for each column. The sums and means are those of BoxLineAvx2 down each
// column; a row of zeros adds nothing.
template <class Tile>
void BoxColumnsAvx2(const TPassExtent<true>& e, const Tile& src, Tile* dst, int n, int x0, int x1,
                    TLineBuffers<TBpp32>& b) {
    TTerm<TBpp32>* sums = b.sums.get();
    std::fill(sums + x0, sums + x1, TTerm<TBpp32>{});
    auto slide = [&](int y, bool add) {
        if (TLine<false, Tile>{&src, dst, y}.Load(x0, x1, b.in.get())) return;
        gauss_lines::TermsAvx2(b.in.get(), b.terms.get(), x0, x1);
        gauss_lines::SlideAvx2(sums, b.terms.get(), x0, x1, add);
    };
    int count = 0;
    for (int y = e.lo; y < std::min(e.hi, e.lo + n); ++y, ++count) slide(y, true);
    for (int p = e.lo; p < e.hi; ++p) {
        if (p + n < e.hi) slide(p + n, true), ++count;
        if (p - n - 1 >= e.lo) slide(p - n - 1, false), --count;
        gauss_lines::MeansAvx2(sums, b.out.get(), x0, x1, count);
        TLine<false, Tile>{&src, dst, p}.Store(x0, x1, b.out.get());
    }
}

// One box pass of half-width n, with the window's sums in Int. A line whose source is zero
// throughout is written as zeros: the destination may hold an earlier pass, or the picture
// itself.
template <bool kColumns, class Int, class Tile>
void BoxPass(const CFilterInfo* info, const Tile& src, Tile* dst, int n, int pass, TRun& run) {
    using Pixel = typename Tile::PixelType;
    const TPassExtent<kColumns> e = Extent<kColumns>(info, src);
    const bool vector = gauss_lines::VectorLines();
    auto progress = [&](int k) { Report(info, k, e.origin, e.span, 100.0 / kBoxPasses, pass * 16.0); };
    if constexpr (kColumns && kVector<Pixel, Int>) {
        if (vector) {
            auto band = [&](int x0, int x1, TLineBuffers<Pixel>& b) {
                BoxColumnsAvx2(e, src, dst, n, x0, x1, b);
                return true;
            };
            RunColumnBands<Pixel>(e, src.Width(), run, band, progress);
            return;
        }
    }
    auto blur = [&](int k, TLineBuffers<Pixel>& b) {
        const TLine<kColumns, Tile> line{&src, dst, k};
        if (line.Load(std::max(0, e.lo - n), std::min(e.length, e.hi + n + 1), b.in.get())) {
            line.Store(e.lo, e.hi, b.in.get());
            return;
        }
        TTerm<Pixel>* t = b.terms.get();
        if constexpr (kVector<Pixel, Int>) {
            if (vector) {
                gauss_lines::TermsAvx2(b.in.get(), t, e.lo, e.hi);
                gauss_lines::BoxLineAvx2(t, b.sums.get(), b.out.get(), e.lo, e.hi, n);
                line.Store(e.lo, e.hi, b.out.get());
                return;
            }
        }
        for (int i = e.lo; i < e.hi; ++i) t[i] = TTerm<Pixel>::Of(b.in[i]);
        // The window p - n .. p + n within the range, and its pixel count.
        TBlurSum<Pixel, Int> sum;
        Int count = 0;
        for (int i = e.lo; i < std::min(e.hi, e.lo + n); ++i, ++count) sum.Add(t[i], 1);
        Int inverseOf = 0;
        double inverse = 0;
        for (int p = e.lo; p < e.hi; ++p) {
            if (p + n < e.hi) sum.Add(t[p + n], 1), ++count;
            if (p - n - 1 >= e.lo) sum.Add(t[p - n - 1], -1), --count;
            // The count changes only near the ends of the range.
            if (count != inverseOf) inverseOf = count, inverse = Inverse(count);
            b.out[p] = sum.Value(count, inverse);
        }
        line.Store(e.lo, e.hi, b.out.get());
    };
    RunLines<kColumns, Pixel>(e, run, blur, progress);
}

template <bool kColumns, class Tile>
void BoxFilter(const CFilterInfo* info, const Tile& src, Tile* dst, int n, int pass, TRun& run) {
    run.pass = pass;
    if (n <= kWideBox)
        BoxPass<kColumns, int32_t>(info, src, dst, n, pass, run);
    else
        BoxPass<kColumns, int64_t>(info, src, dst, n, pass, run);
}

// The vertical exact pass of the vector form over the columns x0 .. x1 - 1, row by row: the terms
// of the kernel's rows stay in a ring, each row made once, and every output row weighs them for
// all the band's columns at once. The sums and means are those of the lines down each column;
// rows outside the range, or of zeros, add nothing. False when it had no memory for its ring (the
// band's lines are then left as they were).
template <class Tile>
bool ExactColumnsAvx2(const TPassExtent<true>& e, const Tile& src, Tile* dst, const std::vector<int>& w,
                      int x0, int x1, TLineBuffers<TBpp32>& b) {
    using Term = TTerm<TBpp32>;
    const int h = int(w.size()) - 1, taps = 2 * h + 1, width = x1 - x0;
    const std::unique_ptr<Term[]> ring(new (std::nothrow) Term[size_t(taps) * size_t(width)]),
        zeros(new (std::nothrow) Term[size_t(width)]());
    const std::unique_ptr<const Term*[]> rows(new (std::nothrow) const Term*[size_t(taps)]);
    if (!ring || !zeros || !rows) return false;
    // rows[h + m]: the terms of row p + m for the output row p.
    std::fill(rows.get(), rows.get() + taps, zeros.get());
    auto enter = [&](int y) {
        std::rotate(rows.get(), rows.get() + 1, rows.get() + taps);
        Term* slot = ring.get() + size_t(y % taps) * size_t(width);
        const bool zero = y >= e.hi || TLine<false, Tile>{&src, dst, y}.Load(x0, x1, b.in.get());
        if (!zero) gauss_lines::TermsAvx2(b.in.get() + x0, slot, 0, width);
        rows[size_t(taps - 1)] = zero ? zeros.get() : slot;
    };
    for (int y = e.lo; y < e.lo + h; ++y) enter(y);
    Term* sums = b.sums.get();
    for (int p = e.lo; p < e.hi; ++p) {
        enter(p + h);
        int32_t weights = 0;
        for (int m = std::max(-h, e.lo - p); m <= std::min(h, e.hi - 1 - p); ++m)
            weights += w[size_t(std::abs(m))];
        gauss_lines::WeightedRowsAvx2(rows.get(), w.data(), h, sums, width);
        gauss_lines::MeansAvx2(sums, b.out.get() + x0, 0, width, weights);
        TLine<false, Tile>{&src, dst, p}.Store(x0, x1, b.out.get());
    }
    return true;
}

// One exact pass with the integer weights w[0 .. h]; zero lines as in the box pass.
template <bool kColumns, class Int, class Tile>
void GaussPass(const CFilterInfo* info, const Tile& src, Tile* dst, const std::vector<int>& w, TRun& run) {
    run.pass = kColumns ? 1 : 0;
    using Pixel = typename Tile::PixelType;
    const TPassExtent<kColumns> e = Extent<kColumns>(info, src);
    const int h = int(w.size()) - 1;
    Int total = w[0];
    for (int m = 1; m <= h; ++m) total += 2 * w[m];
    const double inverseTotal = Inverse(total);
    const bool vector = gauss_lines::VectorLines();
    auto progress = [&](int k) { Report(info, k, e.origin, e.span, 50.0, kColumns ? 50.0 : 0.0); };
    if constexpr (kColumns && kVector<Pixel, Int>) {
        if (vector) {
            auto band = [&](int x0, int x1, TLineBuffers<Pixel>& b) {
                return ExactColumnsAvx2(e, src, dst, w, x0, x1, b);
            };
            RunColumnBands<Pixel>(e, src.Width(), run, band, progress);
            return;
        }
    }
    auto blur = [&](int k, TLineBuffers<Pixel>& b) {
        const TLine<kColumns, Tile> line{&src, dst, k};
        if (line.Load(e.lo, e.hi, b.in.get())) {
            line.Store(e.lo, e.hi, b.in.get());
            return;
        }
        TTerm<Pixel>* t = b.terms.get();
        auto pixel = [&](int p) {
            TBlurSum<Pixel, Int> sum;
            if (p - h >= e.lo && p + h < e.hi) {
                // The whole kernel fits: mirrored taps share one weight, so half the products.
                sum.Add(t[p], w[0]);
                for (int m = 1; m <= h; ++m) sum.Add(t[p - m] + t[p + m], w[m]);
                b.out[p] = sum.Value(total, inverseTotal);
                return;
            }
            Int weights = 0;
            for (int m = std::max(-h, e.lo - p); m <= std::min(h, e.hi - 1 - p); ++m) {
                const Int v = w[std::abs(m)];
                sum.Add(t[p + m], v);
                weights += v;
            }
            b.out[p] = sum.Value(weights, weights > 0 ? Inverse(weights) : 0.0);
        };
        if constexpr (kVector<Pixel, Int>) {
            if (vector) {
                // The interior, where the whole kernel fits, in the vector form; the ends as below.
                const int from = std::min(e.hi, e.lo + h), to = std::max(from, e.hi - h);
                gauss_lines::TermsAvx2(b.in.get(), t, e.lo, e.hi);
                gauss_lines::ExactInteriorAvx2(t, b.sums.get(), b.out.get(), from, to, w.data(), h, total);
                for (int p = e.lo; p < from; ++p) pixel(p);
                for (int p = to; p < e.hi; ++p) pixel(p);
                line.Store(e.lo, e.hi, b.out.get());
                return;
            }
        }
        for (int i = e.lo; i < e.hi; ++i) t[i] = TTerm<Pixel>::Of(b.in[i]);
        for (int p = e.lo; p < e.hi; ++p) pixel(p);
        line.Store(e.lo, e.hi, b.out.get());
    };
    RunLines<kColumns, Pixel>(e, run, blur, progress);
}

std::vector<int> GaussWeights(double r) {
    const int h = std::max(0, int(3.0 * r));
    std::vector<int> w(size_t(h) + 1);
    for (int i = 0; i <= h; ++i) w[i] = int(std::exp(-double(i) * i / (2.0 * r * r)) * 64.0);
    // Taps of weight 0 add nothing anywhere.
    while (w.size() > 1 && w.back() == 0) w.pop_back();
    return w;
}

// The work images of one call: empty, of the image's size. False when they cannot be sized.
template <class Tile> bool MakeWork(const Tile& image, Tile& work) {
    return work.Resize(image.Width(), image.Height());
}

// The exact passes of radius r from image into out through the work image t1.
template <class Tile>
void ExactPasses(const CFilterInfo* info, const Tile& image, Tile& t1, Tile& out, double r, TRun& run) {
    const std::vector<int> w = GaussWeights(r);
    run.passes = 2;
    if (w.size() <= 3 * kExactRadius + 1) {
        GaussPass<false, int32_t>(info, image, &t1, w, run);
        GaussPass<true, int32_t>(info, t1, &out, w, run);
    } else {
        GaussPass<false, int64_t>(info, image, &t1, w, run);
        GaussPass<true, int64_t>(info, t1, &out, w, run);
    }
}

// The passes of radius r from image into out through the work image t1: the exact ones up to
// kExactRadius, box passes above. out may be image itself: the passes then go back and forth
// between the image and t1; otherwise image is only read.
template <class Tile>
void Passes(const CFilterInfo* info, const Tile& image, Tile& t1, Tile& out, double r, TRun& run) {
    const int n = std::max(1, int(r));
    if (n <= kExactRadius) return ExactPasses(info, image, t1, out, r, run);
    run.passes = kBoxPasses;
    BoxFilter<false>(info, image, &t1, n, 0, run);
    BoxFilter<true>(info, t1, &out, n, 1, run);
    for (int pass = 2; pass < kBoxPasses; pass += 2) {
        BoxFilter<false>(info, out, &t1, n, pass, run);
        BoxFilter<true>(info, t1, &out, n, pass + 1, run);
    }
}

// A kept work image of the image's size as it is: the passes write every pixel of the range before
// they read it, and read nothing outside it.
template <class Tile> bool KeepWork(const Tile& image, Tile& work) {
    return work.Width() == image.Width() && work.Height() == image.Height() ? true : MakeWork(image, work);
}

// The exact path alone (exactOnly) or the choice by radius, with the caller's work images when it
// keeps them. Without a mask the passes go back and forth between the image and one work image;
// with one, the image is only read and the result merged through the mask at the end.
template <class Tile>
void Blur(const CFilterInfo* info, Tile* image, double r, bool pool, bool exactOnly,
          TGaussBlurWork<Tile>* kept = nullptr) {
    if (!info || !image || !(r > 0)) return;
    TGaussBlurWork<Tile> own;
    TGaussBlurWork<Tile>& work = kept ? *kept : own;
    Tile &t1 = work.t1, &t2 = work.t2;
    if (!KeepWork(*image, t1) || (info->mask && !KeepWork(*image, t2))) return;
    Tile& out = info->mask ? t2 : *image;
    TRun run;
    run.pool = pool;
    if (exactOnly)
        ExactPasses(info, *image, t1, out, r, run);
    else
        Passes(info, *image, t1, out, r, run);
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

int GaussBlurReach(double radius) {
    if (!(radius > 0)) return 0;
    const int n = std::max(1, int(radius));
    // The exact kernel's half-width, or three box passes along each axis.
    if (n <= kExactRadius) return int(GaussWeights(radius).size()) - 1;
    return 3 * n;
}

void GaussBlurBox(const CFilterInfo* info, CImageTile32* image, double radius) {
    Blur(info, image, radius, false, false);
}

void GaussBlurBox(const CFilterInfo* info, CImageTile8* image, double radius) {
    Blur(info, image, radius, false, false);
}

void GaussBlurBoxMT(const CFilterInfo* info, CImageTile32* image, double radius) {
    Blur(info, image, radius, true, false);
}

void GaussBlurBoxMT(const CFilterInfo* info, CImageTile8* image, double radius) {
    Blur(info, image, radius, true, false);
}

void GaussBlurBoxMT(const CFilterInfo* info, CImageTile32* image, double radius,
                    TGaussBlurWork<CImageTile32>& work) {
    Blur(info, image, radius, true, false, &work);
}

void GaussBlurBoxMT(const CFilterInfo* info, CImageTile8* image, double radius,
                    TGaussBlurWork<CImageTile8>& work) {
    Blur(info, image, radius, true, false, &work);
}

void GaussBlur(const CFilterInfo* info, CImageTile32* image, double radius) {
    Blur(info, image, radius, false, true);
}

void GaussBlur(const CFilterInfo* info, CImageTile8* image, double radius) {
    Blur(info, image, radius, false, true);
}

template <class Tile>
bool CGaussBlurAside<Tile>::Build(const CFilterInfo& info, const Tile& image, double radius) {
    m_result.Free();
    m_built = m_stopped = false;
    if (!(radius > 0)) return false;
    const CAllocationWatch watch;
    {
        Tile t1;
        if (!MakeWork(image, t1) || !MakeWork(image, m_result)) return false;
        TRun run;
        run.pool = true;
        run.callback = info.callback;
        Passes(&info, image, t1, m_result, radius, run);
        m_stopped = run.stopped;
        m_built = !run.stopped && !run.lacking && !watch.Failed();
    }
    if (!m_built) m_result.Free();
    return m_built;
}

template <class Tile> void CGaussBlurAside<Tile>::Place(const CFilterInfo& info, Tile& image) {
    if (!m_built) return;
    const TRange r = ClipRange(&info, image);
    // A range over the whole image takes the result's cells as they are.
    const bool whole = r.x0 == 0 && r.y0 == 0 && r.x1 == image.Width() && r.y1 == image.Height();
    if (!info.mask && whole)
        image.SwapCells(m_result);
    else
        MergeBlur(&info, m_result, &image);
    m_result.Free();
    m_built = false;
}

template class CGaussBlurAside<CImageTile32>;
template class CGaussBlurAside<CImageTile8>;

void MergeBlur(const CFilterInfo* info, const CImageTile32& blurred, CImageTile32* image) {
    MergeThrough(info, blurred, image);
}

void MergeBlur(const CFilterInfo* info, const CImageTile8& blurred, CImageTile8* image) {
    MergeThrough(info, blurred, image);
}

} // namespace kiln
