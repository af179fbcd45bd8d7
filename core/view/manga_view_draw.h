#pragma once
// The display compositor of a canvas view: draws a rectangle of the page into a 32-bit image at
// one mipmap level, for the repaint, the view tile cache and the scroll cache to scale onto the
// window. Besides the layers it draws what editing adds: the floating part of a move, the
// transform preview, the filter preview in place of the active layer, onion skins, materials,
// the checker behind a transparent page and the selection tint.
#include "core/base/nrect.h"
#include "core/engine/layer_types.h"
#include "core/geometry/mesh_transform.h"
#include "core/image/image32.h"
#include "core/image/texmap_records.h"

namespace kiln {

class CMangaView;
class CMangaViewFloating;

class CMangaViewDraw {
public:
    explicit CMangaViewDraw(CMangaView* view) : m_view(view) {}
    CMangaViewDraw(const CMangaViewDraw&) = delete;
    CMangaViewDraw& operator=(const CMangaViewDraw&) = delete;

    // Transform preview ---------------------------------------------------------------------------
    // The free quad in destination pixels (a page point p lands at (p - rect.xy) x scale, y
    // moved by yOffset), its texture corners spanning a w x h source, mirrored left to right
    // with the flip.
    static void GetFreeVertex(CTexMapVertex& out, const CMangaViewFloating* floating, int w, int h,
                              double scale, const NRECT& rect, int yOffset);
    // The mesh points in destination pixels over a regular grid of texture points on a w x h
    // source; appended to the rows of out (left empty for a grid of less than 2 x 2).
    static void GetMeshVertex(TTexMapMesh& out, const CMangaViewFloating* floating, int w, int h,
                              double scale, const NRECT& rect, int yOffset);
    // Maps the floating image of the level (the depth of layerType: 32-bit for a folder) through
    // the current transform onto work, in the colour for 1- and 8-bit sources, sampled by
    // transformFilter. The coarse grids of a preview: 10 x 10 cells for the bilinear quad, 8 x 8
    // for the perspective one, 8 x 8 per mesh cell.
    void MapTransform(CImage32& work, TLayerType layerType, TBpp32 color, const NRECT& rect, int level,
                      double scale, int yOffset) const;

    // Sampling of the transform preview: 0 nearest, 1 bilinear, 2 bicubic.
    int transformFilter = 0;

private:
    CMangaView* m_view;
};

} // namespace kiln
