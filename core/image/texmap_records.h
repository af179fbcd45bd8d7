#pragma once
// The records of texture mapping: a vertex (destination position and source position), a
// polygon of up to four of them, its edges with their per-row crossing, and the options of
// one mapping.
#include "core/base/progress.h"
#include "core/image/pixel_types.h"

#include <cstdint>

namespace kiln {

struct TTexMapVertex {
    double x, y; // destination pixels
    double u, v; // source pixels
};

// Up to four vertices in outline order; the polygon closes from the last back to the first.
class CTexMapVertex {
public:
    static constexpr int kMax = 4;
    int32_t count = 0;
    TTexMapVertex vertices[kMax];

    void Clear() { count = 0; }
    // False, with nothing stored, when four vertices are held.
    bool Add(double x, double y, double u, double v);
    void GetDest(double* x, double* y, int i) const {
        *x = vertices[i].x;
        *y = vertices[i].y;
    }
    void Get(TTexMapVertex* out, int i) const { *out = vertices[i]; }
};

// The edges of a vertex polygon; it does not own the vertices.
class CTexMapSide {
public:
    static constexpr int kMax = 4;
    struct Edge {
        const TTexMapVertex* start;
        const TTexMapVertex* end;
    };
    int32_t count = 0;
    Edge edges[kMax];

    // False, with nothing stored, when four edges are held.
    bool Add(const TTexMapVertex* a, const TTexMapVertex* b);
    void Get(const TTexMapVertex** a, const TTexMapVertex** b, int i) const {
        *a = edges[i].start;
        *b = edges[i].end;
    }
    // Whether edge i crosses the row position y (both ends count), and where: a vertex's own
    // values when y meets it exactly, else x, u and v interpolated from the upper end. A
    // horizontal edge never crosses. Intersection looks 0.00123456789 below y, so that a row
    // running along a shared horizontal edge belongs to the cell below; Intersection2 looks at y.
    bool Intersection(int i, double y, double* x, double* u, double* v) const;
    bool Intersection2(int i, double y, double* x, double* u, double* v) const;
};

struct CTexmapInfo {
    // Painted where an 8- or 1-bit source is written into a 32-bit destination.
    TBpp32 color = Bpp32(0xff000000);
    // Opacity of the composite into 32-bit destinations.
    uint8_t opacity = 255;
    // 0 nearest pixel, 1 bilinear, 2 bicubic; other values sample as nearest.
    int32_t sampling = 0;
    // Repeat the source in both directions (read by the quad Texmap only).
    bool wrap = false;
    // The cell runner (TexmapCells) reports to progress between batches of cells. With stopped
    // given, an answer of false leaves the cells not yet drawn and sets *stopped; without it the
    // answer is not heeded.
    TProgressCallback progress = nullptr;
    bool* stopped = nullptr;
};

} // namespace kiln
