/*
 * Tracks the extreme of a disc of mask pixels as the disc slides right. The owner fills edge and
 * sets maximum, InitCue then loads one ring per disc row, each Next feeds every ring one pixel,
 * and Extreme combines the ring peaks. Next relies on x growing by exactly one per call and on
 * edge staying as InitCue saw it.
 */
#include "core/geometry/circle_sampler.h"

namespace kiln {

template <MaskTile T> void CPeakRingBuffer<T>::Init(const T* img, int x, int y, int n) {
    count = n > 0 ? n : 0;
    values.assign(size_t(count), 0);
    position = 0;
    peak = 0;
    // Lies beyond every pixel value, so the first pixel read always becomes the peak.
    int e = initialExtreme;
    for (int i = 0; i < count; ++i) {
        values[i] = MaskValue(*img, x + i, y);
        if (Takes(values[i], e)) {
            e = values[i];
            peak = i;
        }
    }
    if (count == 0) values.assign(1, 0); // an empty span still answers one value
}

// Example for a maximum: slots 5, 9, 3 with position 0. Pushing 4 replaces the 5 and leaves the
// peak on 9; pushing 2 then overwrites the 9, and the rescan of 2, 3, 4 settles on the 4 in slot
// 0.
template <MaskTile T> void CPeakRingBuffer<T>::Push(int v) {
    if (count <= 0) {
        peak = 0;
        return;
    }
    const int old = position;
    values[old] = v;
    position = old + 1 == count ? 0 : old + 1;
    if (old == peak) {
        // The extreme has just left: rescan from the newest value, then oldest to second newest.
        int e = initialExtreme;
        for (int i = 0; i < count; ++i) {
            const int s = old + i >= count ? old + i - count : old + i;
            if (Takes(values[s], e)) {
                e = values[s];
                peak = s;
            }
        }
    } else if (Takes(v, values[peak])) {
        peak = old;
    }
}

template <MaskTile T> void CCircleSampler<T>::InitCue(const T* img, int x, int y) {
    const size_t rows = edge.size() / 2;
    lines.resize(rows);
    for (size_t k = 0; k < rows; ++k) {
        const IPOINT left = edge[2 * k], right = edge[2 * k + 1];
        CPeakRingBuffer<T>& line = lines[k];
        // Both settings must precede Init, which picks the peak by them.
        line.maximum = maximum;
        line.initialExtreme = maximum ? -1 : 256;
        line.Init(img, x + left.x, y + left.y, right.x - left.x + 1);
    }
}

template <MaskTile T> void CCircleSampler<T>::Next(const T* img, int x, int y) {
    for (size_t k = 0; k < lines.size(); ++k) {
        // Only the right end is read; the pixel leaving on the left is the oldest slot, which Push
        // overwrites.
        const IPOINT right = edge[2 * k + 1];
        lines[k].Push(MaskValue(*img, x + right.x, y + right.y));
    }
}

template <MaskTile T> int CCircleSampler<T>::Extreme() const {
    const int stop = maximum ? MaskFull<T> : 0;
    // Also the answer when there are no rings.
    int v = maximum ? 0 : MaskFull<T>;
    for (const CPeakRingBuffer<T>& line : lines) {
        const int peak = line.PeakValue();
        if (maximum ? peak > v : peak < v) v = peak;
        if (peak == stop) break;
    }
    return v;
}

template class CPeakRingBuffer<CImageTile8>;
template class CPeakRingBuffer<CImageTile1>;
template class CCircleSampler<CImageTile8>;
template class CCircleSampler<CImageTile1>;

} // namespace kiln
