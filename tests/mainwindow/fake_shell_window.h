#pragma once
// The auto-save, recovery and close side of a document window for main-window tests: a real page
// and undo history, the states the test sets, and what recovery and the close question got. The
// auto-save state reads the clock when made, so make the fake after the test's clock.
#include "app/document/doc_shell_window.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/fileio/manga_auto_save.h"
#include "fake_doc_window.h"

#include <memory>
#include <string>

namespace kiln {

class CFakeShellWindow : public CDocShellWindow {
public:
    std::string AutoSaveId() const override { return id; }
    CMangaEngine& Page() override { return *page; }
    CMangaUndo& History() override { return undo; }
    CMangaAutoSave& AutoSaveState() override { return save; }
    bool ButtonPressed() const override { return pressed; }
    bool TransformMode() const override { return transform; }
    bool FilterPreview() const override { return preview; }
    bool MovePending() const override { return movePending; }
    void TakeRecoveredPage(std::unique_ptr<CMangaEngine> recovered, const std::string& newId,
                           const std::wstring& path) override {
        page = std::move(recovered);
        page->title = path;
        id = newId;
        needsSave = true;
    }
    void DiscardRecovery() override { ++discards; }
    bool FormCloseQuery() override {
        ++closeQueries;
        return mayClose;
    }

    // A page of 300 x 200 with one 32-bit layer of its own colour per layer.
    void BuildPage(int layers) {
        page = std::make_unique<CMangaEngine>(nullptr, nullptr);
        page->Initialize(300, 200);
        for (int i = 0; i < layers; ++i) {
            int index = 0;
            if (CMangaLayer* layer = page->AddLayer32(&index, false, false))
                layer->img32.Fill(Bpp32(0xFF000000u | uint32_t(0x203040 * (i + 1))));
        }
    }
    // An edit as the document window makes one: a new undo step, the page marked edited, and the
    // pointer released at the current tick.
    void Edit() {
        ++undo.m_revision;
        page->edited = true;
        save.Postponement();
    }

    std::string id = "1700000000";
    std::unique_ptr<CMangaEngine> page = std::make_unique<CMangaEngine>(nullptr, nullptr);
    CMangaUndo undo;
    CMangaAutoSave save;
    bool pressed = false;
    bool transform = false;
    bool preview = false;
    bool movePending = false;
    bool needsSave = false;
    bool mayClose = true;
    int closeQueries = 0;
    int discards = 0;
};

// Both faces of a document window in one widget, as the main window finds it in its MDI area.
class CFakeDocShellWindow : public CFakeDocWindow, public CFakeShellWindow {
public:
    CFakeDocShellWindow(CallLog* log, std::string name) : CFakeDocWindow(log, std::move(name)) {}
    std::string AutoSaveId() const override { return id; }
    bool TransformMode() const override { return transform; }
    bool FilterPreview() const override { return preview; }
    CMangaEngine& Page() override { return *CFakeShellWindow::page; }
    CMangaUndo& History() override { return CFakeShellWindow::undo; }
};

} // namespace kiln
