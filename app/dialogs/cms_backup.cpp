/*
 * Copies a page's colour settings and raw profile bytes when built, and writes them back on
 * Restore, which can run more than once since it changes nothing here.
 */
#include "app/dialogs/cms_backup.h"

#include "core/engine/manga_engine_cms.h"

namespace kiln {

CCmsBackup::CCmsBackup(const CMangaEngineCMS& cms)
    : m_enabled(cms.Enabled()), m_softProof(cms.CMYKSoftProof()), m_intent(cms.Intent()),
      m_blackPoint(cms.BlackPoint()), m_profiles{cms.ProfileDataDisp(), cms.ProfileDataCMYK(),
                                                 cms.ProfileDataRGB()} {
    // The initialiser above lists display, CMYK, RGB; Restore uses the array index as slot number,
    // so the two orders must agree.
    static_assert(CMangaEngineCMS::kSlotDisp == 0 && CMangaEngineCMS::kSlotCMYK == 1 &&
                  CMangaEngineCMS::kSlotRGB == 2);
}

void CCmsBackup::Restore(CMangaEngineCMS* cms) const {
    cms->SetEnabled(m_enabled);
    cms->SetCMYKSoftProof(m_softProof);
    cms->SetIntent(m_intent);
    cms->SetBlackPoint(m_blackPoint);
    for (int slot = 0; slot < int(m_profiles.size()); ++slot) {
        const std::vector<uint8_t>& bytes = m_profiles[size_t(slot)];
        // Without the clear, a profile loaded after the backup would stay.
        if (bytes.empty())
            cms->ClearProfile(slot);
        else
            cms->OpenProfile(slot, bytes.data(), bytes.size());
    }
    // Once, after all settings and profiles are in place.
    cms->RefreshTransform();
}

} // namespace kiln
