#include "core/commands/page_rows.h"

#include "core/engine/manga_engine.h"

namespace kiln {

CMangaPageRows::~CMangaPageRows() {
    m_page.ClearCache();
}

int CMangaPageRows::PageWidth() const {
    return m_page.width;
}

int CMangaPageRows::PageHeight() const {
    return m_page.height;
}

const TBpp32* CMangaPageRows::CacheLine(int y, bool selection) {
    const TBpp32* row = m_page.CacheLine(y, selection);
    // Null there is an answer: outside the page, or no selection to fold in.
    if (y < 0 || y >= m_page.height || (selection && !m_page.ActiveSelect())) return row;
    // The spare row stands in for a row the cache could not keep; it is shared by every such
    // row, so two of the fill's three rows could be one buffer.
    if (!row || row == m_page.spareRow.get()) {
        m_failed = true;
        return nullptr;
    }
    return row;
}

} // namespace kiln
