/*
 * Keeps the state of the add-page dialog and works out from it what is enabled, which status shows
 * and what the preview draws. UpdateList supplies the folder and the file lists, FormActivate
 * clears the selection, and each later choice ends in UpdateControl, which derives everything
 * again. The selections are indexes into the lists, and a ready flag beside each thumbnail tells
 * whether the chosen file could be read.
 */
#include "app/projects/page_add_model.h"

#include "core/base/file_path.h"
#include "core/base/path_text.h"
#include "core/base/rect_fit.h"
#include "core/fileio/wqd_thumb.h"
#include "core/image/stretch.h"

#include <algorithm>

namespace kiln {

namespace {

// The status texts exist in Japanese only.
constexpr wchar_t kDuplicate[] = L"ファイル名が重複しています";
constexpr wchar_t kInvalid[] = L"無効なファイル名です";
constexpr wchar_t kFolderOnly[] = L"プロジェクトと同一フォルダのファイルのみ、追加できます";

// A folder that can't be opened gives an empty list, not an exception, and a directory named like
// a page is skipped.
std::vector<std::wstring> WqmFiles(const std::filesystem::path& folder) {
    std::vector<std::wstring> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        if (entry.path().extension() == ".wqm") names.push_back(PathText(entry.path().filename()));
    }
    // The file system lists in no stable order; the artist finds a name faster sorted.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

CPageAddModel::CPageAddModel(std::filesystem::path templateFolder, wchar_t separator)
    : size(kFormats, separator), m_templateFolder(std::move(templateFolder)) {
    m_fileThumb.Free();
    m_templateThumb.Free();
}

// The selected indexes aren't reset here though they point into the replaced lists, so
// FormActivate belongs after this call. It also checks the file name against the folder stored
// here.
void CPageAddModel::UpdateList(const std::filesystem::path& projectFolder) {
    m_projectFolder = projectFolder;
    files = WqmFiles(projectFolder);
    templates = WqmFiles(m_templateFolder);
}

void CPageAddModel::GetSetting(const CMangaProjectView& project) {
    size.GetSetting(project);
}

// The tab and the typed name survive from the last showing. The size isn't reloaded either; that
// takes a GetSetting call.
void CPageAddModel::FormActivate() {
    fileIndex = templateIndex = -1;
    m_fileReady = m_templateReady = false;
    m_fileThumb.Free();
    m_templateThumb.Free();
    useProject = true;
    UpdateControl();
}

void CPageAddModel::SelectTab(int value) {
    tab = value;
    UpdateControl();
}

void CPageAddModel::SetUseProject(bool on, const CMangaProjectView& project) {
    useProject = on;
    if (on) GetSetting(project);
    UpdateControl();
}

void CPageAddModel::FilenameChanged(const std::wstring& text) {
    filename = text;
    UpdateControl();
}

// On false the target keeps its former picture, so callers must go by the result and not by the
// thumbnail.
bool CPageAddModel::ReadThumb(const std::filesystem::path& path, CImage32* thumb) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    CImage32 image;
    image.Free();
    int width = 0, height = 0;
    if (!OpenWQMThumb(&image, path, &width, &height)) return false;
    // Freed before the check below, or a page without a thumbnail would show the one of the file
    // chosen before.
    thumb->Free();
    // A document saved without a thumbnail is still a page; it just shows none.
    if (!image.OwnsPixels()) return true;
    const NRECT fit = FitRect(kPreviewWidth, kPreviewHeight, image.width, image.height);
    if (thumb->Resize(fit.width, fit.height))
        Stretch32(thumb, &image, 0, 0, thumb->width, thumb->height, StretchAverage, nullptr);
    return true;
}

// An index outside the list becomes -1 and nothing is read. A file that can't be read stays
// selected but keeps OK off.
void CPageAddModel::SelectFile(int index) {
    fileIndex = index >= 0 && index < int(files.size()) ? index : -1;
    m_fileReady =
        fileIndex >= 0 && ReadThumb(m_projectFolder / WidePath(files[size_t(fileIndex)]), &m_fileThumb);
    UpdateControl();
}

void CPageAddModel::SelectTemplate(int index) {
    templateIndex = index >= 0 && index < int(templates.size()) ? index : -1;
    m_templateReady = templateIndex >= 0 && ReadThumb(TemplatePath(), &m_templateThumb);
    UpdateControl();
}

std::filesystem::path CPageAddModel::TemplatePath() const {
    if (templateIndex < 0) return {};
    return m_templateFolder / WidePath(templates[size_t(templateIndex)]);
}

// The checks run in order, and the first that fails sets the status. The file tab leaves early
// because it needs no new name.
void CPageAddModel::UpdateControl() {
    pageControlsEnabled = !useProject;
    if (tab == TabFile) {
        status = kFolderOnly;
        okEnabled = m_fileReady;
        filenameEnabled = false;
        return;
    }
    filenameEnabled = true;
    if (!IsGoodFilename(filename)) {
        status = kInvalid;
        okEnabled = false;
        return;
    }
    std::error_code ec;
    // The extension is added before the lookup: "page1" collides with "page1.wqm". If the lookup
    // itself fails, the name counts as free.
    if (std::filesystem::exists(m_projectFolder / WidePath(filename + L".wqm"), ec)) {
        status = kDuplicate;
        okEnabled = false;
        return;
    }
    status.clear();
    // On the template tab a good name without a readable template leaves OK off with an empty
    // status.
    okEnabled = tab == TabNew || m_templateReady;
}

void CPageAddModel::DrawPreview(CImage32* preview) const {
    if (!preview->Resize(kPreviewWidth, kPreviewHeight)) return;
    preview->Fill(Bpp32(0xffffffffu), Bpp32(0xffffffffu));
    if (tab == TabNew) return;
    // Squares of 4 pixels: the period is twice that.
    preview->FillChecker(Bpp32(0xffffffffu), Bpp32(0xffe0e0e0u), 8);
    // The flag is tested as well as the pixels, because a failed read can leave an older thumbnail
    // behind.
    const bool ready = tab == TabFile ? m_fileReady : m_templateReady;
    const CImage32& thumb = tab == TabFile ? m_fileThumb : m_templateThumb;
    if (!ready || !thumb.OwnsPixels()) return;
    // Half the preview less half the thumbnail: a width of 100 starts at 77 - 50 = 27.
    const int x = kPreviewWidth / 2 - thumb.width / 2;
    const int y = kPreviewHeight / 2 - thumb.height / 2;
    preview->BltStr(x, y, thumb.width, thumb.height, &thumb);
}

} // namespace kiln
