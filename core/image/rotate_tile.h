#pragma once
// Exact half and quarter turns, mirrors and flips of tiled images (1, 8 and 32 bits), whole
// tiles at a time. The new image is built in a new cell grid; each of its tiles is filled row
// by row from the one to four source cells it comes from, walking their pixels in place (the
// quarter turns of 8 and 1 bits transpose blocks of 16 x 16 bytes instead), and a cell whose
// sources are all flat with one value stays flat. A source tile's memory is
// reused for a new tile as soon as the last new tile that reads it is made, so the turn needs
// no second copy of the image: only the grid and the few tiles the walk holds ahead are
// allocated, all before the first pixel moves. A turn that runs out of memory therefore
// answers false with the image as it was.
#include "core/image/image_tile.h"
#include "core/image/rotate.h"
#include "core/image/row_kernels.h"
#include "core/image/tile_row_bits.h"
#include "core/image/tile_transpose.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiln {

namespace rotate_detail {

template <class Pixel> struct TRowPixels {
    static Pixel Read(const unsigned char* row, int i) { return reinterpret_cast<const Pixel*>(row)[i]; }
    static void Write(unsigned char* row, int i, Pixel v) { reinterpret_cast<Pixel*>(row)[i] = v; }
};

template <> struct TRowPixels<TBpp1> {
    static TBpp1 Read(const unsigned char* row, int i) {
        return TBpp1{uint8_t((row[i >> 3] >> (i & 7)) & 1)};
    }
    static void Write(unsigned char* row, int i, TBpp1 v) {
        const unsigned char bit = static_cast<unsigned char>(1u << (i & 7));
        row[i >> 3] = static_cast<unsigned char>(v.v & 1 ? row[i >> 3] | bit : row[i >> 3] & ~bit);
    }
};

// out[i] = in[-i] for n pixels; 32-bit and 8-bit ones 16 bytes to a shuffle.
template <class Pixel> void ReverseRun(Pixel* out, const Pixel* in, int n) {
    int i = 0;
#if defined(__SSE2__)
    constexpr int kLanes = int(16 / sizeof(Pixel));
    if constexpr (sizeof(Pixel) == 4 || sizeof(Pixel) == 1)
        for (; i + kLanes <= n; i += kLanes) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in - i - (kLanes - 1)));
            v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
            if constexpr (sizeof(Pixel) == 1) {
                // Then the words in each dword, then the bytes in each word.
                v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1)),
                                        _MM_SHUFFLE(2, 3, 0, 1));
                v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        }
#endif
    for (; i < n; ++i) out[i] = in[-i];
}

// n pixels of a new tile's row from pixel `first` on, taken from source pixels that start at
// pixel `at` of tile row `from` and step by `rows` tile rows and `pixels` pixels; from null
// reads the source cell's flat value. (1-bit tiles move whole rows instead: FillBitRows.)
template <class Tile>
void CopyRun(unsigned char* dst, int first, int n, const unsigned char* from, int at, int rows, int pixels,
             typename Tile::PixelType flat) {
    using Pixel = typename Tile::PixelType;
    Pixel* out = reinterpret_cast<Pixel*>(dst) + first;
    if (!from) {
        std::fill_n(out, n, flat);
        return;
    }
    const Pixel* in = reinterpret_cast<const Pixel*>(from) + at;
    if (rows == 0 && pixels == 1) {
        std::memcpy(out, in, size_t(n) * sizeof(Pixel));
        return;
    }
    // The mirror and the half turn read rows backwards.
    if (rows == 0 && pixels == -1) {
        ReverseRun(out, in, n);
        return;
    }
    const ptrdiff_t stride = ptrdiff_t(rows) * ptrdiff_t(Tile::kChunkBytes / sizeof(Pixel)) + pixels;
    for (int i = 0; i < n; ++i) out[i] = in[ptrdiff_t(i) * stride];
}

// The source cells of one new cell, and what it becomes when they are all flat alike.
template <class Pixel> struct TSourceCells {
    int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    bool uniform = true;
    Pixel value{};
};

// Calls f with the turn as a compile-time constant, so the pixel walks are built for each.
template <class F> void WithTurn(TTurn turn, F f) {
    switch (turn) {
    case TTurn::Half:
        f(std::integral_constant<TTurn, TTurn::Half>{});
        break;
    case TTurn::Left:
        f(std::integral_constant<TTurn, TTurn::Left>{});
        break;
    case TTurn::Right:
        f(std::integral_constant<TTurn, TTurn::Right>{});
        break;
    case TTurn::Mirror:
        f(std::integral_constant<TTurn, TTurn::Mirror>{});
        break;
    default:
        f(std::integral_constant<TTurn, TTurn::Flip>{});
        break;
    }
}

} // namespace rotate_detail

// A turn of one tiled image, prepared ahead: Prepare makes everything the turn needs (the new
// grid, its plan and the tiles the walk holds ahead) or answers false with nothing changed;
// Apply then turns the image in place and cannot fail. Turns of several images prepared before
// any is applied turn all of them or none.
template <class Tile> class CTiledTurn {
public:
    using Pixel = typename Tile::PixelType;
    using TileImage = typename Tile::TileType;
    static constexpr int side = Tile::kSide;

    CTiledTurn(Tile& img, TTurn turn)
        : m_img(img), m_turn(turn), m_w(img.Width()), m_h(img.Height()), m_nw(Quarter() ? m_h : m_w),
          m_nh(Quarter() ? m_w : m_h) {}
    ~CTiledTurn() {
        for (TileImage* tile : m_spare) delete tile;
    }
    CTiledTurn(const CTiledTurn&) = delete;
    CTiledTurn& operator=(const CTiledTurn&) = delete;

    bool Prepare() {
        if (!m_out.Resize(m_nw, m_nh)) return false;
        const int cells = m_out.Cols() * m_out.Rows();
        try {
            m_sources.resize(size_t(cells));
            m_lastUse.assign(size_t(m_img.Cols()) * size_t(m_img.Rows()), -1);
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (int k = 0; k < cells; ++k) {
            int dc, dr;
            Cell(k, dc, dr);
            rotate_detail::TSourceCells<Pixel>& s = m_sources[size_t(k)] = Sources(dc, dr);
            for (int r = s.r0; r <= s.r1; ++r)
                for (int c = s.c0; c <= s.c1; ++c) m_lastUse[SourceIndex(c, r)] = k;
        }
        // The least the pool of free tiles falls to, walking as Apply will.
        int pool = 0, lowest = 0;
        for (int k = 0; k < cells; ++k) {
            if (!m_sources[size_t(k)].uniform) lowest = std::min(lowest, --pool);
            ForReleased(k, [&](int, int) { ++pool; });
        }
        try {
            m_spare.reserve(size_t(-lowest) + size_t(m_img.Cols()) * size_t(m_img.Rows()));
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (int i = 0; i < -lowest; ++i) {
            TileImage* tile = Tile::NewTile();
            if (!tile) return false;
            m_spare.push_back(tile);
        }
        return true;
    }

    // The progress callback counts the lines of cells the walk goes along.
    void Apply(TProgressCallback callback) {
        const int cells = m_out.Cols() * m_out.Rows();
        const int lines = ByColumns() ? m_out.Cols() : m_out.Rows();
        const int perLine = ByColumns() ? m_out.Rows() : m_out.Cols();
        for (int k = 0; k < cells; ++k) {
            int dc, dr;
            Cell(k, dc, dr);
            const rotate_detail::TSourceCells<Pixel>& s = m_sources[size_t(k)];
            if (s.uniform) {
                if (!(s.value == Pixel{})) m_out.SetFlat(dc, dr, s.value);
            } else {
                TileImage* tile = m_spare.back();
                m_spare.pop_back();
                Fill(tile, dc, dr);
                // A tile that came out all one value (the empty part of a cell, mostly) stays
                // flat, as a cell drawn pixel by pixel would; its memory goes back to the pool.
                Pixel v{};
                if (TileIsFlat(tile, v)) {
                    m_spare.push_back(tile);
                    if (!(v == Pixel{})) m_out.SetFlat(dc, dr, v);
                } else {
                    m_out.AdoptTile(dc, dr, tile);
                }
            }
            ForReleased(k, [&](int c, int r) { m_spare.push_back(m_img.ReleaseTile(c, r)); });
            if (k % perLine == perLine - 1) CallbackStep(callback, k / perLine, lines);
        }
        m_img.Swap(m_out);
    }

private:
    // Whether every pixel of a tile holds its first pixel's value, stored in v: its bytes then
    // repeat with the period of one pixel (of one byte, all bits set or all clear, for 1 bit),
    // which memcmp checks many bytes at a time.
    static bool TileIsFlat(const TileImage* tile, Pixel& v) {
        const unsigned char* p = tile->pixels;
        constexpr size_t period = Tile::kOneBit ? 1 : sizeof(Pixel);
        if constexpr (Tile::kOneBit) {
            if (p[0] != 0 && p[0] != 0xff) return false;
            v = TBpp1{uint8_t(p[0] & 1)};
        } else {
            std::memcpy(&v, p, sizeof v);
        }
        return std::memcmp(p, p + period, Tile::kTileBytes - period) == 0;
    }

    bool Quarter() const { return m_turn == TTurn::Left || m_turn == TTurn::Right; }
    // The walk goes along new rows, or down new columns where a new column reads one source
    // row (a left turn) or one source column (a flip): either way each source tile is done
    // with soon.
    bool ByColumns() const { return m_turn == TTurn::Left || m_turn == TTurn::Flip; }

    // The k-th new cell of the walk.
    void Cell(int k, int& dc, int& dr) const {
        if (ByColumns())
            dc = k / m_out.Rows(), dr = k % m_out.Rows();
        else
            dr = k / m_out.Cols(), dc = k % m_out.Cols();
    }
    size_t SourceIndex(int c, int r) const { return size_t(r) * size_t(m_img.Cols()) + size_t(c); }

    rotate_detail::TSourceCells<Pixel> Sources(int dc, int dr) const {
        const int x0 = side * dc, y0 = side * dr;
        const int x1 = std::min(x0 + side, m_nw), y1 = std::min(y0 + side, m_nh);
        int ax = 0, ay = 0, bx = 0, by = 0;
        rotate_detail::WithTurn(m_turn, [&](auto turn) {
            rotate_detail::TurnSource<decltype(turn)::value>(x0, y0, m_w, m_h, ax, ay);
            rotate_detail::TurnSource<decltype(turn)::value>(x1 - 1, y1 - 1, m_w, m_h, bx, by);
        });
        rotate_detail::TSourceCells<Pixel> s;
        s.c0 = std::min(ax, bx) / side, s.c1 = std::max(ax, bx) / side;
        s.r0 = std::min(ay, by) / side, s.r1 = std::max(ay, by) / side;
        s.value = m_img.Flat(s.c0, s.r0);
        for (int r = s.r0; r <= s.r1; ++r)
            for (int c = s.c0; c <= s.c1; ++c)
                s.uniform = s.uniform && !m_img.Tile(c, r) && m_img.Flat(c, r) == s.value;
        return s;
    }

    // Calls f(c, r) for each source tile whose last reader is the k-th new cell.
    template <class F> void ForReleased(int k, F f) const {
        const rotate_detail::TSourceCells<Pixel>& s = m_sources[size_t(k)];
        for (int r = s.r0; r <= s.r1; ++r)
            for (int c = s.c0; c <= s.c1; ++c)
                if (m_lastUse[SourceIndex(c, r)] == k && m_img.Tile(c, r)) f(c, r);
    }

    static constexpr bool kTransposes = std::is_same_v<Pixel, TBpp8> || std::is_same_v<Pixel, TBpp1>;

    void Fill(TileImage* tile, int dc, int dr) const {
        rotate_detail::WithTurn(m_turn, [&](auto turn) {
            constexpr TTurn kind = decltype(turn)::value;
            if constexpr (kTransposes && (kind == TTurn::Left || kind == TTurn::Right))
                FillTransposed<kind == TTurn::Left>(tile, dc, dr);
            else if constexpr (Tile::kOneBit)
                FillBitRows<kind>(tile, dc, dr);
            else
                FillAs<kind>(tile, dc, dr);
        });
    }

    // Source row chunks a new tile reads that are no tile's row: zeros outside the image, and
    // the values of flat source cells, of which one new tile reads at most two.
    struct TChunks {
        alignas(16) unsigned char zero[Tile::kChunkBytes] = {};
        alignas(16) unsigned char flat[2][Tile::kChunkBytes];
        int flats = 0;
    };

    // The chunks of cell column c in source rows sy, sy + dir, ... (n rows inside the image and
    // inside one cell row).
    void ChunkRun(const unsigned char** rows, int n, int c, int sy, int dir, TChunks& chunks) const {
        const unsigned char* row = chunks.zero;
        ptrdiff_t step = 0;
        if (c >= 0 && c < m_img.Cols()) {
            if (const unsigned char* tileRow = m_img.TileRowNC(c, sy)) {
                row = tileRow, step = dir * ptrdiff_t(Tile::kChunkBytes);
            } else {
                unsigned char* flat = chunks.flat[chunks.flats++];
                FillTileLine(flat, int(Tile::kChunkBytes), m_img.Flat(c, sy / side));
                row = flat;
            }
        }
        for (int k = 0; k < n; ++k) rows[k] = row + k * step;
    }

    // The quarter turns of 8-bit and 1-bit pixels fill a new tile as the transpose of the
    // source row chunks it reads, a block of 16 x 16 bytes at a time. New column x0 + i is
    // source row h - 1 - x0 - i from column y0 on (a right turn: one cell column, so the chunk
    // is a tile row as it stands), or source row x0 + i from column w - 1 - y0 backwards (a
    // left turn: the row's pixels w - 128 - y0 .. w - 1 - y0, in two cells unless the width is
    // a multiple of 128, spliced together and transposed into reversed order). Columns beyond
    // the image read zero chunks.
    template <bool left> void FillTransposed(TileImage* tile, int dc, int dr) const {
        const int x0 = side * dc, y0 = side * dr;
        const int columnsIn = std::min(side, m_nw - x0);
        TChunks chunks;
        const unsigned char *rows[side], *next[side];
        size_t at = 0;
        if constexpr (!left) {
            // Down the source rows from h - 1 - x0, a run for each cell row they cross.
            for (int i = 0; i < columnsIn;) {
                const int sy = m_h - 1 - x0 - i;
                const int n = std::min(columnsIn - i, sy % side + 1);
                ChunkRun(rows + i, n, dr, sy, -1, chunks);
                i += n;
            }
        } else {
            // Column y0 lies in the image, so lo > -side: the pixels start in cell column c
            // (-1, all zeros, when lo < 0) and end in c + 1 unless they start at its edge.
            const int lo = m_w - side - y0;
            const int c = lo < 0 ? -1 : lo / side;
            at = size_t(lo - c * side);
            ChunkRun(rows, columnsIn, c, x0, 1, chunks);
            if (at) ChunkRun(next, columnsIn, c + 1, x0, 1, chunks);
        }
        for (int i = columnsIn; i < side; ++i) rows[i] = next[i] = chunks.zero;
        unsigned char* out = tile->pixels;
        if constexpr (Tile::kOneBit) {
            if (at)
                tile_transpose::TransposeSplicedBits<side>(rows, next, at, out, left);
            else
                tile_transpose::TransposeBits<side>(rows, out, left);
        } else {
            if (at)
                tile_transpose::TransposeSplicedBytes<side>(rows, next, at, out, left);
            else
                tile_transpose::TransposeBytes<side>(rows, out, left);
        }
        // Rows beyond the image (source columns past its width) are cleared, as the other
        // turns leave them.
        const int rowsIn = std::min(side, m_nh - y0);
        std::memset(out + size_t(rowsIn) * Tile::kChunkBytes, 0, size_t(side - rowsIn) * Tile::kChunkBytes);
    }

    // The 1-bit half turn, mirror and flip: each new row is one source cell row, or the two it
    // straddles, taken as 128-bit words, shifted together and, but for a flip, bit-reversed.
    template <TTurn turn> void FillBitRows(TileImage* tile, int dc, int dr) const {
        namespace bits = tile_row_bits;
        static_assert(Tile::kChunkBytes * 8 == bits::kRowPixels);
        const int x0 = side * dc, y0 = side * dr;
        const int y1 = std::min(y0 + side, m_nh);
        const bits::TRowWord inImage = bits::LowBits(std::min(side, m_nw - x0));
        // The source column of the new tile's first pixel; a half turn or mirror reads leftwards
        // from it, across into the cell before when it is not its cell's last column.
        const int first = turn == TTurn::Flip ? x0 : m_w - 1 - x0;
        const int cell = first / side, k = first % side;
        const bool straddles = turn != TTurn::Flip && k != side - 1 && cell > 0;
        unsigned char* out = tile->pixels;
        for (int y = y0; y < y0 + side; ++y, out += Tile::kChunkBytes) {
            if (y >= y1) {
                std::memset(out, 0, Tile::kChunkBytes);
                continue;
            }
            const int sy = turn == TTurn::Mirror ? y : m_h - 1 - y;
            bits::TRowWord word = RowWord(cell, sy);
            if constexpr (turn != TTurn::Flip) {
                word <<= side - 1 - k;
                if (straddles) word |= RowWord(cell - 1, sy) >> (k + 1);
                word = bits::Reverse(word);
            }
            bits::Store(out, word & inImage);
        }
    }

    // A 1-bit source cell's row as a word: its tile's row, or its flat value in every bit.
    tile_row_bits::TRowWord RowWord(int col, int sy) const {
        if (const unsigned char* row = m_img.TileRowNC(col, sy)) return tile_row_bits::Load(row);
        return m_img.Flat(col, sy / side).v & 1 ? ~tile_row_bits::TRowWord(0) : tile_row_bits::TRowWord(0);
    }

    // The new cell's pixels; beyond the image it reads as empty, as a new tile would.
    template <TTurn turn> void FillAs(TileImage* tile, int dc, int dr) const {
        using Access = rotate_detail::TRowPixels<Pixel>;
        const int x0 = side * dc, y0 = side * dr;
        const int x1 = std::min(x0 + side, m_nw), y1 = std::min(y0 + side, m_nh);
        unsigned char* base = tile->pixels;
        for (int y = y0; y < y0 + side; ++y) {
            unsigned char* dst = base + size_t(y - y0) * Tile::kChunkBytes;
            if (y >= y1) {
                std::memset(dst, 0, Tile::kChunkBytes);
                continue;
            }
            // The row's pixels come in runs, one per source cell they cross.
            for (int x = x0; x < x1;) {
                int sx, sy;
                rotate_detail::TurnSource<turn>(x, y, m_w, m_h, sx, sy);
                const int col = sx / side, row = sy / side;
                int n, rows = 0, pixels = 0;
                if constexpr (turn == TTurn::Half || turn == TTurn::Mirror)
                    n = sx % side + 1, pixels = -1;
                else if constexpr (turn == TTurn::Flip)
                    n = side - sx % side, pixels = 1;
                else if constexpr (turn == TTurn::Left)
                    n = side - sy % side, rows = 1;
                else
                    n = sy % side + 1, rows = -1;
                n = std::min(n, x1 - x);
                rotate_detail::CopyRun<Tile>(dst, x - x0, n, m_img.TileRowNC(col, sy), sx % side, rows,
                                             pixels, m_img.Flat(col, row));
                x += n;
            }
            for (int x = x1; x < x0 + side; ++x) Access::Write(dst, x - x0, Pixel{});
        }
    }

    Tile& m_img;
    const TTurn m_turn;
    const int m_w, m_h, m_nw, m_nh;
    Tile m_out;
    std::vector<rotate_detail::TSourceCells<Pixel>> m_sources;
    std::vector<int> m_lastUse;
    std::vector<TileImage*> m_spare;
};

namespace rotate_detail {

template <TTurn turn, class Tile> bool TurnTiled(Tile& img, TProgressCallback callback) {
    CTiledTurn<Tile> work(img, turn);
    if (!work.Prepare()) return false;
    work.Apply(callback);
    return true;
}

} // namespace rotate_detail

// Each turns the whole image in place; false, the image as it was, when memory runs out. The
// progress callback counts the cell rows of the turned image (its cell columns for a left
// turn).
template <class Tile> bool Rot180Tile(Tile& img, TProgressCallback callback) {
    return rotate_detail::TurnTiled<TTurn::Half>(img, callback);
}
template <class Tile> bool RotLeftTile(Tile& img, TProgressCallback callback) {
    return rotate_detail::TurnTiled<TTurn::Left>(img, callback);
}
template <class Tile> bool RotRightTile(Tile& img, TProgressCallback callback) {
    return rotate_detail::TurnTiled<TTurn::Right>(img, callback);
}

} // namespace kiln
