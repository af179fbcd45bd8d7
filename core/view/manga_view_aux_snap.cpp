// The brush snap rulers over the canvas: the straight-line rulers in page space, drawn into the
// repaint's unrotated intermediate image (or the tile-cache path's target), and the curve ruler
// with its editing frame in window space. Drawing the curve ruler also records where its
// polyline, bar, buttons and handles lie for the tool state machine's hit tests.
#include "core/control/manga_align.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/geometry/catmull_rom.h"
#include "core/image/clip_line.h"
#include "core/image/draw_line.h"
#include "core/image/fill_circle_aa.h"
#include "core/image/opaque_colours.h"
#include "core/view/grid_lines.h"
#include "core/view/manga_view.h"
#include "core/view/snap_ruler_marks.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// Marks are gathered into a TSnapMarks first and painted together by DrawMarks. DrawBrushSnap and
// DrawBrushSnapGPU position them with the view's repaint placement, while DrawBrushSnapCurve maps
// its points with ImageToClient. The curve path also writes its polyline and control rectangles
// into the CMangaAlign that Align() fetches from the page, so drawing and hit testing share the
// same numbers. DrawFrame comes last, and only for a curve of two or more points that is not being
// set.
constexpr uint8_t kCurveOpacity = 196;
// The editing frame: its margin around the curve, least width, bar height and handle size.
constexpr int kFrameMargin = 15;
constexpr int kFrameMinWidth = 150;
constexpr int kBarHeight = 24;
// Both the side of a handle's rectangle and the diameter of its disc, so the two stay the same
// size.
constexpr int kHandle = 16;

void DrawBox(CImage32* image, const TSnapBox& box) {
    for (int row = 0; row < box.side; ++row)
        image->DrawXLine(box.x, box.x + box.side - 1, box.y + row, box.colour, box.opacity);
}

// The line in red, then in white a pixel down (a flat line) or right (a steep one); only its
// part within rect when one is given.
void DrawTwinLine(CImage32* image, TSnapLine line, const NRECT* rect) {
    // line is a by-value copy, so clipping it leaves the caller's marks alone. A line wholly
    // outside rect draws neither colour.
    if (rect) {
        bool swapped = false, xMajor = false;
        if (!ClipLine(line.x1, line.y1, line.x2, line.y2, rect, &swapped, &xMajor)) return;
    }
    DrawLine(image, line.x1, line.y1, line.x2, line.y2, kRed, line.opacity);
    // The comparison is strict, so an exact diagonal counts as steep. A line from (0,0) to (10,4)
    // is flat and gets its white copy from (0,1) to (10,5).
    const bool flat = std::fabs(line.x2 - line.x1) > std::fabs(line.y2 - line.y1);
    const double sx = flat ? 0 : 1, sy = flat ? 1 : 0;
    DrawLine(image, line.x1 + sx, line.y1 + sy, line.x2 + sx, line.y2 + sy, kWhite, line.opacity);
}

// Boxes go over the lines so that point markers stay visible on the curve. rect limits the lines
// only; boxes are drawn whole.
void DrawMarks(CImage32* image, const TSnapMarks& marks, const NRECT* rect) {
    for (const TSnapLine& line : marks.lines) DrawTwinLine(image, line, rect);
    for (const TSnapBox& box : marks.boxes) DrawBox(image, box);
}

void DrawHandle(CImage32* image, const NRECT& r) {
    CCircleInfo<TBpp32> info;
    info.color = kRed;
    // A white disc of radius 6 over a red one of radius 8 leaves a red ring 2 pixels wide. Only
    // the corner of r is read; its size is taken to be kHandle.
    FillCircleAA(image, r.x + kHandle / 2, r.y + kHandle / 2, kHandle / 2, &info);
    info.color = kWhite;
    FillCircleAA(image, r.x + kHandle / 2, r.y + kHandle / 2, kHandle / 2 - 2, &info);
}

// The bounding box of window points.
struct TBounds {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    void Grow(const CVector2<double>& p) {
        // The first point sets all four sides; growing from the initial zeros would pull the box
        // to the window's origin. Points (50,60) and (80,40) give left 50, top 40, right 80,
        // bottom 60.
        if (!any) {
            left = right = p.x;
            top = bottom = p.y;
            any = true;
        }
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
};

} // namespace

// Null without a page, so callers test the result. The pointer is not const, which lets the const
// drawing methods record hit-test data through it.
CMangaAlign* CMangaViewAux::Align() const {
    const CMangaEngine* page = m_view->Page();
    return page ? page->alignState : nullptr;
}

bool CMangaViewAux::BrushSnapShown(bool skip) const {
    return !skip && Align() && MangaTool()->BrushSnappable();
}

// Covers the grid and the straight-line rulers only; the curve ruler has its own conditions in
// DrawBrushSnapCurve.
bool CMangaViewAux::PageOverlaysShown(int brushSnapMode, bool skipSnap) const {
    return GridShown(m_view->System(), brushSnapMode, m_view->Info().Zoom()) || BrushSnapShown(skipSnap);
}

void CMangaViewAux::DrawBrushSnap(CImage32* image, const NRECT* rect, bool skip) const {
    if (!BrushSnapShown(skip)) return;
    CMangaAlign* align = Align();
    const TRepaintPlacement& placement = m_view->Placement();
    TSnapPlacement place;
    place.scale = placement.cz;
    place.originX = placement.overlayX;
    place.originY = placement.overlayY;
    place.zoom = m_view->Info().Zoom();
    place.pageWidth = m_view->PageWidth();
    place.pageHeight = m_view->PageHeight();
    m_view->GetViewCenter(&place.centreX, &place.centreY);
    place.clientWidth = m_view->ClientWidth();
    place.clientHeight = m_view->ClientHeight();
    place.tempShiftX = placement.tempShiftX;
    place.tempShiftY = placement.tempShiftY;
    place.imageWidth = image->width;
    place.imageHeight = image->height;
    place.brushPoint = m_view->BrushPointShown();
    DrawMarks(image, BrushSnapMarks(*align, place), rect);
}

void CMangaViewAux::DrawBrushSnapGPU(CImage32* image, const NRECT* rect) const {
    const CMangaAlign* align = Align();
    // A mark of -1 in either coordinate means there is no base point to draw.
    if (!align || !m_view->BrushPointShown() || align->marks[0] == -1.0 || align->marks[1] == -1.0) return;
    // The base point is scaled and then offset: with gridX 10, cz 0.5 and a mark at 200 it lands
    // at 110.
    const TRepaintPlacement& placement = m_view->Placement();
    TSnapMarks marks;
    // The residual scale shrinks the image onto the window: the arms keep their size there.
    AppendBasePoint(marks, placement.gridX + placement.cz * align->marks[0],
                    placement.gridY + placement.cz * align->marks[1], int(kSnapCrossArm / placement.mz));
    DrawMarks(image, marks, rect);
}

void CMangaViewAux::DrawBrushSnapCurve(CImage32* image, const NRECT* rect, bool skip) const {
    CMangaAlign* align = Align();
    if (skip || !align || align->Brush() != AlignBrushCurve) return;
    // While the curve is being set, the pointer acts as a provisional last point, the line is more
    // opaque and the editing frame is left out.
    const bool a = align->setting;
    const auto client = [&](const CVector2<double>& p) {
        CVector2<double> c;
        m_view->ImageToClient(p.x, p.y, &c.x, &c.y);
        return c;
    };
    TSnapMarks marks;
    const CVector2<double> pointer = client(CVector2<double>(align->pointerX, align->pointerY));
    if (a && align->curve.size() <= 1) AppendCross(marks, pointer.x, pointer.y, kSnapCrossArm, kCurveOpacity);

    CPointList listed;
    TBounds bounds;
    for (const CVector2<double>& point : align->curve) {
        const CVector2<double> p = client(point);
        // Neighbouring points that map to the same window position are kept once, so the stored
        // points give the spline no zero-length step. A later return to an earlier position is
        // kept.
        if (!listed.empty() && listed.back().x == p.x && listed.back().y == p.y) continue;
        bounds.Grow(p);
        listed.push_back(p);
    }
    // Holding Ctrl leaves the pointer out of the previewed curve. Page() cannot be null here,
    // because Align() has already returned a ruler.
    if (a && !m_view->Page()->CtrlKeyDown()) listed.push_back(pointer);
    for (const CVector2<double>& p : listed) {
        // The red box sits inside the white one and leaves a one-pixel border: for p.x = 100.7
        // white covers columns 97 to 102 and red 98 to 101.
        marks.boxes.push_back({int(p.x) - 3, int(p.y) - 3, 6, kWhite, kCurveOpacity});
        marks.boxes.push_back({int(p.x) - 2, int(p.y) - 2, 4, kRed, kCurveOpacity});
    }

    align->curveClient.clear();
    // Counts stored points, not the pointer, so one stored point plus the pointer gives no
    // polyline yet and curveClient stays empty.
    const bool curved = align->curve.size() >= 2;
    if (curved) {
        CCatmullRom::CreateStroke(listed, align->curveClient);
        const CPointList& poly = align->curveClient;
        for (size_t i = 1; i < poly.size(); ++i) {
            marks.lines.push_back(
                {poly[i - 1].x, poly[i - 1].y, poly[i].x, poly[i].y, uint8_t(a ? 196 : 128)});
            // The spline passes through its points but can bulge beyond them, so the frame must
            // enclose the polyline as well.
            bounds.Grow(poly[i - 1]);
            bounds.Grow(poly[i]);
        }
    }
    if (align->curveRotateDrag || (align->curveDrag && align->curveFixedCenter)) {
        CVector2<double> centre = align->curveCenter;
        // Without a fixed centre the mark is the mean of the saved points: (0,0), (10,0) and
        // (20,30) give (10,10). If none are saved, curveCenter stands and the division by n is
        // avoided.
        if (!align->curveFixedCenter && !align->curveSaved.empty()) {
            double sx = 0, sy = 0;
            for (const CVector2<double>& p : align->curveSaved) {
                sx += p.x;
                sy += p.y;
            }
            const double n = double(align->curveSaved.size());
            centre = CVector2<double>(sx / n, sy / n);
        }
        const CVector2<double> mark = client(centre);
        AppendCross(marks, mark.x, mark.y, kSnapCrossArm, kCurveOpacity);
    }
    DrawMarks(image, marks, rect);

    // The frame and its controls exist only while they are drawn.
    align->curveBar = NRECT();
    // The resets come before the return below, so a curve without a frame leaves no earlier
    // control rectangles behind.
    for (CMangaAlign::TButton& button : align->curveButtons) button.rect = NRECT();
    align->curveScaleRects = {};
    if (!curved || a) return;
    int x = int(bounds.left) - kFrameMargin, y = int(bounds.top) - kFrameMargin;
    int w = int(bounds.right) - int(bounds.left) + 2 * kFrameMargin;
    const int h = int(bounds.bottom) - int(bounds.top) + 2 * kFrameMargin;
    // A narrow frame grows equally on both sides. Bounds from 100 to 180 give x = 85 and w = 110,
    // then widen = 20 makes them 65 and 150. An odd shortfall is halved downwards, so 111 becomes
    // 149.
    if (w < kFrameMinWidth) {
        const int widen = (kFrameMinWidth - w) / 2;
        x -= widen;
        w += 2 * widen;
    }
    DrawFrame(image, x, y, w, h);
}

// Dereferences Align() unchecked: the caller must already have found it non-null.
void CMangaViewAux::DrawFrame(CImage32* image, int x, int y, int w, int h) const {
    CMangaAlign& align = *Align();
    const int r = x + w, b = y + h;
    const auto outline = [&](int inset, TBpp32 colour) {
        DrawLine(image, x + inset, y + inset, r - inset, y + inset, colour, kCurveOpacity);
        DrawLine(image, x + inset, b - inset, r - inset, b - inset, colour, kCurveOpacity);
        // The uprights start one pixel inside the horizontals, so the translucent corners are not
        // blended twice.
        DrawLine(image, x + inset, y + inset + 1, x + inset, b - inset - 1, colour, kCurveOpacity);
        DrawLine(image, r - inset, y + inset + 1, r - inset, b - inset - 1, colour, kCurveOpacity);
    };
    outline(0, kRed);
    outline(1, kWhite);
    // The bar lies directly above the frame, its last row just over the frame's top line.
    const NRECT bar(x, y - kBarHeight, w, kBarHeight);
    align.curveBar = bar;
    for (int row = bar.y; row < bar.y + bar.height; ++row)
        image->DrawXLine(bar.x, bar.x + bar.width - 1, row, kRed, kCurveOpacity);
    const int side = CMangaAlign::kButtonSide;
    // Rotate, flip up-down and mirror from the left, 2 pixels apart; close at the right end.
    const int left[4] = {bar.x + 2, bar.x + 4 + side, bar.x + 6 + 2 * side, bar.x + bar.width - side - 2};
    // The order of curveButtons must match left, since the index pairs each picture with its
    // position.
    for (int i = 0; i < 4; ++i) {
        CMangaAlign::TButton& button = align.curveButtons[size_t(i)];
        button.rect = NRECT(left[i], bar.y + 2, side, side);
        image->Blt(button.rect.x, button.rect.y, &button.picture);
    }
    // Handles start on the frame's right or bottom edge and extend outwards. With y = 100 and h =
    // 80, the right one begins at 132 and is centred on 140.
    align.curveScaleRects[CMangaAlign::CurveScaleRight] = NRECT(r, y + h / 2 - kHandle / 2, kHandle, kHandle);
    align.curveScaleRects[CMangaAlign::CurveScaleBottom] =
        NRECT(x + w / 2 - kHandle / 2, b, kHandle, kHandle);
    align.curveScaleRects[CMangaAlign::CurveScaleCorner] = NRECT(r, b, kHandle, kHandle);
    for (const NRECT& handle : align.curveScaleRects) DrawHandle(image, handle);
}

} // namespace kiln
