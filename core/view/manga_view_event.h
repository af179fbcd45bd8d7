#pragma once
// The navigation part of a canvas view. For now it keeps the pointer position that the brush
// outline and the rulers' pointer marks follow, and resizes the view with its window.
namespace kiln {

class CMangaView;

class CMangaViewEvent {
public:
    explicit CMangaViewEvent(CMangaView* view) : m_view(view) {}

    // The pointer's last position in client pixels.
    void OnMouseMove(int x, int y) {
        m_pointerX = x;
        m_pointerY = y;
    }
    int PointerX() const { return m_pointerX; }
    int PointerY() const { return m_pointerY; }
    // The view's bitmaps, then its scroll bars, for a client area of w x h; the caller repaints.
    // False when a bitmap cannot be had (the scroll bars still follow).
    bool OnResize(int w, int h);

private:
    CMangaView* m_view;
    int m_pointerX = 0;
    int m_pointerY = 0;
};

} // namespace kiln
