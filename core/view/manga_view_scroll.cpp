// The document window's scroll bars of a canvas view. The range is the zoomed page plus a
// client size on either side, so the page can be scrolled until its edge reaches the far side
// of the window; the position is where the client area starts in that range.
#include "core/base/numeric.h"
#include "core/base/scroll_bar_field.h"
#include "core/view/manga_view.h"

namespace kiln {

namespace {

constexpr int kSmallChange = 16;
constexpr int kLargeChange = 32;

} // namespace

void CMangaView::SetScrollBar(CScrollBarField* horizontal, CScrollBarField* vertical) {
    m_scrollH = horizontal;
    m_scrollV = vertical;
}

void CMangaView::ResizeScrollBar() {
    if (!m_scrollH || !m_scrollV) return;
    const double z = m_info->Zoom();
    m_scrollH->SetPageSize(m_clientWidth);
    m_scrollV->SetPageSize(m_clientHeight);
    for (CScrollBarField* bar : {m_scrollH, m_scrollV}) bar->SetSteps(kSmallChange, kLargeChange);
    m_scrollH->SetRange(0, TruncToInt(m_clientWidth * 2 + PageWidth() * z));
    m_scrollV->SetRange(0, TruncToInt(m_clientHeight * 2 + PageHeight() * z));
    CorrectScrollBar();
    m_scrollH->SetVisible(true);
    m_scrollV->SetVisible(true);
}

void CMangaView::CorrectScrollBar() {
    if (!m_scrollH || !m_scrollV) return;
    const double z = m_info->Zoom();
    const int x = TruncToInt(m_clientWidth + PageWidth() * z * 0.5 - m_info->OfsX() - m_clientWidth / 2);
    const int y = TruncToInt(m_clientHeight + PageHeight() * z * 0.5 - m_info->OfsY() - m_clientHeight / 2);
    if (m_scrollH->Position() != x) m_scrollH->SetPosition(x);
    if (m_scrollV->Position() != y) m_scrollV->SetPosition(y);
}

void CMangaView::EffectScrollBar() {
    if (!m_scrollH || !m_scrollV) return;
    const double z = m_info->Zoom();
    m_info->SetView(m_clientWidth + PageWidth() * z * 0.5 - m_scrollH->Position() - m_clientWidth / 2,
                    m_clientHeight + PageHeight() * z * 0.5 - m_scrollV->Position() - m_clientHeight / 2);
}

} // namespace kiln
