#pragma once
// The lens blur of a 32-bit image: every pixel of the range becomes the mean of the filled disc
// of radius r about it, taken over channel^p weighted by alpha and brought back by the p-th
// root, so bright pixels dominate and spread into bright discs. Border pixels repeat outward.
// Each disc row keeps a running sum as the disc steps right, so a pixel costs 2r + 1 pushes.
// The work is resumable: Process and ProcessMT run rows for a time budget and continue where
// they stopped, which lets a preview grow slice by slice. Both give the same bytes.
#include "core/base/ipoint.h"
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kiln {

// c^p for every channel value; p 2 is exact (c x c).
using TLensPowers = std::array<double, 256>;

// The disc stepping along an image row. Each disc row keeps a running sum of alpha and of
// channel^p x alpha over its span, updated by the pixel entering on the right and the one leaving
// on the left; a pixel's disc total adds the rows' sums in order. Source pixels are read once per
// disc row and image row, clamped into the image.
class CLensBlurSampler {
public:
    // The disc rows of radius r (CCircleMisc::GetCircleEdge) and buffers for rows of width pixels
    // starting at left; false when they cannot be allocated.
    bool Init(int radius, int left, int width);
    // Computes image row y into out (width pixels), the disc starting afresh at its first pixel.
    void Row(const CImageTile32& src, int y, const TLensPowers& powers, double bright, TBpp32* out);

private:
    struct TSums {
        double a, r, g, b;
    };
    std::vector<IPOINT> m_edge;    // two points per disc row: (-a, dy), (a, dy)
    std::vector<TBpp32> m_line;    // one source row, x from m_left - m_radius
    std::vector<TSums> m_weighted; // the same as alpha and channel^p x alpha
    std::vector<TSums> m_total;    // the disc totals of the row so far
    int m_radius = 0;
    int m_left = 0;
    int m_width = 0;
    int m_lineWidth = 0;
    int m_count = 0; // pixels in the disc
};

class CLensBlur {
public:
    // Copies image into src and dst and starts at the first row of info's range cut to the image.
    // False, with nothing to do, when a copy cannot be had.
    bool Init(const CFilterInfo& info, const CImageTile32& image, int radius, double bright);
    // Rows on the calling thread until all are done, the callback cancels, or budgetMs have
    // passed; at least one row per call. False when buffers cannot be had (nothing is written).
    bool Process(uint32_t budgetMs);
    // The same in batches of 12 rows over the worker pool.
    bool ProcessMT(uint32_t budgetMs);
    // Frees both images; done stays as it is.
    void Clear();

    bool Done() const { return m_done; }
    bool Aborted() const { return m_aborted; }
    // The next row to compute.
    int Row() const { return m_row; }
    // The result: rows before Row() blurred within the range, everything else as at Init.
    CImageTile32& Result() { return m_dst; }
    // The range cut to the image, the cells it covers being those the result may change.
    const NRECT& Range() const { return m_range; }

private:
    // After rows [m_row, next) are stored: progress, cancel, the end.
    void Advance(int next);
    // One image row of dst: computed, passed through the mask and stored.
    void StoreRow(int y, const TBpp32* computed);

    CFilterInfo m_info;
    CImageTile32 m_src;
    CImageTile32 m_dst;
    TLensPowers m_powers{};
    NRECT m_range;
    int m_radius = 1;
    double m_bright = 2.0;
    int m_row = 0;
    bool m_done = true;
    bool m_aborted = false;

    friend struct CLensBlurRowItem;
};

} // namespace kiln
