/*
 * Saves palette slots into a settings folder and opens them again, checking both the swatches and
 * the files on disk. The cycle is OpenPalettes, which makes the folder and fills a TPaletteSlots,
 * then a change in memory, then SavePalettes, then a fresh OpenPalettes in place of a restart.
 * Swatches pass from one call to the next through the XML files, so the tests that touch the disk
 * each work in a TempFolder of their own.
 */
#include "base/artist_names.h"
#include "base/test_files.h"
#include "core/fileio/palette_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

CMangaPalette SlotSwatch(uint8_t r, uint8_t g, uint8_t b, const std::wstring& name) {
    // TBpp32 takes blue first, so the arguments are turned round: red (255, 0, 0) becomes {0, 0,
    // 255, 255}, with alpha fixed at opaque.
    return CMangaPalette{TBpp32{b, g, r, 255}, name};
}

TEST(PaletteSlotsTest, EachSlotHasItsOwnFileWhateverItsLabel) {
    const fs::path settings = "/settings";
    const struct {
        int index;
        const char* file; // empty: no file
    } cases[] = {{0, "/settings/palette/--.xml"},
                 {1, "/settings/palette/A.xml"},
                 {2, "/settings/palette/B.xml"},
                 {5, "/settings/palette/E.xml"},
                 {-1, ""},
                 {6, ""}};
    // Indices 0 to 5 are valid. One step outside on either side, -1 or 6, must give an empty path,
    // which equals the fs::path of an empty string.
    for (const auto& c : cases) EXPECT_EQ(PalettePath(settings, c.index), fs::path(c.file)) << c.index;
}

TEST(PaletteSlotsTest, SwatchesSurviveARestartSlotBySlot) {
    TempFolder settings;
    // A first start: the folder is made, every palette empty.
    TPaletteSlots palettes = OpenPalettes(settings.path());
    EXPECT_TRUE(fs::is_directory(settings / "palette"));
    for (const auto& palette : palettes) EXPECT_TRUE(palette.empty());

    palettes[3] = {SlotSwatch(255, 0, 0, L"赤"), SlotSwatch(0, 128, 0, L"緑の葉"), SlotSwatch(1, 2, 3, L"")};
    palettes[5] = {SlotSwatch(9, 9, 9, L"grey")};
    ASSERT_TRUE(SavePalettes(settings.path(), palettes));
    EXPECT_TRUE(fs::exists(settings / "palette/C.xml"));
    EXPECT_TRUE(fs::exists(settings / "palette/E.xml"));
    EXPECT_FALSE(fs::exists(settings / "palette/--.xml")) << "an empty palette has no file";

    TPaletteSlots read = OpenPalettes(settings.path());
    for (size_t i = 0; i < read.size(); ++i) {
        ASSERT_EQ(read[i].size(), palettes[i].size()) << i;
        // The ASSERT on the sizes keeps k within both palettes.
        for (size_t k = 0; k < read[i].size(); ++k) {
            EXPECT_EQ(read[i][k].color, palettes[i][k].color) << i << " " << k;
            EXPECT_EQ(read[i][k].name, palettes[i][k].name) << i << " " << k;
        }
    }

    // The last swatch of slot 3 deleted: its file goes, and the next start shows it empty.
    read[3].clear();
    // Saving must also delete: a C.xml left behind would bring the cleared swatches back on the
    // next open.
    ASSERT_TRUE(SavePalettes(settings.path(), read));
    EXPECT_FALSE(fs::exists(settings / "palette/C.xml"));
    EXPECT_TRUE(OpenPalettes(settings.path())[3].empty());
    EXPECT_EQ(OpenPalettes(settings.path())[5].size(), 1u);
}

// A settings folder under any name keeps its palettes.
TEST(PaletteSlotsTest, ASettingsFolderOfEveryNameKeepsItsPalettes) {
    for (const test::TArtistName& name : test::ArtistNames()) {
        SCOPED_TRACE(name.what);
        TempFolder home;
        // This folder does not exist under home yet, so the palette folder has to be made together
        // with its parent.
        const fs::path settings = home / name.bytes;
        TPaletteSlots palettes = OpenPalettes(settings);
        palettes[1] = {SlotSwatch(255, 0, 0, L"赤")};
        ASSERT_TRUE(SavePalettes(settings, palettes));
        EXPECT_TRUE(fs::exists(home / name.bytes / "palette" / "A.xml"));
        EXPECT_EQ(OpenPalettes(settings)[1].size(), 1u);
    }
}

// A file where the folder should be: nothing can be read or written, and nothing else is touched.
TEST(PaletteSlotsTest, AFolderThatCannotBeMadeGivesEmptyPalettesAndAFailedWrite) {
    TempFolder settings;
    test::WriteText(settings / "palette", "not a folder");
    const TPaletteSlots palettes = OpenPalettes(settings.path());
    for (const auto& palette : palettes) EXPECT_TRUE(palette.empty());
    TPaletteSlots some;
    // One swatch gives SavePalettes something to write; an empty palette has no file, so it could
    // not show a failed write.
    some[0] = {SlotSwatch(1, 1, 1, L"x")};
    EXPECT_FALSE(SavePalettes(settings.path(), some));
    EXPECT_EQ(test::ReadText(settings / "palette"), "not a folder");
    EXPECT_EQ(std::distance(fs::directory_iterator(settings.path()), fs::directory_iterator()), 1);
}

} // namespace
} // namespace kiln
