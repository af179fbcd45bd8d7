#pragma once
// The rules of the new-document dialog. A blank page is described by its size (typed in pixels,
// centimetres or inches, chosen from the paper formats or from the recent sizes of
// "style.xml"), resolution, first layer, background and colour profiles; or a document of the
// template folder is taken as it is. The last choices persist between showings and are kept in
// the settings folder "NewWindow". OK yields a description of what to make; the main window
// makes it and then lets ApplyProfile load the chosen profiles into the new page.
#include "app/document/document.h"
#include "app/widgets/number_field.h"
#include "core/base/unit_size_manager.h"
#include "core/control/manga_styles.h"
#include "core/image/image32.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CColorProfiles;
class CConfigFile;
class CMangaEngineCMS;

// What OK asks the main window to make.
struct TNewDocumentRequest {
    enum TKind { Nothing, BlankPage, FromTemplate };
    TKind kind = Nothing;
    TNewDocument page;
    std::filesystem::path templatePath;
};

// What loading the chosen profiles into a new page did.
struct TProfileApply {
    bool loaded = false;
    // A message for each chosen file that could not be read.
    std::vector<std::wstring> failures;
};

class CNewDocumentModel {
public:
    enum TTab { TabSize = 0, TabTemplate = 1 };
    static constexpr int kPreviewWidth = 121;
    static constexpr int kPreviewHeight = 153;
    static constexpr int kSwatchWidth = 29;
    static constexpr int kSwatchHeight = 21;
    // The first-layer list: 1-bit, 8-bit, 32-bit, vector.
    static constexpr int kLayerItems = 4;
    // The background list: transparent, colour.
    static constexpr int kAlphaColor = 1;
    // The profile lists: "[ Select ... ]", "* Do not Color Management", then the profiles.
    static constexpr int kNoProfileItem = 1;
    static constexpr int kFirstProfileItem = 2;

    // profiles: the installed profiles the colour-management dialog listed. separator: the
    // user's decimal separator, accepted beside ".".
    CNewDocumentModel(const CColorProfiles& profiles, std::filesystem::path templateFolder,
                      wchar_t separator = L'.');

    // Start-up: the "NewWindow" settings and the presets of "style.xml" (when it exists).
    void FormCreate(CConfigFile& config, const std::filesystem::path& stylePath);
    // Shut-down: the settings, then the presets; false when "style.xml" could not be written.
    bool SaveConfig(CConfigFile& config, const std::filesystem::path& stylePath) const;

    // Before every showing: presets listed anew, no paper format, nothing to delete.
    void BeforeShow();
    // Every showing: the first fills the profile lists and drops stored profiles that are gone.
    void FormShow();
    // Every activation: the templates listed anew, then as a change of tab.
    void FormActivate();
    void PageControlChange(int tab);

    // Size entry; each clears the paper format.
    void EditWidthChanged(const std::wstring& text);
    void EditHeightChanged(const std::wstring& text);
    void SelectUnitX(int unit);
    void SelectUnitY(int unit);
    void DpiChanged(const std::wstring& text);
    void SelectFormat(int index);

    // Presets.
    void SelectStyle(int index);
    void DeleteStyle();
    // One line of the presets list: "21.00 cm * 29.70 cm (600 dpi)".
    std::wstring StyleLine(const TMangaStyle& style) const;

    // Background: a colour chosen makes the background that colour.
    void ChooseBackground(TBpp32 colour);

    // Profiles.
    void SelectProfileRGB(int index);
    void SelectProfileCMYK(int index);

    // Templates.
    void SelectTemplate(int index);
    // The selected template's path; empty when none is selected or its file is gone.
    std::filesystem::path TemplateFilename() const;

    std::wstring StatusText() const;
    // The preview of the active tab, and the background swatch.
    void DrawPreview(CImage32* preview) const;
    void DrawSwatch(CImage32* swatch) const;

    // OK makes a page: on the size tab width, height and resolution read as numbers (a page
    // cannot be made of "b" pixels), on the template tab a template is chosen.
    bool OkEnabled() const;
    // OK: on the size tab the size becomes the first preset; nothing when a number is no number.
    TNewDocumentRequest Accept();
    // Loads the chosen profiles into a new page; the transforms are not rebuilt.
    TProfileApply ApplyProfile(CMangaEngineCMS* cms) const;

    double PixelWidth() const { return m_size.Width(); }
    double PixelHeight() const { return m_size.Height(); }
    const CMangaStyles& Styles() const { return m_styles; }

    // What the controls show.
    CNumberText widthEdit;
    CNumberText heightEdit;
    CChoiceValue unitX;
    CChoiceValue unitY;
    std::wstring dpiText = L"600";
    int formatIndex = -1;
    int layerIndex = 2;
    int alphaIndex = 0;
    TBpp32 background = Bpp32(0xFFFFFFFFu);
    int tab = TabSize;
    bool profilesEnabled = true;
    std::vector<std::wstring> styleLines;
    int styleIndex = -1;
    bool deleteEnabled = false;
    std::vector<std::wstring> templates;
    int templateIndex = -1;
    std::vector<std::wstring> rgbItems;
    std::vector<std::wstring> cmykItems;
    int rgbIndex = 0;
    int cmykIndex = 0;
    std::wstring labelRGB = L"-----";
    std::wstring labelCMYK = L"-----";
    std::filesystem::path rgbProfile;
    std::filesystem::path cmykProfile;

private:
    bool Dpi(int* dpi) const;
    void UpdateStyle();
    void UpdateTemplateList();
    void UpdateProfileLabel();
    void DrawSizePreview(CImage32* preview) const;

    const CColorProfiles& m_profiles;
    std::filesystem::path m_templateFolder;
    wchar_t m_separator;
    CUnitSizeManager m_size;
    CMangaStyles m_styles;
    bool m_firstShow = true;
    int m_templateWidth = 1;
    int m_templateHeight = 1;
    // The selected template's thumbnail fitted into the preview; none while it owns no pixels.
    CImage32 m_templateThumb;
};

} // namespace kiln
