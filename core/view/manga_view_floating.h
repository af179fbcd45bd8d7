#pragma once
// The floating pixels of one canvas view: the part of the active layer lifted out under the
// current selection while it is dragged (a partial move) or transformed (rotate and zoom, four
// free corners, mesh). A lift keeps the pixels masked by the selection with their mipmaps, for
// drawing at any zoom, an unmasked copy of the lifted rectangle to write back, and for a folder
// copies of its members; a partial move adds an offset and commits by pasting the part at its
// new place; a transform keeps its parameters in one of three forms and converts one form into
// the next. The display draws from it, the tool state machine and the transform panel change it,
// and the edit commands commit or cancel through it. Nothing here reports failure: a layer kind
// without pixels lifts nothing. User-interface thread only; compositing workers only read it.
#include "core/base/nrect.h"
#include "core/engine/owned_mipmap.h"
#include "core/geometry/vector2.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaLayer;
class CMangaSelect;
class CMangaView;

class CMangaViewFloating {
public:
    explicit CMangaViewFloating(CMangaView* view);
    ~CMangaViewFloating();
    CMangaViewFloating(const CMangaViewFloating&) = delete;
    CMangaViewFloating& operator=(const CMangaViewFloating&) = delete;

    // Lift --------------------------------------------------------------------------------------
    // Lifts the layer's pixels under the selection: the rectangle is the selection's painted
    // bounds when it limits edits (SelectLimits), else the layer's own painted bounds (a folder:
    // those of its visible, unlocked members); grow adds a pixel on every side. With cut the
    // pixels leave the layer (a folder's raster members are copied first, to be restored by id).
    // Resets the transform and move state.
    void CreateFloating(CMangaLayer* layer, CMangaSelect* select, bool cut, bool grow);
    // Writes the saved pixels back into the layer unchanged; the lift stays as it is.
    void RestoreFloating(CMangaLayer* layer);
    // The same, leaving the layer's levels and thumbnail for the caller, which changes the pixels
    // again at once: an apply rebuilds them after its own change, not once more before it.
    void RestoreFloatingPixels(CMangaLayer* layer);
    // Rebuilds what RestoreFloatingPixels left: the lifted area's levels (every restored member's for a
    // folder).
    void UpdateRestoredLevels(CMangaLayer* layer) const;
    // Drops the lift: every image emptied (sizes kept), folder copies deleted, idle again.
    void ClearFloatingData();

    // Partial move --------------------------------------------------------------------------------
    // Lifts the active layer under the active selection, without growing it.
    void BeginMovePart(bool cut, bool axisLock);
    void AddMovePartOfs(double dx, double dy) {
        moveOfsX += dx;
        moveOfsY += dy;
    }
    // The offset along one axis; with lock only the axis of the larger distance moves (both on
    // a tie).
    double MovePartOfsX(bool lock) const;
    double MovePartOfsY(bool lock) const;
    // The layer rectangle (layer pixels) that committing the move touches: the source and the
    // destination for a cut, the destination for a copy, with 2 pixels to spare.
    NRECT RangeMovePart(const CMangaLayer* layer, bool lock) const;
    // Pastes the part at its offset (rounded, constrained by the page's move-axis flag) onto
    // the active layer, which must hold its pixels as before the lift, then drops the lift. A
    // cut first removes the lifted pixels from where they were. The layer is not refreshed.
    void EndMovePart();
    // Writes the lifted pixels back and drops the lift.
    void CancelMovePart();

    // Transform (manga_view_floating_transform.cpp) ---------------------------------------------
    // Each lifts the active layer under the active selection, cut and grown, and starts a
    // transform of its form.
    void BeginTransform();
    void BeginTransformFree();
    void BeginTransformMesh();
    void EndTransform() { ClearFloatingData(); }
    bool TransformMode() const { return transformMode; }
    bool TypeRotZoom() const { return transformType == 0; }
    bool TypeFree() const { return transformType == 1; }
    bool TypeMesh() const { return transformType == 2; }
    // The transform changes something: any form but rotate and zoom, or one of its parameters
    // away from the identity.
    bool TransformEnabled() const;
    double TransformOfsX() const { return ofsX; }
    double TransformOfsY() const { return ofsY; }
    // Rounded to whole pixels when unscaled or scaling about the centre, where a half pixel
    // would blur the result; otherwise as it is.
    double TransformOfsX_Align() const;
    double TransformOfsY_Align() const;
    double TransformRot() const { return rot; }
    // Wraps once in each direction toward [0, 2 pi): callers pass angles within a turn of it.
    void SetTransformRot(double angle);
    double TransformZoomX() const { return zoomX; }
    double TransformZoomY() const { return zoomY; }
    bool TransformFlip() const { return flip; }
    // Toggles the flip of the rotate-and-zoom and free forms; the mesh ignores it.
    void Flip();
    bool TransformCenter() const { return centerFixed; }
    void SetTransformCenter(bool fixed) { centerFixed = fixed; }

    // Free four corners, page pixels: top-left, top-right, bottom-right, bottom-left.
    // The corners of the rotate-and-zoom parameters (without the flip).
    void StoreTransformV();
    // Index 0..3, not tested.
    CVector2d& FreeV(int i) { return freeV[i]; }
    const CVector2d& FreeV(int i) const { return freeV[i]; }
    // The mean diagonal of the quadrilateral over that of the lifted rectangle; 1.0 when
    // either is empty.
    double FreeZoom() const;
    void FreeCenter(double* x, double* y) const;
    void FreeRotate(double cx, double cy, double angle);

    // Mesh: meshW x meshH points, row by row. A new size lays a regular grid over the lifted
    // rectangle again; sizes below 1 count as 1.
    void MeshResize(int w, int h);
    // The grid over the corners of the rotate-and-zoom parameters.
    void StoreTransformM();
    // Both indexes clamped into the grid.
    CVector2d& Mesh(int column, int row);
    const CVector2d& Mesh(int column, int row) const;
    // The mesh always samples the full-size picture.
    double MeshZoom() const { return 1.0; }
    void MeshMove(double dx, double dy);
    // (0, 0) for an empty grid.
    void MeshCenter(double* x, double* y) const;
    void MeshRotate(double cx, double cy, double angle);
    // Truncates every grid coordinate toward zero.
    void MeshInteger();
    // Moves the corners and the grid (not the rotate-and-zoom offset), e.g. into layer pixels.
    void MoveOffset(double dx, double dy);
    // The eight rotate-and-zoom handles (corners and edge middles clockwise from the top-left).
    void GetTransformAnchor8(std::vector<CVector2d>& out) const;
    // The four free corners.
    void GetTransformAnchor4(std::vector<CVector2d>& out) const;

    // State, read by the display, the handle tests and the transform command ---------------------
    bool movePart = false;
    // The lift was cut out of the layer (true) or copied (false).
    bool cutSource = false;
    // The partial move keeps to its dominant axis.
    bool axisLock = false;
    bool transformMode = false;
    // 0 rotate and zoom, 1 free four corners, 2 mesh.
    int transformType = 0;
    // Scaling keeps the centre in place (true) or the opposite corner or edge (false).
    bool centerFixed = true;
    // Mesh form: dragging inside or outside the mesh neither moves nor turns it.
    bool meshLock = false;
    // The lifted rectangle, page pixels; null when nothing was lifted.
    NRECT area;
    // Rotate and zoom: an offset, an angle (radians, clockwise on the page), scales and a
    // horizontal flip, about the centre of the area.
    double ofsX = 0.0;
    double ofsY = 0.0;
    double rot = 0.0;
    double zoomX = 1.0;
    double zoomY = 1.0;
    bool flip = false;
    // The eight rotate-and-zoom handles, stored by the handle test when a drag starts.
    std::vector<CVector2d> anchors;
    // The free form maps in perspective (falling back to the bilinear mapping for a quad the
    // perspective mapping refuses) or bilinearly.
    bool perspective = true;
    CVector2d freeV[4];
    std::vector<CVector2d> mesh;
    int meshW = 5;
    int meshH = 5;
    // The lifted rectangle of the layer, unmasked, to write back; one per depth.
    CImageTile32 saved32;
    CImageTile8 saved8;
    CImageTile1 saved1;
    // Copies of a folder's raster members taken before a cut (type, id and pixels only).
    std::vector<std::unique_ptr<CMangaLayer>> folderBackup;
    // The lifted pixels masked by the selection, pixel (0, 0) at layer pixel (originX, originY);
    // only the one of the layer's depth (32-bit for a folder) is used.
    CImageTile32 floating32;
    CImageTile8 floating8;
    CImageTile1 floating1;
    CLayerMipmap32 mip32{&floating32};
    CLayerMipmap8 mip8{&floating8};
    // Coverage levels of floating1.
    CLayerMipmap1 mip1{&floating1};
    // The top-left of the area in the layer's own pixels.
    int originX = 0;
    int originY = 0;
    // The partial move's offset, page pixels.
    double moveOfsX = 0.0;
    double moveOfsY = 0.0;
    // The transform preview's 32-bit source at a mipmap level in one block: the preview samples
    // every pixel it shows, which a tiled image answers through its grid. PrepareFlatLevel32
    // makes it for a transform (on the user-interface thread, before a composite; not for a
    // level of more than kMaxFlatPixels pixels, nor when memory runs out); FlatLevel32 gives it
    // for that level only, else null. Dropped with the lift.
    static constexpr int64_t kMaxFlatPixels = int64_t{4096} * 2048;
    void PrepareFlatLevel32(int level);
    const CImage32* FlatLevel32(int level) const { return level == m_flatLevel ? &m_flat32 : nullptr; }

    // The page rectangle the transform preview covered when the window was last repainted
    // whole (TransformPreviewBounds); null before that. A drag step repaints it and the new one.
    NRECT previewShown;

private:
    CMangaEngine* Page() const;
    CMangaLayer* ActiveLayer() const;
    CMangaSelect* ActiveSelect() const;
    // The lift of a 1-, 8- or 32-bit layer, or of a folder, into the rectangle L (layer pixels).
    template <class Tile, class Mipmap>
    void LiftRaster(CMangaLayer& layer, Tile& store, Tile& floating, Tile& saved, Mipmap& mip,
                    CMangaSelect* mask, const NRECT& l, bool cut);
    void LiftFolder(CMangaLayer& layer, CMangaSelect* mask, const NRECT& l, bool cut);
    // Calls restore(member, its copy from before the lift) for each folder member lifted.
    template <class Restore> void ForEachLiftedMember(Restore restore) const;
    void BeginTransformForm(int type);
    // Releases the flat source (manga_view_floating_flat.cpp).
    void DropFlatLevel32();

    CMangaView* m_view;
    CImage32 m_flat32;
    // The level m_flat32 holds; -1 for none.
    int m_flatLevel = -1;
    // The lift followed a selection; the cut of a commit then erases the selection again,
    // otherwise the lifted rectangle.
    bool m_bySelection = false;
};

} // namespace kiln
