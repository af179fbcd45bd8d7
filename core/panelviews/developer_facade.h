#pragma once
// VOroveDuriro: a private document workspace for the developer windows. It owns its own ruler,
// drawing and system settings, undo history, page, canvas view and input dispatcher, so strokes
// and edits run on a page no document window shows; only the current tool is the program's.
// Its parts are public: the stroke runs reach the page, the view and the dispatcher directly.
// Records it pushes itself carry an empty label. Layer indexes count from the bottom; callers
// keep them in range.
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/image/image32.h"
#include "core/panelviews/manga_navi_view.h"
#include "core/view/manga_view.h"

#include <memory>
#include <string>

namespace kiln {

class CViewWindow;
struct CFilterInfo;

class VOroveDuriro {
public:
    // A 500 x 700 page with one 32-bit layer at the page default resolution, an empty history,
    // a 128 x 128 navigator, the grid, the rulers and the brush curve interpolation off.
    VOroveDuriro();
    // The parts go in the reverse order of their making: the dispatcher before the view, the
    // view before the page, the page before the settings it points at.
    ~VOroveDuriro();
    VOroveDuriro(const VOroveDuriro&) = delete;
    VOroveDuriro& operator=(const VOroveDuriro&) = delete;

    // The client size of the (unshown) canvas.
    void OnResize(int width, int height);
    // The navigator's size; its overview is composited again at once.
    void OnResizeNavi(int width, int height);
    // The next marching-ants phase of the selection into the window; nothing (the phase kept)
    // without a selection. The phase counter is shared by every workspace.
    void OnAnts(CViewWindow* window);

    // A new page with one layer of 32 bits (dpi 0 or less: 600), 1 or 8 bits (the resolution
    // kept); the history is emptied, the view at 100 % unrotated. Nothing is repainted.
    void CanvasNew(int width, int height, int dpi);
    void CanvasNew1(int width, int height);
    void CanvasNew8(int width, int height);
    // A 32-bit page holding a copy of the bitmap, then the whole window repainted (it may be null).
    void CanvasNew(CViewWindow* window, CImage32& bitmap);
    // 0 left, 1 right, 2 mirror, 3 upside down, each with its record; any code re-centres the
    // view on the page point it showed.
    void CanvasRotate(int code);
    // The page to the new size with a record first, the old page placed at the anchor: 0..8 by
    // rows top, middle, bottom, in each left, centre, right; layer pixels cut or extended.
    void CanvasResize(int width, int height, int anchor);
    // The page cut to the selection's bounds, with its record; nothing and no record without a
    // selection.
    void CanvasCrop();
    // Every layer and selection scaled to the new size, then the resolution set, under one record.
    void CanvasResolution(int width, int height, int dpi);

    void AddLayer32();
    void AddLayer1();
    void AddLayer8();
    void AddLayerMask();
    void AddLayerStencil();
    void AddLayerFolder();
    void AddLayerText();
    // The layer commands of the layer panel on the selected layers, with their records.
    void DeleteLayer();
    void LayerDuplicate();
    void LayerUpper();
    void LayerLower();
    bool CanLayerUpper() const { return engine->CanLayerUpper(); }
    bool CanLayerLower() const { return engine->CanLayerLower(); }
    // The active layer into the one below, with its record; nothing (and no record) at the
    // bottom or for a pair that cannot merge.
    void LayerMergeDown();
    bool CanLayerMerge() const { return engine->CanMergeDownLayer(); }
    // The active folder becomes one 32-bit layer, with its record; nothing for another layer.
    void LayerMergeFolder();
    // How many folders hold the layer.
    int GetLayerIndent(int index) const { return engine->GetLevel(index); }
    bool LayerClippable(int index) const { return engine->CanClippingLayer(index); }
    // 1, 8 or 32 for raster layers, 0 for a folder, -1 for any other.
    int GetLayerBpp(int index) const;

    // Layer properties. Visibility and a folder's open state take no record; every other
    // setter records the properties of the layer it changes, active or not.
    void SetLayerVisible(int index, bool visible);
    bool GetLayerVisible(int index) const;
    void SetLayerAlpha(int index, int alpha);
    int GetLayerAlpha(int index) const;
    void SetLayerBlend(int index, int mode);
    int GetLayerBlend(int index) const;
    void SetLayerColor(int index, TBpp32 color);
    TBpp32 GetLayerColor(int index) const;
    void SetLayerName(int index, const std::wstring& name);
    std::wstring GetLayerName(int index) const;
    void SetLayerClipping(int index, bool clipping);
    bool GetLayerClipping(int index) const;
    void SetLayerLockAlpha(int index, bool lock);
    bool GetLayerLockAlpha(int index) const;
    // Type 0 none, 1 and 2 the watercolour edges; pixels held to 1..10. The layer's edge image
    // is made again. Blend modes outside the 20 the compositor knows, and other effect types,
    // change nothing and take no record.
    void SetLayerEffect(int index, int type, int pixels);
    int GetLayerEffectType(int index) const;
    int GetLayerEffectPx(int index) const;
    void SetFolderOpen(int index, bool open);
    bool GetFolderOpen(int index) const;
    bool GetLayerMasking(int index) const;
    int GetLayerMaskingType(int index) const;

    // Filters of the active layer, each one record through the filter bracket with the
    // selection as its mask; a depth the filter does not take changes nothing and records
    // nothing. Gauss, mosaic and the simple ones take 32 and 8 bits, hue and lines 32.
    void FilterGauss(float radius);
    // size 1 or more.
    void FilterMosaic(int size);
    // hue in degrees, saturation and value in percent (100 keeps them).
    void FilterHue(int hue, int saturation, int value);
    // Line art through the level table black, mid, white.
    void FilterLines(int black, int mid, int white);
    // 0 monochrome (32 bits; on 8 bits only the record), 1 clouds, 2 sand between the
    // foreground and background colours; other kinds only the record.
    void FilterSimple(int kind);
    // The same on the view's preview work images of what the window shows, at their mipmap
    // level (lengths scaled down to it); the layer and the history stay as they are.
    void FilterGaussPreview(float radius);
    void FilterMosaicPreview(int size);
    void FilterHuePreview(int hue, int saturation, int value);
    void FilterLinesPreview(int black, int mid, int white);
    // The filter context of the preview work images.
    void SetFilterInfoPreview(CFilterInfo* info);

    // The gamma of a level table from black, mid and white: below the middle 2t, above it
    // (t - 0.5) x 8 + 1, where t places mid between black and white + 1; 1.0 within 2 of the
    // middle. Always finite and above 0, whatever the three values.
    static double Gamma(int black, int mid, int white);

    // The selection transform of the active layer: 0 rotate and zoom, 1 four free corners,
    // 2 the same in perspective, 3 mesh; nothing for other kinds, while one runs, or for a
    // layer the transform cannot take (empty, vector, hidden or locked).
    void BeginSelectTransform(int kind);
    // The lifted pixels back unchanged; false when no transform runs.
    bool CancelSelectTransform();
    // Applies the running transform as one record: 0 nearest, 1 bilinear, 2 bicubic.
    void DoneSelectTransform(int filter);

    // The kind of the record undone or redone, -1 without one. The window may be null.
    int Undo(CViewWindow* window);
    int Redo(CViewWindow* window);
    bool CanUndo() const { return undo->CanUndo(); }
    bool CanRedo() const { return undo->CanRedo(); }

    // In the order of their making.
    std::unique_ptr<CMangaAlign> align;
    std::unique_ptr<CMangaControl> control;
    std::unique_ptr<CMangaSystem> system;
    std::unique_ptr<CMangaUndo> undo;
    std::unique_ptr<CMangaEngine> engine;
    std::unique_ptr<CMangaView> view;
    std::unique_ptr<CMangaNaviView> navi;
    std::unique_ptr<CMangaEvent> event;

private:
    // A running selection transform puts its pixels back before the page or the stack changes
    // under it: they would otherwise be written into another layer, or lost with the page.
    void PutBackTransform() { CancelSelectTransform(); }
    void AddLayer(int code);
    void NewPage(int width, int height, TLayerType type);
    // Records the layer's properties; false (nothing may change) when it could not be kept.
    bool PushLayerProp(int index);
    // The change of one layer's properties, recorded first and marked shown as steps say.
    template <class Change> void ChangeLayer(int index, int steps, Change change);
    int UndoRedo(int mode, CViewWindow* window);
};

} // namespace kiln
