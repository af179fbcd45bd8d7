// The blend list's entries and indexes (the percentage text of an opacity reads as every other
// opacity does: opacity_readouts_test).
#include "core/panelviews/layer_blend_list.h"

#include "core/text/language_index.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(BlendListTest, AFolderListsPassThroughFirstAndEveryOtherLayerDoesNot) {
    SetSLocale(kLanguageEnglish);
    const std::vector<std::wstring> folder = BlendListTexts(true);
    const std::vector<std::wstring> other = BlendListTexts(false);
    ASSERT_EQ(folder.size(), 20u);
    ASSERT_EQ(other.size(), 19u);
    EXPECT_EQ(folder[0], L"Through");
    EXPECT_EQ(other[0], L"Normal");
    EXPECT_EQ(folder[5], L"Divide");
    EXPECT_EQ(other[5], L"Overlay");
    EXPECT_EQ(other[18], L"Luminosity");
    // The index picks the same entry the list shows.
    EXPECT_EQ(Index2LayerMode(5, true), ModeDiv);
    EXPECT_EQ(Index2LayerMode(5, false), ModeOverlay);
    SetSLocale(kLanguageJapanese);
}

TEST(BlendListTest, IndexesMapBothWaysAndAnythingOutsideTheListIsNormal) {
    EXPECT_EQ(LayerMode2Index(LayerFolder, ModeThrough), 0);
    EXPECT_EQ(LayerMode2Index(LayerFolder, ModeLuminosity), 19);
    EXPECT_EQ(LayerMode2Index(Layer8bpp, ModeNormal), 0);
    // A pass-through that is not a folder has no entry: nothing is shown selected.
    EXPECT_EQ(LayerMode2Index(Layer32bpp, ModeThrough), -1);
    for (int mode = ModeNormal; mode <= ModeLuminosity; ++mode) {
        EXPECT_EQ(Index2LayerMode(LayerMode2Index(Layer1bpp, TLayerMode(mode)), false), mode);
        EXPECT_EQ(Index2LayerMode(LayerMode2Index(LayerFolder, TLayerMode(mode)), true), mode);
    }
    for (const auto& [index, folder] :
         {std::pair{-1, false}, {-1, true}, {19, false}, {20, true}, {1000, true}})
        EXPECT_EQ(Index2LayerMode(index, folder), ModeNormal) << index << " " << folder;
}

} // namespace
} // namespace kiln
