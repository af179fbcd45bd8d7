#pragma once
// The rules of the add-page dialog, which decides what document an empty page of a project
// receives: a new blank page of the project's (or a custom) size, a copy of a template, or a
// ".wqm" already in the project folder. It checks the new file's name against the folder, keeps
// OK off with a status text while the choice is incomplete, and shows the chosen file's
// thumbnail. The project window reads the choice after OK.
#include "app/projects/page_size_entry.h"
#include "core/image/image32.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CMangaProjectView;

class CPageAddModel {
public:
    enum TTab { TabNew = 0, TabTemplate = 1, TabFile = 2 };
    // The comic formats offered: both single pages and both spreads.
    static constexpr int kFormats = 4;
    static constexpr int kPreviewWidth = 154;
    static constexpr int kPreviewHeight = 187;

    CPageAddModel(std::filesystem::path templateFolder, wchar_t separator = L'.');

    // Lists the ".wqm" files of the project folder and of the template folder; the project folder
    // is remembered with its trailing separator.
    void UpdateList(const std::filesystem::path& projectFolder);
    // The project's size, units, resolution, format and layer kind.
    void GetSetting(const CMangaProjectView& project);
    // Each showing: nothing selected, no thumbnails, the project's settings in use.
    void FormActivate();
    void SelectTab(int value);
    // Ticked again, the project's size comes back.
    void SetUseProject(bool on, const CMangaProjectView& project);
    void FilenameChanged(const std::wstring& text);
    void SelectFile(int index);
    void SelectTemplate(int index);

    // Enabling and status text after any change.
    void UpdateControl();
    // The active tab's thumbnail centred on a checker.
    void DrawPreview(CImage32* preview) const;

    std::filesystem::path TemplatePath() const;

    int tab = TabNew;
    bool useProject = true;
    bool pageControlsEnabled = false;
    bool filenameEnabled = true;
    bool okEnabled = false;
    std::wstring status;
    std::wstring filename;
    std::vector<std::wstring> files;
    std::vector<std::wstring> templates;
    int fileIndex = -1;
    int templateIndex = -1;
    CPageSizeEntry size;

private:
    bool ReadThumb(const std::filesystem::path& path, CImage32* thumb) const;

    std::filesystem::path m_templateFolder;
    std::filesystem::path m_projectFolder;
    bool m_fileReady = false;
    bool m_templateReady = false;
    CImage32 m_fileThumb;
    CImage32 m_templateThumb;
};

} // namespace kiln
