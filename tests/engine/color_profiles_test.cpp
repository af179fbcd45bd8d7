/*
 * Checks that profile folders are searched through all their levels, that the profiles found are
 * split into RGB and CMYK lists, and that long names are shortened. It copies real profiles from
 * the system's colord and ghostscript folders into a temporary one, so those must be installed.
 */
#include "core/engine/color_profiles.h"

#include "core/engine/manga_engine_cms.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

TEST(ColorProfiles, FolderListingRecursesAndSortsProfilesByColourSpace) {
    test::TempFolder folder;
    fs::create_directories(folder / "nested/deeper");
    // The capital extension must be accepted too, two folders down. Three files must stay out of
    // both lists: the grey profile for its colour space, the .txt for its extension though its
    // content is a profile, and broken.icc for its content.
    fs::copy_file("/usr/share/color/icc/colord/sRGB.icc", folder / "nested/deeper/b.ICC");
    fs::copy_file("/usr/share/color/icc/colord/AdobeRGB1998.icc", folder / "a.icm");
    fs::copy_file("/usr/share/color/icc/ghostscript/default_cmyk.icc", folder / "nested/print.icc");
    fs::copy_file("/usr/share/color/icc/ghostscript/default_gray.icc", folder / "gray.icc");
    fs::copy_file("/usr/share/color/icc/colord/sRGB.icc", folder / "not-a-profile-name.txt");
    test::WriteText(folder / "broken.icc", "not a profile");

    CColorProfiles list;
    list.AddProfileFolder(folder.path());
    // A folder that does not exist adds nothing and does not disturb the list.
    list.AddProfileFolder(folder / "missing");
    ASSERT_EQ(list.rgbPaths.size(), 2u);
    EXPECT_EQ(list.rgbPaths[0], (folder / "a.icm").wstring());
    EXPECT_EQ(list.rgbPaths[1], (folder / "nested/deeper/b.ICC").wstring());
    ASSERT_EQ(list.cmykPaths.size(), 1u);
    EXPECT_EQ(list.cmykPaths[0], (folder / "nested/print.icc").wstring());
    ASSERT_EQ(list.rgbNames.size(), 2u);
    ASSERT_EQ(list.cmykNames.size(), 1u);
    // The file is called b.ICC, so this name can only come from inside the profile.
    EXPECT_NE(list.rgbNames[1].find("sRGB"), std::string::npos);

    list.rgbNames = {"eleven char", "seventeen letters"};
    list.AbbreviateName(11);
    EXPECT_EQ(list.rgbNames[0], "eleven char");
    // The limit counts the characters kept, not the dots: 11 letters and spaces plus three dots
    // make 14.
    EXPECT_EQ(list.rgbNames[1], "seventeen l...");
    list.ClearProfile();
    EXPECT_TRUE(list.rgbPaths.empty() && list.rgbNames.empty() && list.cmykPaths.empty() &&
                list.cmykNames.empty());
}

TEST(ColorProfiles, SystemFolderIsTheFirstThatExists) {
    // colord-data installs its profiles under the first of the folders.
    EXPECT_EQ(CMangaEngineCMS::GetICCDirectory(), L"/usr/share/color/icc");
    // Only the first four characters count, the length of a PNG chunk type.
    EXPECT_TRUE(CMangaEngineCMS::CheckPngChunkType("iCCPxx", "iCCPyy"));
    EXPECT_FALSE(CMangaEngineCMS::CheckPngChunkType("iCCP", "IDAT"));
}

} // namespace
} // namespace kiln
