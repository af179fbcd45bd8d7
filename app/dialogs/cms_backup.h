#pragma once
// A page's colour management as it was before the colour-management dialog changed it: the
// four settings and the bytes of each of its three profiles. Restoring puts back exactly that
// state, removing a profile the page did not have before.
#include <array>
#include <cstdint>
#include <vector>

namespace kiln {

class CMangaEngineCMS;

class CCmsBackup {
public:
    explicit CCmsBackup(const CMangaEngineCMS& cms);
    // The settings and profiles of the backup; the transforms are rebuilt.
    void Restore(CMangaEngineCMS* cms) const;

private:
    bool m_enabled;
    bool m_softProof;
    int m_intent;
    bool m_blackPoint;
    // By profile slot; empty for a slot without a profile.
    std::array<std::vector<uint8_t>, 3> m_profiles;
};

} // namespace kiln
