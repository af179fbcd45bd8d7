#include "core/view/manga_view_event.h"

#include "core/view/manga_view.h"

namespace kiln {

bool CMangaViewEvent::OnResize(int w, int h) {
    const bool resized = m_view->ResizeView(w, h);
    m_view->ResizeScrollBar();
    return resized;
}

} // namespace kiln
