#pragma once
// The main window's dialogs, each made when first asked for and kept for the run: File > New's
// new-document dialog with the profiles it offers, the project window, the colour-management
// settings, the shortcut editor, and the export and PSD options the document windows' saves ask.
// Those that keep settings register with the close, which writes them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TFormColorManagement;
class TFormNew;
class TFormProject;
class TFormProjectWeb;
class TFormRasterizeOption;
class TFormShortcut;
class TMainForm;

namespace kiln {

class CColorProfiles;
class CMainProjectHost;
class CSaveOptionForms;
class CToolWindowConfig;

class CMainDialogs {
public:
    explicit CMainDialogs(TMainForm& form);
    ~CMainDialogs();

    TFormNew& FormNew();
    // The project window, and a ".wqms" opened into it; false, told to the user, when the file
    // cannot be read or the user declines to drop missing pages.
    TFormProject& FormProject();
    // The project window is made and shown.
    bool ProjectWindowShown() const;
    bool OpenProjectWindow(const std::wstring& path);
    // The project window shows, and one of its pages is stored at path; its thumbnail reloads.
    bool ProjectPageIncluded(const std::wstring& path) const;
    void UpdateProjectThumb(const std::wstring& path);
    // The web-size export options of the project window's export; its settings are written at
    // the close once it was made.
    TFormProjectWeb& FormProjectWeb();
    TFormColorManagement& FormColorManagement();
    // The shortcut editor changes the table in place; only OK keeps the changes and gives them to
    // the keys and the menus.
    void EditShortcuts();
    CSaveOptionForms& SaveOptions();
    // The rasterize options asked before a page is flattened.
    TFormRasterizeOption& FormRasterizeOption();

private:
    std::vector<std::filesystem::path> ProfileFolders() const;

    TMainForm& m_form;
    std::unique_ptr<CColorProfiles> m_profiles;
    TFormNew* m_formNew = nullptr;
    std::unique_ptr<CToolWindowConfig> m_formNewConfig;
    TFormProject* m_formProject = nullptr;
    std::unique_ptr<CMainProjectHost> m_projectHost;
    TFormProjectWeb* m_formProjectWeb = nullptr;
    std::unique_ptr<CToolWindowConfig> m_formProjectWebConfig;
    std::unique_ptr<CToolWindowConfig> m_formProjectConfig;
    TFormColorManagement* m_formColorManagement = nullptr;
    TFormShortcut* m_formShortcut = nullptr;
    std::unique_ptr<CSaveOptionForms> m_saveOptions;
    TFormRasterizeOption* m_formRasterizeOption = nullptr;
};

} // namespace kiln
