#pragma once
// The page: the document every editing, tool, view, undo and file operation is handed. On top
// of the page base it keeps the layer stack (index 0 at the bottom, an active index and a
// selected flag per layer), up to 16 selections, the saved snap rulers, two caches of
// composited pixels for colour picks and a busy flag. Folders, clipping groups, masks and link
// groups are fields of the layers in one flat stack: a layer sits in the folder whose id is its
// parentId, and a folder's members, at any depth, lie directly below it. The page answers the
// structure queries and permission predicates the layer commands are enabled by, and adds,
// copies, removes and links layers. Everything runs on the user-interface thread; compositing
// workers only read the stack while the user-interface thread waits.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/engine/background_levels.h"
#include "core/engine/class_array.h"
#include "core/engine/folder_chain.h"
#include "core/engine/layer_types.h"
#include "core/engine/manga_core.h"
#include "core/image/image_tile.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class CMangaEngineAnimation;
class CMangaEngineCMS;
class CMangaEngineMerged;
class CMangaEngineRaster;
class CMangaEngineOverlay;
class CMangaLayer;
class CMangaSelect;
class CMangaVector;
struct CRasterizeOption;
struct CSnapData;

class CMangaEngine : public CMangaCore {
public:
    static constexpr int kMaxLayers = 1024;
    static constexpr int kMaxSelects = 16;

    // A 10 x 10 page without layers or selections until Initialize, SetImage or Copy.
    CMangaEngine(CMangaAlign* align, CMangaSystemBase* system);
    ~CMangaEngine();
    CMangaEngine(const CMangaEngine&) = delete;
    CMangaEngine& operator=(const CMangaEngine&) = delete;

    // Set-up ------------------------------------------------------------------------------
    // An empty stack and one empty selection of the page size (clamped to 1..32760); document
    // readers add their layers after it.
    bool Initialize(int w, int h);
    // The same plus a first layer of the type, id 0, named "Layer1" in English.
    bool Initialize(int w, int h, TLayerType type);
    // A page of the image's size whose one layer of the image's depth holds a copy of it.
    // False, nothing changed, for a null image.
    bool SetImage(CImageTile32* image);
    bool SetImage(CImageTile8* image);
    bool SetImage(CImageTile1* image);
    bool SetImage(CImage32* image);
    bool SetImage(CImage8* image);
    bool SetImage(CImage1* image);
    // src's document properties and size, with as many empty layers and selections as src
    // has (at most 16 selections); the last layer is active and the only one selected.
    void CopyProp(const CMangaEngine& src);
    // CopyProp, then every layer, selection and overlay copied; src's active layer becomes
    // active and the only one selected. Selection flags, snap rulers and the state of the
    // animation and merged-image parts are not copied.
    void Copy(const CMangaEngine& src);
    // Sets the page size (clamped) and resizes every page-sized buffer but the layers and
    // selections, which the page operations resize themselves.
    void OnResize(int w, int h);
    // Drops the composited pixels of both colour-pick caches.
    void ClearCache();

    // Active layer ----------------------------------------------------------------------------
    // The layer at index (clamped into the stack) becomes active and the only one selected.
    void SetActive(int index);
    // As SetActive, but a target already in the multiple selection keeps every flag.
    void SetActiveTo(int index);
    // SetActive of the first layer with the id; nothing when there is none.
    void SetActiveByID(int id);
    // The work after every change of the active layer; previous is the layer left.
    void AfterSetActive(int index, CMangaLayer* previous);
    // The top-level layer that holds the layer at index (itself at top level); 0 when its
    // chain breaks off at an id naming no layer, -1 for an index outside the stack.
    int RootLayerIndex(int index) const;
    CMangaLayer* ActiveLayer() const { return layers.active_item(); }
    int ActiveIndex() const { return layers.valid(layers.active()) ? layers.active() : -1; }
    int LayerCount() const { return layers.count(); }

    // Access ------------------------------------------------------------------------------
    CMangaLayer* LayerAt(int index) const { return layers.get(index); }
    CMangaSelect* SelectAt(int index) const { return selects.get(index); }
    // The current selection; null before Initialize.
    CMangaSelect* ActiveSelect() const { return selects.active_item(); }
    // Null for a layer or object index outside its list.
    CMangaVector* VectorAt(int layer, int object) const;
    // The active layer's objects when it is a vector layer.
    class_array_sel<CMangaVector>* ActiveVectors() const;
    // Null when no layer has the id, or for -1.
    CMangaLayer* FindLayerByID(int id) const;
    int FindLayerIndexByID(int id) const;
    // Puts layer at index in place of the layer there, which is returned, not freed (undo
    // swaps stored layers in and out); clears every selected flag and keeps the active layer
    // selected. Null, nothing changed, for an index outside the stack or a null layer.
    CMangaLayer* SetLayer(int index, CMangaLayer* layer);
    // A new empty selection of this page, made current; null when 16 exist.
    CMangaSelect* AddSelect8(int* index);
    // A new empty object at position in a vector layer's list; null for any other layer or a
    // full list.
    CMangaVector* AddVector(CMangaLayer* layer, int position);

    // Ids ---------------------------------------------------------------------------------
    // Highest id + 1, the highest counted from 0; 1 for an empty stack.
    int NextLayerID() const;
    // Highest id counted from 0; 0 for an empty stack.
    int MaxLayerID() const;
    // Repairs the structure of a loaded stack: duplicated ids get new ones (the members of
    // the folders that shared an id move to the top level); then parent ids that name no
    // folder, and folders that would hold themselves, are set to the top level; last, each
    // folder's members are moved directly below it. A sound stack is left as it is.
    void SanitizeLayerID();

    // Edited flags ------------------------------------------------------------------------
    // Sets the page's edited flag and stamps the active layer; every edit command calls it.
    void Edit();
    // Clears every layer's edited flag, not the page's.
    void ClearEdited();

    // Edit copies -----------------------------------------------------------------------------
    // copy32, copy8 or copy1 (the active layer's depth) and copySelect hold the pixels as they
    // were before the edit in progress: strokes draw against them, cancels restore from them.
    // Rectangles are in the copied image's own coordinates.
    // Brings the copy in step for a changed rectangle, then empties the blur buffers.
    void UpdateCopy(int x, int y, int w, int h);
    // Fresh full copies of the active layer and sized blur buffers; false when memory ran out.
    bool UpdateCopy();
    void UpdateCopySelect(int x, int y, int w, int h);
    void UpdateCopySelect();
    // Puts the rectangle, or the whole layer, back from the copy and updates the layer.
    void UnsyncCopy(const NRECT* rect);
    void UnsyncCopy();
    // Puts the rectangle of the current selection back from copySelect and refreshes its
    // levels; false when there is nothing to restore.
    bool UnsyncCopySelect(const NRECT* rect);
    // The brush work buffers take the page size; false when memory ran out.
    bool ResizeWorkBuffer();
    // After a layer's store changed size: work buffers to the page, mipmaps to the store.
    void OnLayerResize(CMangaLayer* layer);

    // Layer type conversions ------------------------------------------------------------------
    // busy is set while each runs. A layer of the target type, or of a type the conversion does
    // not take, is left as it is (true). Each builds the new pixels aside, reporting once per row
    // of cells: false, every layer as it was, when the progress asked to stop or memory ran out.
    // record, when given, runs once the new pixels are whole and before the layer changes, so that
    // the caller's undo record is made only for a conversion that happens; its false leaves the
    // layer as it was.
    using TConvertRecord = std::function<bool()>;
    // 32- or 8-bit to 1-bit ink; a toned 8-bit layer keeps exactly the dots it shows.
    bool ConvertLayerTo1bpp(CMangaLayer* layer, TProgressCallback progress,
                            const TConvertRecord& record = {});
    // 32- or 1-bit to 8-bit density; applyColor lays a 1-bit layer's colour into the density
    // and makes the colour black.
    bool ConvertLayerTo8bpp(CMangaLayer* layer, bool applyColor, TProgressCallback progress,
                            const TConvertRecord& record = {});
    // 8-bit, 1-bit or text to 32-bit colour; a text layer keeps its picture where it was.
    bool ConvertLayerTo32bpp(CMangaLayer* layer, TProgressCallback progress,
                             const TConvertRecord& record = {});
    // The reworkings of the active layer build their pixels aside too and may be stopped alike;
    // record runs only when the layer is of the type they change. The active 32-bit layer
    // composited onto opaque white.
    bool ConvertLayerDisableAlpha(TProgressCallback progress, const TConvertRecord& record = {});
    // The active 32-bit layer becomes the colour, its darkness the opacity.
    bool ConvertLayerBright(TBpp32 color, TProgressCallback progress, const TConvertRecord& record = {});
    // Burns the active toned 8-bit layer's screen tone into its pixels and switches it off.
    bool ConvertFixHalftone(TProgressCallback progress, const TConvertRecord& record = {});
    // Every raster and text layer to 32-bit.
    bool ForceColorLayer();
    // 8-bit layers lose their tone, 1-bit layers become 8-bit.
    bool ForceGrayLayer();

    // Merging --------------------------------------------------------------------------------
    // Draws the layer at index into the layer below it, removes it and makes the lower layer
    // active; nothing (true) when there is no layer below or for a pair that cannot be merged
    // (1-bit under 8-bit, raster under 1-bit, non-raster layers); false, both layers as they
    // were, when memory runs out.
    bool MergeDownLayer(int index);
    bool MergeDownLayer();
    // Replaces the active folder and its members by one 32-bit layer of their composite, in
    // the folder's place and with its name.
    void MergeFolder();

    // Page geometry (manga_engine_resample*.cpp) ----------------------------------------------
    // Each moves every layer, selection, guide and material along and sets busy while it runs.
    // False when memory runs out; when it runs out while the layers' pixels are being made, the
    // page is left as it was. But for Rotate, every layer's and selection's new pixels are built
    // aside first: false, the page as it was, also when the progress asked to stop or record (as
    // for the conversions) answered false.
    // The top-left corner, in old page coordinates, of a canvas of the new size placed at an
    // anchor 0..8 (rows top, middle, bottom; in each left, centre, right); other anchors write
    // nothing.
    void TrimOffset(int newWidth, int newHeight, int anchor, int* x, int* y) const;
    // Trim to the new size placed at the anchor.
    bool Resize(int newWidth, int newHeight, int anchor, bool crop, TProgressCallback progress,
                const TConvertRecord& record = {});
    // The page becomes rect of the old page (which may reach past it); crop cuts layer pixels
    // outside it, otherwise the layers only move.
    bool Trim(const NRECT* rect, bool crop, TProgressCallback progress, const TConvertRecord& record = {});
    // Scales the page and everything on it to the new size.
    bool Resample(int newWidth, int newHeight, TProgressCallback progress, const TConvertRecord& record = {});
    // kind 0 quarter turn clockwise, 1 counter-clockwise, 2 mirror, 3 flip, 4 half turn; the
    // progress's answer is ignored.
    bool Rotate(int kind, TProgressCallback progress);

    // Whole-page helpers --------------------------------------------------------------------
    // After SetDpi: rebuilds what depends on the resolution (screen-tone cells, the pictures of
    // text objects).
    void AfterDpiChanged();
    void ResizeLayerThumb();
    // Empties, and rebuilds, levels 1..7 of every layer's mipmaps.
    void FreeLayerMipmap();
    void RevertLayerMipmap();
    // Clears the cut flag of every object of every vector layer.
    void InitCutState();
    // Bytes of memory the page holds in tiles and buffers.
    uint64_t Size() const;
    // Pixel queries (colour picks, bucket reference, layer picking) --------------------------
    // Composite colour with its alpha, through the tile cache; 0 outside the page.
    TBpp32 PixelGet(int x, int y);
    // The eyedropper: the point's row composited on the page background (transparent with the
    // checker), over white; screen tones as density, black 1- and 8-bit layers on request,
    // drafts unless noDraft. White outside the page.
    TBpp32 PixelGetDetail(int x, int y, bool black, bool noDraft);
    // The same row on the page background, unblended; 0 outside the page.
    TBpp32 PixelGetBucket(int x, int y);
    // The row on white with 1- and 8-bit layers black or white by luma, unblended.
    TBpp32 PixelGetBucketProtect(int x, int y);
    // The composited page row (transparent background, tones as density), cached 64 rows at a
    // time; with selection the current selection's mask moves the selected pixels' bytes
    // toward the middle. Null outside the page or, with selection, without a current
    // selection; spareRow when the row cannot be cached. Rows cached for one selection value
    // are never served for the other.
    const TBpp32* CacheLine(int row, bool selection);
    // A quick colour for the status caption and the 3D backdrop: raster layers blended by
    // their modes alone, no folders, clipping, tones or materials; over white.
    TBpp32 PixelGetB(int x, int y) const;
    // Blends src onto dst with the destination-alpha form of a layer mode; pass-through and
    // unknown modes leave dst.
    static void PixelSet(TLayerMode mode, TBpp32* dst, const TBpp32* src, uint8_t opacity);
    // Opaque black for a colour of luma below 128, else opaque white.
    static TBpp32 IgnoredColor(TBpp32 color);
    // The active 32-bit layer's pixel at layer coordinates (white where transparent or
    // outside), with is32 set; 0 and is32 cleared for other layers.
    TBpp32 PixelGetFromLayer(int x, int y, bool& is32);
    // Appends, topmost first, the layers with ink at the page point: false outside the page,
    // else whether any was found.
    bool PixelGetExist(int x, int y, bool noDraft, std::vector<int>& hits);
    // The layer and every folder holding it are visible.
    bool LayerVisible(int index) const;
    // image := dst's size, each pixel the PixelGetB of the nearest page pixel of src.
    void GetOverlay3D(const NRECT& src, const NRECT& dst, CImage32& image) const;
    // Sizes previewImage to w x h and previewPage to the page reduced by the smallest power
    // of two from 1/32 to 1 at which it is at least w wide; vector layers' navigator images
    // take that size, their objects drawn afresh when it changed.
    void ResizePreview(int w, int h);

    // Layer stack operations --------------------------------------------------------------------
    // Each add returns the new layer, active and the only one selected, and stores its
    // position in *index; null, nothing changed, when 1024 layers exist. With intoFolder
    // the layer goes into the open active folder, or into the active layer's folder.
    CMangaLayer* AddLayer32(int* index, bool intoFolder, bool below);
    CMangaLayer* AddLayer64(int* index, bool intoFolder, bool below);
    // kind 0 plain, 1 mask, 2 stencil.
    CMangaLayer* AddLayer8(int* index, bool intoFolder, int kind);
    CMangaLayer* AddLayer1(int* index, bool intoFolder);
    CMangaLayer* AddLayerVector(int* index, bool intoFolder);
    CMangaLayer* AddLayerText(int* index, bool intoFolder);
    CMangaLayer* AddLayerFolder(int* index, bool intoFolder);
    // The common set-up of a raster layer just added at *index: bits 1, 8, 32 or 64; kind as
    // for AddLayer8; folder the parent or null.
    void AddLayerInit(int bits, int kind, CMangaLayer* folder, CMangaLayer* layer, int* index);
    // The placement rule of a new layer: returns the parent folder or null; sets *below when
    // the layer goes at the active index and *inside when it goes into a folder or the stack
    // is empty. With checkMembers an open folder without members counts as closed.
    CMangaLayer* GetAddLayerOption(bool* inside, bool* below, bool checkMembers, bool intoFolder) const;
    // A solid 1-bit background layer "BG" of the colour at the bottom.
    CMangaLayer* AddLayerForPSD(TBpp32 color);
    // Inserts a copy of source at index + 1 that keeps its id, name and parent.
    CMangaLayer* AddLayer(int index, const CMangaLayer* source);
    // Duplicates the active layer above it, named "Copy of ..."; an active folder with
    // members is copied with them as one block above it, and the answer is then null.
    CMangaLayer* AddLayerCopy(int* index);
    // Duplicates the selected layers with the members of selected folders as one block above
    // the topmost of them; nothing when the block does not fit.
    void DuplicateLayerSelected();
    // Removes a layer, or a folder with its members.
    void RemoveLayer(int index);
    // Removes the selected layers with the members of selected folders, unless that would
    // empty the stack.
    void RemoveLayerSelected();
    // Links the layer at index into the active layer's link group, or unlinks it when it is
    // in that group already; groups left with one layer are dissolved.
    void SetGroup(int index);
    // Opens every folder that holds the layer at index.
    void OpenBelongFolder(int index);

    // Folder structure ------------------------------------------------------------------------
    // For a folder with members: true, *first := its lowest member, *last := index. A folder
    // without members gives false with *first := -1; other layers false, untouched.
    bool FolderRange(int index, int* first, int* last) const;
    // Ascending indexes of the layers inside the folder at index, at any depth.
    std::vector<int> BelongLayers(int index) const;
    // The layer at index lies inside the folder with the id, at any depth.
    bool BelongFolder(int index, int folderId) const;
    bool ExistsParent(int index, int folderId) const { return BelongFolder(index, folderId); }
    // The folder that directly holds the layer; -1 at top level or when its parent id names
    // no layer.
    int FolderIndex(int index) const;
    // The nearest folder of the chain that is not pass-through, or -1; every pass-through
    // folder on the way scales *alpha by its own and, when hidden, clears *visible.
    int FolderIndexThrough(int index, bool* visible, int* alpha) const;
    // The number of folders the layer sits in.
    int GetLevel(int index) const;
    // GetLevel, and *clipped := the layer is clipped or masked.
    int LayerIndent(int index, bool* clipped) const;
    // Appends, bottom to top, the layers whose folders are all open, and their indexes: the
    // rows of the layer panel.
    void UILayerList(std::vector<CMangaLayer*>& list, std::vector<int>& indexes) const;
    bool LayerVisibleUI(int index) const;
    // Ascending indexes of the selected layers and of every layer inside a selected one.
    std::vector<int> AffectedLayerIndex() const;
    // The flag is set on the layer or on a folder holding it.
    bool LayerLocked(int index) const;
    bool LayerDraft(int index) const;
    bool LayerLinked(int index, int group) const;

    // Clipping groups and compositing buffers ------------------------------------------------
    // The layer is not clipped and the next layer above it in its folder is: it starts a
    // clipping group.
    bool ClipBase(int index) const;
    // For a clipped or masked layer, the nearest unclipped layer at or below it in its folder
    // (*found false and -1 when none); -1 with *found true for any other layer.
    int ClipBaseIndex(int index, bool* found) const;
    // The base of layer's clipping group when layer (the layer at index) is its topmost
    // clipped or masked layer; -1 otherwise.
    int MergeClipping(const CMangaLayer* layer, int index) const;
    // The clip buffer of the slot of the group base below the layer at index, with its dirty
    // rectangle and index; null and *baseIndex -1 when there is none.
    CImage32* ClipBuffer(int index, NRECT** dirty, int* baseIndex, int slot) const;
    // Marks the folder and clip buffers of the slot of every layer for clearing on first use.
    void InitFirstFolder(int slot);

    // Content --------------------------------------------------------------------------------
    // The layer has pixels to transform: a raster store with a tile or a non-zero flat cell,
    // or, for a folder, painted visible members of the active folder.
    bool HasTransformPixel(const CMangaLayer* layer) const;
    // Union of the painted areas of the visible, unlocked members of the active folder; the
    // null rectangle when the active layer is not a folder with members.
    NRECT FolderRect(bool detail) const;
    bool IncludeClip() const;
    bool IncludeMask() const;
    bool IncludeVectorLayer() const;
    bool IncludeHalftone() const;
    // A 1- or 8-bit layer is neither black nor white.
    bool IncludeColoredLayer() const;
    // A raster layer is moved or not page-sized: pixels may lie outside the canvas.
    bool HasOutsideCanvasPixel() const;
    // 32 when visible content needs colour, else 8.
    int UsedColor() const;
    // Appends the font of every text object of the vector layers that the list lacks.
    void UsedFonts(std::vector<std::wstring>& fonts) const;
    int VisibleVectorObjectNum() const;
    int ComicTemplateNum() const;
    int LayerNumWithoutFolder() const;

    // Permission predicates of the layer commands ---------------------------------------------
    bool CanAddLayer() const { return layers.count() < kMaxLayers; }
    bool CanCombineInFolder() const { return CanAddLayer(); }
    bool CanDuplicateLayer() const;
    bool CanSimpleDuplicate() const;
    bool CanRemoveLayer() const;
    bool CanMergeDownLayer() const;
    bool CanMergeFolder() const;
    bool CanRasterLayer() const;
    bool CanTransformLayer() const;
    bool CanLayerToSelect() const;
    bool CanFillLayer() const;
    bool CanClearLayer() const;
    bool CanLayerUpper() const;
    bool CanLayerLower() const;
    // The active layer's active material can move one place up (toward the end of the list,
    // drawn later) or down.
    bool CanMaterialUpper() const;
    bool CanMaterialLower() const;
    bool CanClippingLayer(int index) const;
    bool CanMaskLayer(int index) const;
    bool CanAddText(int index) const;
    bool CanSetGroup(int index) const;

    // Levels a read left for later -------------------------------------------------------
    // Starts building them on a thread of their own (CBackgroundLevels), so that the first
    // zoomed-out drawing finds them ready. The open road calls it once the page is read; until
    // SettleBackgroundLevels has returned nothing may change or remove the page's layers.
    void BuildLevelsInBackground();
    // Lets the layer being built finish and leaves the others to their readers. The view calls it
    // before every drawing, which comes before any edit of a page just opened; the page's end
    // calls it.
    void SettleBackgroundLevels() { backgroundLevels.Settle(); }

    // A long whole-page operation is running: input, repaint, the watch timer and auto-save
    // leave the page alone.
    bool busy = false;
    // Scroll position of the layer panel's list for this page.
    int32_t layerScroll = 0;
    class_array_sel<CMangaLayer, kMaxLayers> layers;
    // The active entry is the current selection.
    class_array<CMangaSelect, kMaxSelects> selects;
    // Composited 128 x 128 tiles of the page for colour picks, page-sized.
    CImageTile32 pickCache;
    // One composited page-wide row per page row, null until cached; rowCount entries.
    std::vector<std::unique_ptr<TBpp32[]>> rowCache;
    int32_t rowCount = 0;
    // The row handed out when a row cannot be cached; page width.
    std::unique_ptr<TBpp32[]> spareRow;
    // The selection value the cached rows were made with.
    bool rowCacheSelection = false;
    // The page's saved snap rulers.
    std::vector<CSnapData> snaps;
    // The page's parts, created in this order and deleted in the same order. Colour
    // management is the last part.
    std::unique_ptr<CMangaEngineAnimation> animationPart;
    std::unique_ptr<CMangaEngineMerged> mergedPart;
    std::unique_ptr<CMangaEngineRaster> rasterPart;
    std::unique_ptr<CMangaEngineOverlay> overlayPart;
    // Never copied from another page.
    std::unique_ptr<CMangaEngineCMS> cmsPart;

private:
    CBackgroundLevels backgroundLevels;
    // Appends a selection of this page sized to the page, as selection i of a new page is.
    CMangaSelect* AddPageSelect();
    // The conversions of one layer, and of every layer of a type (every kind but folders for
    // LayerFolder), to another; all of them built before any layer changes.
    bool ConvertLayer(CMangaLayer* layer, TLayerType to, bool applyColor, TProgressCallback progress,
                      const TConvertRecord& record);
    bool ConvertEveryLayer(TLayerType from, TLayerType to);
    // Every add: a new layer of the type at the placement rule's position.
    CMangaLayer* AddNewLayer(TLayerType type, int kind, int* index, bool intoFolder, bool below);
    // Size, id, type, name and parent of a layer just added at index; it becomes active.
    void SetUpNewLayer(CMangaLayer* layer, TLayerType type, int kind, CMangaLayer* folder, int index);
    // Resets the page to the image's size with one layer of the type and returns the layer.
    CMangaLayer* ResetForImage(int w, int h, TLayerType type);
    // The common end of the SetImage forms.
    void AfterSetImage(CMangaLayer* layer);
    template <class Tile> bool LoadTiles(Tile* image, TLayerType type, Tile CMangaLayer::*store);
    template <class Plain, class Tile>
    bool LoadPlain(Plain* image, TLayerType type, Tile CMangaLayer::*store);
    // Erases the layers at the listed indexes, highest first, keeping the active one selected.
    void EraseLayers(std::vector<int> indexes);
    // The index of the folder of the layer at index (a valid index), or -1.
    int ParentIndex(int index) const;
    // Calls visit for each folder holding the layer at index, nearest first; true as soon as
    // visit answers true.
    template <class Visit> bool AnyFolderUp(int index, Visit visit) const {
        return kiln::AnyFolderUp(
            index, layers.count(), [this](int i) { return ParentIndex(i); }, visit);
    }
    // The layer at index and every folder of its chain satisfy the test; false outside the
    // stack.
    template <class Test> bool LayerAndChain(int index, Test test) const {
        return layers.valid(index) && test(*layers[index]) &&
               !AnyFolderUp(index, [&](int folder) { return !test(*layers[folder]); });
    }
    // The nearest layer at or below index with the parent id that is neither clipped nor
    // masked; -1 when none.
    int UnclippedBelow(int index, int32_t parentId) const;
    // Pixel x of page row y composited alone with the option; 0 outside the page.
    TBpp32 RowPixel(int x, int y, CRasterizeOption& option);
};

} // namespace kiln
