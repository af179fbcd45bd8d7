/*
 * Keeps a copy of what the dialog's controls show and passes each choice on to the page's colour
 * management. SetControl binds the page and fills the copy; until then the setters and profile
 * choices do nothing. A switch updates its own field by hand after rebuilding the transforms,
 * while a profile change goes through Refresh, which reads everything again because labels and
 * soft proof may both differ.
 */
#include "app/dialogs/color_management_model.h"

#include "app/dialogs/profile_files.h"
#include "app/i18n/message_tables.h"
#include "core/base/path_text.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine_cms.h"

namespace kiln {

namespace {

std::vector<std::wstring> ProfileItemsOrRemove(int selectId, const std::vector<std::string>& names) {
    // Two fixed entries come first, so the first name lands at index 2, which is
    // kFirstProfileItem.
    std::vector<std::wstring> items{ColorManagementStr(selectId), ColorManagementStr(12)};
    for (const std::string& name : names) items.push_back(utf8_to_unicode(name));
    return items;
}

} // namespace

std::wstring ProfileLabel(const std::string& description) {
    return description.empty() ? L"-----" : utf8_to_unicode(description);
}

CColorManagementModel::CColorManagementModel(const std::vector<std::filesystem::path>& profileFolders) {
    ListProfiles(m_profiles, profileFolders);
}

// Only reads from the page; the pointer is kept, not owned, so the page must outlive its use here.
void CColorManagementModel::SetControl(CMangaEngineCMS* cms) {
    m_cms = cms;
    colorProfile = {cms->Enabled(), cms->CanTransformDisp()};
    softProof = {cms->CMYKSoftProof(), cms->CanTransformCMYK() && cms->Enabled()};
    intent = cms->Intent();
    blackPoint = cms->BlackPoint();
    // Dashes stand both for no profile and for a profile with an empty description.
    labelRGB = cms->HasProfileRGB() ? ProfileLabel(cms->ProfileNameRGB()) : L"-----";
    labelCMYK = cms->HasProfileCMYK() ? ProfileLabel(cms->ProfileNameCMYK()) : L"-----";
    labelDisplay = cms->HasProfileDisp() ? ProfileLabel(cms->ProfileNameDisp()) : L"-----";
    rgbItems = ProfileItemsOrRemove(10, m_profiles.rgbNames);
    cmykItems = ProfileItemsOrRemove(11, m_profiles.cmykNames);
}

bool CColorManagementModel::NoDisplayProfile() const {
    // False as well before a page has been set.
    return m_cms && !m_cms->HasProfileDisp();
}

void CColorManagementModel::SetColorProfile(bool on) {
    if (!m_cms) return;
    m_cms->SetEnabled(on);
    // Rebuilt before CanTransformCMYK is asked below, so the answer belongs to the new setting.
    m_cms->RefreshTransform();
    colorProfile.checked = on;
    // A soft proof needs the CMYK profile as well as management on.
    softProof.enabled = on && m_cms->CanTransformCMYK();
}

void CColorManagementModel::SetSoftProof(bool on) {
    if (!m_cms) return;
    m_cms->SetCMYKSoftProof(on);
    m_cms->RefreshTransform();
    softProof.checked = on;
}

void CColorManagementModel::SetIntent(int value) {
    if (!m_cms) return;
    m_cms->SetIntent(value);
    m_cms->RefreshTransform();
    intent = value;
}

void CColorManagementModel::SetBlackPoint(bool on) {
    if (!m_cms) return;
    m_cms->SetBlackPoint(on);
    m_cms->RefreshTransform();
    blackPoint = on;
}

TProfileChoice CColorManagementModel::Select(int index, bool cmyk) {
    TProfileChoice choice;
    // Covers the heading entry and also -1, a combo box's index for no selection.
    if (!m_cms || index <= kSelectItem) return choice;
    if (index == kRemoveItem) {
        cmyk ? m_cms->ClearProfileCMYK() : m_cms->ClearProfileRGB();
        choice.changed = true;
    } else {
        const std::vector<std::wstring>& paths = cmyk ? m_profiles.cmykPaths : m_profiles.rgbPaths;
        // Index 5 gives entry 3, the fourth listed file; an index past the list changes nothing.
        const size_t entry = size_t(index - kFirstProfileItem);
        if (entry >= paths.size()) return choice;
        // The list was made at start-up; a file removed since leaves the page's profile.
        if (LoadProfileFile(m_cms, WidePath(paths[entry]), cmyk) == TProfileLoad::Loaded)
            choice.changed = true;
        else
            choice.warning = UnreadableProfileMessage(WidePath(paths[entry]));
    }
    // Reached after a failed load too, so the controls again show what the page really has.
    Refresh();
    return choice;
}

TProfileChoice CColorManagementModel::Import(const std::filesystem::path& path, bool cmyk) {
    TProfileChoice choice;
    if (!m_cms) return choice;
    // Only a loaded profile needs a refresh; the other outcomes are reported or ignored with the
    // controls as they are.
    switch (LoadProfileFile(m_cms, path, cmyk)) {
    case TProfileLoad::Loaded:
        choice.changed = true;
        Refresh();
        break;
    case TProfileLoad::WrongSpace:
        choice.warning = ColorManagementStr(cmyk ? 14 : 13);
        break;
    case TProfileLoad::Unreadable:
    case TProfileLoad::NotProfile:
        break;
    }
    return choice;
}

void CColorManagementModel::Refresh() {
    // Callers have already checked m_cms. The rebuild goes first because SetControl asks which
    // transforms are possible.
    m_cms->RefreshTransform();
    SetControl(m_cms);
}

} // namespace kiln
