#pragma once
// A document window for main-window tests: every call is noted in a shared log as
// "<name>.<call>", and the answers come from fields the test sets. Its document, which the shell
// asks to save, auto-save and close, is a real one, made at its first use on the host the window
// was made for (a quiet fake one without); the window's page and history are the fake's own.
#include "app/document/doc_window.h"
#include "app/document/document.h"
#include "app/document/document_window.h"
#include "core/control/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/view/manga_view_filter.h"
#include "core/view/manga_view_install.h"
#include "docwindow/fake_doc_host.h"

#include <QWidget>

#include <string>
#include <vector>

namespace kiln {

using CallLog = std::vector<std::string>;

class CFakeDocWindow : public QWidget, public CDocWindow, public CDocumentWindow {
public:
    CFakeDocWindow(CallLog* log, std::string name, CDocHost* host = nullptr)
        : m_log(log), m_name(std::move(name)), m_host(host ? host : &m_quietHost) {}

    CDocument& Document() override {
        if (!m_document) {
            // The document's controller takes its view from the factory installed before it.
            InstallMangaView();
            m_document = std::make_unique<CDocument>(*this, *m_host);
        }
        return *m_document;
    }
    // What the document asks of its window: nothing shows, every floating thing settles.
    bool InProgress() const override { return false; }
    bool SettleFloating() override { return true; }
    void BringForward() override {}
    void ClearScrollCache() override {}
    void ShrinkViewForSave() override {}
    void RestoreViewAfterSave() override {}
    void BeforeProgress(bool) override {}
    void AfterProgress() override {}
    TProgressCallback Progress() override { return nullptr; }
    std::wstring AskSaveAsPath(const TSaveAsDialogSetup&) override { return {}; }

    bool Ready() const override { return ready; }
    void SetReady() override {
        ready = true;
        Note("SetReady");
    }
    std::string AutoSaveId() const override { return autoSaveId; }
    // A page of its own until a reader's page is adopted.
    CMangaEngine& Page() override {
        if (!adopted) adopted = std::make_unique<CMangaEngine>(nullptr, nullptr);
        return *adopted;
    }
    CMangaUndo& History() override { return undo; }
    void FormCreate() override { Note("FormCreate"); }
    bool InitializePage(const TNewDocument& page) override {
        newPage = page;
        Note("InitializePage");
        return initializes;
    }
    void AdoptPage(std::unique_ptr<CMangaEngine> page, const std::wstring& path) override {
        adopted = std::move(page);
        adoptedPath = path;
        Note("AdoptPage");
    }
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
    void EndAnchorOperation() override { Note("EndAnchorOperation"); }
    void EndPendingFigure() override { Note("EndPendingFigure"); }
    int LayerMoveDone() override {
        Note("LayerMoveDone");
        return 0;
    }
    int LayerMoveCancel() override {
        Note("LayerMoveCancel");
        return 0;
    }
    bool TransformMode() const override { return transformMode; }
    bool FilterPreview() const override { return filterPreview; }
    bool TransformEnabled() const override { return transformEnabled; }
    void BeginTransforming(int kind) override {
        transformMode = true;
        Note("BeginTransforming(" + std::to_string(kind) + ")");
    }
    bool ApplyTransform() override {
        Note("ApplyTransform");
        if (appliesTransform) transformMode = false;
        return appliesTransform;
    }
    void CancelTransform() override {
        transformMode = false;
        Note("CancelTransform");
    }
    void StartRulerDirection(int x, int y) override {
        Note("StartRulerDirection " + std::to_string(x) + " " + std::to_string(y));
    }
    void StartRulerNone() override { Note("StartRulerNone"); }
    // Bound to no view: the edit commands find no page through it and change nothing.
    CMangaEvent& Dispatcher() const override { return dispatcher; }
    void TurnView(TViewTurn turn) override { Note("TurnView(" + std::to_string(int(turn)) + ")"); }
    bool InHandMode() const override { return handMode; }
    void ClearKeyState() override { Note("ClearKeyState"); }
    int UndoRedoAct(int mode) override {
        Note(mode == 0 ? "Undo" : "Redo");
        return undoBits;
    }
    std::wstring Title() const override { return title; }
    bool SaveProject(const std::wstring& path, bool addRecent) override {
        title = path;
        Note("SaveProject(" + std::string(path.begin(), path.end()) + (addRecent ? ", recent)" : ")"));
        return saves;
    }
    bool SaveProject() override {
        Note("SaveProjectAs");
        return saves;
    }
    bool SaveProjectFolder(const std::wstring& folder) override {
        Note("SaveProjectFolder(" + std::string(folder.begin(), folder.end()) + ")");
        return saves;
    }
    bool ProjectManaged() override { return false; }
    bool AddImage(const std::wstring&) override {
        Note("AddImage");
        return true;
    }
    TDocMenuFacts MenuFacts() const override { return menuFacts; }

    bool ready = false;
    std::string autoSaveId;
    TNewDocument newPage;
    bool transformMode = false;
    bool transformEnabled = false;
    bool filterPreview = false;
    bool appliesTransform = true;
    bool handMode = false;
    int undoBits = 0;
    bool initializes = true;
    bool saves = true;
    std::wstring title = L"Untitled";
    std::unique_ptr<CMangaEngine> adopted;
    CMangaUndo undo;
    mutable CMangaEvent dispatcher;
    CMangaViewFilter viewFilter{nullptr};
    std::wstring adoptedPath;
    TDocMenuFacts menuFacts;

private:
    void Note(const std::string& call) { m_log->push_back(m_name + "." + call); }

    CallLog* m_log;
    std::string m_name;
    CFakeDocHost m_quietHost;
    CDocHost* m_host;
    std::unique_ptr<CDocument> m_document;
};

} // namespace kiln
