#pragma once
// Documents for the auto-save, recovery and close tests: real documents with real pages, in
// windows that show nothing, and the states the shell's rules read set as the canvas would set
// them. The auto-save state reads the clock when made, so make them after the test's clock.
#include "app/document/document.h"
#include "app/document/document_window.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_filter.h"
#include "core/view/manga_view_floating.h"
#include "core/view/manga_view_install.h"
#include "document/fake_doc_host.h"
#include "fake_doc_window.h"

#include <memory>
#include <string>

namespace kiln {

// A page of 300 x 200 with one 32-bit layer of its own colour per layer.
inline std::unique_ptr<CMangaEngine> ColouredPage(int layers) {
    std::unique_ptr<CMangaEngine> page = AM()->CreateCore();
    page->Initialize(300, 200);
    for (int i = 0; i < layers; ++i) {
        int index = 0;
        if (CMangaLayer* layer = page->AddLayer32(&index, false, false))
            layer->img32.Fill(Bpp32(0xFF000000u | uint32_t(0x203040 * (i + 1))));
    }
    return page;
}

// An edit as the document window makes one: a new undo step, the page marked edited, and the
// pointer released at the current tick.
inline void EditDocument(CDocument& document) {
    ++document.History().m_revision;
    document.Page().edited = true;
    document.AutoSaveState().Postponement();
}

// What postpones an auto-save, as the canvas leaves it.
inline void SetButtonPressed(CDocument& document, bool on) {
    document.Dispatcher().Mouse().pressed = on;
}
inline void SetTransformOpen(CDocument& document, bool on) {
    document.View().Floating().transformMode = on;
}
inline void SetMovePending(CDocument& document, bool on) {
    document.Dispatcher().Mouse().layerMovePending = on;
}
inline void SetFilterPreview(CDocument& document, bool on) {
    if (on)
        document.View().Filter().WorkRestore(0);
    else
        document.View().Filter().WorkClear();
}

// A document alone, on a quiet host, with its auto-save folder id.
class CFakeShellWindow : public CFakeDocumentWindow {
public:
    explicit CFakeShellWindow(int64_t id = 1700000000) : CFakeDocumentWindow(&m_calls, "Document") {
        Document().NewAutoSaveId(id);
    }

    std::string Id() { return Document().AutoSaveId(); }
    void BuildPage(int layers) { Document().AdoptPage(ColouredPage(layers), {}); }
    void Edit() { EditDocument(Document()); }

private:
    // The window's calls, which these tests do not read.
    CallLog m_calls;
};

// A document window with a page of its own colours, as the main window finds it in its MDI area.
class CFakeDocShellWindow : public CFakeDocWindow {
public:
    using CFakeDocWindow::CFakeDocWindow;
    void BuildPage(int layers) { Document().AdoptPage(ColouredPage(layers), {}); }
    void Edit() { EditDocument(Document()); }
};

} // namespace kiln
