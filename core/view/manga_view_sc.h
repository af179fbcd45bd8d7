#pragma once
// The scroll cache of a canvas view: 256 x 256 cells of the shown image, rendered at a mip scale
// without vector layers and kept between repaints, so that scrolling and whole-window repaints
// assemble the shown image from cells already drawn instead of compositing the page again. The
// view sizes the entries with the client area and drops cells when the page under them changes;
// the repaint assembles the shown image through DrawShown, which draws missing cells on the
// workers and recycles the least recently used entries. Entries filled or found during the
// repaint in progress are never recycled by it.
#include "core/base/nrect.h"
#include "core/image/image32.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kiln {

struct TScrollCache {
    static constexpr int kFree = -999;
    // A scale no mip level takes.
    static constexpr double kFreeScale = 0.99;

    // Use clock at the last use; 0 for a free entry.
    int64_t stamp = 0;
    // Times the entry was found since it was filled.
    int hits = 0;
    // The repaint that filled the entry.
    int64_t frameTag = 0;
    int index = 0;
    // The cell's corner in page pixels.
    int x = kFree;
    int y = kFree;
    double scale = kFreeScale;
    // The cell's rendering; null while the entry is free.
    std::unique_ptr<CImage32> image;
    // Found by the repaint in progress.
    bool used = false;
};

// One cell of the repaint in progress, in lookup order.
struct TScrollCacheStack {
    // Null when no entry could be had: the cell is then drawn directly.
    TScrollCache* entry = nullptr;
    // Page pixels.
    NRECT cell;
    int level = 0;
    double scale = 1.0;
    int column = 0;
    int row = 0;
    bool found = false;
    bool uncached = true;
};

// Draws the page rectangle cell at the mipmap level and scale, vector layers left out, into
// target from its origin. slot is the worker slot 0..11, or -1 on the calling thread; calls for
// different slots run at once, each into its own target.
using TDrawScrollCell =
    std::function<void(CImage32* target, const NRECT& cell, int level, double scale, int slot)>;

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
    void SetScrollCacheUsedFlag(bool used);
    // The entry holding the cell at scale s (found), or an entry newly given to it, its image
    // not drawn yet: a free one, else the least recently used (while recording, one neither
    // filled nor found by the repaint in progress). Null when none can be had. With record the
    // lookup is added to the repaint's stack.
    TScrollCache* GetScrollCache(const NRECT& cell, int level, double s, bool* found, bool record, int column,
                                 int row);
    // Assembles the shown image, sized for the page rectangle rect at scale s, from cells: cells
    // found are copied, missing ones drawn by draw first (on the workers while multithreading is
    // on), and cells no entry can hold drawn straight. Sets the hit percentage.
    void DrawShown(CImage32* shown, const NRECT& rect, int level, double s, const TDrawScrollCell& draw) {
        DrawShownRows(shown, rect, level, s, draw, 0, CellRows(*shown));
    }
    // The same for the cell rows firstRow .. endRow - 1 only, so that a large shown image can be
    // assembled a band at a time; the bands together give the pixels DrawShown gives.
    void DrawShownRows(CImage32* shown, const NRECT& rect, int level, double s, const TDrawScrollCell& draw,
                       int firstRow, int endRow);
    // The rows of cells DrawShown lays over a shown image.
    static int CellRows(const CImage32& shown) { return shown.height / kCell + 2; }

    // Percentage of the cells the last DrawShown found; the document window's debug log shows it.
    int HitPercent() const { return m_hitPercent; }
    // Bytes of the cells' images; used gets the entries holding one, count all entries.
    uint64_t Size(int& used, int& count) const;
    // The same in MB of 1,048,576 bytes.
    uint64_t ScrollCacheMB(int& used, int& count) const { return Size(used, count) / 1048576; }
    int Count() const { return int(m_entries.size()); }
    const TScrollCache& Entry(int i) const { return m_entries[size_t(i)]; }
    const std::vector<TScrollCacheStack>& Stack() const { return m_stack; }

private:
    // How many cells from the first on begin before that many pixels.
    static int CellsBefore(int pixels) { return pixels > 0 ? (pixels + kCell - 1) / kCell : 0; }
    TScrollCache* FindCell(const NRECT& cell, double s);
    TScrollCache* ChooseEntry(bool record);
    void DrawShownMT(CImage32* shown, const NRECT& first, int nx, int firstRow, int endRow, int dx, int dy,
                     int level, double s, const TDrawScrollCell& draw, int* hits);

    std::vector<TScrollCache> m_entries;
    int64_t m_clock = 0;
    // Advanced by every DrawShown, so only the repaint in progress protects what it filled.
    int64_t m_frameTag = 0;
    int m_hitPercent = 0;
    std::vector<TScrollCacheStack> m_stack;
};

} // namespace kiln
