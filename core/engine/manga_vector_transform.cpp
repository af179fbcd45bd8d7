// The geometric edits of a vector object: moves, free turns, resampling, the page's quarter
// and half turns, mirror and flip, and centring on the page.
#include "core/base/numeric.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_vector.h"
#include "core/geometry/mirror.h"
#include "core/geometry/point_list.h"
#include "core/image/rotate.h"
#include "core/image/rotate_tile.h"

#include <algorithm>
#include <utility>

namespace kiln {
namespace {

// Types placed by m_box: the edits below move their box, and move points for vertex types and
// strokes. VectorComic is in none of these groups, so MoveOffset, Resample and SnapOffset leave it
// alone.
bool BoxKind(TVectorType t) {
    return t == VectorRect || t == VectorEllipse || t == VectorFrameRect || t == VectorImage ||
           t == VectorText || t == Vector3D;
}

bool VertexKind(TVectorType t) {
    return t == VectorPolygon || t == VectorFrame || t == VectorLine;
}

// Scales about the page origin, or with keepPosition about the top left corner of the points'
// bounds, which then stays put. At scale 2, x values 10 and 30 become 20 and 60, or 10 and 50 with
// keepPosition.
template <class Point> void ScalePoints(std::vector<Point>& points, double sx, double sy, bool keepPosition) {
    double mx = 0, my = 0;
    if (keepPosition && !points.empty()) {
        mx = points.front().x, my = points.front().y;
        for (const Point& p : points) mx = std::min(mx, p.x), my = std::min(my, p.y);
    }
    for (Point& p : points) {
        p.x = (p.x - mx) * sx + mx;
        p.y = (p.y - my) * sy + my;
    }
}

// Moves the points so that their mean, not the middle of their bounds, lands on (cx, cy). Points
// at x 0, 0 and 30 have mean 10, so for cx 100 each moves by 90. An empty list returns early, as
// the mean would divide by zero.
template <class Point> void Recentre(std::vector<Point>& points, double cx, double cy) {
    if (points.empty()) return;
    double sumX = 0, sumY = 0;
    for (const Point& p : points) sumX += p.x, sumY += p.y;
    const double dx = cx - sumX / double(points.size()), dy = cy - sumY / double(points.size());
    for (Point& p : points) p.x += dx, p.y += dy;
}

} // namespace

void CMangaVector::MoveOffset(int dx, int dy) {
    const TVectorType t = m_prop.m_type;
    if (BoxKind(t)) {
        m_box.x += dx;
        m_box.y += dy;
    } else if (VertexKind(t)) {
        for (CVector2<double>& p : m_vertex) p += CVector2<double>(dx, dy);
    } else if (t == VectorStroke) {
        for (CStrokePoint& p : m_point) p.x += dx, p.y += dy;
    }
}

// Turns only types made of points; box types have no angle here and stay as they are.
void CMangaVector::AddRoting(double angle, double cx, double cy) {
    if (VertexKind(m_prop.m_type)) Rotate(m_vertex, cx, cy, angle);
    if (m_prop.m_type == VectorStroke) Rotate(m_point, cx, cy, angle);
}

// With keepPosition only the size changes; without it the position scales as well, as when the
// whole page is resampled. Text matches none of the size branches, so at most its position changes
// here.
void CMangaVector::Resample(double sx, double sy, bool keepPosition) {
    const TVectorType t = m_prop.m_type;
    // One line width has to serve both axes, so it follows the mean of the two scales: width 5 at
    // 1.5 by 1.0 gives 6.25, stored as 6.
    const int meanWidth = TruncToInt((sx + sy) * 0.5 * m_prop.m_lineWidth);
    if (BoxKind(t) && !keepPosition) {
        m_box.x = TruncToInt(m_box.x * sx);
        m_box.y = TruncToInt(m_box.y * sy);
    }
    if (t == VectorRect || t == VectorEllipse || t == VectorFrameRect || t == Vector3D) {
        m_box.width = TruncToInt(m_box.width * sx);
        m_box.height = TruncToInt(m_box.height * sy);
    } else if (t == VectorImage) {
        // The picture keeps its pixels: it shows larger or smaller.
        m_prop.m_zoomX *= sx;
        m_prop.m_zoomY *= sy;
    } else if (VertexKind(t)) {
        ScalePoints(m_vertex, sx, sy, keepPosition);
        // A polygon's line width is left alone, as are those of the box types; only frames, lines
        // and strokes scale theirs.
        if (t != VectorPolygon) m_prop.m_lineWidth = meanWidth;
    } else if (t == VectorStroke) {
        ScalePoints(m_point, sx, sy, keepPosition);
        m_prop.m_lineWidth = meanWidth;
    }
}

void CMangaVector::SnapOffset(const TSnapPosition& snap) {
    if (!snap) return;
    const TVectorType t = m_prop.m_type;
    if (BoxKind(t)) {
        // x and y start at the present position, so a snap that writes neither leaves the box in
        // place.
        double x = m_box.x, y = m_box.y;
        snap(m_box.x, m_box.y, &x, &y);
        m_box.x = TruncToInt(x);
        m_box.y = TruncToInt(y);
    } else if (VertexKind(t)) {
        // Each vertex snaps by itself, so the shape can change as well as move. Strokes are not
        // snapped.
        for (CVector2<double>& p : m_vertex) snap(p.x, p.y, &p.x, &p.y);
    }
}

void CMangaVector::MoveCenter() {
    if (!m_parent || m_prop.m_type == VectorComic) return;
    const double cx = m_parent->width * 0.5, cy = m_parent->height * 0.5;
    if (BoxKind(m_prop.m_type)) {
        // Images centre what they show, not their picture's pixel size.
        const CVector2<double> shown = ShownBoxSize();
        // The shown size is cut to whole pixels before the integer halving. On a page 800 wide, a
        // shown width of 101.6 becomes 101, its half 50, and x is 350.
        m_box.x = TruncToInt(cx - double(TruncToInt(shown.x) / 2));
        m_box.y = TruncToInt(cy - double(TruncToInt(shown.y) / 2));
    } else if (VertexKind(m_prop.m_type)) {
        Recentre(m_vertex, cx, cy);
    } else if (m_prop.m_type == VectorStroke) {
        Recentre(m_point, cx, cy);
    }
}

// W and H are the page size before the turn, so this must run while the parent still has its old
// width and height; after a quarter turn the new x range is the old height.
void CMangaVector::PageTurn(TPageTurn turn) {
    if (!m_parent) return;
    const double W = m_parent->width, H = m_parent->height;
    auto point = [&](double& x, double& y) {
        // Both old values are kept because x is overwritten before y is worked out from it. On an
        // 800 by 600 page, (100, 50) goes to (550, 100) by a right turn and to (50, 700) by a left
        // one.
        const double ox = x, oy = y;
        switch (turn) {
        case PageTurnRight:
            x = H - oy, y = ox;
            break;
        case PageTurnLeft:
            x = oy, y = W - ox;
            break;
        case PageTurn180:
            x = W - ox, y = H - oy;
            break;
        case PageTurnMirror:
            x = W - ox;
            break;
        case PageTurnFlip:
            y = H - oy;
            break;
        }
    };
    for (CVector2<double>& p : m_vertex) point(p.x, p.y);
    for (CStrokePoint& p : m_point) point(p.x, p.y);
    if (BoxKind(m_prop.m_type)) TurnBox(turn, W, H);
    if (m_prop.m_type == VectorImage) {
        TurnPictures(turn);
        OnImageUpdate();
    } else {
        TurnThumbs(turn);
    }
}

// The box lands where the shown region turns to: an image shows its picture scaled by zoom
// and resolution, so its far edge comes from the shown size. A quarter turn of an image also
// swaps its zooms, as its picture's axes swap.
void CMangaVector::TurnBox(TPageTurn turn, double W, double H) {
    const bool image = m_prop.m_type == VectorImage;
    const double k = image ? ImageScale() : 1.0;
    const double zx = image ? m_prop.m_zoomX * k : 1.0, zy = image ? m_prop.m_zoomY * k : 1.0;
    const NRECT b = m_box;
    switch (turn) {
    case PageTurnRight:
        // The old bottom edge becomes the new left edge. On a page 600 high, a picture 100 high at
        // y 20 with a total vertical scale of 0.5 ends at 70, so x is 530. Width and height stay
        // in unscaled pixels and only swap.
        m_box = NRECT(TruncToInt(H - (b.height * zy + b.y)), b.x, b.height, b.width);
        break;
    case PageTurnLeft:
        m_box = NRECT(b.y, TruncToInt(W - (b.width * zx + b.x)), b.height, b.width);
        break;
    case PageTurn180:
        m_box.x = TruncToInt(W - (b.width * zx + b.x));
        m_box.y = TruncToInt(H - (b.height * zy + b.y));
        break;
    case PageTurnMirror:
        m_box.x = TruncToInt(W - (b.width * zx + b.x));
        break;
    case PageTurnFlip:
        m_box.y = TruncToInt(H - (b.height * zy + b.y));
        break;
    }
    if (image && (turn == PageTurnRight || turn == PageTurnLeft)) std::swap(m_prop.m_zoomX, m_prop.m_zoomY);
}

namespace {

template <class Tile> void TurnTile(Tile& img, TPageTurn turn) {
    // A store without size is passed over, so TurnPictures can hand in all three stores without
    // asking which one is in use.
    if (img.Width() <= 0 || img.Height() <= 0) return;
    if (turn == PageTurnMirror) {
        MirrorTile(img, nullptr);
    } else if (turn == PageTurnFlip) {
        UpsideDownTile(img, nullptr);
    } else {
        if (turn == PageTurnRight) RotRightTile(img, nullptr);
        if (turn == PageTurnLeft) RotLeftTile(img, nullptr);
        if (turn == PageTurn180) Rot180Tile(img, nullptr);
    }
}

// False when a quarter or half turn finds no memory; the image is then as it was.
template <class Image> bool TurnPlainImage(Image& img, TPageTurn turn) {
    // An empty thumbnail counts as turned, so it does not make TurnThumbs draw a new one.
    if (img.width <= 0 || img.height <= 0) return true;
    const NRECT whole(0, 0, img.width, img.height);
    Image scratch;
    switch (turn) {
    case PageTurnRight:
        return RotRight(&img, &scratch, nullptr);
    case PageTurnLeft:
        return RotLeft(&img, &scratch, nullptr);
    case PageTurn180:
        return Rot180(&img, &scratch, nullptr);
    case PageTurnMirror:
        kiln::Mirror(&img, &whole, nullptr);
        break;
    case PageTurnFlip:
        kiln::UpsideDown(&img, &whole, nullptr);
        break;
    }
    return true;
}

} // namespace

void CMangaVector::TurnPictures(TPageTurn turn) {
    TurnTile(m_image32, turn);
    TurnTile(m_image8, turn);
    TurnTile(m_image1, turn);
}

// Thumbnails that cannot be turned for want of memory are drawn again from the turned object.
void CMangaVector::TurnThumbs(TPageTurn turn) {
    // Both results are taken before the test, so a failure on the first thumbnail does not skip
    // turning the second. PageTurn has already turned the points and the box by now, which a
    // redraw relies on.
    const bool turned32 = TurnPlainImage(m_thumb32, turn);
    const bool turned8 = TurnPlainImage(m_thumb8, turn);
    if (!turned32 || !turned8) UpdateThumb();
}

void CMangaVector::RotRight() {
    PageTurn(PageTurnRight);
}
void CMangaVector::RotLeft() {
    PageTurn(PageTurnLeft);
}
void CMangaVector::Rot180() {
    PageTurn(PageTurn180);
}
void CMangaVector::Mirror() {
    PageTurn(PageTurnMirror);
}
void CMangaVector::UpsideDown() {
    PageTurn(PageTurnFlip);
}

} // namespace kiln
