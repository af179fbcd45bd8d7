#include "core/view/manga_view_sc.h"

#include "core/base/nrect.h"

#include <new>

namespace kiln {

bool CMangaViewSC::InitScrollCache(int n) {
    if (n == Count()) {
        ClearScrollCache();
        return true;
    }
    m_entries.clear();
    m_clock = 0;
    try {
        m_entries.resize(size_t(n < 0 ? 0 : n));
    } catch (const std::bad_alloc&) {
        std::vector<TScrollCache>().swap(m_entries);
        return false;
    }
    for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].index = int(i);
    return true;
}

void CMangaViewSC::ClearScrollCache() {
    m_clock = 0;
    for (TScrollCache& entry : m_entries) FreeCache(&entry);
}

void CMangaViewSC::ClearScrollCache(int x, int y, int w, int h) {
    for (TScrollCache& entry : m_entries) {
        if (entry.x == TScrollCache::kFree) continue;
        const int side = int(kCell / entry.scale);
        NRECT covered(x, y, w, h);
        covered.Align(side > 0 ? side : 1);
        if (covered.Inside(entry.x, entry.y)) FreeCache(&entry);
    }
}

void CMangaViewSC::FreeCache(TScrollCache* entry) {
    entry->image.reset();
    entry->stamp = 0;
    entry->x = entry->y = TScrollCache::kFree;
    entry->scale = TScrollCache::kFreeScale;
}

uint64_t CMangaViewSC::Size(int& used, int& count) const {
    uint64_t bytes = 0;
    used = 0;
    count = Count();
    for (const TScrollCache& entry : m_entries) {
        if (!entry.image) continue;
        ++used;
        bytes += uint64_t(entry.image->width) * 4 * uint64_t(entry.image->height);
    }
    return bytes;
}

} // namespace kiln
