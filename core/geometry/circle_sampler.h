#pragma once
// The disc running-extreme sampler: the largest (grow) or smallest (shrink) value of a tiled
// mask over a disc centred on a pixel, kept up to date while the centre steps one pixel to the
// right. The disc is given by its rows (CCircleMisc::GetCircleEdge); each row keeps a ring of
// the values under its span with the slot of their extreme, so a step costs one pixel read
// per disc row and only rarely a rescan of a ring. Pixels outside the image read 0.
#include "core/base/ipoint.h"
#include "core/geometry/mask_tile.h"

#include <vector>

namespace kiln {

template <MaskTile T> class CPeakRingBuffer {
public:
    // Reads the count pixels (x, y) .. (x + count - 1, y) into slots 0 .. count - 1.
    void Init(const T* img, int x, int y, int count);
    // Puts v in place of the oldest value and keeps peak on the extreme.
    void Push(int v);
    // The extreme of the values in the ring.
    int PeakValue() const { return values[peak]; }

    std::vector<int> values;
    int count = 0;
    int position = 0; // the slot the next value overwrites: the oldest
    int peak = 0;
    int initialExtreme = -1; // below (maximum) or above (minimum) every pixel value
    bool maximum = true;

private:
    // Whether a takes the extreme from the current one, e: ties go to the one met later.
    bool Takes(int a, int e) const { return maximum ? a >= e : a <= e; }
};

template <MaskTile T> class CCircleSampler {
public:
    // Builds the rings of the disc centred on (x, y), replacing any earlier ones.
    void InitCue(const T* img, int x, int y);
    // Moves the centre from (x - 1, y) to (x, y): one new pixel per disc row.
    void Next(const T* img, int x, int y);
    void FreeLines() { lines.clear(); }
    // The extreme of all rings, searched until the value that nothing can beat (full for a
    // maximum, 0 for a minimum). Valid after InitCue.
    int Extreme() const;

    // Two entries per disc row: its left end (dx, dy), then its right end. Filled by the owner.
    std::vector<IPOINT> edge;
    std::vector<CPeakRingBuffer<T>> lines;
    bool maximum = true;
};

extern template class CPeakRingBuffer<CImageTile8>;
extern template class CPeakRingBuffer<CImageTile1>;
extern template class CCircleSampler<CImageTile8>;
extern template class CCircleSampler<CImageTile1>;

} // namespace kiln
