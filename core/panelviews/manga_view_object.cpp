/*
 * Chooses and prepares what the object panel shows, and supplies the texts and hit tests for its
 * rows. The active layer decides the face: if it has vector objects they are listed, otherwise the
 * layer's information is drawn on the grey surface. A resize fits the scroll bar, restores the
 * layer's list position and then draws, so the rows appear at the right offset. The page is
 * fetched from the canvas view on each call, and a null view or page leaves the surface grey.
 */
#include "core/panelviews/manga_view_object.h"

#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"
#include "core/filters/dither.h"
#include "core/panelviews/list_rows.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/scroll_bar_fit.h"
#include "core/text/message_catalogue.h"
#include "core/view/manga_view.h"

#include <algorithm>

namespace kiln {

namespace {

// "Word [Width n px " - the beginning every outline kind's type text shares.
std::wstring WidthText(TMangaString word, const TMangaVectorProp& prop) {
    // The bracket is left open; the caller closes it, either through VertexText() or with its own
    // "]".
    return S(word) + L" [" + S(MsgWidth) + L" " + std::to_wstring(prop.m_lineWidth) + L" px ";
}

std::wstring VertexText(size_t count) {
    return std::to_wstring(count) + L" " + S(MsgVertex) + L"]";
}

// The program's 1-bit output rule, which the page's settings hold.
const CDither& OutputRule(const CMangaEngine& page) {
    // Static, so the returned reference stays valid after the call. It is used when the settings
    // are of another class or hold no rule of type CDither.
    static const CDither fallback;
    const auto* system = dynamic_cast<const CMangaSystem*>(page.systemSettings);
    const auto* rule = system ? dynamic_cast<const CDither*>(system->dither.get()) : nullptr;
    return rule ? *rule : fallback;
}

} // namespace

// With object 5 active and k = 2, objects 2 to 5 become selected. The items and the flags each
// keep an active index, so both are moved, each within its own count.
void SelectToActive(TObjectList& list, int k) {
    const int a = list.empty() ? -1 : list.active();
    for (int i = std::min(a, k); i <= std::max(a, k); ++i) list.set_selected(i, true);
    if (k >= 0) {
        if (k < list.items.count()) list.items.set_active(k);
        if (k < list.flags.count()) list.flags.set_active(k);
    }
    list.select_adjust();
}

CMangaViewObject::CMangaViewObject() : m_surface(8, 8) {}

TObjectList* CMangaViewObject::Objects(CMangaView* view) {
    CMangaEngine* page = view ? view->Page() : nullptr;
    return page ? page->ActiveVectors() : nullptr;
}

void CMangaViewObject::SetLayerIcon(const CImage32* icon, int slot) {
    if (slot >= 0 && slot < kIconSlots) m_icons[size_t(slot)] = icon;
}

int CMangaViewObject::BarPos() const {
    return ScrollBarPos(m_scrollBar);
}

std::wstring CMangaViewObject::TypeText(const CMangaVector& object) {
    const TMangaVectorProp& p = object.m_prop;
    switch (p.m_type) {
    case VectorRect:
        return S(p.m_round ? MsgRoundRect : MsgRect);
    case VectorPolygon:
        return S(MsgPolygon) + L" [" + VertexText(object.m_vertex.size());
    case VectorEllipse:
        return S(MsgEllipse);
    case VectorFrame:
        return WidthText(MsgFrame, p) + VertexText(object.m_vertex.size());
    case VectorFrameRect:
        return WidthText(MsgFrameRect, p) + L"]";
    case VectorImage:
        return S(MsgImage) + L" [" + std::to_wstring(object.m_bpp) + L"bpp]";
    case VectorText:
        return S(p.m_aa ? MsgTextAA : MsgText);
    case VectorStroke:
        // Strokes count m_point, while the other kinds with a vertex count use m_vertex.
        return WidthText(MsgStroke, p) + VertexText(object.m_point.size());
    case VectorLine:
        return WidthText(MsgLine, p) + VertexText(object.m_vertex.size());
    case VectorComic:
        return S(MsgComicGuide);
    case Vector3D:
        return S(MsgPerspective3D);
    }
    return std::wstring();
}

std::wstring CMangaViewObject::NameText(const CMangaVector& object) {
    const TVectorType type = object.m_prop.m_type;
    // These three kinds never get the "(AA)" suffix, even if their m_aa is set.
    const bool plain = type == VectorImage || type == VectorComic || type == Vector3D;
    return object.m_prop.m_name + (!plain && object.m_prop.m_aa ? L" (AA)" : L"");
}

int CMangaViewObject::CurrentPos(const TObjectList* list) const {
    const int count = list ? list->count() : 0;
    const TListHit hit = ListRowAt(m_pointer.y, BarPos(), kRowHeight, count, m_surface.height, true);
    return NewestFirst(count, hit.row);
}

// With 6 unscrolled rows, object 2 is row 3. Pressed at y = 130 and dragged to 165, it gives yy =
// 145, still row 3 and its own index. At 185, yy is 165, row 4, so the answer is 1.
int CMangaViewObject::DragPos(const TObjectList* list) const {
    if (CurrentPos(list) == m_dragSource) return -1;
    const int y = m_pointer.y, dy = y - m_pointer.pressY;
    if (std::abs(dy) < 20 || y < 0 || y >= m_surface.height) return -1;
    // Half a row of bias: the grabbed object passes a neighbour once the pointer is past its middle.
    const int yy = y + BarPos() + (dy < 0 ? 20 : -20);
    return yy < 0 ? -1 : NewestFirst(list ? list->count() : 0, yy / kRowHeight);
}

void CMangaViewObject::OnResize(CViewWindow* window, CMangaView* view, int width, int height) {
    m_surface.Resize(width, height);
    const TObjectList* list = Objects(view);
    FitScrollBar(m_scrollBar, list ? list->count() : 0, kRowHeight, height);
    const CMangaEngine* page = view ? view->Page() : nullptr;
    // The saved position goes in after the bar has been fitted to the new row count and height.
    if (const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr)
        ForceSetScrollBar(m_scrollBar, layer->objectScroll);
    UpdateView(window, view);
}

void CMangaViewObject::UpdateView(CViewWindow* window, CMangaView* view) {
    m_viewMode = -1;
    m_surface.Fill(Bpp32(0xFF808080));
    if (view && view->Page()) {
        if (TObjectList* list = Objects(view)) {
            DrawObjects(*list);
            m_viewMode = 1;
        } else {
            const CMangaEngine& page = *view->Page();
            if (const CMangaLayer* layer = page.ActiveLayer()) UpdateViewBitmap(*layer, OutputRule(page));
            // Also set when the page has no active layer; the surface then stays plain grey.
            m_viewMode = 0;
        }
    }
    DisplaySurface(window, m_surface, 0, 0);
}

} // namespace kiln
