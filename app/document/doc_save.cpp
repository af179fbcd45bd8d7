#include "app/document/doc_save.h"

#include "app/document/doc_paths.h"
#include "app/document/document.h"
#include "app/document/document_window.h"
#include "app/document/drive_probe.h"
#include "app/i18n/message_tables.h"
#include "core/base/system_dialogs.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"

namespace kiln {

namespace {

constexpr int kSaveFailed = 46;

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

bool IsFlatPictureExt(const std::wstring& ext) {
    return ext == L".png" || ext == L".jpg" || ext == L".jpeg" || ext == L".bmp" || ext == L".tif" ||
           ext == L".tiff";
}

// The page's lone raster layer when the extension's writer takes it at its own depth: on a
// transparent page that shows without a display transform, a 1- or 8-bit layer to BMP, TIFF or
// PNG, a 32-bit one to BMP or TIFF. Null when the page has to be composited.
CMangaLayer* DirectLayer(CMangaEngine& page, const std::wstring& ext) {
    if (page.LayerCount() != 1 || !page.checkerBG) return nullptr;
    CMangaLayer* layer = page.LayerAt(0);
    if (!layer->TypeBitmap()) return nullptr;
    if (page.cmsPart->Enabled() && page.cmsPart->CanTransformDisp()) return nullptr;
    if (ext == L".bmp" || ext == L".tif" || ext == L".tiff") return layer;
    if (ext == L".png" && layer->type != Layer32bpp) return layer;
    return nullptr;
}

} // namespace

bool IsSavableExt(const std::wstring& ext) {
    return IsFlatPictureExt(ext) || ext == L".wqm" || ext == L".wqd" || ext == L".psd";
}

CDocSave::CDocSave(CDocument& document, const TDocHost& host)
    : m_document(document), m_host(host), m_driveCheck(&CheckDriveAlive), m_localTime(&LocalTimeNow) {}

CDocumentWindow& CDocSave::Window() {
    return m_document.Window();
}

bool CDocSave::SaveProject(const std::wstring& path, bool addRecent) {
    const std::wstring ext = LowerExt(path);
    if (!IsSavableExt(ext)) {
        ShowDialog(ChildStr(1), DT_Warning, DB_OK);
        return false;
    }
    bool cancelled = false;
    if (SaveProjectExt(path, ext, cancelled, addRecent)) return true;
    // A save stopped in one of its dialogs is no failure: the artist chose to keep the page as it
    // is, or was already told why it could not be written.
    if (!cancelled) ShowDialog(MainStr(kSaveFailed), DT_Warning, DB_OK);
    return false;
}

// The path is a copy: callers may pass the page's own title, which the save replaces.
bool CDocSave::SaveProjectExt(std::wstring path, const std::wstring& ext, bool& cancelled, bool addRecent) {
    cancelled = false;
    // A move still floating is part of what the artist sees: it is committed before the page is
    // written, so that the file never holds the hole a lifted part leaves; an open transform is
    // applied or cancelled as the artist says, or the save stops.
    if (!Window().SettleFloating()) {
        cancelled = true;
        return false;
    }
    CMangaEngine& page = m_document.Page();
    Window().ClearScrollCache();
    const std::filesystem::path file = WidePath(path);
    if (!m_driveCheck(file)) {
        ShowDialog(L"Access Failed\n\n" + FileDir(path), DT_Warning, DB_OK);
        cancelled = true;
        return false;
    }
    bool written = false;
    if (CMangaLayer* layer = DirectLayer(page, ext))
        written = SaveDirect(*layer, file, ext);
    else if (ext == L".wqd")
        written = SaveWQD(file);
    else if (ext == L".wqm")
        written = SaveWQM(path, file);
    else if (ext == L".psd")
        written = SavePSDFile(file, cancelled);
    else if (IsFlatPictureExt(ext))
        written = SaveFlattened(file, ext, cancelled);
    if (!written) return false;
    AfterSaved(path, addRecent);
    return true;
}

void CDocSave::AfterSaved(const std::wstring& path, bool addRecent) {
    CMangaEngine& page = m_document.Page();
    const std::wstring previous = page.title;
    page.title = path;
    m_document.History().m_editCount = 0;
    page.edited = false;
    // The old path's lock goes only now: a failed save leaves the document holding it.
    if (previous != path && previous != kUntitled) m_host.files.LockRelease(previous);
    m_host.files.LockAdd(path);
    if (addRecent) m_host.files.AddRecent(path);
    m_host.active.RefreshAll();
    m_host.files.UpdateProjectThumb(path);
    m_document.SetNeedsSave(false);
    // An auto-save on its way to the disk lands before its folder goes, never after.
    m_document.AutoSaveState().OnSaved();
    m_host.autoSaves.AutoSaveClean(m_document.AutoSaveId(), true);
}

} // namespace kiln
