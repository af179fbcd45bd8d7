#pragma once
// The page's composited rows as the bucket fill and the magic wand read them: the rows come
// from the page's row cache, composited in bands on first use, and the cache is freed when the
// reader goes, right after its fill. A row the page could not composite or keep (memory) is
// never handed out as a stand-in: the reader marks itself failed, and the fill answers false
// instead of a region that stops short of the real one or runs past it.
#include "core/geometry/bucket_fill.h"
#include "core/image/image_malloc.h"

namespace kiln {

class CMangaEngine;

class CMangaPageRows final : public CPageRows {
public:
    explicit CMangaPageRows(CMangaEngine& page) : m_page(page) {}
    ~CMangaPageRows() override;
    CMangaPageRows(const CMangaPageRows&) = delete;
    CMangaPageRows& operator=(const CMangaPageRows&) = delete;

    int PageWidth() const override;
    int PageHeight() const override;
    const TBpp32* CacheLine(int y, bool selection) override;
    bool Failed() const override { return m_failed || m_watch.Failed(); }

private:
    CMangaEngine& m_page;
    bool m_failed = false;
    // The compositor drops a band tile it cannot allocate without saying so.
    CAllocationWatch m_watch;
};

} // namespace kiln
