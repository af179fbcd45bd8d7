// Resampling and trimming a selection with its page.
#include "core/engine/manga_select.h"

#include "core/base/numeric.h"
#include "core/base/parallel.h"
#include "core/geometry/stretch_tile.h"
#include "core/image/image_malloc.h"
#include "core/image/stretch.h"

#include <algorithm>
#include <new>
#include <vector>

namespace kiln {

namespace {

// Makes every cell whose pixels inside the mask all hold one value flat. Cells on the right
// and bottom edge count by their part inside, so a mask that is full to its border (select
// all) keeps no tile at all.
void FlattenUniformCells(CImageTile8& mask) {
    constexpr int kSide = CImageTile8::kSide;
    for (int r = 0; r < mask.Rows(); ++r)
        for (int c = 0; c < mask.Cols(); ++c) {
            const CImage8* tile = mask.Tile(c, r);
            if (!tile) continue;
            const int w = std::min(kSide, mask.Width() - c * kSide),
                      h = std::min(kSide, mask.Height() - r * kSide);
            const uint8_t v = tile->pixels[0];
            bool uniform = true;
            for (int y = 0; uniform && y < h; ++y) {
                const uint8_t* row = tile->pixels + y * tile->bytesPerLine;
                uniform = std::all_of(row, row + w, [v](uint8_t p) { return p == v; });
            }
            if (uniform) mask.SetFlat(c, r, Bpp8(v));
        }
}

// Every pixel of the mask is fully selected.
bool CoversWholeMask(const CImageTile8& mask) {
    constexpr int kSide = CImageTile8::kSide;
    for (int r = 0; r < mask.Rows(); ++r)
        for (int c = 0; c < mask.Cols(); ++c) {
            const CImage8* tile = mask.Tile(c, r);
            if (!tile) {
                if (mask.Flat(c, r).v != 255) return false;
                continue;
            }
            const int w = std::min(kSide, mask.Width() - c * kSide),
                      h = std::min(kSide, mask.Height() - r * kSide);
            for (int y = 0; y < h; ++y) {
                const uint8_t* row = tile->pixels + y * tile->bytesPerLine;
                if (!std::all_of(row, row + w, [](uint8_t p) { return p == 255; })) return false;
            }
        }
    return true;
}

// Whether every source cell under destination cell (c, r) is flat with one value, which goes
// to *v. Steps are 16.16 source pixels per destination pixel; the span reaches the end of the
// cell's last pixel, as the area average does.
bool UniformSource(const CImageTile8& dst, const CImageTile8& src, int c, int r, int64_t fx, int64_t fy,
                   TBpp8* v) {
    constexpr int kSide = CImageTile8::kSide;
    const int64_t x0 = int64_t{c} * kSide, x1 = std::min<int64_t>(x0 + kSide, dst.Width());
    const int64_t y0 = int64_t{r} * kSide, y1 = std::min<int64_t>(y0 + kSide, dst.Height());
    const int col0 = int(((x0 * fx) >> 16) / kSide), col1 = int(((x1 * fx) >> 16) / kSide);
    const int row0 = int(((y0 * fy) >> 16) / kSide), row1 = int(((y1 * fy) >> 16) / kSide);
    *v = src.Flat(col0, row0);
    for (int row = row0; row <= row1; ++row)
        for (int col = col0; col <= col1; ++col)
            if (src.Tile(col, row) || !(src.Flat(col, row) == *v)) return false;
    return true;
}

// Redraws rect of dst from all of src scaled to dst's size, by area average (nearest pixel
// from twice the size on) as Stretch8Tile does; but a destination cell whose source cells are
// all flat with one value takes that value as its flat value without sampling, so the inside
// and the outside of a large selection cost nothing. False once the callback asked to stop.
bool StretchMask(CImageTile8& dst, const CImageTile8& src, NRECT rect, TProgressCallback callback) {
    constexpr int kSide = CImageTile8::kSide;
    rect.GetAnd(rect, NRECT(0, 0, dst.Width(), dst.Height()));
    if (rect.IsNull()) return true;
    const double rx = double(src.Width()) / dst.Width(), ry = double(src.Height()) / dst.Height();
    const int64_t fx = int64_t(rx * 65536), fy = int64_t(ry * 65536);
    const bool average = rx > 0.5 && ry > 0.5;
    try {
        std::vector<CStretch8Thread::Param> params;
        for (int r = rect.y / kSide; r * int64_t{kSide} < rect.Bottom(); ++r)
            for (int c = rect.x / kSide; c * int64_t{kSide} < rect.Right(); ++c) {
                NRECT cell(c * kSide, r * kSide, kSide, kSide);
                cell.GetAnd(cell, rect);
                TBpp8 v{};
                if (UniformSource(dst, src, c, r, fx, fy, &v)) {
                    if (v.v == 0) continue; // the mask was emptied before
                    const bool whole = cell.width == std::min(kSide, dst.Width() - c * kSide) &&
                                       cell.height == std::min(kSide, dst.Height() - r * kSide);
                    if (whole) {
                        dst.SetFlat(c, r, v);
                        continue;
                    }
                }
                if (!average) {
                    Stretch8(&dst, &src, cell.x, cell.y, cell.width, cell.height, StretchNearest, nullptr);
                } else if (CImage8* tile = dst.TileAlloc(c, r)) {
                    params.push_back({tile, c * kSide, r * kSide, &src, rect, fx, fy});
                }
            }
        std::vector<void*> items;
        items.reserve(params.size());
        for (CStretch8Thread::Param& p : params) items.push_back(&p);
        return NRunUntilCancelled(&CStretch8Thread::Func, items, callback);
    } catch (const std::bad_alloc&) { // no room for the work list: the plain stretch
        return Stretch8Tile(&dst, &src, rect.x, rect.y, rect.width, rect.height, StretchAverage, callback);
    }
}

} // namespace

template <class Place> bool CMangaSelect::Build(int width, int height, CImageTile8& out, Place place) {
    if (!out.Resize(width, height)) return false;
    // Nothing to carry over; a mask whose content is only flat cells is not empty.
    if (m_image.AllocatedRect().IsNull()) return true;
    const CAllocationWatch watch;
    if (!place(out)) return false;
    FlattenUniformCells(out);
    return !watch.Failed();
}

bool CMangaSelect::BuildResampled(int width, int height, CImageTile8& out, TProgressCallback callback) {
    return Build(width, height, out, [&](CImageTile8& mask) {
        // Only the part of the new mask under the old content is drawn.
        const NRECT content = m_image.AllocatedRect();
        const double sx = double(width) / m_image.Width(), sy = double(height) / m_image.Height();
        return StretchMask(mask, m_image,
                           NRECT(TruncToInt(content.x * sx), TruncToInt(content.y * sy),
                                 TruncToInt(content.width * sx) + 1, TruncToInt(content.height * sy) + 1),
                           callback);
    });
}

bool CMangaSelect::BuildTrimmed(const NRECT& rect, CImageTile8& out) {
    return Build(rect.width, rect.height, out, [&](CImageTile8& mask) {
        CBltInfo<TBpp8> info;
        info.op = BltOr;
        mask.Blt(&info, TruncToInt(-double(rect.x)), TruncToInt(-double(rect.y)), m_image, 0, 0,
                 m_image.Width(), m_image.Height());
        return true;
    });
}

void CMangaSelect::TakeMask(CImageTile8& built) {
    m_image.Swap(built);
    // A canvas that grew is not all selected any more: select all says so only while the mask
    // covers the whole page, and an undo of it fills the whole page.
    if (m_type == SelectAll && !CoversWholeMask(m_image)) m_type = SelectShape;
    m_mipmap.Resize();
    OnUpdate();
    m_ants.GetRegion(&m_image);
}

bool CMangaSelect::Resample(int width, int height, TProgressCallback callback) {
    CImageTile8 built;
    if (!BuildResampled(width, height, built, callback)) return false;
    TakeMask(built);
    return true;
}

bool CMangaSelect::Trim(const NRECT* rect) {
    CImageTile8 built;
    if (!rect || !BuildTrimmed(*rect, built)) return false;
    TakeMask(built);
    return true;
}

} // namespace kiln
