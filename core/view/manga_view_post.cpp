// The end of a canvas repaint: the overlays that live in window space (the active layer's
// handles, the transform handles, the materials, the comic template), the rulers, and showing
// what was repainted, which the cache bitmap then holds as well.
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/view/manga_view.h"
#include "core/view/present_bitmap.h"

#include <vector>

namespace kiln {

// The transform's type picks one of three shapes: the anchors of a rotate-and-zoom joined into a
// closed outline, the four corners of a free transform, or otherwise a mesh of meshW by meshH
// points. Lines are drawn before boxes in each case, so the boxes stay on top.
void CMangaView::DrawTransformHandles(CImage32* image) const {
    const CMangaViewFloating& floating = *m_floating;
    if (!floating.TransformMode()) return;
    const CMangaViewAux& aux = *m_aux;
    const auto line = [&](const CVector2d& a, const CVector2d& b) {
        aux.DrawAnchorLine(image, a.x, a.y, b.x, b.y);
    };
    const auto box = [&](const CVector2d& p) { aux.DrawAnchorRect(image, p.x, p.y, false); };
    if (floating.TypeRotZoom()) {
        std::vector<CVector2d> points;
        floating.GetTransformAnchor8(points);
        // The remainder joins the last anchor back to the first: with 8 points, point 7 connects
        // to point 0. An empty list never enters the loop, so there is no division by zero.
        for (size_t i = 0; i < points.size(); ++i) line(points[i], points[(i + 1) % points.size()]);
        for (const CVector2d& p : points) box(p);
    } else if (floating.TypeFree()) {
        for (int i = 0; i < 4; ++i) line(floating.FreeV(i), floating.FreeV((i + 1) % 4));
        // Each pass boxes one corner and the middle of the edge that follows it, eight boxes in
        // all. Corners (0, 0) and (10, 4) put the middle box at (5, 2).
        for (int i = 0; i < 4; ++i) {
            const CVector2d& a = floating.FreeV(i);
            const CVector2d& b = floating.FreeV((i + 1) % 4);
            box(a);
            box(CVector2d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5));
        }
    } else {
        const int columns = floating.meshW, rows = floating.meshH;
        CPointList run;
        for (int row = 0; row < rows; ++row) {
            run.clear();
            for (int column = 0; column < columns; ++column) run.push_back(floating.Mesh(column, row));
            aux.DrawAnchorLineCat(image, run);
        }
        for (int column = 0; column < columns; ++column) {
            run.clear();
            for (int row = 0; row < rows; ++row) run.push_back(floating.Mesh(column, row));
            aux.DrawAnchorLineCat(image, run);
        }
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) box(floating.Mesh(column, row));
    }
}

// A quick repaint leaves out the layer's anchors, and a partial one draws them only while
// selectPenActive is set. The transform handles can also be asked for through
// state.transformHandles, which works even when the repaint is quick or partial.
void CMangaView::DrawWindowHandles(bool partial, const CUpdateViewState& state) {
    CImage32& back = *m_back;
    CMangaLayer* active = m_page->ActiveLayer();
    const bool handles = !state.quick && (!partial || System().selectPenActive);
    if (handles) {
        const int index = m_page->ActiveIndex();
        if (index >= 0 && m_page->LayerVisible(index) && m_aux->HandleDisplay())
            m_aux->DrawAnchor(&back, active);
    }
    if (handles || state.transformHandles) DrawTransformHandles(&back);
    m_aux->DrawAnchorMaterial(&back, active);
}

// The rectangle is in page coordinates, and four zeros stand for the whole window. Rulers go in
// after the handles and the template so that they cover them, and the cache is updated last so
// that it holds the finished picture.
void CMangaView::UVPostProcess(CViewWindow* window, int x, int y, int w, int h, CUpdateViewState& state,
                               CImage32* dst) {
    const CMangaSystem& system = System();
    const bool partial = x != 0 || y != 0 || w != 0 || h != 0;
    CImage32& back = *m_back;
    DrawWindowHandles(partial, state);

    NRECT area;
    if (partial) ImageToViewRect(x, y, w, h, m_info->UseRM(), m_placement.cz, &area);
    // UpdateViewPartCPU passes the margin bitmap as dst only for quick repaints, which this test
    // rules out, so from there the template lands in the back buffer like the handles.
    if (!state.quick && m_page->comicGuide.visible) {
        m_aux->SetComicTemplateRect(partial ? &area : nullptr);
        m_aux->DrawComicTemplate(dst);
    }
    if (partial) {
        // The repainted area may reach under the rulers, which stay on top.
        if (system.rulerShow) {
            back.Blt(&area, &m_aux->RulerH());
            back.Blt(&area, &m_aux->RulerV());
        }
        if (state.present) PresentBitmap(window, back, area);
        state.updated = area;
        m_cache->Blt(&area, &back);
        return;
    }
    DrawRulerAll();
    if (state.present) PresentBitmap(window, back);
    state.updated.Set(0, 0, m_clientWidth, m_clientHeight);
    UpdateViewCache();
}

} // namespace kiln
