#pragma once
// A document window without a widget for tests: a real document (page, view, history,
// dispatcher, saving) in a window that shows nothing. What the document asks of its window is
// noted in a shared log as "<name>.<call>", and the window's answers come from fields the test
// sets. The document is made on the host the window was made for, a quiet fake one without; the
// window owns it until a workspace takes it.
#include "app/document/document.h"
#include "app/document/document_window.h"
#include "core/control/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_filter.h"
#include "core/view/manga_view_floating.h"
#include "core/view/manga_view_install.h"
#include "fake_doc_host.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kiln {

using CallLog = std::vector<std::string>;

// The document's controller takes its view from the factory installed before it.
inline bool InstallCanvasViews() {
    InstallMangaView();
    return true;
}

class CFakeDocumentWindow : public CDocumentWindow {
public:
    CFakeDocumentWindow(CallLog* log, std::string name, std::optional<TDocHost> host = std::nullopt)
        : m_log(log), m_name(std::move(name)),
          m_owned(std::make_unique<CDocument>(host ? *host : m_quietHost.Host(), m_quietHost.drawing)),
          m_document(*m_owned) {
        m_document.ShowIn(this);
    }
    ~CFakeDocumentWindow() override { m_document.ShowIn(nullptr); }

    // The document goes to whoever keeps documents, as the program's maker hands it over.
    std::unique_ptr<CDocument> TakeDocument() { return std::move(m_owned); }

    CDocument& Document() { return m_document; }
    CMangaEngine& Page() { return m_document.Page(); }

    void FormCreate() override { Note("FormCreate"); }
    void FirstView(bool fitZoom) override { Note(fitZoom ? "FirstView(fit)" : "FirstView"); }
    void UpdateView() override { Note("UpdateView"); }
    void FormResize() override { Note("FormResize"); }
    void DoResize(bool notify) override { Note(notify ? "DoResize(true)" : "DoResize(false)"); }
    void FitScrollBars() override { Note("FitScrollBars"); }
    void DisplayLayerPreview(int layer) override {
        Note("DisplayLayerPreview(" + std::to_string(layer) + ")");
    }
    void UpdateViewDirty() override { Note("UpdateViewDirty"); }
    // Bound to no view: nothing may ask it for rectangles or work images.
    CMangaViewFilter& ViewFilter() override { return viewFilter; }
    void ZoomIn(bool) override { Note("ZoomIn"); }
    void ZoomOut(bool) override { Note("ZoomOut"); }
    void Zoom(double zoom) override { Note("Zoom(" + std::to_string(zoom) + ")"); }
    void FitWindow() override { Note("FitWindow"); }
    void TurnView(TViewTurn turn) override { Note("TurnView(" + std::to_string(int(turn)) + ")"); }
    void EndPendingFigure() override { Note("EndPendingFigure"); }
    int LayerMoveDone() override {
        Note("LayerMoveDone");
        return 0;
    }
    int LayerMoveCancel() override {
        Note("LayerMoveCancel");
        return 0;
    }
    // The view's transform opens and closes as the panels would open and close it.
    void BeginTransforming(int kind) override {
        SetTransformOpen(true);
        Note("BeginTransforming(" + std::to_string(kind) + ")");
    }
    bool ApplyTransform() override {
        Note("ApplyTransform");
        if (appliesTransform) SetTransformOpen(false);
        return appliesTransform;
    }
    void CancelTransform() override {
        SetTransformOpen(false);
        Note("CancelTransform");
    }
    void SetTransformOpen(bool open) { m_document.View().Floating().transformMode = open; }
    void StartRulerDirection(int x, int y) override {
        Note("StartRulerDirection " + std::to_string(x) + " " + std::to_string(y));
    }
    void StartRulerNone() override { Note("StartRulerNone"); }
    CViewWindow* ViewWindow() override { return nullptr; }
    void UpdateCaption() override {}
    void UpdateCursor(int) override {}
    void ClearKeyState() override { Note("ClearKeyState"); }
    int UndoRedoAct(int mode) override {
        Note(mode == 0 ? "Undo" : "Redo");
        return undoBits;
    }
    bool AddImage(const std::wstring&) override {
        Note("AddImage");
        return true;
    }

    // What saving asks, counted.
    bool InProgress() const override { return inProgress; }
    bool SettleFloating() override {
        ++settled;
        return settles;
    }
    void BringForward() override { ++broughtForward; }
    void ClearScrollCache() override { ++cacheClears; }
    void ShrinkViewForSave() override { ++shrinks; }
    void RestoreViewAfterSave() override { ++restores; }
    void BeforeProgress(bool) override { ++progressShown; }
    void AfterProgress() override { --progressShown; }
    TProgressCallback Progress() override { return nullptr; }
    std::wstring AskSaveAsPath(const TSaveAsDialogSetup& setup) override {
        setups.push_back(setup);
        return saveAsAnswer;
    }

    bool inProgress = false;
    int settled = 0;
    // What settling answers: false when the artist keeps a transform open.
    bool settles = true;
    int broughtForward = 0;
    int cacheClears = 0;
    int shrinks = 0;
    int restores = 0;
    // Above 0 while a progress window would show.
    int progressShown = 0;
    // What the save-as dialog answers (empty: dismissed), and what it was shown with.
    std::wstring saveAsAnswer;
    std::vector<TSaveAsDialogSetup> setups;
    bool appliesTransform = true;
    int undoBits = 0;
    CMangaViewFilter viewFilter{nullptr};

private:
    void Note(const std::string& call) { m_log->push_back(m_name + "." + call); }

    CallLog* m_log;
    std::string m_name;
    const bool m_viewsInstalled = InstallCanvasViews();
    CFakeDocHost m_quietHost;
    std::unique_ptr<CDocument> m_owned;
    CDocument& m_document;
};

} // namespace kiln
