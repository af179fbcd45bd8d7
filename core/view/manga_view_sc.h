#pragma once
// The scroll cache of a canvas view: 256 x 256 cells of the shown image, rendered at a mip scale
// and kept between repaints so that scrolling reuses them. For now it holds the entries, which
// the view sizes with the client area, and drops cells when the page under them changes;
// cells are rendered and looked up by the repaint.
#include "core/image/image32.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

struct TScrollCache {
    static constexpr int kFree = -999;
    // A scale no mip level takes.
    static constexpr double kFreeScale = 0.99;

    // Use clock at the last use; 0 for a free entry.
    int stamp = 0;
    int hits = 0;
    int frameTag = 0;
    int index = 0;
    // The cell's corner in page pixels.
    int x = kFree;
    int y = kFree;
    double scale = kFreeScale;
    // The cell's rendering; null while the entry is free.
    std::unique_ptr<CImage32> image;
    bool used = false;
};

class CMangaViewSC {
public:
    // Side of a cell in shown-image pixels.
    static constexpr int kCell = 256;

    // n free entries (the count kept, the entries freed in place, when it is unchanged). False,
    // and no entries, when the table cannot be had.
    bool InitScrollCache(int n);
    // Every entry freed in place.
    void ClearScrollCache();
    // The entries whose cell corner lies in the page rectangle, aligned to their cell size.
    void ClearScrollCache(int x, int y, int w, int h);
    void FreeCache(TScrollCache* entry);
    // Bytes of the cells' images; used gets the entries holding one, count all entries.
    uint64_t Size(int& used, int& count) const;
    int Count() const { return int(m_entries.size()); }

private:
    std::vector<TScrollCache> m_entries;
    int m_clock = 0;
};

} // namespace kiln
