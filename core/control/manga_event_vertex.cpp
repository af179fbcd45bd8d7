// The vertex drag of the path tool and the rectangles of brush, fill and selection shapes.
#include "core/control/anchor_info.h"
#include "core/control/fix_aspect.h"
#include "core/control/manga_align.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include <cmath>

namespace kiln {

namespace {

// A negative size is turned positive by moving the start back by it.
void Normalise(double& start, double& size) {
    if (size < 0) {
        start += size;
        size = -size;
    }
}

} // namespace

// Finds the object again by its recorded indices at each move and does nothing if page, layer or
// object is gone. Boxes and polygon vertices are computed from the values in the anchor record,
// not from the object's current ones, so steps do not add up rounding errors.
void CMangaEventMouse::VectorOp(CViewWindow* window) {
    const CAnchorInfo& anchor = m_parts.anchor;
    CMangaEngine* page = owner->Page();
    CMangaLayer* layer = page ? page->LayerAt(anchor.layerIndex) : nullptr;
    CMangaVector* object = layer ? layer->vectors.get(anchor.objectIndex) : nullptr;
    if (!object) return;
    const double tx = snapImageX, ty = snapImageY;
    // The offset is cut to whole pixels towards zero, so 3.8 gives 3 and -3.8 gives -3. Only the
    // polygon branch uses it.
    int dx = int(tx - pressSnapImageX), dy = int(ty - pressSnapImageY);
    const bool shift = owner->KeyHeld(KeyShift);
    // Shift keeps the drag on the axis with the larger offset by zeroing the other; when both are
    // equal, dx is zeroed and the drag is vertical.
    if (shift) (std::abs(dy) < std::abs(dx) ? dy : dx) = 0;
    const int i = anchor.anchorIndex;
    const TMangaVectorProp& prop = object->m_prop;
    if (prop.MovableVertexRect()) {
        const auto [x0, y0, x1, y1] = anchor.box;
        double b[4];
        // Handles run clockwise from the top left corner, with edges at odd numbers. The sides a
        // handle touches follow the pointer and the others keep their recorded place; b holds
        // left, top, width and height, and a size is negative once the pointer passes the opposite
        // side.
        switch (i) {
        case 0:
            b[0] = tx, b[1] = ty, b[2] = x1 - tx, b[3] = y1 - ty;
            break;
        case 1:
            b[0] = x0, b[1] = ty, b[2] = x1 - x0, b[3] = y1 - ty;
            break;
        case 2:
            b[0] = x0, b[1] = ty, b[2] = tx - x0, b[3] = y1 - ty;
            break;
        case 3:
            b[0] = x0, b[1] = y0, b[2] = tx - x0, b[3] = y1 - y0;
            break;
        case 4:
            b[0] = x0, b[1] = y0, b[2] = tx - x0, b[3] = ty - y0;
            break;
        case 5:
            b[0] = x0, b[1] = y0, b[2] = x1 - x0, b[3] = ty - y0;
            break;
        case 6:
            b[0] = tx, b[1] = y0, b[2] = x1 - tx, b[3] = ty - y0;
            break;
        case 7:
            b[0] = tx, b[1] = y0, b[2] = x1 - tx, b[3] = y1 - y0;
            break;
        default:
            return;
        }
        // Cutting comes before the sign is turned: a start of 30 with a size of -4.6 becomes 30
        // and -4, then 26 and 4.
        for (double& v : b) v = std::trunc(v);
        Normalise(b[0], b[2]);
        Normalise(b[1], b[3]);
        object->m_box = NRECT(int(b[0]), int(b[1]), int(b[2]), int(b[3]));
    } else if (prop.TypePolygon()) {
        auto& v = object->m_vertex;
        const int n = int(v.size());
        const CVector2d a(anchor.vertexA[0] + dx, anchor.vertexA[1] + dy);
        if (i >= 0 && i < n) {
            // With Shift the vertex stays in line with its recorded place; otherwise it goes
            // straight to the snapped pointer, wherever it was grabbed.
            v[size_t(i)] = shift ? a : CVector2d(tx, ty);
        } else if (n > 0 && i >= n && i < 2 * n) {
            // Indices n to 2n - 1 stand for sides, and both ends move by the same offset: with
            // four vertices, index 7 moves vertices 3 and 0.
            v[size_t(i % n)] = a;
            v[size_t((i + 1) % n)] = CVector2d(anchor.vertexB[0] + dx, anchor.vertexB[1] + dy);
        }
    } else if (prop.m_type == VectorStroke && i >= 0 && i < int(object->m_point.size())) {
        const bool snap = owner->Align()->Shape() != AlignShapeNone;
        object->m_point[size_t(i)].x = snap ? snapImageX : imageX;
        object->m_point[size_t(i)].y = snap ? snapImageY : imageY;
    }
    m_parts.display->Drop();
    m_parts.view->UpdateViewDirty(window);
}

void CMangaEventMouse::GetBrushRect(double& x, double& y, double& width, double& height) const {
    x = pressImageX;
    y = pressImageY;
    width = imageX - pressImageX;
    height = imageY - pressImageY;
    Normalise(x, width);
    Normalise(y, height);
    const CMangaViewBase* view = m_parts.view;
    // In a turned view the sides are measured on the screen instead and divided by the zoom. The
    // midpoint of the drag is mapped back to the image, and the result is an unturned box around
    // it, so x and y are no longer the pressed corner.
    if (view->Rot() == 0.0) return;
    double px, py, cx, cy, mx, my;
    view->ImageToClient(pressImageX, pressImageY, &px, &py);
    view->ImageToClient(imageX, imageY, &cx, &cy);
    view->ClientToImage((px + cx) / 2, (py + cy) / 2, &mx, &my);
    const double z = view->Zoom();
    width = std::abs(cx - px) / z;
    height = std::abs(cy - py) / z;
    x = mx - width / 2;
    y = my - height / 2;
}

// Without rotation or centre, width and height keep the sign of the drag, while screenWidth and
// screenHeight are absolute lengths in image pixels.
void CMangaEventMouse::GetFillSelectRect(double& x, double& y, double& width, double& height,
                                         double& screenWidth, double& screenHeight, bool aspect,
                                         bool centre) const {
    const CMangaViewBase* view = m_parts.view;
    const double z = view->Zoom();
    x = pressSnapImageX;
    y = pressSnapImageY;
    width = snapImageX - pressSnapImageX;
    height = snapImageY - pressSnapImageY;
    double px, py, cx, cy;
    view->ImageToClient(pressSnapImageX, pressSnapImageY, &px, &py);
    view->ImageToClient(snapImageX, snapImageY, &cx, &cy);
    double dx = cx - px, dy = cy - py;
    if (aspect) {
        FixAspect(width, height);
        FixAspect(dx, dy);
    }
    screenWidth = std::abs(dx) / z;
    screenHeight = std::abs(dy) / z;
    if (view->Rot() != 0.0) {
        double mx, my;
        // The midpoint is built from dx and dy rather than from cx and cy, because FixAspect may
        // have changed them.
        view->ClientToImage(px + dx / 2, py + dy / 2, &mx, &my);
        x = mx - screenWidth / 2;
        y = my - screenHeight / 2;
        width = screenWidth;
        height = screenHeight;
    }
    // The press point becomes the centre, so the drag covers half of each side: a press at (100,
    // 100) with a 30 by 20 drag gives a 60 by 40 box at (70, 80).
    if (centre) {
        screenWidth *= 2;
        screenHeight *= 2;
        x = pressSnapImageX - screenWidth / 2;
        y = pressSnapImageY - screenHeight / 2;
        width = screenWidth;
        height = screenHeight;
    }
}

} // namespace kiln
