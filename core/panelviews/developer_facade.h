#pragma once
// VOroveDuriro: a private document workspace for the developer windows. It owns its own ruler,
// drawing and system settings, undo history, page, canvas view and input dispatcher, so strokes
// and edits run on a page no document window shows; only the current tool is the program's.
// Its parts are public: the stroke runs reach the page, the view and the dispatcher directly.
// Records it pushes itself carry an empty label. Layer indexes count from the bottom; callers
// keep them in range.
//
// What is here so far: canvases, page turns, canvas size, layer adds, visibility and opacity, merging down,
// the level table's gamma, undo and redo. The filters, the selection transform, crops and
// resampling are still to come.
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/view/manga_view.h"

#include <memory>

namespace kiln {

class CViewWindow;

class VOroveDuriro {
public:
    // A 500 x 700 page with one 32-bit layer at the page default resolution, an empty history,
    // the grid, the rulers and the brush curve interpolation off.
    VOroveDuriro();
    // The parts go in the reverse order of their making: the dispatcher before the view, the
    // view before the page, the page before the settings it points at.
    ~VOroveDuriro();
    VOroveDuriro(const VOroveDuriro&) = delete;
    VOroveDuriro& operator=(const VOroveDuriro&) = delete;

    // The client size of the (unshown) canvas.
    void OnResize(int width, int height);

    // A new page with one layer of 32 bits (dpi 0 or less: 600), 1 or 8 bits (the resolution
    // kept); the history is emptied, the view at 100 % unrotated. Nothing is repainted.
    void CanvasNew(int width, int height, int dpi);
    void CanvasNew1(int width, int height);
    void CanvasNew8(int width, int height);
    // 0 left, 1 right, 2 mirror, 3 upside down, each with its record; any code re-centres the
    // view on the page point it showed.
    void CanvasRotate(int code);
    // The page to the new size with a record first, the old page placed at the anchor: 0..8 by
    // rows top, middle, bottom, in each left, centre, right; layer pixels cut or extended.
    void CanvasResize(int width, int height, int anchor);

    void AddLayer32();
    void AddLayer1();
    void AddLayer8();
    void AddLayerMask();
    void AddLayerStencil();
    void AddLayerFolder();
    void AddLayerText();
    // The active layer into the one below, with its record; nothing (and no record) at the
    // bottom or for a pair that cannot merge.
    void LayerMergeDown();
    bool CanLayerMerge() const { return engine->CanMergeDownLayer(); }
    // 1, 8 or 32 for raster layers, 0 for a folder, -1 for any other.
    int GetLayerBpp(int index) const;

    // Visibility takes no record; opacity does, of the layer it changes.
    void SetLayerVisible(int index, bool visible);
    bool GetLayerVisible(int index) const;
    void SetLayerAlpha(int index, int alpha);
    int GetLayerAlpha(int index) const;

    // The gamma of a level table from black, mid and white: below the middle 2t, above it
    // (t - 0.5) x 8 + 1, where t places mid between black and white + 1; 1.0 within 2 of the
    // middle. Always finite and above 0, whatever the three values.
    static double Gamma(int black, int mid, int white);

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
    std::unique_ptr<CMangaEvent> event;

private:
    void NewPage(int width, int height, TLayerType type);
    void PushLayerProp(int index);
    int UndoRedo(int mode, CViewWindow* window);
};

} // namespace kiln
