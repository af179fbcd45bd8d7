#pragma once
// The object list of the 3D scene editor, drawn by the engine into a 32-bit surface: one 40-pixel
// row per object, newest first, with a visibility mark, a description of its kind and sizes, its
// name and (but for cameras) a colour swatch. A click in the 20-pixel visibility column shows or
// hides the object (with Ctrl every other one; cameras never change), a click on the row body
// makes it the active and only selected object (a camera also becomes the scene's viewing
// camera), a drag of the body reorders the list and a double click on the body names the object
// whose properties the editor opens.
//
// The editor owns the view, binds its scroll bar and the objects, sets the list area's offsets in
// its client area and forwards resizes, paints and pointer events in client coordinates (a move
// before every press). Sizes are surface pixels, not scaled with the user-interface
// magnification. User-interface thread only.
#include "core/base/scroll_bar_field.h"
#include "core/base/view_window.h"
#include "core/control/button_type.h"
#include "core/image/image32.h"
#include "core/panelviews/object3d_rows.h"
#include "core/panelviews/panel_pointer.h"
#include "core/panelviews/scroll_bar_fit.h"
#include "core/panelviews/text_stamps.h"

namespace kiln {

class CMangaViewList3D {
public:
    static constexpr int kRowHeight = 40;
    // Pointer x below this is the visibility column.
    static constexpr int kVisibleWidth = 20;

    CMangaViewList3D() = default;
    CMangaViewList3D(const CMangaViewList3D&) = delete;
    CMangaViewList3D& operator=(const CMangaViewList3D&) = delete;

    // Binds the scroll bar (not owned) and the list area's top in the host's client area.
    void Initialize(CScrollBarField* bar, int top) {
        m_bar = bar;
        m_top = top;
    }
    void Initialize(int top) { m_top = top; }
    void SetLeft(int left) { m_left = left; }
    // The objects (not owned); null shows no rows.
    void SetObjects(CObject3DRows* objects) { m_objects = objects; }

    // Sizes the surface and, with objects bound, fits the bar to their rows.
    void OnResize(int w, int h);
    // Draws every row and shows the surface at the list area's place in the window.
    void UpdateView(CViewWindow* window);
    const CImage32& Surface() const { return m_surface; }

    // Positions in the host's client area; each answers 0 and the host redraws.
    int OnMouseDown(int x, int y, TButtonType button);
    int OnMouseMove(int x, int y);
    int OnMouseUp(int x, int y, TButtonType button);
    // The object whose properties to open, or -1. In the visibility column the click counts once
    // more (so a double click there toggles twice); on a row body the next press is swallowed.
    int OnDoubleClick();

    // The object under the pointer, or -1.
    int CurrentPos() const;
    // Where a dragged object would be dropped, or -1.
    int DragPos() const;
    int BarPos() const { return ScrollBarPos(m_bar); }
    int DragIndex() const { return m_dragIndex; }
    int HoverIndex() const { return m_hoverIndex; }
    bool Pressed() const { return m_pointer.pressed; }

private:
    int Count() const { return m_objects ? m_objects->Count() : 0; }
    // 0 none, 1 the row under the pointer, 2 every other row.
    int VisibilityPreview() const;
    void PressVisibility(int i);
    void ComposeRow(int i, int hovered, int preview);
    void EndDrag();

    CScrollBarField* m_bar = nullptr;
    CObject3DRows* m_objects = nullptr;
    int m_top = 0;
    int m_left = 0;
    CImage32 m_surface;
    CImage32 m_row;
    CImage32 m_dragged;
    CTextStamps m_text;
    TPanelPointer m_pointer;
    bool m_dragging = false;
    int m_dragIndex = -1;
    int m_hoverIndex = -1;
};

} // namespace kiln
