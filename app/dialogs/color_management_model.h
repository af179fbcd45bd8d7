#pragma once
// The rules of the colour-management dialog: it shows a page's colour management (switches,
// intent, black-point compensation, the RGB, CMYK and display profiles) and applies every change
// to the page at once, transforms rebuilt, so the canvas shows the result while the dialog is
// open. The profiles offered are those installed on the system and in the settings folder's
// "icc_profile", listed once when the program starts; the new-document dialog offers them too.
#include "app/dialogs/option_check.h"
#include "core/engine/color_profiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CMangaEngineCMS;

// The outcome of a profile choice: whether the page changed, and a warning to show (empty for
// none).
struct TProfileChoice {
    bool changed = false;
    std::wstring warning;
};

class CColorManagementModel {
public:
    static constexpr int kSelectItem = 0;
    static constexpr int kRemoveItem = 1;
    static constexpr int kFirstProfileItem = 2;

    // Lists the profiles of the folders (sub-folders included), in order.
    explicit CColorManagementModel(const std::vector<std::filesystem::path>& profileFolders);

    const CColorProfiles& Profiles() const { return m_profiles; }

    // Shows the page's colour management; the dialog's choices act on it from then on.
    void SetControl(CMangaEngineCMS* cms);
    // The page has no display profile: nothing can be shown through profiles, and the user is
    // warned each time the dialog opens.
    bool NoDisplayProfile() const;

    // Live changes to the page.
    void SetColorProfile(bool on);
    void SetSoftProof(bool on);
    void SetIntent(int intent);
    void SetBlackPoint(bool on);
    // A profile list item chosen: the first does nothing, the second removes the page's profile,
    // the others open the listed file.
    TProfileChoice SelectRGB(int index) { return Select(index, false); }
    TProfileChoice SelectCMYK(int index) { return Select(index, true); }
    // A profile file chosen by the user; one of the other colour space is refused with a warning,
    // a file that is no RGB or CMYK profile silently.
    TProfileChoice ImportRGB(const std::filesystem::path& path) { return Import(path, false); }
    TProfileChoice ImportCMYK(const std::filesystem::path& path) { return Import(path, true); }

    // What the controls show, as SetControl last filled it.
    TOptionCheck colorProfile;
    TOptionCheck softProof;
    int intent = 0;
    bool blackPoint = true;
    std::wstring labelRGB;
    std::wstring labelCMYK;
    std::wstring labelDisplay;
    std::vector<std::wstring> rgbItems;
    std::vector<std::wstring> cmykItems;

private:
    TProfileChoice Select(int index, bool cmyk);
    TProfileChoice Import(const std::filesystem::path& path, bool cmyk);
    // Transforms rebuilt and the controls refilled after a profile change.
    void Refresh();

    CColorProfiles m_profiles;
    CMangaEngineCMS* m_cms = nullptr;
};

// A profile's description as the dialogs show it; "-----" for none.
std::wstring ProfileLabel(const std::string& description);

} // namespace kiln
