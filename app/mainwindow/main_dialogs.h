#pragma once
// The main window's dialogs, each made when first asked for and kept for the run: File > New's
// new-document dialog with the profiles it offers, the project window, the colour-management
// settings, the shortcut editor, the export and PSD options the document windows' saves ask, and
// the size and amount dialogs and the about box.
// Those that keep settings register with the close, which writes them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TAboutBox;
class TFormBgColor;
class TFormCanvasReso;
class TFormCanvasSize;
class TFormColorManagement;
class TFormNew;
class TFormProject;
class TFormEnv;
class TFormGridSet;
class TFormKomaDiv;
class TFormProjectWeb;
class TFormRasterizeOption;
class TFormRot;
class TFormSelectBorder;
class TFormSelectMode;
class TFormSelectExtend;
class TFormShortcut;
class TMainForm;

namespace kiln {

class CColorProfiles;
class CBackgroundColorDialog;
class CCommandShell;
class CGridSettingsDialog;
class CImageSizeDialogs;
class CMainProjectHost;
class CRotateDialog;
class CSelectAmountDialog;
class CSelectBorderDialog;
class CSelectColorDialog;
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
    // The image-size dialog and the canvas-size dialog; the commands' view of both.
    TFormCanvasReso& FormCanvasReso();
    TFormCanvasSize& FormCanvasSize();
    CImageSizeDialogs& ImageSizeDialogs();
    TAboutBox& AboutBox();
    // The Select menu's pixel-amount dialogs, and its view of them.
    TFormSelectExtend& FormSelectExtend();
    TFormSelectBorder& FormSelectBorder();
    CSelectAmountDialog& SelectAmountDialog();
    CSelectBorderDialog& SelectBorderDialog();
    // The layer's free rotation and the rotate command's view of it.
    TFormRot& FormRot();
    CRotateDialog& RotateDialog();
    // The grid settings and the grid command's view of them.
    TFormGridSet& FormGridSet();
    CGridSettingsDialog& GridDialog();
    // The preferences.
    TFormEnv& FormEnv();
    // The comic-panel division the document windows ask for.
    TFormKomaDiv& FormKomaDiv();
    // The selection colour settings and Select > Settings' view of them.
    TFormSelectMode& FormSelectMode();
    CSelectColorDialog& SelectColorDialog();
    // The page's background colour and View > Background Color's view of it, which shows each
    // colour picked on the active page of shell.
    TFormBgColor& FormBgColor();
    CBackgroundColorDialog& BackgroundColorDialog(CCommandShell& shell);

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
    TFormCanvasReso* m_formCanvasReso = nullptr;
    TFormCanvasSize* m_formCanvasSize = nullptr;
    std::unique_ptr<CImageSizeDialogs> m_imageSizeDialogs;
    TAboutBox* m_aboutBox = nullptr;
    TFormSelectExtend* m_formSelectExtend = nullptr;
    TFormSelectBorder* m_formSelectBorder = nullptr;
    std::unique_ptr<CSelectAmountDialog> m_selectAmountDialog;
    std::unique_ptr<CSelectBorderDialog> m_selectBorderDialog;
    TFormRot* m_formRot = nullptr;
    std::unique_ptr<CRotateDialog> m_rotateDialog;
    TFormGridSet* m_formGridSet = nullptr;
    std::unique_ptr<CGridSettingsDialog> m_gridDialog;
    TFormEnv* m_formEnv = nullptr;
    TFormKomaDiv* m_formKomaDiv = nullptr;
    TFormSelectMode* m_formSelectMode = nullptr;
    std::unique_ptr<CSelectColorDialog> m_selectColorDialog;
    TFormBgColor* m_formBgColor = nullptr;
    std::unique_ptr<CBackgroundColorDialog> m_backgroundColorDialog;
};

} // namespace kiln
