// The transform preview: the floating pixels of the compositor's level mapped through the
// rotate-and-zoom, free or mesh transform into a transparent work image, in destination pixels.
#include "core/geometry/free_transform.h"
#include "core/image/image_size.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_draw.h"
#include "core/view/manga_view_floating.h"
#include "core/view/mip_level.h"

namespace kiln {

namespace {

// The preview's subdivisions: coarser than a committed transform, enough for the screen.
constexpr int kQuadCells = 10;
constexpr int kPerspectiveDepth = 3;

// Maps src by the floating object's transform form.
template <class Src>
void MapSource(CImage32& work, const Src* src, const CMangaViewFloating& f, const CTexmapInfo& info,
               const NRECT& rect, double s, int yOffset) {
    // A level image that does not exist arrives as null; nothing is drawn and work keeps what it
    // had.
    if (!src) return;
    const int w = ImageWidth(src), h = ImageHeight(src);
    if (f.TypeRotZoom()) {
        // The centre of the floating area in destination pixels: page units less the rect's
        // origin, then scaled. With area.x 100, width 50, no offset, rect.x 20 and s 0.5 it is
        // (100 + 25 - 20) * 0.5 = 52.5. The y offset already counts destination pixels, so it is
        // added after the scaling.
        const double cx = (f.area.x + f.area.width * 0.5 + f.TransformOfsX_Align() - rect.x) * s;
        const double cy = (f.area.y + f.area.height * 0.5 + f.TransformOfsY_Align() - rect.y) * s + yOffset;
        Texmap(&work, cx, cy, f.TransformRot(), f.TransformZoomX(), f.TransformZoomY(), f.TransformFlip(),
               src, 0, 0, w, h, &info);
    } else if (f.TypeFree()) {
        CTexMapVertex quad;
        CMangaViewDraw::GetFreeVertex(quad, &f, w, h, s, rect, yOffset);
        CFreeTextureTransform2 perspective;
        perspective.depth = kPerspectiveDepth;
        // A quad the perspective mapping refuses (concave, crossed) is drawn bilinearly.
        if (f.perspective && perspective.Blt(&work, src, &quad, &info)) return;
        CFreeTextureTransform bilinear;
        bilinear.n = kQuadCells;
        bilinear.Blt(&work, src, &quad, &info);
    } else if (f.TypeMesh()) {
        TTexMapMesh grid;
        // The grid must be empty here, since GetMeshVertex appends its points to the rows.
        CMangaViewDraw::GetMeshVertex(grid, &f, w, h, s, rect, yOffset);
        CFreeTextureTransformMesh mesh;
        mesh.n = CMangaViewDraw::kPreviewMeshCells;
        mesh.Blt(&work, src, grid, &info);
    }
}

} // namespace

void CMangaViewDraw::GetFreeVertex(CTexMapVertex& out, const CMangaViewFloating* floating, int w, int h,
                                   double scale, const NRECT& rect, int yOffset) {
    const bool flip = floating->TransformFlip();
    // Corners run top left, top right, bottom right, bottom left in the source. A flip swaps only
    // the u values: for w = 200 they go from 0, 200, 200, 0 to 200, 0, 0, 200, while the corners'
    // places on the view stay.
    const double u[4] = {flip ? double(w) : 0.0, flip ? 0.0 : double(w), flip ? 0.0 : double(w),
                         flip ? double(w) : 0.0};
    const double v[4] = {0.0, 0.0, double(h), double(h)};
    for (int i = 0; i < 4; ++i) {
        double x = 0, y = 0;
        CMangaView::ImageToView(floating->FreeV(i).x, floating->FreeV(i).y, scale, rect, &x, &y);
        out.Add(x, y + yOffset, u[i], v[i]);
    }
}

void CMangaViewDraw::GetMeshVertex(TTexMapMesh& out, const CMangaViewFloating* floating, int w, int h,
                                   double scale, const NRECT& rect, int yOffset) {
    const int columns = floating->meshW, rows = floating->meshH;
    // A single row or column would make the divisions below divide by zero; out is left as it
    // came.
    if (columns < 2 || rows < 2) return;
    // Points are one fewer cell apart than their count, so the last one lands on the source's
    // edge: w = 300 with 4 columns gives u = 0, 100, 200, 300.
    const double du = double(w) / (columns - 1), dv = double(h) / (rows - 1);
    out.resize(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            double x = 0, y = 0;
            // Mesh takes the column first, while out is indexed by row first.
            const CVector2d& p = floating->Mesh(j, i);
            CMangaView::ImageToView(p.x, p.y, scale, rect, &x, &y);
            out[size_t(i)].push_back({x, y + yOffset, j * du, dv * i});
        }
    }
}

void CMangaViewDraw::MapTransform(CImage32& work, TLayerType layerType, TBpp32 color, const NRECT& rect,
                                  int level, double scale, int yOffset) const {
    const CMangaViewFloating& f = m_view->Floating();
    CTexmapInfo info;
    info.color = color;
    // Full opacity, because the layer's own is applied when DrawSteps blits the work image; it
    // maps straight onto the target only where the record's opacity is 255 anyway.
    info.opacity = 255;
    info.sampling = transformFilter;
    switch (layerType) {
    case Layer32bpp:
    case LayerFolder:
        // The flat image for this level is preferred; the 32-bit floating pixels serve only when
        // there is none.
        if (const CImage32* flat = f.FlatLevel32(level))
            MapSource(work, flat, f, info, rect, scale, yOffset);
        else
            MapSource(work, MipLevel(&f.floating32, f.mip32.m_level, level), f, info, rect, scale, yOffset);
        break;
    // A screen-toned 8-bit layer also comes here, as ShownType keeps its density type during a
    // transform.
    case Layer8bpp:
        MapSource(work, MipLevel(&f.floating8, f.mip8.m_level, level), f, info, rect, scale, yOffset);
        break;
    case Layer1bpp:
        // Level 0 is the 1-bit image itself; mip1 is read only from level 1 up.
        if (level == 0)
            MapSource(work, &f.floating1, f, info, rect, scale, yOffset);
        else
            MapSource(work, f.mip1.m_level[level], f, info, rect, scale, yOffset);
        break;
    default:
        break;
    }
}

} // namespace kiln
