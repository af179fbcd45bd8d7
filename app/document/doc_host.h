#pragma once
// What a document window asks of the main window. The document window reaches the shell only
// through this interface, never by including it: the main window implements it and hands itself
// to every document window it makes.
#include <filesystem>
#include <string>

namespace kiln {

class CDebugLog;
class CDocument;
class CInputRouter;
class CLayerFileImport;
class CMainConfig;
class CPanelDivisionDialog;
class CSaveOptionDialogs;
class CTablet;
struct TPanels;

// The main window's size and the tool bar window's width, from which new document windows take
// their default size, and the inside of the document area that their cascade stays within
// (0 while it is not known).
struct TDocPlacementArea {
    int mainWidth = 0;
    int mainHeight = 0;
    int toolbarWidth = 0;
    int areaWidth = 0;
    int areaHeight = 0;
};

class CDocHost {
public:
    virtual ~CDocHost() = default;

    // Refreshes the panels and the active document window that the TMangaUpdate bits name.
    virtual void FormUpdate(int bits) = 0;
    // The main window's info and hint texts; a text equal to the one shown changes nothing.
    virtual void SetInfoStatus(const std::wstring& text) = 0;
    virtual void SetHintStatus(const std::wstring& text) = 0;
    // A line over the main window's status panels for a few seconds, which their steady updates
    // do not overwrite: why a command just refused to run.
    virtual void ShowNotice(const std::wstring& text) = 0;
    // Commit or drop a floating layer move of the active document window.
    virtual void EndFloatingLayerMove() = 0;
    virtual void CancelFloatingLayerMove() = 0;
    // At a press on the canvas: the drawing state's stroke taper follows the tool and brush.
    virtual void UpdateIriNuki() = 0;
    // Ends an anchor drag, a floating layer move and a transform of the active document window;
    // false when the transform stays open.
    virtual bool EndFloating() = 0;
    // The active document window, or null.
    virtual CDocument* AC() const = 0;
    // The developer's log of timings; what is written while it is hidden goes nowhere.
    virtual CDebugLog& DebugLog() = 0;
    // The tool windows, to refresh after a change they show (the undo list after a transform).
    virtual TPanels& Panels() = 0;

    virtual CMainConfig& Config() = 0;
    virtual TDocPlacementArea PlacementArea() const = 0;
    // The document windows of the main window, a window being created included.
    virtual int DocumentWindowCount() const = 0;
    // The pen reader; null when there is none.
    virtual CTablet* Tablet() = 0;
    // The folder that holds each document's auto-save folder.
    virtual std::filesystem::path AutoSaveFolder() const = 0;
    // Whether an open document window already uses the auto-save id.
    virtual bool AutoSaveIdInUse(const std::string& id) const = 0;
    // The one road of keys and pen ends into the document windows.
    virtual CInputRouter& Input() = 0;

    // What a save asks of the shell.
    // The settings folder; the fast ".wqm" writer builds its file there.
    virtual const std::filesystem::path& SettingsFolder() const = 0;
    // Lays the active document window and the panels out again.
    virtual void RefreshAll() = 0;
    // The lock file of a document path: released, and taken when locking is on.
    virtual void LockRelease(const std::wstring& path) = 0;
    virtual void LockAdd(const std::wstring& path) = 0;
    // The file to the top of the recent files, its folder to the top of the recent folders.
    virtual void AddRecent(const std::wstring& path) = 0;
    // Deletes the auto-save files of a document window, and with removeFolder its folder.
    virtual void AutoSaveClean(const std::string& id, bool removeFolder) = 0;
    // The project window shows, and one of its pages is stored at path.
    virtual bool ProjectPageIncluded(const std::wstring& path) const = 0;
    // The project window reloads the thumbnail of a page stored at path.
    virtual void UpdateProjectThumb(const std::wstring& path) = 0;
    // The developer menu's switch for the fast ".wqm" writer.
    virtual bool SaveWQMFast() const = 0;
    // The export and PSD option dialogs.
    virtual CSaveOptionDialogs& SaveOptionDialogs() = 0;
    // The comic-panel division dialog; null while there is none.
    virtual CPanelDivisionDialog* PanelDivisionDialog() = 0;
    // The layer panel's file import; null while there is no layer panel.
    virtual CLayerFileImport* LayerFileImport() = 0;
};

} // namespace kiln
