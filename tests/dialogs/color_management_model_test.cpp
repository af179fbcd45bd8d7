/*
 * Checks the model behind the colour management dialog without any window, and the backup that
 * takes a page's colour settings back. The model lists the profiles found in the fixture's
 * folders, is given a page's colour settings through SetControl, and from then on its choices
 * change those settings while its labels and boxes follow. The tests therefore look at both sides,
 * the model's fields and the settings object. Some profiles are opened directly in the settings,
 * since the display slot is not among the choices made through the model here.
 */
#include "app/dialogs/color_management_model.h"

#include "app/dialogs/cms_backup.h"
#include "app/i18n/message_tables.h"
#include "core/engine/manga_engine_cms.h"
#include "core/text/language_index.h"
#include "icc_fixtures.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::OpenSlot;

class ColorManagementModel : public ::testing::Test {
protected:
    // The expected labels and warnings are English text, so the language is fixed before each
    // test.
    ColorManagementModel() { SetSLocale(kLanguageEnglish); }

    test::IccFolders folders;
    // Built from the folders, so it has to be declared after them.
    CColorManagementModel model{folders.Folders()};
    CMangaEngineCMS cms;
};

TEST_F(ColorManagementModel, ListsRGBAndCMYKProfilesOfEveryFolder) {
    const CColorProfiles& profiles = model.Profiles();
    ASSERT_EQ(profiles.rgbPaths.size(), 2u);
    // The lists keep the order of the folders, system before own, and this order decides the item
    // numbers used by the other tests.
    EXPECT_EQ(profiles.rgbPaths[0], (folders.system / "vendor" / "sRGB.icc").wstring());
    EXPECT_EQ(profiles.rgbPaths[1], (folders.own / "adobe.icc").wstring());
    ASSERT_EQ(profiles.cmykPaths.size(), 1u);
    // The upper-case extension shows that file names are matched without regard to case.
    EXPECT_EQ(profiles.cmykPaths[0], (folders.system / "cmyk.ICC").wstring());

    model.SetControl(&cms);
    // Two fixed rows, the prompt and the removal, come before the files, so listed profile k is
    // item k + 2. Two RGB files make 4 items and the single CMYK file makes 3.
    ASSERT_EQ(model.rgbItems.size(), 4u);
    EXPECT_EQ(model.rgbItems[0], L"[ Select RGB Profile ]");
    EXPECT_EQ(model.rgbItems[1], L"* Remove Profile");
    EXPECT_EQ(model.cmykItems[0], L"[ Select CMYK Profile ]");
    EXPECT_EQ(model.cmykItems.size(), 3u);
}

TEST_F(ColorManagementModel, ManagementNeedsRGBAndDisplayProfiles) {
    model.SetControl(&cms);
    EXPECT_TRUE(model.NoDisplayProfile());
    EXPECT_FALSE(model.colorProfile.enabled);
    EXPECT_EQ(model.labelRGB, L"-----");
    EXPECT_EQ(model.labelDisplay, L"-----");

    OpenSlot(cms, CMangaEngineCMS::kSlotDisp, test::kSystemAdobeRGB);
    // Item 2 is the first listed RGB profile. The display profile was opened behind the model's
    // back, and this selection also makes the model take note of it.
    EXPECT_TRUE(model.SelectRGB(2).changed);
    EXPECT_TRUE(model.colorProfile.enabled);
    EXPECT_NE(model.labelRGB, L"-----");
    EXPECT_NE(model.labelDisplay, L"-----");

    // Taking the RGB profile away must grey the box again, even though the display profile is
    // still there.
    EXPECT_TRUE(model.SelectRGB(CColorManagementModel::kRemoveItem).changed);
    EXPECT_FALSE(cms.HasProfileRGB());
    EXPECT_EQ(model.labelRGB, L"-----");
    EXPECT_FALSE(model.colorProfile.enabled);
}

TEST_F(ColorManagementModel, SoftProofNeedsManagementOn) {
    OpenSlot(cms, CMangaEngineCMS::kSlotDisp, test::kSystemAdobeRGB);
    OpenSlot(cms, CMangaEngineCMS::kSlotRGB, test::kSystemSRGB);
    model.SetControl(&cms);
    EXPECT_TRUE(model.SelectCMYK(2).changed);
    EXPECT_TRUE(cms.HasProfileCMYK());
    // A CMYK profile is not enough by itself: soft proofing stays greyed until colour management
    // is switched on.
    EXPECT_FALSE(model.softProof.enabled);
    model.SetColorProfile(true);
    EXPECT_TRUE(cms.Enabled());
    EXPECT_TRUE(model.softProof.enabled);
    model.SetSoftProof(true);
    EXPECT_TRUE(cms.CMYKSoftProof());
    // Switching management off greys the soft proof box again although the CMYK profile is still
    // loaded.
    model.SetColorProfile(false);
    EXPECT_FALSE(model.softProof.enabled);
}

TEST_F(ColorManagementModel, ImportRefusesTheOtherColourSpace) {
    OpenSlot(cms, CMangaEngineCMS::kSlotRGB, test::kSystemSRGB);
    model.SetControl(&cms);
    // The name tells which profile is loaded, so comparing it later shows whether a refused import
    // touched the slot.
    const std::string before = cms.ProfileNameRGB();

    TProfileChoice choice = model.ImportRGB(test::kSystemCMYK);
    EXPECT_FALSE(choice.changed);
    EXPECT_EQ(choice.warning, ColorManagementStr(13));
    choice = model.ImportCMYK(test::kSystemSRGB);
    EXPECT_EQ(choice.warning, ColorManagementStr(14));
    EXPECT_FALSE(cms.HasProfileCMYK());
    // Neither RGB nor CMYK: ignored without a word.
    choice = model.ImportRGB(folders.system / "vendor" / "gray.icm");
    EXPECT_FALSE(choice.changed);
    EXPECT_TRUE(choice.warning.empty());
    EXPECT_EQ(cms.ProfileNameRGB(), before);

    choice = model.ImportRGB(test::kSystemAdobeRGB);
    EXPECT_TRUE(choice.changed);
    EXPECT_NE(cms.ProfileNameRGB(), before);
}

TEST_F(ColorManagementModel, AListedFileGoneKeepsThePageProfile) {
    OpenSlot(cms, CMangaEngineCMS::kSlotRGB, test::kSystemSRGB);
    model.SetControl(&cms);
    const std::string before = cms.ProfileNameRGB();
    const std::filesystem::path adobe = folders.own / "adobe.icc";
    // The model made its list when it was constructed, so the item can still be chosen after its
    // file is gone.
    std::filesystem::remove(adobe);
    // Item 3 is the second listed RGB profile, Adobe RGB.
    const TProfileChoice choice = model.SelectRGB(3);
    EXPECT_FALSE(choice.changed);
    EXPECT_EQ(choice.warning, L"Failed to read the file\n\n" + adobe.wstring());
    EXPECT_TRUE(cms.HasProfileRGB());
    // The old profile must not be dropped before the new one has been read, or a failed choice
    // would leave the page with none.
    EXPECT_EQ(cms.ProfileNameRGB(), before);
}

TEST(CmsBackup, RestoresSettingsAndExactlyTheProfilesThereWere) {
    CMangaEngineCMS cms;
    OpenSlot(cms, CMangaEngineCMS::kSlotRGB, test::kSystemSRGB);
    cms.SetIntent(2);
    const std::string name = cms.ProfileNameRGB();
    // Taken with an RGB profile and intent 2 set, but no CMYK profile. Everything changed after
    // this line has to be undone by Restore.
    const CCmsBackup backup(cms);

    OpenSlot(cms, CMangaEngineCMS::kSlotRGB, test::kSystemAdobeRGB);
    OpenSlot(cms, CMangaEngineCMS::kSlotCMYK, test::kSystemCMYK);
    cms.SetEnabled(true);
    cms.SetCMYKSoftProof(true);
    cms.SetIntent(0);
    cms.SetBlackPoint(false);
    backup.Restore(&cms);

    EXPECT_EQ(cms.ProfileNameRGB(), name);
    // There was no CMYK profile at the time of the backup, so restoring has to remove the one
    // opened since, not just put back what was stored.
    EXPECT_FALSE(cms.HasProfileCMYK());
    EXPECT_FALSE(cms.Enabled());
    EXPECT_FALSE(cms.CMYKSoftProof());
    EXPECT_EQ(cms.Intent(), 2);
    // Never set before the backup, so this is the default value that comes back.
    EXPECT_TRUE(cms.BlackPoint());
}

} // namespace
} // namespace kiln
