// The brush outline of a canvas view: a ring drawn on the cache bitmap (a copy of the presented
// back buffer) and presented without compositing the page again, so it can follow the pointer.
#include "core/base/numeric.h"
#include "core/image/circle_info.h"
#include "core/image/fill_circle_aa.h"
#include "core/image/opaque_colours.h"
#include "core/view/draw_line_circle.h"
#include "core/view/manga_view.h"
#include "core/view/present_bitmap.h"

#include <cmath>

namespace kiln {

namespace {

// Outlines up to this radius are discs: a one-pixel ring that small reads as a blot.
constexpr double kRingRadius = 4.0;
constexpr uint8_t kSecondOpacity = 128;

void FillDisc(CImage32* image, int x, int y, double r, TBpp32 colour) {
    CCircleInfo<TBpp32> info;
    info.color = colour;
    FillCircleAA(image, x, y, r, &info);
}

} // namespace

void CMangaView::SetCursorInside(bool inside) {
    m_cursorInside = inside;
    m_lastCursorRect.SetNull();
}

void CMangaView::UpdateBrushCursor(int d) {
    if (d < kMinBrushCursor || d > kMaxBrushCursor) {
        m_brushCursorShown = false;
        m_brushCursor.Resize(1, 1);
        m_brushCursor.Fill(Bpp32(0));
        return;
    }
    m_brushCursorShown = true;
    if (m_brushCursor.width == d + 2) return;
    if (!m_brushCursor.Resize(d + 2, d + 2)) m_brushCursorShown = false;
    m_brushCursor.Fill(Bpp32(0));
    if (m_brushCursorShown) DrawBrushCursor(&m_brushCursor, int(d * 0.5), int(d * 0.5), d * 0.5);
}

void CMangaView::DrawBrushCursor(CImage32* image, int x, int y, double r) {
    if (r > kRingRadius) {
        DrawLineCircle(image, x, y, int(r - 1.0), kWhite, 255);
        DrawLineCircle(image, x, y, int(r), kBlack, 255);
        return;
    }
    FillDisc(image, x, y, r, kBlack);
    FillDisc(image, x, y, r - 1.0, kWhite);
}

void CMangaView::DisplayBrushSize(CViewWindow* window, double size) {
    UpdateViewCache();
    CImage32& cache = *m_cache;
    const double r = size * 0.5 * m_info->Zoom();
    // A ring wider than the bitmap's diagonal, centred in it, would not touch it.
    if (r >= 2.0 && r <= std::hypot(cache.width, cache.height))
        DrawBrushCursor(&cache, cache.width / 2, cache.height / 2, r);
    PresentBitmap(window, cache);
}

void CMangaView::DisplayBrushSize(CViewWindow* window, bool partial, bool second, int bx, int by) {
    const CMangaViewEvent& event = *m_event;
    const NRECT r(event.PointerX() - m_brushCursor.width / 2, event.PointerY() - m_brushCursor.height / 2,
                  m_brushCursor.width, m_brushCursor.height);
    NRECT changed = m_lastCursorRect;
    changed.Add(r);
    changed.Extend(2, 2);
    if (!m_brushCursorShown || !m_cursorInside) return;

    CImage32& cache = *m_cache;
    // A cache bitmap behind the back buffer, or of another size (shrunk for a save), holds
    // nothing to patch.
    const bool whole = !partial || second || m_lastCursorRect.IsNull() || m_cacheStale ||
                       cache.width != m_back->width || cache.height != m_back->height;
    if (whole)
        UpdateViewCache();
    else
        cache.Blt(&changed, m_back.get());
    cache.Blt(r.x, r.y, &m_brushCursor, 255);
    if (second) {
        const double z = m_info->Zoom();
        cache.Blt(TruncToInt(r.x + bx * z), TruncToInt(r.y + by * z), &m_brushCursor, kSecondOpacity);
    }
    m_lastCursorRect = r;
    if (whole)
        PresentBitmap(window, cache);
    else
        PresentBitmap(window, cache, changed);
}

} // namespace kiln
