/*
 * Replaces blocks of a tiled image by their mean value. CMosaicRun.Run lays a grid of cells over
 * the range and calls CellRow for each row of cells, which sums the source, takes the means,
 * weighs the cells by the mask if the mode asks for it and writes the destination. The grid is
 * aligned to coordinate 0 rather than to the range's corner, so a shifted range falls on the same
 * cells. MosaicWrittenRect rounds a range to cell bounds without touching pixels.
 */
#include "core/filters/mosaic.h"

#include "core/filters/mask_mix.h"
#include "core/geometry/grad_mask.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace kiln {

namespace {

// The start of the cell holding coordinate v, the remainder taken with the sign of v.
int CellStart(int v, int size) {
    // For size 16, 37 gives 32 and -5 gives 0, as negative values round toward zero. A size of 0
    // would divide by zero, so callers raise it to at least 1.
    return v - v % size;
}

// Alpha-weighted sums of a 32-bit cell; 64 bits, as 255 x 255 white pixels pass 2^32.
struct TSum32 {
    int64_t a = 0, r = 0, g = 0, b = 0;
    int64_t n = 0;
    void Add(TBpp32 p) {
        // Transparent pixels count in n as well, because Mean divides alpha by n but colour by a.
        ++n;
        if (p.a == 0) return;
        a += p.a;
        r += int64_t(p.a) * p.r;
        g += int64_t(p.a) * p.g;
        b += int64_t(p.a) * p.b;
    }
    // One opaque pixel of red 200 among three transparent ones has a = 255 and n = 4, which gives
    // alpha 63 and red 200: transparency thins the cell without darkening it.
    TBpp32 Mean() const {
        if (a == 0) return TBpp32{};
        return TBpp32{uint8_t(b / a), uint8_t(g / a), uint8_t(r / a), uint8_t(a / n)};
    }
};

struct TSum8 {
    int64_t v = 0, n = 0;
    void Add(TBpp8 p) {
        ++n;
        v += p.v;
    }
    TBpp8 Mean() const { return TBpp8{uint8_t(n ? v / n : 0)}; }
};

// Maps a pixel type to its accumulator. The general form stays undefined, so an image of another
// pixel type does not compile.
template <class Pixel> struct TSumOf;
template <> struct TSumOf<TBpp32> { using Type = TSum32; };
template <> struct TSumOf<TBpp8> { using Type = TSum8; };

// One row of cells at a time: the cells' means from the source, then the written rows.
template <class Image> class CMosaicRun {
public:
    using Pixel = typename Image::PixelType;
    using Sum = typename TSumOf<Pixel>::Type;

    // Keeps references to info, source and destination, which must outlive the run.
    CMosaicRun(const CFilterInfo& info, const Image& source, Image& destination, int cw, int ch, int mode)
        : m_info(info), m_source(source), m_destination(destination), m_cw(cw), m_ch(ch), m_mode(mode) {}

    bool Run() {
        const NRECT& r = m_info.rect;
        m_u0 = CellStart(r.x, m_cw);
        const int r0 = CellStart(r.y, m_ch);
        // Taken in 64 bits, since position plus size plus a cell can pass the range of int.
        const int64_t uEnd = int64_t(r.x) + r.width + m_cw, vEnd = int64_t(r.y) + r.height + m_ch;
        const int64_t cells = uEnd > m_u0 ? (uEnd - m_u0 + m_cw - 1) / m_cw : 0;
        // The columns the cells cover inside the image; no cell of another column is written.
        m_x0 = std::max(m_u0, 0);
        m_x1 = int(std::min<int64_t>(int64_t(m_u0) + cells * m_cw, m_source.Width()));
        // True means the run was not cancelled, not that something was written: only the callback
        // makes Run answer false.
        if (cells <= 0 || m_x1 <= m_x0 || m_destination.Width() != m_source.Width() ||
            m_destination.Height() != m_source.Height())
            return true;
        // The row pointers are indexed by image x, not from m_x0, so the buffers span the full
        // tile grid.
        const size_t rowPixels = size_t(m_source.Cols()) * Image::kSide;
        m_sourceRow.reset(new (std::nothrow) Pixel[rowPixels]);
        m_destinationRow.reset(new (std::nothrow) Pixel[rowPixels]);
        if (!m_sourceRow || !m_destinationRow) return true;
        m_sums.resize(size_t(cells));
        m_weights.resize(size_t(cells));
        m_colours.resize(size_t(cells));
        for (int64_t v = r0; v < vEnd; v += m_ch) {
            CellRow(int(v));
            // Asked after the row of cells is written, so a stop leaves complete cell rows behind.
            if (!CallbackPercent(m_info.callback, int(v - r0), int(vEnd - r0))) return false;
        }
        return true;
    }

private:
    void CellRow(int v) {
        std::fill(m_sums.begin(), m_sums.end(), Sum{});
        // The cell row is cut to the image, so border cells average only pixels that exist. One
        // wholly outside returns early.
        const int y0 = std::max(v, 0), y1 = int(std::min<int64_t>(int64_t(v) + m_ch, m_source.Height()));
        if (y1 <= y0) return;
        for (int y = y0; y < y1; ++y) {
            const Pixel* row = m_source.CachePush(m_sourceRow.get(), m_x0, y, m_x1 - m_x0);
            if (!row) continue;
            ForCells([&](int x, size_t cell) { m_sums[cell].Add(row[x]); });
        }
        for (size_t i = 0; i < m_sums.size(); ++i) m_colours[i] = m_sums[i].Mean();
        if (m_info.mask && m_mode == MosaicWholeCells) CellWeights(v);
        for (int y = y0; y < y1; ++y) WriteRow(y);
    }

    // Mode 1: 255 for a cell whose mask sum over its whole area reaches the area, else 0.
    void CellWeights(int v) {
        for (size_t i = 0; i < m_weights.size(); ++i) {
            const int u = m_u0 + int(i) * m_cw;
            int64_t sum = 0;
            for (int y = v; y < v + m_ch; ++y)
                for (int x = u; x < u + m_cw; ++x) sum += MaskAt(x, y);
            // The threshold is one mask unit per pixel, far below full selection. A 16 x 16 cell
            // has area 256: a single pixel at 255 falls short, two such pixels give 510 and select
            // the whole cell.
            m_weights[i] = sum >= int64_t(m_cw) * m_ch ? 255 : 0;
        }
    }

    void WriteRow(int y) {
        const Pixel* source = m_source.CachePush(m_sourceRow.get(), m_x0, y, m_x1 - m_x0);
        Pixel* row = m_destination.CachePush(m_destinationRow.get(), m_x0, y, m_x1 - m_x0);
        if (!source || !row) return;
        ForCells([&](int x, size_t cell) {
            // Without a mask the mean replaces every pixel. In modes other than MosaicWholeCells
            // the mask acts per pixel, so a cell can fade into the source.
            const int w = !m_info.mask ? 255 : m_mode == MosaicWholeCells ? m_weights[cell] : MaskAt(x, y);
            row[x] = w == 255 ? m_colours[cell] : MixByMask(m_colours[cell], source[x], w);
        });
        // The edited row has to be handed back, as it may lie in the buffer and not in the image.
        m_destination.CachePop(reinterpret_cast<unsigned char*>(row), m_x0, y, m_x1 - m_x0);
    }

    // f(x, cell) for the columns m_x0 .. m_x1 - 1, cell counted from m_u0.
    template <class F> void ForCells(F f) const {
        // Cells left of the image are skipped: m_u0 = -32, a width of 16 and m_x0 = 0 start at
        // cell 2 with next = 16. Tracking the next boundary saves a division per pixel.
        size_t cell = size_t((m_x0 - m_u0) / m_cw);
        int next = m_u0 + int(cell + 1) * m_cw;
        for (int x = m_x0; x < m_x1; ++x) {
            if (x == next) {
                ++cell;
                next += m_cw;
            }
            f(x, cell);
        }
    }

    int MaskAt(int x, int y) const {
        // Widened before adding, so that a large offset cannot overflow int.
        return GradMaskAt(m_info.mask, int64_t(x) + m_info.ofsX, int64_t(y) + m_info.ofsY);
    }

    const CFilterInfo& m_info;
    const Image& m_source;
    Image& m_destination;
    const int m_cw, m_ch, m_mode;
    // m_u0 is the first cell's left edge and may be negative; m_x0 and m_x1 are the half-open
    // column range inside the image.
    int m_u0 = 0, m_x0 = 0, m_x1 = 0;
    std::unique_ptr<Pixel[]> m_sourceRow, m_destinationRow;
    std::vector<Sum> m_sums;
    std::vector<int> m_weights;
    std::vector<Pixel> m_colours;
};

template <class Image>
bool MosaicOf(const CFilterInfo* info, const Image& source, Image* destination, int cw, int ch, int mode) {
    if (!info || !destination) return true;
    return CMosaicRun<Image>(*info, source, *destination, std::max(cw, 1), std::max(ch, 1), mode).Run();
}

} // namespace

bool Mosaic(const CFilterInfo* info, const CImageTile32& source, CImageTile32* destination, int cellWidth,
            int cellHeight, int mode) {
    return MosaicOf(info, source, destination, cellWidth, cellHeight, mode);
}

bool Mosaic(const CFilterInfo* info, const CImageTile8& source, CImageTile8* destination, int cellWidth,
            int cellHeight, int mode) {
    return MosaicOf(info, source, destination, cellWidth, cellHeight, mode);
}

NRECT MosaicWrittenRect(const NRECT& range, int cellWidth, int cellHeight) {
    if (range.IsNull()) return range;
    const int cw = std::max(cellWidth, 1), ch = std::max(cellHeight, 1);
    const int x = CellStart(range.x, cw), y = CellStart(range.y, ch);
    // The outer remainder leaves exact multiples alone: for size 16, 40 becomes 40 + 8 = 48, while
    // 48 adds 16 % 16 = 0.
    auto end = [](int64_t e, int size) { return e + (size - e % size) % size; };
    const int64_t right = end(int64_t(range.x) + range.width, cw),
                  bottom = end(int64_t(range.y) + range.height, ch);
    return NRECT(x, y, int(right - x), int(bottom - y));
}

bool MedianFilter(const CFilterInfo*, CImageTile32&, CImageTile32&, int) {
    return false;
}

} // namespace kiln
