#pragma once
// One selection of a page: an 8-bit coverage mask of the page's size (0 outside, 255 inside,
// soft edges between) in 128 x 128 tiles, seven reduced levels of it for zoomed-out views, a
// thumbnail of at most 50 x 50, the marching-ants outline and the kind of selection. The page
// owns up to 16 of them; editors write the mask directly and then bring the levels and the
// thumbnail back in line with it.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/engine/owned_mipmap.h"
#include "core/engine/select_type.h"
#include "core/geometry/ants.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

class CMangaCore;

class CMangaSelect {
public:
    static constexpr int kThumbSide = 50;

    // An empty selection: a 0 x 0 mask, 1 x 1 levels and thumbnail, no outline.
    CMangaSelect() = default;
    CMangaSelect(const CMangaSelect&) = delete;
    CMangaSelect& operator=(const CMangaSelect&) = delete;

    // Makes this selection equal to source, of a page of the same or another size: mask,
    // outline, levels, thumbnail and kind. The page, the edited flag and the edit time stay.
    void Copy(const CMangaSelect* source);
    // Fits the thumbnail to the mask's aspect in 50 x 50 (pixels not set); false when it
    // cannot be allocated, leaving a 1 x 1 thumbnail.
    bool ResizeThumb();
    void ClearThumb();
    // Bytes held by the allocated tiles of the mask and its levels.
    uint64_t Size() const;

    // Page-wide changes: the mask, its levels, the thumbnail (at its present size) and the
    // outline follow; the kind stays (but for a select-all that no longer covers the page,
    // which becomes a shape) and the selection is not marked edited. Content held in
    // flat cells (select all) is carried over like any other. False, the selection as it was,
    // when memory runs out.
    // Scales the mask to a new page size, by area average where it shrinks.
    bool Resample(int width, int height, TProgressCallback callback);
    // Crops or extends the mask to rect, given on the old page and possibly reaching past it:
    // new pixel (x, y) is old pixel (x + rect.x, y + rect.y), 0 where that lies outside.
    bool Trim(const NRECT* rect);
    // The two halves of each, for a page that changes many selections and layers at once and
    // must change all or none: the new mask built aside (false, nothing changed, when memory
    // runs out, or the callback asked to stop), then put in place with levels, thumbnail and
    // outline, which cannot fail. A select-all whose new mask does not cover the whole page becomes a shape.
    bool BuildResampled(int width, int height, CImageTile8& out, TProgressCallback callback);
    bool BuildTrimmed(const NRECT& rect, CImageTile8& out);
    void TakeMask(CImageTile8& built);
    // Empties mask, levels and outline and makes the kind SelectNone; the thumbnail keeps the
    // old content until OnUpdateClear or ClearThumb.
    void Clear();

    // After an editor wrote the mask, exactly one of these brings levels and thumbnail in
    // line; the editor then rebuilds the outline, sets the kind and calls Edit.
    // All of the mask changed.
    bool OnUpdate();
    // A rectangle changed; the work is aligned to the 128-pixel cells it touches.
    bool OnUpdate(int x, int y, int width, int height);
    // The mask was rebuilt from nothing and holds content only inside the rectangle.
    bool OnUpdateNew(int x, int y, int width, int height);
    // The mask was emptied.
    void OnUpdateClear();
    // The mask was filled with 255.
    void OnUpdateFill();
    // Redraws the whole thumbnail, or the part covering a mask rectangle, by nearest pixel.
    bool UpdateThumb();
    bool UpdateThumb(int x, int y, int width, int height);

    // Marks the selection changed now; the main window's watch timer reads and clears it.
    void Edit();
    bool IsEdited() const { return m_edited; }
    void SetEdited(bool edited) { m_edited = edited; }
    uint64_t EditTime() const { return m_editTime; }

    // The page that holds the selection; not owned, set by the page after it creates it.
    CMangaCore* m_engine = nullptr;
    CImageTile8 m_image;
    // Level 0 is m_image; levels 1..7 are sized from it, each half the one before.
    CLayerMipmap8 m_mipmap{&m_image};
    CImage8 m_thumb;
    CAnts m_ants;
    TSelectType m_type = SelectNone;
    bool m_edited = false;
    // Tick of the last edit.
    uint64_t m_editTime = 0;

private:
    // The new mask of width x height drawn by place(new) from the mask (false when it stopped); an
    // empty mask only takes the size.
    template <class Place> bool Build(int width, int height, CImageTile8& out, Place place);
};

} // namespace kiln
