#pragma once
// The filter-preview part of a canvas view. While a filter dialog is open it holds a work copy
// of the visible part of the active layer at the mipmap level of the zoom (the level the
// display composites at): the dialog refreshes the copy, filters it and repaints, and the
// display draws the copy in place of the layer's own pixels until the dialog clears it. The
// copy has the size and coordinates of the layer's level image, but only the tiles around the
// visible area are filled, so a preview costs what the window shows, not what the page holds.
// It also answers the rectangles a dialog filters and where the selection mask lies.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

class CMangaView;

class CMangaViewFilter {
public:
    explicit CMangaViewFilter(CMangaView* view) : m_view(view) {}
    CMangaViewFilter(const CMangaViewFilter&) = delete;
    CMangaViewFilter& operator=(const CMangaViewFilter&) = delete;

    // The visible part of the page in the active layer's level pixels, its size grown by 128
    // page pixels before scaling; notes the active selection's mask at that level, the scale
    // and the layer's offset at that scale for the filter context.
    NRECT ShownClientFilter();
    // Copies the visible part of the active layer, grown by margin level pixels on every side,
    // into the work image of its depth (a 1-bit layer's coverage level below full size), and
    // shows the preview. Other layer kinds copy nothing.
    void WorkUpdate(int margin);
    // Hides the preview and empties the work images; their sizes stay.
    void WorkClear();
    void MaskOfs(int* x, int* y) const {
        *x = m_maskOfsX;
        *y = m_maskOfsY;
    }
    // The visible part limited to the cells the selection occupies (when it limits edits), in
    // the active layer's level pixels.
    NRECT FilterRect() const;
    // For a filter whose pixels read their neighbours reach level pixels away: makes the work
    // image read as the active layer again within the visible part grown by reach on every side
    // and shows the preview. Answers that rectangle limited like FilterRect, the range that gives
    // the visible pixels the bytes of the whole layer filtered. When the view still shows the same
    // level image, only the cells of the range handed out last time are copied back, over the
    // tiles the work image has: a preview repeated at one place does not rebuild its work image.
    // Call ShownClientFilter first (the reach depends on the level's scale).
    NRECT WorkRestore(int reach);

    bool Shown() const { return m_shown; }
    // Set by ShownClientFilter; null before, or without a selection.
    CImageTile8* PreviewMask() const { return m_previewMask; }
    double PreviewScale() const { return m_previewScale; }
    // Bytes of the allocated work tiles of every depth.
    uint64_t Size() const;

    CImageTile32 work32;
    // An 8-bit layer, or a 1-bit layer's coverage at levels 1..7.
    CImageTile8 work8;
    // A 1-bit layer at full size.
    CImageTile1 work1;

private:
    // The visible part at the level grown by reach level pixels on every side.
    NRECT ShownAround(int reach) const;
    CMangaView* m_view;
    // What WorkRestore copied and from which image; null after any other copy or clearing.
    const void* m_restoredFrom = nullptr;
    NRECT m_restored;
    // The range WorkRestore last answered: the cells a filter may have changed since.
    NRECT m_handedOut;
    CImageTile8* m_previewMask = nullptr;
    int m_maskOfsX = 0;
    int m_maskOfsY = 0;
    double m_previewScale = 1.0;
    bool m_shown = false;
};

} // namespace kiln
