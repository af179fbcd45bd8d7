/*
 * Passes a finished change on to everything that depends on it. Each method first lets the layer
 * or selection refresh its derived data, then updates the page's copy if that object is the active
 * one, then marks the view dirty and flags the edit. The copy comes after the refresh in every
 * method that updates it. A view without a page is allowed: the page steps are skipped and the
 * rest still runs.
 */
#include "core/control/manga_after.h"

#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"

namespace kiln {

namespace {

void MarkEdited(CMangaEngine* page, CMangaLayer* layer) {
    if (page) page->edited = true;
    layer->Edit();
}

} // namespace

void CMangaAfter::LayerEdit(CMangaViewBase* view, CMangaLayer* layer, int x, int y, int w, int h) {
    CMangaEngine* page = view->Page();
    layer->OnUpdate(x, y, w, h);
    // The copy holds the active layer only; another layer's rectangle is not its business.
    if (page && layer == page->ActiveLayer()) page->UpdateCopy(x, y, w, h);
    // The rectangle is in layer pixels and the view wants page pixels: x 10 on a layer at offset
    // 30 marks 40.
    view->AddDirty(x + layer->OfsX(), y + layer->OfsY(), w, h);
    MarkEdited(page, layer);
}

void CMangaAfter::LayerEdit(CMangaViewBase* view, CMangaLayer* layer) {
    const CMangaEngine* page = view->Page();
    LayerEdit(view, layer, page && layer == page->ActiveLayer());
}

void CMangaAfter::LayerEdit(CMangaViewBase* view, CMangaLayer* layer, bool activeLayer) {
    CMangaEngine* page = view->Page();
    layer->OnUpdate();
    // The caller's flag is taken as given, without comparing the layer with the active one.
    if (page && activeLayer) page->UpdateCopy();
    view->AddDirty(layer->OfsX(), layer->OfsY(), layer->Width(), layer->Height());
    MarkEdited(page, layer);
}

void CMangaAfter::VectorEdit(CMangaViewBase* view, CMangaLayer* layer, int object) {
    // An index that yields no object skips only this thumbnail; the layer's own is still redrawn.
    if (CMangaVector* edited = layer->vectors.get(object)) edited->UpdateThumb();
    layer->UpdateThumb();
    view->AddDirty();
    MarkEdited(view->Page(), layer);
}

void CMangaAfter::LayerEditClear(CMangaViewBase* view, CMangaLayer* layer) {
    CMangaEngine* page = view->Page();
    layer->OnUpdateClear();
    if (page && layer == page->ActiveLayer()) page->UpdateCopy();
    view->AddDirty();
    MarkEdited(page, layer);
}

void CMangaAfter::SelectEditNew(CMangaViewBase* view, CMangaSelect* select, int x, int y, int w, int h) {
    OptimizeAll(select->m_image);
    select->OnUpdateNew(x, y, w, h);
    // The whole copy is renewed, because a rebuilt mask may have lost content outside the
    // rectangle.
    if (CMangaEngine* page = view->Page(); page && select == page->ActiveSelect()) page->UpdateCopySelect();
    view->AddDirty();
    // Selection edits are flagged on the selection alone; page->edited is not set here.
    select->Edit();
}

void CMangaAfter::SelectEdit(CMangaViewBase* view, CMangaSelect* select, int x, int y, int w, int h) {
    OptimizeAll(select->m_image);
    select->OnUpdate(x, y, w, h);
    if (CMangaEngine* page = view->Page(); page && select == page->ActiveSelect())
        page->UpdateCopySelect(x, y, w, h);
    view->AddDirty();
    select->Edit();
}

void CMangaAfter::SelectEditClear(CMangaViewBase* view, CMangaSelect* select) {
    select->OnUpdateClear();
    if (CMangaEngine* page = view->Page(); page && select == page->ActiveSelect()) page->UpdateCopySelect();
    view->AddDirty();
    select->Edit();
}

void CMangaAfter::SelectEditFill(CMangaViewBase* view, CMangaSelect* select) {
    select->OnUpdateFill();
    if (CMangaEngine* page = view->Page(); page && select == page->ActiveSelect()) page->UpdateCopySelect();
    view->AddDirty();
    select->Edit();
}

} // namespace kiln
