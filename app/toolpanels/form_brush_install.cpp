// The brush panel's ways in for brushes from files: Lua scripts, pictures and layered documents
// whose layers become tips, single-brush files, and the export of the chosen brush. Every file
// a brush will name is copied into the settings folder first, under a name nothing else holds.
#include "app/i18n/message_tables.h"
#include "app/toolpanels/brush_file_dialogs.h"
#include "app/toolpanels/form_brush.h"
#include "core/base/file_path.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/base/ui_services.h"
#include "core/brush/brush_script.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"
#include "core/brush/stroke_material_multi.h"
#include "core/brush/wqb_file.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/image_auto.h"
#include "core/fileio/picture_size.h"
#include "core/fileio/wqd_open_info.h"
#include "core/fileio/wqm_open.h"
#include "core/panelviews/pattern_files.h"
#include "core/text/own_messages.h"

#include <system_error>

namespace {

// The largest side a brush tip may have.
constexpr int kTipSideMax = 2048;

// The error of the script's check, empty when it loads and its "main" runs.
std::string CheckScript(kiln::CBrushInfo& brush) {
    kiln::CMangaBrush renderer;
    // The renderer and stroke live only for this check. The stroke holds the caller's brush by
    // address, so the brush must outlive the call.
    renderer.SetType(kiln::BrushProgram);
    kiln::CBrushStroke stroke;
    stroke.SetInfo(&brush);
    if (renderer.CheckProgram(&stroke)) return {};
    // A failed check without a text still gives "?", because InstallScript takes an empty result
    // as success.
    return renderer.ErrorText().empty() ? std::string("?") : renderer.ErrorText();
}

// Either side alone can refuse the picture, and the limit itself passes: 2048 x 2048 is accepted,
// 2049 x 1 is not.
bool TooLargeForTip(int width, int height) {
    return width > kTipSideMax || height > kTipSideMax;
}

} // namespace

// Made on first use. The raw pointer is the one used, and the owning member is filled only when no
// pointer was set before, so dialogs set from elsewhere are kept and not owned here.
kiln::CBrushFileDialogs& TFormBrush::FileDialogs() {
    if (!m_fileDialogs) {
        m_ownFileDialogs = kiln::MakeBrushFileDialogs(this);
        m_fileDialogs = m_ownFileDialogs.get();
    }
    return *m_fileDialogs;
}

void TFormBrush::AddBrushScript() {
    const std::optional<std::filesystem::path> path = FileDialogs().OpenFile(kiln::BrushStr(15));
    // A cancelled dialog gives no path and nothing happens. An error here shows the full path,
    // while a dropped script shows its file name only.
    if (path) InstallScript(*path, kiln::PathText(*path));
}

void TFormBrush::DropBrushScript(const std::filesystem::path& path) {
    InstallScript(path, kiln::PathText(path.filename()));
}

// Nothing is copied at this point: the brush carries the script's full path, which is how the
// property dialog recognises a script that must still be copied into the script folder.
void TFormBrush::InstallScript(const std::filesystem::path& path, const std::wstring& shownName) {
    kiln::CBrushInfo brush;
    brush.SetProgram();
    brush.scriptFile = kiln::PathText(path);
    // The check comes before the dialog, so a script that fails ends with the message and never
    // becomes a brush.
    const std::string error = CheckScript(brush);
    if (!error.empty()) {
        ShowErrorBS(error, shownName);
        return;
    }
    brush.name = kiln::PathText(path.stem());
    kiln::CBrushScript::SetParam(&brush, true);
    NewBrushDialog(brush);
}

void TFormBrush::ShowErrorBS(const std::string& error, const std::wstring& shownName) {
    kiln::ShowDialog(kiln::BrushStr(12) + L"\n\n" + shownName + L"\n\n" + kiln::PathBytesText(error),
                     kiln::DT_Warning, kiln::DB_OK);
}

void TFormBrush::AddBrushBitmap() {
    const std::optional<std::filesystem::path> path = FileDialogs().OpenFile(kiln::BrushStr(16));
    if (!path) return;
    std::filesystem::path copied;
    // False also covers a refusal before the copy was made. The path is empty then, and RemoveCopy
    // does nothing.
    if (!AddBrushBitmap(*path, &copied)) RemoveCopy(copied);
}

void TFormBrush::RemoveCopy(const std::filesystem::path& copied) {
    // The error code overload keeps a file that is locked or already gone from throwing. The
    // result is ignored, so a copy that cannot be removed simply stays.
    std::error_code error;
    if (!copied.empty()) std::filesystem::remove(copied, error);
}

// Returns what the new-brush dialog returns, or false when the picture is refused earlier. On
// false the caller must remove the file named by copied, since this method leaves it in the
// folder.
bool TFormBrush::AddBrushBitmap(const std::filesystem::path& path, std::filesystem::path* copied) {
    // Cleared first, so that an early return cannot leave the caller deleting a path from an
    // earlier use.
    copied->clear();
    // The size from the header, before any pixel is decoded.
    int width = 0, height = 0;
    // A header that cannot be read does not stop the import; LoadBitmapBrush measures such a
    // picture after decoding. A readable 3000 x 100 picture is refused here, before any copy is
    // made.
    if (kiln::ReadPictureSize(path, &width, &height) && TooLargeForTip(width, height)) {
        kiln::ShowDialog(kiln::BrushStr(24), kiln::DT_Warning, kiln::DB_OK);
        return false;
    }
    std::wstring fileName;
    *copied = ImportBrushMaterial(path, &fileName);
    if (copied->empty()) {
        kiln::ShowDialog(kiln::MainStr(34) + L"\n\n" + kiln::PathText(path), kiln::DT_Warning, kiln::DB_OK);
        return false;
    }
    kiln::CBrushInfo brush;
    brush.SetBitmap();
    int leftOut = 0;
    // Loaded from the copy, not the source, so the tip path remembered by the panel is the file
    // the brush will name.
    LoadBitmapBrush(*copied, kiln::BrushBitmap, &leftOut);
    if (leftOut > 0)
        kiln::ShowDialog(kiln::OwnStr(kiln::OwnBrushTipsLeftOut) + std::to_wstring(leftOut), kiln::DT_Warning,
                         kiln::DB_OK);
    // The brush is named after the source, but its tip file after the copy, whose name may differ
    // when the folder already held that name.
    brush.name = kiln::PathText(path.stem());
    brush.tipFile = fileName;
    // The brush only points at the panel's shared tips, already filled by the load above; it does
    // not own them.
    brush.tips = m_tips.get();
    return NewBrushDialog(brush);
}

std::filesystem::path TFormBrush::ImportBrushMaterial(const std::filesystem::path& source,
                                                      std::wstring* fileName) {
    // Returns the path of the copy, or an empty path on failure, in which case fileName is left
    // untouched.
    const std::filesystem::path target = kiln::NoDuplicatePath(BitmapBrushFolder() / source.filename());
    std::error_code error;
    if (!std::filesystem::copy_file(source, target, std::filesystem::copy_options::none, error)) {
        // With copy_options::none an existing target is an error. A file that appeared after the
        // free name was chosen belongs to someone else and must stay; after any other error a
        // half-written target is removed.
        if (error != std::errc::file_exists) std::filesystem::remove(target, error);
        return {};
    }
    *fileName = kiln::PathText(target.filename());
    return target;
}

// Refills the shared tips from a layered document, one slot for each usable layer, or from a
// single picture into slot 0. Returns whether at least one tip was stored. The old tips are
// cleared first, so a failed load does not bring them back. There is no early return, which keeps
// the wait cursor calls paired.
bool TFormBrush::LoadBitmapBrush(const std::filesystem::path& path, kiln::TBrushType type, int* leftOut) {
    const kiln::TCursor previous = kiln::BeginWaitCursor();
    if (leftOut) *leftOut = 0;
    m_tips->Clear();
    int stored = 0;
    if (kiln::LowerExtension(path) == L".wqm") {
        int width = 0, height = 0;
        std::unique_ptr<kiln::CMangaEngine> page = m_drawing.pages.CreateCore();
        kiln::CWQDOpenInfo info;
        // Unlike the plain picture below, a document whose size cannot be read is refused. The
        // size tests stand first so that an oversized document is never opened.
        if (kiln::ReadPictureSize(path, &width, &height) && !TooLargeForTip(width, height) &&
            kiln::OpenWQMProject(page.get(), path, nullptr, &info, nullptr)) {
            for (int i = 0; i < page->layers.count(); ++i) {
                const bool full = stored == kiln::CStrokeMaterialMulti::kSlots;
                // Without leftOut nobody wants the count, so the loop ends once the slots are
                // full. With it the loop goes on only to count: three usable layers beyond kSlots
                // give 3.
                if (full && !leftOut) break;
                kiln::CImage32 picture;
                // A layer that gives no picture is skipped before the count, so it neither takes a
                // slot nor is reported as left out. As stored grows only after a successful Set,
                // the slots fill without gaps.
                if (!page->layers[i]->GetMultiBrushImage(picture, type != kiln::BrushRoller)) continue;
                if (full)
                    ++*leftOut;
                else if (m_tips->Set(&picture, stored))
                    ++stored;
            }
        }
    } else {
        kiln::CImage32 picture;
        int dpi = 0;
        // A picture whose header gave no size is measured once decoded.
        if (kiln::LoadImageAuto(&picture, path, kiln::LowerExtension(path), &dpi) &&
            !TooLargeForTip(picture.width, picture.height) && m_tips->Set(&picture, 0))
            stored = 1;
    }
    // Recorded even when nothing was stored, so path and type describe the last attempt, not the
    // last success.
    m_tipPath = path;
    m_tipType = type;
    kiln::EndWaitCursor(previous);
    return stored > 0;
}

void TFormBrush::BrushExportItemClick() {
    const kiln::CBrushInfo* brush = CurrentBrush();
    // The menu entry is disabled without a current brush, but the handler tests again before using
    // the pointer.
    if (!brush) return;
    const std::optional<std::filesystem::path> path =
        FileDialogs().SaveFile(L"Tolvex+ " + kiln::BrushStr(25) + L" (*.wqb)|*.wqb", brush->name, L".wqb");
    if (!path) return;
    if (!kiln::SaveWQB(*path, brush, kiln::PathText(BitmapBrushFolder())))
        kiln::ShowDialog(kiln::MainStr(46) + L"\n\n" + kiln::PathText(*path), kiln::DT_Warning, kiln::DB_OK);
}

void TFormBrush::BrushImportItemClick() {
    const std::vector<std::filesystem::path> paths =
        FileDialogs().OpenFiles(L"Tolvex+ " + kiln::BrushStr(25) + L" (*.wqb)|*.wqb");
    bool any = false;
    // The import stands left of the || so that it runs for every file. With "any" first, the files
    // after the first success would be skipped.
    for (const std::filesystem::path& path : paths) any = ImportWQB(path) || any;
    if (any) AfterBrushImport();
}

// Run once after a whole batch, not per file: ImportWQB only appends to the list and selects the
// new entry, while saving and refreshing the view are left to this method.
void TFormBrush::AfterBrushImport() {
    FormResize();
    m_listView->SetEndScrollbar();
    SaveBrushFile();
    m_listView->UpdateBrushPreview();
    FormResize();
}

// On failure the list and the selection stay as they were, so a bad file in a batch does not
// disturb the others.
bool TFormBrush::ImportWQB(const std::filesystem::path& path) {
    kiln::CBrushInfo brush;
    std::string reason;
    if (!kiln::OpenWQB(path, &brush, kiln::PathText(BitmapBrushFolder()), &reason)) {
        // "Unsupported file format.", the file and why (the reasons are plain ASCII).
        kiln::ShowDialog(kiln::BrushStr(20) + L"\n\n" + kiln::PathText(path) + L"\n" +
                             std::wstring(reason.begin(), reason.end()),
                         kiln::DT_Warning, kiln::DB_OK);
        return false;
    }
    // An imported brush joins no group.
    brush.group = -1;
    m_brushes.push_back(std::move(brush));
    // The new brush is the last entry: with five brushes before, its index is 5. The local brush
    // has been moved from and must not be read any more.
    m_listView->SetActiveIndex(int(m_brushes.size()) - 1);
    // The list may have moved: the stroke's brush is pointed at its entry again.
    SetCurrentBrush();
    return true;
}

void TFormBrush::DropBrushFile(const std::filesystem::path& path) {
    // The extension is lowered first, so "A.BS" is taken as a script too. Whatever is neither .bs
    // nor .wqb is tried as a tip picture, layered documents included.
    const std::wstring extension = kiln::LowerExtension(path);
    if (extension == L".bs") {
        DropBrushScript(path);
    } else if (extension == L".wqb") {
        if (ImportWQB(path)) AfterBrushImport();
    } else {
        // A cancelled dialog leaves no copy behind, as from the menu.
        std::filesystem::path copied;
        if (!AddBrushBitmap(path, &copied)) RemoveCopy(copied);
    }
}
