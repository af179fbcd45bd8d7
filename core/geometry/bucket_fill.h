#pragma once
// The flood fill under the bucket tool and the magic wand: from a seed pixel, every pixel
// 4-connected to it whose value lies within a tolerance of the seed's is set to a fill value in
// an 8-bit mask of the source's size. The source is a layer image of 32, 8 or 1 bit (FillBucket),
// or the page composite read row by row (CFillBucketFast). The callers then grow, shrink,
// anti-alias and apply the mask.
//
// Images are taken by template: plain or tiled images of the source formats, and plain or tiled
// 8-bit masks (PixelGet and DrawXLine); layers and selection masks are tiled.
#include "core/base/nrect.h"
#include "core/geometry/bucket_pixel.h"
#include "core/geometry/bucket_scan.h"
#include "core/image/image_base.h"
#include "core/image/image_size.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <new>
#include <type_traits>

namespace kiln {

namespace bucket_detail {

// The area spans may cover: the source cut to the limit rectangle when there is one; false when
// the fill cannot start (no fill value, a mask smaller than the source, a seed outside).
template <class Mask>
bool StartArea(int width, int height, const Mask& mask, int x, int y, TBpp8 value, const NRECT* limit,
               NRECT& area) {
    // A fill value of 0 could never mark a pixel as filled, and the fill would not end.
    if (value.v == 0) return false;
    // Spans written beyond the mask would go unmarked and be seeded again and again.
    if (ImageWidth(&mask) < width || ImageHeight(&mask) < height) return false;
    if (unsigned(x) >= unsigned(width) || unsigned(y) >= unsigned(height)) return false;
    area.Set(0, 0, width, height);
    if (limit) area.GetAnd(area, *limit);
    return true;
}

// Reads the layer around the row being scanned: plain images through row pointers taken once per
// row, tiled images through the tile row (or flat value) of the 128-pixel chunk last read in each
// of the three rows, other images through PixelGet.
template <class Image> class CLayerProbe {
public:
    using Pixel = typename Image::PixelType;

private:
    static constexpr bool kPlain = std::is_base_of_v<CImagePixels<Pixel>, Image>;
    static constexpr bool kTiled = requires(const Image& i) {
        i.Tile(0, 0);
        i.Flat(0, 0);
        Image::kSide;
    };
    static constexpr bool kBits = std::is_same_v<Pixel, TBpp1>;
    using Row = std::conditional_t<kBits, const uint8_t*, const Pixel*>;

    bool Matches(Pixel p) const {
        if constexpr (std::is_same_v<Pixel, TBpp32>)
            if (exact_) return (p.Word() & wordMask_) == seed_.Word();
        return BucketContinues(p, seed_, tolerance_);
    }

public:
    CLayerProbe(const Image& image, Pixel seed, int tolerance)
        : image_(image), seed_(seed), tolerance_(tolerance) {
        if constexpr (std::is_same_v<Pixel, TBpp32>) {
            // An exact match compares whole words: the seed itself, or any alpha-0 pixel when the
            // (normalised) seed is empty.
            exact_ = tolerance < 2;
            wordMask_ = seed.Word() == 0 ? 0xff000000u : 0xffffffffu;
        }
    }
    bool BeginRow(int y) {
        // Spans of one row are mostly taken one after another: their chunks stay valid.
        if (y == y_ && begun_) return true;
        y_ = y;
        begun_ = true;
        for (int dy = -1; dy <= 1; ++dy) {
            if constexpr (kPlain) rows_[dy + 1].row = RowAddress(image_, y + dy);
            rows_[dy + 1].col = -1;
        }
        return true;
    }
    // The scan asks only for pixels inside the image.
    bool Continues(int x, int dy) { return Matches(Read(x, dy)); }

    // BucketScan's search along a row of a tiled image, a 128-pixel chunk at a time: a flat cell
    // is answered whole, a tile row searched in place.
    int Find(int x, int dy, int step, int end, bool want) requires kTiled {
        constexpr int side = Image::kSide;
        while (x != end) {
            const Chunk& c = ChunkAt(x, dy);
            const int base = c.col * side;
            const int chunkEnd = step > 0 ? std::min(end, base + side) : std::max(end, base - 1);
            if (!c.row) {
                if (Matches(c.flat) == want) return x;
                x = chunkEnd;
                continue;
            }
            for (; x != chunkEnd; x += step)
                if (Matches(ReadRow(c.row, x - base)) == want) return x;
        }
        return end;
    }

private:
    // Row y of a plain image (a tile too), null outside it.
    template <class Plain> static Row RowAddress(const Plain& image, int y) {
        if (y < 0 || y >= image.height) return nullptr;
        if constexpr (kBits)
            return image.PixelAddressY(y);
        else
            return image.PixelAddress(0, y);
    }
    static Pixel ReadRow(Row row, int x) {
        if constexpr (kBits)
            return TBpp1{uint8_t(row[x >> 3] >> (x & 7) & 1)};
        else
            return row[x];
    }
    Pixel Read(int x, int dy) {
        if constexpr (kPlain) {
            return ReadRow(rows_[dy + 1].row, x);
        } else if constexpr (kTiled) {
            const Chunk& c = ChunkAt(x, dy);
            return c.row ? ReadRow(c.row, x - c.col * Image::kSide) : c.flat;
        } else {
            return image_.PixelGet(x, y_ + dy);
        }
    }

    // Where the pixels of one row are read: the whole row of a plain image, or one chunk (col)
    // of a tiled one, as a tile row or a flat value.
    struct Chunk {
        int col = -1;
        Row row = nullptr;
        Pixel flat{};
    };

    // The chunk of row y + dy that holds x, looked up only when x leaves the last one.
    const Chunk& ChunkAt(int x, int dy) requires kTiled {
        constexpr int side = Image::kSide;
        Chunk& c = rows_[dy + 1];
        const int col = x / side, y = y_ + dy;
        if (col != c.col) {
            c.col = col;
            const auto* tile = image_.Tile(col, y / side);
            c.row = tile ? RowAddress(*tile, y % side) : nullptr;
            c.flat = image_.Flat(col, y / side);
            // Rows are mostly searched left to right, and the tile rows of neighbouring cells lie
            // far apart, beyond what the processor fetches ahead by itself: ask for the next one.
            if (const auto* next = image_.Tile(col + 1, y / side)) Prefetch(RowAddress(*next, y % side));
        }
        return c;
    }

    // Asks for the cache lines of one tile row ahead of their reads.
    static void Prefetch(Row row) {
        const auto* bytes = reinterpret_cast<const char*>(row);
        constexpr int kBytes = int(Image::kSide * sizeof(Pixel) / (kBits ? 8 : 1));
        for (int i = 0; i < kBytes; i += 64) __builtin_prefetch(bytes + i);
    }

    const Image& image_;
    Pixel seed_;
    int tolerance_;
    bool exact_ = false;
    uint32_t wordMask_ = 0;
    int y_ = 0;
    bool begun_ = false;
    Chunk rows_[3];
};

} // namespace bucket_detail

// Fills from (x, y) of a 32-, 8- or 1-bit layer image. Stop tests: BucketPixelBreak on pixels
// read with transparency normalised (32 bits); |value - seed| <= tolerance (8 bits); the same bit
// (1 bit). False, with nothing set, when the seed lies
// outside the source, the value is 0 or the mask is smaller than the source; false also when
// memory runs out for the seed list or the mask's tiles (the mask keeps the spans filled so far).
// Spans stay inside limit's columns and rows; a seed outside them fills nothing.
template <class Image, class Mask>
bool FillBucket(const Image& source, Mask& mask, int x, int y, TBpp8 value, int tolerance,
                const NRECT* limit) {
    NRECT area;
    if (!bucket_detail::StartArea(ImageWidth(&source), ImageHeight(&source), mask, x, y, value, limit, area))
        return false;
    auto seed = source.PixelGet(x, y);
    if constexpr (std::is_same_v<decltype(seed), TBpp32>) seed = BucketNormalise(seed);
    bucket_detail::CLayerProbe<Image> probe(source, seed, tolerance);
    try {
        CBucketSeeds seeds;
        return BucketScan(probe, mask, area, {x, y}, value, seeds, [](const NRECT&) { return true; });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The page composite as the bucket fill reads it: the page's size and its composited rows.
// The document engine implements it over its row cache.
class CPageRows {
public:
    virtual ~CPageRows() = default;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // Row y of the composite as page-width 32-bit pixels, or null when the page has none to give
    // (a row outside the page; with selection set, no valid active selection). selection asks
    // for the row with the active selection folded in, so selected pixels never match unselected.
    virtual const TBpp32* CacheLine(int y, bool selection) = 0;
    // A row inside the page could not be made (memory ran out): the fill answers false, since
    // what it found may stop short of the region or run past it.
    virtual bool Failed() const { return false; }
};

// A source of 8-bit rows read the same way (a closed line-art mask): its size, row y as
// width values (null outside it; the flag is passed on and may be ignored), and whether a row
// could not be made. A pixel continues the fill while it lies within the tolerance of the seed
// value.
template <class Source>
concept CByteRows = requires(Source& source, const Source& read) {
    { source.CacheLine(0, false) } -> std::same_as<const TBpp8*>;
    { read.Width() } -> std::convertible_to<int>;
    { read.Height() } -> std::convertible_to<int>;
    { read.Failed() } -> std::convertible_to<bool>;
};

// The fill over the page composite, or over the rows of a CByteRows source. Page pixels are
// compared with BucketPixelBreak as the page gives them; byte rows by their distance from the
// seed value. maxArea may be null; when given, the fill stops with false as soon as the bounding
// rectangle of everything filled has an area of at least *maxArea (the caller takes such a fill
// as leaking; the mask keeps the spans filled so far). False also when the fill cannot start (as
// FillBucket), the source gives no row for the seed, or a row could not be made; true when the
// fill completed. (The member is FillBucket: a name starting with an underscore and a capital is
// reserved.)
template <class TSource> class CFillBucketFast {
    static constexpr bool kPage = std::is_base_of_v<CPageRows, TSource>;
    static_assert(kPage || CByteRows<TSource>, "the source is read through CPageRows or as byte rows");

public:
    template <class Mask>
    static bool FillBucket(TSource& source, Mask& mask, int x, int y, TBpp8 value, int tolerance,
                           bool selection, const NRECT* limit, const int* maxArea) {
        NRECT area;
        if (!bucket_detail::StartArea(Width(source), Height(source), mask, x, y, value, limit, area))
            return false;
        const auto* seedRow = source.CacheLine(y, selection);
        if (!seedRow) return false;
        CRowProbe probe(source, seedRow[x], tolerance, selection);
        NRECT filled;
        const auto withinArea = [&](const NRECT& span) {
            filled.Add(span);
            return !maxArea || int64_t{filled.width} * filled.height < *maxArea;
        };
        try {
            CBucketSeeds seeds;
            return BucketScan(probe, mask, area, {x, y}, value, seeds, withinArea) && !source.Failed();
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

private:
    static int Width(const TSource& source) {
        if constexpr (kPage)
            return source.PageWidth();
        else
            return source.Width();
    }
    static int Height(const TSource& source) {
        if constexpr (kPage)
            return source.PageHeight();
        else
            return source.Height();
    }

    // Holds the rows above, at and below the row being scanned; a missing neighbour row stops.
    class CRowProbe {
    public:
        using Pixel = std::conditional_t<kPage, TBpp32, TBpp8>;

        CRowProbe(TSource& source, Pixel seed, int tolerance, bool selection)
            : source_(source), seed_(seed), tolerance_(tolerance), selection_(selection) {}
        bool BeginRow(int y) {
            rows_[0] = y > 0 ? source_.CacheLine(y - 1, selection_) : nullptr;
            rows_[1] = source_.CacheLine(y, selection_);
            rows_[2] = y + 1 < Height(source_) ? source_.CacheLine(y + 1, selection_) : nullptr;
            return rows_[1] != nullptr;
        }
        bool Continues(int x, int dy) const {
            const Pixel* row = rows_[dy + 1];
            if (!row) return false;
            if constexpr (kPage)
                return !BucketPixelBreak(row[x], seed_, tolerance_);
            else
                return BucketContinues(row[x], seed_, tolerance_);
        }

    private:
        TSource& source_;
        Pixel seed_;
        int tolerance_;
        bool selection_;
        const Pixel* rows_[3] = {};
    };
};

} // namespace kiln
