#pragma once
// Saving a document window's page, by the extension of the path: the native ".wqm" and ".wqd"
// documents (with a backup of the file they replace and the side files), PSD after its options,
// and flat PNG, BMP, TIFF and JPEG pictures, written straight from a lone raster layer where the
// format holds its depth and composited after the export settings otherwise. After a save the
// page takes the path and counts as unedited, and the shell hears of it (lock, recent lists,
// project thumbnail, auto-save files). The save-as dialog and the question before an edited
// window closes (doc_save_dialogs.cpp) run through it as well.
//
// Writers report failure only by their answer; the callers show the message. `cancelled` tells
// them when the user stopped the save in a dialog, or was already told why it could not start.
#include "app/document/doc_host.h"
#include "core/image/image_tile.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace kiln {

class CDocument;
class CDocumentWindow;
class CMangaLayer;
struct TExportChoice;

// The extensions a document can be written as (lower case, with the dot).
bool IsSavableExt(const std::wstring& ext);

class CDocSave {
public:
    CDocSave(CDocument& document, const TDocHost& host);

    // Test hooks: the network folder check, and the local time that names backups.
    using TDriveCheck = bool (*)(const std::filesystem::path& path);
    void SetDriveCheck(TDriveCheck check) { m_driveCheck = check; }
    using TLocalTime = std::tm (*)();
    void SetLocalTime(TLocalTime localTime) { m_localTime = localTime; }

    // File > Save of a named document: ChildStr 1 for an extension nothing writes, MainStr 46
    // when the file could not be written; nothing when the save was cancelled in its options.
    bool SaveProject(const std::wstring& path, bool addRecent);
    // Save As, starting in the document's own folder. Says itself why a save failed.
    bool SaveProject();
    // The save-as dialog starting in folder (empty: the folder of the last file it saved);
    // ChildStr 4 when the chosen file could not be written.
    bool SaveProjectFolder(const std::wstring& folder);
    // Writes the page to path as ext (lower case, with the dot); true when it was written.
    bool SaveProjectExt(std::wstring path, const std::wstring& ext, bool& cancelled, bool addRecent);
    // The document is a page of the project the project window shows.
    bool ProjectManaged();

    // The window's close question; false keeps it open. Asks, when the page has changes, whether
    // to save them, and saves on Yes. Removes nothing.
    bool FormCloseQuery();
    // The window goes for good: its auto-save copy and folder are removed.
    void DiscardRecovery();
    // The window closes: its recovery copy goes and its lock is released.
    void FormClose();

    // The export settings for a flat picture of the page, asked only when there is something to
    // choose: false when they were cancelled. width and height are the size it is written at.
    bool ExportDialog(int& width, int& height, TExportChoice& choice);
    // The export settings, then the page composited into image at that size. False when they
    // were cancelled, or when memory ran out (the user is told how much was needed).
    bool RenderImage(CImage32& image, TExportChoice& choice);
    bool RenderImage(CImageTile32& image, TExportChoice& choice);

private:
    // The roads of SaveProjectExt; each answers whether the file was written.
    bool SaveDirect(CMangaLayer& layer, const std::filesystem::path& file, const std::wstring& ext);
    bool SaveWQD(const std::filesystem::path& file);
    bool SaveWQM(const std::wstring& path, const std::filesystem::path& file);
    bool SaveWQMFast(const std::filesystem::path& file);
    bool SavePSDFile(const std::filesystem::path& file, bool& cancelled);
    bool SaveFlattened(const std::filesystem::path& file, const std::wstring& ext, bool& cancelled);
    // Thumbnail and text side files of a native document just written.
    void SaveSideFiles(const std::filesystem::path& file);
    // Page, history, shell and window after a successful save.
    void AfterSaved(const std::wstring& path, bool addRecent);

    CDocumentWindow& Window();

    CDocument& m_document;
    const TDocHost m_host;
    TDriveCheck m_driveCheck;
    TLocalTime m_localTime;
};

} // namespace kiln
