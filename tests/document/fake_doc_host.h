#pragma once
// A main window for document-window tests: it serves every interface a document window is handed,
// records what the document window tells it and answers from fields the test sets. Update bits refresh the
// panels the test set, as the main window's do; the rows of the active document are left to the test.
#include "app/document/debug_log.h"
#include "app/document/doc_host.h"
#include "app/document/input_router.h"
#include "app/document/panel_division_dialog.h"
#include "app/document/panels.h"
#include "app/document/save_option_dialogs.h"
#include "app/document/update_bits.h"
#include "core/control/main_config.h"
#include "core/control/manga_tool.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kiln {

// Option dialogs answered OK at once: a save takes the choices it prepared.
class CDefaultOptionDialogs : public CSaveOptionDialogs {
public:
    bool ExportDialog(TExportChoice&) override { return true; }
    bool PSDOptionDialog(const TPSDOptionRequest&, TPSDOptionChoice&) override { return true; }
};

class CFakeDocHost : public CStatusSink,
                     public CActiveDocHost,
                     public CWindowServices,
                     public CDocFiles,
                     public CAutoSaveFolders,
                     public CDocDialogs {
public:
    TDocHost Host() { return {*this, *this, *this, *this, *this, *this, input}; }
    // Where a test hands the whole main window, as the shell does to the windows it makes.
    operator TDocHost() { return Host(); }

    void FormUpdate(int bits) override {
        updates.push_back(bits);
        ApplyUpdateBits(bits, panels, nullptr);
    }
    void SetInfoStatus(const std::wstring& text) override { info = text; }
    void SetHintStatus(const std::wstring& text) override { hint = text; }
    void ShowNotice(const std::wstring& text) override { notice = text; }
    void EndFloatingLayerMove() override { ++floatingMovesEnded; }
    void CancelFloatingLayerMove() override { ++floatingMovesCancelled; }
    void UpdateIriNuki() override { ++iriNukiUpdates; }
    bool EndFloating() override {
        ++endFloatingCalls;
        return !endFloating || endFloating();
    }
    CDocument* AC() const override { return active; }
    CDebugLog& DebugLog() override { return debugLog; }
    TPanels& Panels() override { return panels; }
    CMainConfig& Config() override { return config; }
    TDocPlacementArea PlacementArea() const override { return area; }
    int DocumentWindowCount() const override { return windows; }
    CTablet* Tablet() override { return tablet; }
    std::filesystem::path AutoSaveFolder() const override { return autoSaveFolder; }
    bool AutoSaveIdInUse(const std::string& id) const override { return heldIds.count(id) != 0; }
    const std::filesystem::path& SettingsFolder() const override { return settingsFolder; }
    void RefreshAll() override {}
    void LockRelease(const std::wstring&) override {}
    void LockAdd(const std::wstring&) override {}
    void AddRecent(const std::wstring&) override {}
    void AutoSaveClean(const std::string&, bool) override {}
    bool ProjectPageIncluded(const std::wstring&) const override { return false; }
    void UpdateProjectThumb(const std::wstring&) override {}
    bool SaveWQMFast() const override { return false; }
    CSaveOptionDialogs& SaveOptionDialogs() override { return defaultOptions; }
    CPanelDivisionDialog* PanelDivisionDialog() override { return divisionDialog; }
    CLayerFileImport* LayerFileImport() override { return layerImport; }

    CMainConfig config;
    CDebugLog debugLog;
    std::filesystem::path settingsFolder;
    CDefaultOptionDialogs defaultOptions;
    CPanelDivisionDialog* divisionDialog = nullptr;
    TPanels panels;
    const TDrawingState drawing = DrawingStateOf(*AM(), *MangaTool());
    CInputRouter input{*this, *this, *this, drawing};
    CTablet* tablet = nullptr;
    CLayerFileImport* layerImport = nullptr;
    TDocPlacementArea area;
    int windows = 0;
    std::filesystem::path autoSaveFolder;
    std::set<std::string> heldIds;
    std::vector<int> updates;
    int floatingMovesEnded = 0;
    int floatingMovesCancelled = 0;
    CDocument* active = nullptr;
    // Answers EndFloating; without it floating work always ends.
    std::function<bool()> endFloating;
    int endFloatingCalls = 0;
    int iriNukiUpdates = 0;
    std::wstring info;
    std::wstring hint;
    std::wstring notice;
};

} // namespace kiln
