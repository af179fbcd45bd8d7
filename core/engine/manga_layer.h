#pragma once
// One layer of a page. Every kind (1-, 8-, 32- and 64-bit raster, vector, text, folder) is this
// class: it carries pixel stores of every depth, each a 128 x 128 tiled image with a 7-level
// mipmap, of which only the store of its own type holds content (a screen-toned 8-bit layer
// also keeps its toned result in the 1-bit store). Beside them: the property record, its place
// in the layer tree (id, link group, parent folder id), the vector objects of a vector layer,
// the text object of a text layer, materials, screen-tone cells, thumbnails, histograms, the
// watercolour-edge images, and per worker slot of the parallel compositor a folder buffer, a
// clip buffer, a dirty rectangle and two first-use flags. A raster layer's tile grid starts at
// its offset on the page and keeps to the page's 128-pixel grid; a moved layer may reach past
// the page on any side.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/engine/class_array.h"
#include "core/engine/halftone_cells.h"
#include "core/engine/histogram_counter.h"
#include "core/engine/layer_types.h"
#include "core/engine/manga_layer_overlay.h"
#include "core/engine/manga_layer_prop.h"
#include "core/engine/manga_vector.h"
#include "core/engine/owned_mipmap.h"
#include "core/engine/text_balloon.h"
#include "core/image/blt_type.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kiln {

class CMangaCore;

class CMangaLayer {
public:
    // Worker slots of the parallel compositor.
    static constexpr int kSlots = 12;

    // An empty 32-bit layer: stores of 0 x 0, a stored size of 1 x 1. It has no usable size
    // until Initialize.
    CMangaLayer() : halftone(NewHalftoneCells()) {}
    CMangaLayer(const CMangaLayer&) = delete;
    CMangaLayer& operator=(const CMangaLayer&) = delete;

    // Lifecycle ------------------------------------------------------------------------
    // InitializeOnMove, then the materials take the size too.
    void Initialize(int w, int h);
    // Stores the size and resizes, emptying them, every pixel store, mipmap level and
    // watercolour-edge image to it.
    void InitializeOnMove(int w, int h);
    // Takes src's identity and properties (type, id, link group, parent, name, vector objects,
    // text object, thumbnails), not its pixels; the layer then belongs to page.
    void CopyProp(const CMangaLayer* src, CMangaCore* page);
    // CopyProp, then the pixels of src's type with their mipmap, and its materials.
    void Copy(const CMangaLayer* src, CMangaCore* page);

    // Size and position ----------------------------------------------------------------
    // The size of the store of the layer's type; the stored size for 64-bit, vector and
    // folder layers.
    int Width() const;
    int Height() const;
    int OfsX() const { return prop.ofsx; }
    int OfsY() const { return prop.ofsy; }
    // Moves no pixels.
    void SetOffset(int x, int y) {
        prop.ofsx = x;
        prop.ofsy = y;
    }
    bool IsOffsetAligned() const;
    void SetMoving(double dx, double dy) {
        prop.movingX = dx;
        prop.movingY = dy;
    }
    void AddMoving(double dx, double dy) {
        prop.movingX += dx;
        prop.movingY += dy;
    }
    // The pending drag distance on one axis. While the page's move constraint is set only the
    // axis with the larger distance moves (both on a tie).
    double MovingX() const;
    double MovingY() const;
    // After the page turned by a right angle.
    void SwapWidthHeight();

    // Folders and worker slots -----------------------------------------------------------
    bool OpenFolder() const { return folderOpen; }
    void SetOpenFolder(bool open) { folderOpen = open; }
    // A negative slot is slot 0's (the calling thread), a slot above 11 has none.
    CImage32* FolderBuffer(int slot);
    CImage32* ClipBuffer(int slot);
    NRECT* DirtyRect(int slot);
    // Any slot outside 0..11 reads and sets slot 0's flag.
    bool FirstFolder(int slot) const { return firstFolderFlag[FlagSlot(slot)]; }
    void SetFirstFolder(bool first, int slot) { firstFolderFlag[FlagSlot(slot)] = first; }
    bool FirstClip(int slot) const { return firstClipFlag[FlagSlot(slot)]; }
    void SetFirstClip(bool first, int slot) { firstClipFlag[FlagSlot(slot)] = first; }
    // Returns every slot's folder and clip buffer to 1 x 1 after a whole-page pass, so that
    // idle folders and clipping groups hold no band-sized buffers.
    void FreeSlotBuffers();

    // Edited state ------------------------------------------------------------------------
    // Every edit path calls it after changing the layer.
    void Edit();
    bool IsEdited() const { return edited; }
    void SetEdited(bool on) { edited = on; }
    uint64_t EditedTime() const { return editedTime; }
    bool NeedHistUpdate() const { return histDirty; }
    // Returns the layer-list flag and clears it.
    bool NeedLayerViewUpdate();

    // Predicates ------------------------------------------------------------------------------
    bool TypeBitmap() const { return type == Layer1bpp || type == Layer8bpp || type == Layer32bpp; }
    bool TypeVector() const { return type == LayerVector; }
    // The layer shows img32.
    bool Type32() const { return type == Layer32bpp || type == LayerText; }
    // The layer starts a compositing group of its own.
    bool Base() const {
        return (type == LayerFolder && prop.mode == ModeThrough) || (!prop.clipping && !prop.masking);
    }
    bool VectorVisible() const;
    // Not locked, and holds something to move: painted pixels, or a selected visible object
    // that may move; text layers and folders always.
    bool Movable() const;
    // An unlocked vector layer with a selected object that may turn.
    bool Rotable() const;

    // The 32-bit image views and the compositor draw at a mipmap level 0..7 (the
    // watercolour-edge result while the effect is on); null for other levels.
    CImageTile32* Img32View(int level);
    // A store at a mipmap level: img32 or img8 at level 0, their levels at 1..7; the 8-bit
    // coverage of img1 at 1..7 only. Null for other levels. Levels left for later are built
    // first.
    CImageTile32* Img32Level(int level);
    CImageTile8* Img8Level(int level);
    CImageTile8* Img1Level(int level);
    // The blit that merges the layer onto what lies below (destination-alpha forms) and the
    // one that blends it onto the base of its clipping group (alpha-keeping forms).
    TBltType MergeOp() const;
    TBltType ClipOp() const;

    // Screen tone of an 8-bit layer: stores the type and the lines (at least 5), then builds
    // the cells for the page's resolution; build also empties the toned image for the rebuild.
    void SetHalftone(THalftoneType halftoneType, int lines, bool build);

    // Vector objects ----------------------------------------------------------------------
    int VectorCount() const { return vectorCount; }
    void SetVectorCount(int count) { vectorCount = count; }
    int IncVectorCount() { return ++vectorCount; }
    // The mean of the region centres of the selected objects that may turn, and their count;
    // 0 with (0, 0) when there are none or the layer holds no vectors.
    int VectorCenter(double* x, double* y) const;
    // Deletes each listed object with its selection flag.
    void VectorDelete(const std::vector<CMangaVector*>& list);
    // Deletes the selected objects of a vector layer.
    void VectorDelete();
    // The kind the selected objects share; false on other layers and for mixed kinds; true
    // with type untouched when nothing is selected.
    bool SelectedVectorType(TVectorType* vectorType) const;
    // Where a new object goes: above the highest selected one when several are selected,
    // else above the active one (0 for an empty list).
    int VectorAddIndex() const;
    // Selects exactly the listed objects of a vector layer (indexes outside the list ignored).
    void VectorSelect(const std::vector<int>& indexes);
    // During a rotating drag: turns every selected object about (cx, cy) and adds the angle to
    // its drag rotation.
    void AddRoting(double angle, double cx, double cy);
    // Scales every object, or only the selected ones (in place with keepPosition), then
    // refreshes the layer.
    void ResampleVector(double sx, double sy, bool selectedOnly, bool keepPosition);
    // Draws the visible objects, as for output, into an image showing the whole page.
    void RenderObjects(CImage32* image);
    // The same into a 32-bit tiled image of the page, 256 page rows at a time, its uniform
    // tiles made flat; false when the band image cannot be allocated.
    bool RenderObjects(CImageTile32& tile, TProgressCallback progress);
    // Draws the visible objects into a compositor window mapped by info, with outlines of its
    // own and the worker's slot, so that workers can draw one layer at once.
    void RenderObjectsMT(CImage32* image, const CRenderVectorInfo& info, int slot);
    // Re-renders the navigator image of a vector layer at the page's overview size and derives
    // the thumbnail from it.
    void UpdateNavi();

    // Memory ----------------------------------------------------------------------------------
    // Bytes held by the layer's allocated tiles and buffers.
    uint64_t Size() const;
    // The KiB the layer list shows.
    int64_t SizeView() const;

    // Refresh after pixel changes (layer coordinates) -----------------------------------------
    // Mipmaps, watercolour edge, thumbnails and screen tone of the whole layer.
    void OnUpdate();
    // The same for a changed rectangle, aligned to the tile grid.
    void OnUpdate(int x, int y, int w, int h);
    // OnUpdate for a 32-bit layer whose levels still reduce its pixels outside the cells flagged
    // in changed (one flag per cell of its store, in rows): only the levels' cells under those
    // are rebuilt.
    void OnUpdateCells(const std::vector<uint8_t>& changed);
    // The cheapest refresh after a brush step: mipmaps and watercolour edge of exactly the
    // rectangle, no thumbnail, no optimisation, no tone.
    void OnUpdateBrush(int x, int y, int w, int h);
    // OnUpdateBrush after a step that changed only the parts inside whole: the mipmaps follow
    // the parts, gathered cell by cell; a watercolour edge, which spreads every change, and a
    // 1-bit layer's levels follow whole.
    void OnUpdateBrushParts(const std::vector<NRECT>& parts, const NRECT& whole);
    // End of a stroke: the thumbnail of the stroke's rectangle; the scratch of the watercolour
    // edge is released.
    void OnUpdateBrushClose(int x, int y, int w, int h);
    // After the layer's pixels were cleared.
    void OnUpdateClear();
    // After a read put the layer's pixels in: OnUpdate, except that a raster or text layer
    // leaves its store's mipmap levels and its thumbnail for later, so that a page opens
    // without a pass over every layer's pixels.
    void OnPixelsRead();
    // Builds the levels and thumbnail OnPixelsRead left, once; nothing when none are left. Safe
    // from any thread: one builds, the others wait. The view calls it before its workers share
    // the layers out; every reader of the levels or thumbnail calls it first.
    void BuildDeferredLevels() const;
    bool LevelsDeferred() const { return levelsDeferred.load(std::memory_order_acquire); }

    // Geometry ----------------------------------------------------------------------------
    // Moves a raster layer's content by whole pixels: the store is re-tiled so that it covers
    // at least the page and its offsets are 0 or negative multiples of 128. A text layer moves
    // its image offset; other kinds do nothing. An empty raster layer returns to page size at
    // offset 0 without a refresh. False, the layer as it was, when memory runs out.
    bool Move(int dx, int dy);
    // Brings a loaded layer to a page of w x h at offset 0 when it differs.
    void AdjustSize(int w, int h);
    // After resample, trim or rotate gave the store a new size w x h.
    void AfterResize(int w, int h);
    // Resample, trim and rotate (manga_layer_resample*.cpp). Each answers false, the layer as
    // it was, when memory runs out. Scales the content by (sx, sy): with page the store becomes
    // exactly the scaled size (the page changes size); without, the scaled picture is laid at
    // the store's origin and the store never shrinks (the layer stretch command). The new
    // pixels are built aside: false, the layer as it was, when the progress asked to stop or
    // record, asked once they are whole and before the layer changes, answers false.
    bool Resample(double sx, double sy, bool page, TProgressCallback progress,
                  const std::function<bool()>& record = {});
    // Adapts the layer to the canvas rectangle rect of the old page: with crop the pixels are
    // cut to it, without the layer only moves by (-rect.x, -rect.y).
    bool Trim(const NRECT* rect, bool crop);
    // Turns a 1-, 8- or 32-bit layer's pixels by angle radians about the store's centre; the
    // store grows to hold them. Other kinds are left as they are (and record is not asked for).
    // Built aside and stopped or recorded as Resample.
    bool Rotate(double angle, bool smooth, TProgressCallback progress,
                const std::function<bool()>& record = {});

    // Thumbnails --------------------------------------------------------------------------
    // Sizes both to the layer's aspect in the settings' thumbnail square.
    void ResizeThumb();
    void ClearThumb();
    void UpdateThumb() { UpdateThumb(&thumb, &thumb8); }
    // Draws the whole layer into a pair of thumbnails; a vector layer's objects are drawn into
    // the navigator image first.
    void UpdateThumb(CImage32* t32, CImage8* t8);
    // Draws one rectangle of the layer into them; large layers are read from mipmap level 2.
    void UpdateThumb(CImage32* t32, CImage8* t8, int x, int y, int w, int h);

    // Watercolour edge (32-bit pixels) ------------------------------------------------------
    // The setters do not redraw; the caller updates the layer afterwards.
    void SetEffectType(int effect) { prop.effect = effect; }
    // Edge width, kept within 1..10.
    void SetEffectWcPixel(int pixels) { prop.wcEdgePx = std::clamp(pixels, 1, 10); }
    void SetEffectWcAlpha(int alpha) { prop.wcEdgeAlpha = alpha; }
    bool EffectTypeWc() const { return prop.effect == 1 || prop.effect == 2; }
    // Brings the watercolour-edge result up to date inside rect (layer pixels; null for all).
    // Without the effect its images are emptied.
    void UpdateWcEdge(const NRECT* rect);

    // Screen tone of an 8-bit layer ----------------------------------------------------------
    // An 8-bit layer with a tone and the cells to screen it.
    bool Toned() const;
    // SetHalftone with the layer's own tone settings, emptying the toned image.
    void SetHalftone();
    // Empties the toned image, then screens the whole layer when it has a tone.
    void UpdateHalftone();
    // Screens the tiles the rectangle touches and refreshes their mipmap; nothing without a tone.
    void UpdateHalftone(int x, int y, int w, int h);
    // Screens every tile of dst that the rectangle touches from src on the worker threads. The
    // pattern is anchored by the offset (ox, oy) of the layer on the page (see GetHalftoneOffset).
    static void UpdateHalftone(const CHalftoneCells& cells, CImageTile1& dst, const CImageTile8& src, int x,
                               int y, int w, int h, int ox = 0, int oy = 0);
    // One tile of that rebuild: nothing when dst has no tile there.
    static void UpdateHalftone_Tile(const CHalftoneCells& cells, CImageTile1& dst, const CImage8* srcTile,
                                    TBpp8 flat, int col, int row, int ox, int oy);
    // The pattern phase for a layer at offset (x, y): layer pixel (i, j) takes the tone of
    // pattern position (i + ox, j + oy), which puts the pattern on the page's grid.
    static void GetHalftoneOffset(const CHalftoneCells& cells, int x, int y, int* ox, int* oy);

    // Histograms ---------------------------------------------------------------------------------
    // Recounts the four histograms from the first mipmap level at most 1536 pixels on a side.
    void UpdateHistogram();

    // Depth reduction and brush image ------------------------------------------------------------
    // Takes a 32- or 8-bit layer down to the smallest depth that holds its pixels without loss
    // (one colour: 8-bit with alpha as density; only hard edges: 1-bit); true when it did.
    bool TypeOptimize();
    bool TypeOptimize32();
    bool TypeOptimize8();
    // The pixels of a raster layer as a 32-bit image (1- and 8-bit layers in black), cut to the
    // painted area when trim is set; false for an empty layer, other kinds, or when out cannot
    // be allocated.
    bool GetMultiBrushImage(CImage32& out, bool trim) const;

    // The page the layer belongs to; not owned.
    CMangaCore* page = nullptr;
    TLayerType type = Layer32bpp;
    TMangaLayerProp prop;
    // Unique within the page; a new id is the highest + 1.
    int32_t id = 0;
    // Link group, -1 for none.
    int32_t group = -1;
    // Id of the folder the layer sits in, -1 at the top level.
    int32_t parentId = -1;
    // Colour thumbnail of every type; grey thumbnail of 1- and 8-bit layers.
    CImage32 thumb;
    CImage8 thumb8;
    // A vector layer's objects at the page's preview size.
    CImage32 navi;
    CImageTile64 img64;
    // 32-bit layers, and the rendered text of text layers.
    CImageTile32 img32;
    // Ink density, 255 full.
    CImageTile8 img8;
    // 1-bit layers, and the toned result of a screen-toned 8-bit layer.
    CImageTile1 img1;
    class_array_sel<CMangaVector> vectors;
    CMangaLayerOverlay materials;
    CTextBalloon text;
    // Page position of a text layer's image.
    int32_t tofsx = 0;
    int32_t tofsy = 0;
    // Cells of an 8-bit layer's screen tone; null when no cell maker is installed.
    std::unique_ptr<CHalftoneCells> halftone;
    // Histogram 0 (red, green and blue together for 32-bit layers, the values of 8-bit
    // layers), then red, green and blue.
    std::array<THistogram, 4> histogram = {};
    // The stores' levels; a read may leave them for later, so readers go through Img32Level,
    // Img8Level and Img1Level or call BuildDeferredLevels first.
    CLayerMipmap32 mip32{&img32};
    CLayerMipmap8 mip8{&img8};
    // Coverage levels of img1.
    CLayerMipmap1 mip1{&img1};
    // Watercolour-edge strength, a scratch mask for rectangle updates, and img32 with the
    // edge applied, with its mipmap.
    CImageTile8 wcEdge;
    CImageTile8 wcWork;
    CImageTile32 wcImage;
    CLayerMipmap32 wcMip{&wcImage};
    // A vector layer's objects at the canvas view's scale; the view fills and reads it.
    CImage32 vectorCache;
    // Scroll position of the object panel's list for this layer.
    int32_t objectScroll = 0;

private:
    static int FlagSlot(int slot) { return slot >= 0 && slot < kSlots ? slot : 0; }
    // The levels of the layer's own store, rebuilt whole from its pixels.
    void RebuildLevels();
    // The rest of OnUpdate once the levels are: watercolour edge, thumbnails and screen tone.
    void UpdateFromLevels();
    // The visible objects of a vector layer into the navigator image, sized to the page's overview.
    void DrawNavi();
    // UpdateThumb without building deferred levels first.
    void DrawThumbRect(CImage32* t32, CImage8* t8, int x, int y, int w, int h);
    int PageDpi() const;
    int PageWidth() const;
    int PageHeight() const;
    void ClearWcEdge();

    bool folderOpen = true;
    // Per slot: the folder or clip buffer still has to be cleared before its first use in the
    // current compositing pass.
    bool firstFolderFlag[kSlots] = {};
    bool firstClipFlag[kSlots] = {};
    // Numbers new vector objects.
    int32_t vectorCount = 0;
    // The size last given to InitializeOnMove; the layer size of 64-bit, vector and folder
    // layers.
    int32_t width = 1;
    int32_t height = 1;
    bool edited = false;
    // Tick of the last change.
    uint64_t editedTime = 0;
    bool histDirty = false;
    bool layerViewDirty = false;
    // The levels of the layer's store and its thumbnail do not show its pixels yet.
    mutable std::atomic<bool> levelsDeferred{false};
    mutable std::mutex levelsBuild;
    CImage32 folderBuf[kSlots];
    CImage32 clipBuf[kSlots];
    NRECT slotDirty[kSlots];
};

// Stores a rendered text image as a text layer's pixels with its mipmap and thumbnails; the
// layer's image offset and stored size stay.
void UpdateText(CMangaLayer* layer, const CImage32& image);
// Renders the text object at the page's resolution and stores it so. False, with the layer
// as it was, when the text cannot be rendered.
bool UpdateText(CMangaLayer* layer, const CTextBalloon& text);

} // namespace kiln
