/*
 * Holds the zoom, offset, turn and mirror of a view and converts points with them. The zoom
 * commands read the step table from the system settings on each call and expect it in ascending
 * order; an empty table leaves the zoom as it was. ClientToImage and ImageToClient ask the view
 * for the page and client sizes each time, so a resize needs no update here. Turn and mirror enter
 * only AddViewOnWindow, which converts a move on screen before adding it to the offset.
 */
#include "core/view/manga_view_info.h"

#include "core/control/manga_system.h"
#include "core/view/angle_wrap.h"
#include "core/view/manga_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kiln {

namespace {

const std::vector<double>& Steps(const CMangaView* view) {
    return view->System().zoomSteps;
}

} // namespace

void CMangaViewInfo::Copy(const CMangaViewInfo* other) {
    // m_view is not copied: this object goes on measuring its own view's page and client.
    m_zoom = other->m_zoom;
    m_ofsX = other->m_ofsX;
    m_ofsY = other->m_ofsY;
    m_rot = other->m_rot;
    m_mirrorX = other->m_mirrorX;
    m_mirrorY = other->m_mirrorY;
}

void CMangaViewInfo::SetZoom(double z) {
    const std::vector<double>& t = Steps(m_view);
    if (!std::isfinite(z) || t.empty()) return;
    m_zoom = std::min(t.back(), std::max(t.front(), z));
}

void CMangaViewInfo::ZoomIn() {
    const std::vector<double>& t = Steps(m_view);
    if (t.empty()) return;
    size_t k = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == m_zoom) {
            k = i;
            break;
        }
        // Between steps, k ends on the step below the zoom: with steps 0.5, 1 and 2, a zoom of 0.7
        // gives k 0 and goes to 1.
        if (m_zoom > t[i]) k = i;
    }
    m_zoom = k + 1 < t.size() ? t[k + 1] : t.back();
}

void CMangaViewInfo::ZoomOut() {
    const std::vector<double>& t = Steps(m_view);
    if (t.empty()) return;
    size_t k = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == m_zoom) {
            // An exact match has to go one further down, while a zoom between steps already has
            // its lower step in k.
            k = i == 0 ? 0 : i - 1;
            break;
        }
        if (m_zoom > t[i]) k = i;
    }
    m_zoom = t[k];
}

double CMangaViewInfo::ZoomNearest(double z, int* index, bool* exact) const {
    const std::vector<double>& t = Steps(m_view);
    *index = 0;
    *exact = false;
    if (t.empty()) return m_zoom;
    double result = t.front();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == z) {
            *index = int(i);
            *exact = true;
            return t[i];
        }
        if (z > t[i]) {
            *index = int(i);
            result = t[i];
        }
    }
    return result;
}

double CMangaViewInfo::ZoomConstant(int i) const {
    const std::vector<double>& t = Steps(m_view);
    if (t.empty()) return m_zoom;
    return t[size_t(std::clamp(i, 0, int(t.size()) - 1))];
}

TMipInfo CMangaViewInfo::MipInfo() const {
    TMipInfo info;
    if (m_zoom > 0.5) {
        info.residual = m_zoom;
        return info;
    }
    // Each level takes zooms above c up to 2c, so the residual lies above 0.5 and at most 1. A
    // zoom of 0.3 passes 0.5, stops at c 0.25 and gives level 1, mip scale 0.5 and residual 0.6.
    double c = 0.5;
    for (int i = 0; i <= 6; ++i) {
        if (i > 0) c *= 0.5;
        if (m_zoom > c) {
            info.mipScale = 2.0 * c;
            info.residual = m_zoom / (2.0 * c);
            info.level = i;
            return info;
        }
    }
    info.level = -1;
    return info;
}

void CMangaViewInfo::ClientToImage(double cx, double cy, double* ix, double* iy) const {
    *ix = m_view->PageWidth() * 0.5 + (cx - m_view->ClientWidth() * 0.5 - m_ofsX) / m_zoom;
    *iy = m_view->PageHeight() * 0.5 + (cy - m_view->ClientHeight() * 0.5 - m_ofsY) / m_zoom;
}

void CMangaViewInfo::ImageToClient(double ix, double iy, double* cx, double* cy) const {
    *cx = (ix - m_view->PageWidth() * 0.5) * m_zoom + m_view->ClientWidth() * 0.5 + m_ofsX;
    *cy = (iy - m_view->PageHeight() * 0.5) * m_zoom + m_view->ClientHeight() * 0.5 + m_ofsY;
}

void CMangaViewInfo::ImageToCanvas(double ix, double iy, double* x, double* y) const {
    ImageToCanvas(m_ofsX, m_ofsY, ix, iy, x, y);
}

// Only a negative offset counts: at zoom 2, page x 100 lands at 170 for an offset of -30 but at
// 200 for +30.
void CMangaViewInfo::ImageToCanvas(double ox, double oy, double ix, double iy, double* x, double* y) const {
    *x = ix * m_zoom + std::min(ox, 0.0);
    *y = iy * m_zoom + std::min(oy, 0.0);
}

void CMangaViewInfo::AddView(double dx, double dy) {
    SetView(m_ofsX + dx, m_ofsY + dy);
}

void CMangaViewInfo::SetView(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    m_ofsX = x;
    m_ofsY = y;
}

void CMangaViewInfo::AlignView() {
    if (m_zoom >= 1.0) return;
    m_ofsX = std::trunc(m_ofsX);
    m_ofsY = std::trunc(m_ofsY);
}

void CMangaViewInfo::SetRot(double r) {
    if (!std::isfinite(r)) return;
    m_rot = WrapAngleOnce(r);
}

void CMangaViewInfo::SetMirror(double mx, double my) {
    m_mirrorX = mx < 0.0 ? -1.0 : 1.0;
    m_mirrorY = my < 0.0 ? -1.0 : 1.0;
}

bool CMangaViewInfo::UseRM() const {
    return m_rot != 0.0 || m_mirrorX != 1.0 || m_mirrorY != 1.0;
}

void CMangaViewInfo::AddViewOnWindow(double dx, double dy) {
    const double c = std::cos(m_rot), s = std::sin(m_rot);
    // The mirror is applied before the turn. At a quarter turn without mirror, a move of (10, 0)
    // on screen adds (0, 10) to the offset.
    AddView(dx * m_mirrorX * c - dy * m_mirrorY * s, dx * m_mirrorX * s + dy * m_mirrorY * c);
}

} // namespace kiln
