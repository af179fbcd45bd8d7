#pragma once
// One material of a layer: a picture placed on the page by its centre, scale and rotation, or
// a comic panel frame (a rectangle or a polygon of a line width and colour). The queries here
// give the outline the view draws handles on, hit tests and the picture's pixel under a page
// point; drawing into the layer's material composite is the list's job.
#include "core/engine/owned_mipmap.h"
#include "core/geometry/vector2.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <vector>

namespace kiln {

enum TMaterialKind : int32_t {
    MaterialBitmap = 0,
    MaterialFrameRect = 1,
    MaterialFramePoly = 2,
};

// The placement of a new material.
struct CMangaLayerOverlayProp {
    double x = 0.0, y = 0.0;
    double mulx = 1.0, muly = 1.0;
    double rot = 0.0;
    double x0 = 0.0, y0 = 0.0, x1 = 100.0, y1 = 100.0;
    std::vector<CVector2<double>> polygon;
    TBpp32 color = Bpp32(0xFF000000);
    int32_t fw = 1;
};

class CMangaLayerOverlayData {
public:
    using Point = CVector2<double>;

    CMangaLayerOverlayData() : mipmap(&image) {}
    CMangaLayerOverlayData(const CMangaLayerOverlayData&) = delete;
    CMangaLayerOverlayData& operator=(const CMangaLayerOverlayData&) = delete;

    // Takes every placement field of prop.
    void SetProp(const CMangaLayerOverlayProp& prop);
    // The placement fields as a record, for copies.
    CMangaLayerOverlayProp Prop() const;

    // The four corners: of the picture as placed, of a frame rectangle; (0, 0) for a polygon.
    void GetCoordinate(Point* p0, Point* p1, Point* p2, Point* p3) const;
    // Corners and edge midpoints clockwise from the top-left; empty for a polygon.
    std::vector<Point> GetCoordinate8() const;
    // The mean of the corners, or of a polygon's vertices.
    Point GetCenterCoordinate() const;
    // The corner (or polygon vertex) with the largest y, the first of them on ties.
    Point GetBottomCoordinate() const;
    // The scales at which a picture corner would reach (px, py).
    void GetMul(double px, double py, double* mx, double* my) const;
    // The picture's pixel under a page point; transparent outside it, for frames, and for a
    // picture scaled to nothing.
    TBpp32 GetPixel(int px, int py) const;
    // Whether the outline (at least 3 vertices, of some area) contains the point; a point on an
    // edge is inside. Exact for convex outlines.
    bool IsInside(int px, int py) const;
    // Orders a frame rectangle's corners and rounds frame coordinates to whole pixels.
    void Align();
    bool IsNormal() const { return mulx == 1.0 && muly == 1.0 && rot == 0.0; }
    // A picture scaled to 0 (or to no number) on an axis covers nothing.
    bool IsCollapsed() const;
    void SetImagePos(double px, double py, double mx, double my, double r);
    void SetFrameRectPos(double ax, double ay, double bx, double by, int width);
    void SetFramePolyPos(const std::vector<Point>& points, int width);
    // Bytes of the picture's tiles and of its mipmap's.
    uint64_t Size() const;

    CImageTile32 image;
    CLayerMipmap32 mipmap;
    TMaterialKind kind = MaterialBitmap;
    double x = 0.0, y = 0.0;
    double mulx = 1.0, muly = 1.0;
    double rot = 0.0;
    double x0 = 0.0, y0 = 0.0, x1 = 100.0, y1 = 100.0;
    std::vector<Point> polygon;
    TBpp32 color = Bpp32(0xFF000000);
    int32_t fw = 1;

private:
    // A local point of the picture (relative to its centre, unscaled) placed on the page.
    Point Place(double lx, double ly) const;
    // The outline IsInside tests.
    std::vector<Point> Outline() const;
};

} // namespace kiln
