/*
 * Maps update bits to calls on the panels and the active document window through one table. A
 * request walks the table from top to bottom and runs each row whose bit is set, so the order of
 * the rows, not of the bits, decides what is refreshed first. The rows check their own panel for
 * null, while the loop checks the document for all of them.
 */
#include "app/document/update_bits.h"

#include "app/document/document.h"
#include "core/base/ui_services.h"
#include "core/engine/manga_update.h"

namespace kiln {

namespace {

// One refresh step: the bit that asks for it and the call that carries it out.
struct TUpdateRow {
    int bit;
    // The row acts on the active document window.
    bool document;
    // The lambdas below capture nothing, so they convert to plain function pointers and the table
    // can be constexpr; whatever a row needs must come in through these two parameters.
    void (*apply)(const TPanels& panels, CDocument* document);
};

// Moving a row changes the refresh order for every caller that combines bits.
constexpr TUpdateRow kUpdateRows[] = {
    {muBrushList, false,
     [](const TPanels& p, CDocument*) {
         if (!p.FormBrush) return;
         // The previous cursor is held over both calls and handed back at the end; the null check
         // comes first so that no wait cursor is begun without its end.
         const TCursor previous = BeginWaitCursor();
         p.FormBrush->FormResize();
         p.FormBrush->UpdateView();
         EndWaitCursor(previous);
     }},
    {muBrushSize, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormBrushControl) p.FormBrushControl->UpdateBrushSize();
     }},
    {muCanvasView, true, [](const TPanels&, CDocument* d) { d->UpdateView(); }},
    {muCanvasResize, true, [](const TPanels&, CDocument* d) { d->FormResize(); }},
    {muScrollBar, true, [](const TPanels&, CDocument* d) { d->FitScrollBars(); }},
    {muLayerPreview, true,
     [](const TPanels& p, CDocument* d) {
         // The layer panel supplies the index and the document draws it; -1, for no layer under
         // the pointer, is passed on as it is.
         if (p.FormLayer) d->DisplayLayerPreview(p.FormLayer->PreviewLayer());
     }},
    {muLayerActiveTop, true,
     [](const TPanels& p, CDocument*) {
         // This row touches only the layer panel, yet it is marked as a document row, so without
         // an active document the list is not scrolled.
         if (!p.FormLayer) return;
         p.FormLayer->ShowActiveTop();
         p.FormLayer->UpdateControl();
     }},
    {muColorView, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormColor) p.FormColor->UpdateView();
     }},
    {muSpoit, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormColor) p.FormColor->OnSpoit();
     }},
    {muLayerView, false,
     [](const TPanels& p, CDocument*) {
         if (!p.FormLayer) return;
         p.FormLayer->UpdateView();
         p.FormLayer->UpdateControl();
     }},
    {muLayerResize, false,
     [](const TPanels& p, CDocument*) {
         if (!p.FormLayer) return;
         p.FormLayer->FormResize();
         p.FormLayer->UpdateControl();
     }},
    {muObjectView, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormObject) p.FormObject->UpdateView();
     }},
    {muObjectResize, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormObject) p.FormObject->FormResize();
     }},
    {muNaviView, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormNavi) p.FormNavi->UpdateView();
     }},
    {muNaviResize, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormNavi) p.FormNavi->DoResize(true);
     }},
    {muAlignControl, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormAlign) p.FormAlign->UpdateControl();
     }},
    {muToolControl, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormControl) p.FormControl->UpdateView();
     }},
    {muToolbar, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormToolbar) p.FormToolbar->UpdateView();
         // The tool bar bit refreshes the tool control panel too, even when the tool bar itself is
         // not built. With muToolControl also set, that panel is updated twice.
         if (p.FormControl) p.FormControl->UpdateView();
     }},
    {muUndoList, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormUndo) p.FormUndo->UpdateControl();
     }},
    {muToolEnable, false,
     [](const TPanels& p, CDocument*) {
         if (p.FormControl) p.FormControl->EnableDisable();
     }},
    {muActiveTool, false,
     [](const TPanels& p, CDocument*) {
         // The tool is applied before the brush panel picks its mode, since ChangeMode goes by the
         // current tool.
         if (p.FormToolbar) p.FormToolbar->SetActiveTool();
         if (p.FormBrush) p.FormBrush->ChangeMode();
     }},
};

} // namespace

void ApplyUpdateBits(int bits, const TPanels& panels, CDocument* document) {
    if (bits == 0) return;
    for (const TUpdateRow& row : kUpdateRows) {
        if ((bits & row.bit) == 0) continue;
        // Document rows use the pointer unchecked, so this test must stay ahead of the call.
        if (row.document && !document) continue;
        row.apply(panels, document);
    }
}

} // namespace kiln
