#pragma once
// What the main window serves its document windows, tool windows and dialogs: each narrow
// interface they are handed (TDocHost's, and the tool windows' CPanelHost), answered from the
// window's parts. A new service or dialog adds to these, never to the window's header.
#include "app/document/doc_host.h"
#include "app/toolpanels/panel_host.h"

class TMainForm;

namespace kiln {

class CMainDocServices final : public CStatusSink,
                               public CActiveDocHost,
                               public CWindowServices,
                               public CDocFiles,
                               public CAutoSaveFolders,
                               public CDocDialogs,
                               public CPanelHost {
public:
    // Made with the window, before any part it is handed to; asks nothing of it until then.
    explicit CMainDocServices(TMainForm& form) : m_form(form) {}

    // CStatusSink.
    void SetInfoStatus(const std::wstring& text) override;
    void SetHintStatus(const std::wstring& text) override;
    void ShowNotice(const std::wstring& text) override;
    void FormUpdate(int bits) override;
    CDebugLog& DebugLog() override;
    // CActiveDocHost.
    CDocument* AC() const override;
    void EndFloatingLayerMove() override;
    void CancelFloatingLayerMove() override;
    bool EndFloating() override;
    void RefreshAll() override;
    // CWindowServices.
    CMainConfig& Config() override;
    TPanels& Panels() override;
    TDocPlacementArea PlacementArea() const override;
    int DocumentWindowCount() const override;
    CTablet* Tablet() override;
    void UpdateIriNuki() override;
    // CDocFiles.
    void LockRelease(const std::wstring& path) override;
    void LockAdd(const std::wstring& path) override;
    void AddRecent(const std::wstring& path) override;
    bool ProjectPageIncluded(const std::wstring& path) const override;
    void UpdateProjectThumb(const std::wstring& path) override;
    const std::filesystem::path& SettingsFolder() const override;
    bool SaveWQMFast() const override;
    // CAutoSaveFolders.
    std::filesystem::path AutoSaveFolder() const override;
    bool AutoSaveIdInUse(const std::string& id) const override;
    void AutoSaveClean(const std::string& id, bool removeFolder) override;
    // CDocDialogs.
    CSaveOptionDialogs& SaveOptionDialogs() override;
    CPanelDivisionDialog* PanelDivisionDialog() override;
    CLayerFileImport* LayerFileImport() override;
    // CPanelHost, beyond the above.
    TDocHost DocHost() override;
    TLayoutFrame LayoutFrame() const override;
    QWidget* MainWidget() override;
    QWidget* ActiveDocumentWidget() const override;
    bool RunCommand(std::string_view id) override;

private:
    TMainForm& m_form;
};

} // namespace kiln
