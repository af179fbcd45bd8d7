/*
 * Checks the texts a layer row shows: the name line in its short and detailed forms, and the
 * second line with the blend mode or mask kind and the memory taken. Each test changes properties
 * on the layers of a page built in SetUp and compares whole strings, so spaces and the order of
 * the tags count too. The layers have no names at first, which is why a tag such as (32bpp) is
 * expected with a space before it.
 */
#include "core/base/opacity_percent.h"
#include "core/control/ui_values.h"
#include "core/engine/manga_layer.h"
#include "core/panelviews/layer_row_text.h"
#include "core/text/language_index.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Indices run from 0 and ids from 1, so the layer at index i has id i + 1: the folder at index 6
// has id 7.
class LayerRowText : public test::EnglishPageTest {
protected:
    void SetUp() override {
        test::EnglishPageTest::SetUp();
        test::BuildStack(page, {{Layer8bpp, 1},
                                {Layer8bpp, 2},
                                {Layer32bpp, 3},
                                {Layer1bpp, 4},
                                {LayerVector, 5},
                                {LayerText, 6},
                                {LayerFolder, 7},
                                {Layer64bpp, 8}});
    }
    CMangaLayer& At(int i) { return *page.LayerAt(i); }
    std::wstring Simple(int i) { return LayerRowName(page, i, false); }
    std::wstring Detail(int i) { return LayerRowName(page, i, true); }
};

TEST_F(LayerRowText, NameLinesCarryTypeToneMaskAndMaterialTags) {
    At(0).prop.halftoneType = HalftoneCircle;
    At(0).prop.halftoneLine = 60;
    At(1).prop.masking = true;
    const std::pair<int, std::wstring> simple[] = {
        {0, L" (8bpp/60L)"},
        {1, L" [Mask] (Mask)"},
        {2, L" (32bpp)"},
        {3, L" (1bpp)"},
        {4, L" (Vector)"},
        {5, L""},
        {6, L""},
        {7, L""},
    };
    for (const auto& [index, text] : simple) EXPECT_EQ(Simple(index), text) << index;
    At(1).prop.maskingType = 1;
    EXPECT_EQ(Simple(1), L" [Stencil] (Stencil)");

    // The detail view's bracket: opacity below 100 % and the screen tone.
    At(0).prop.alpha = 128;
    EXPECT_EQ(Detail(0), L" [50% 60L]");
    At(0).prop.alpha = 255;
    EXPECT_EQ(Detail(0), L" [60L]");
    // 254 of 255 is 99.6 %, which plain rounding would show as 100; a layer that is not quite
    // opaque has to read 99.
    At(2).prop.alpha = 254;
    EXPECT_EQ(Detail(2), L" [99%]");
    // Rounded as other programs read a PSD layer's opacity byte: their 70 % is 179, and 181 is
    // nearer 71 %; a layer barely visible still shows it is.
    for (const auto& [alpha, percent] : {std::pair{179, 70}, {181, 71}, {1, 1}, {0, 0}, {255, 100}})
        EXPECT_EQ(OpacityPercent(alpha), percent) << alpha;
    EXPECT_EQ(Detail(3), L"");

    At(2).prop.name = L"Sky";
    CImage32 picture(4, 4);
    At(2).materials.AddImg(picture, CMangaLayerOverlayProp{}, false);
    At(2).materials.AddImg(picture, CMangaLayerOverlayProp{}, false);
    EXPECT_EQ(Detail(2), L"Sky @2 [99%]");
    EXPECT_EQ(LayerRowName(page, 99, false), L"");
}

TEST_F(LayerRowText, TheDeveloperSwitchShowsIndexAndIds) {
    SetDebugLayerID(true);
    // The parent is given by its id, 7, while fi:6 in the text is the index at which that folder
    // lies.
    At(3).parentId = 7;
    At(3).SetEdited(true);
    EXPECT_EQ(Simple(3), L"* [3] id:4 pid:7 fi:6 cbi:-1 (1bpp)");
    // The switch is global and would change the row texts of later tests. A failed EXPECT carries
    // on, so this line is still reached.
    SetDebugLayerID(false);
}

TEST_F(LayerRowText, DetailLinesNameTheModeOrMaskAndTheMemory) {
    EXPECT_EQ(LayerSizeText(9999), L" 9999 kB");
    // From 10000 on the figure is divided by 1000, not 1024: 12345 gives 12.3, and a whole result
    // drops its decimal.
    EXPECT_EQ(LayerSizeText(10000), L" 10 MB");
    EXPECT_EQ(LayerSizeText(12345), L" 12.3 MB");

    EXPECT_EQ(LayerRowDetail(At(2)), L"Normal 0 kB");
    At(4).prop.mode = ModeMul;
    EXPECT_EQ(LayerRowDetail(At(4)), L"Multiply") << "no size for vector layers";
    EXPECT_EQ(LayerRowDetail(At(6)), L"Through");

    // 8-bit tiles take 16 KiB each: 625 of them 10000 KiB, 32 of them 512.
    CMangaEngine large{nullptr, nullptr};
    test::BuildStack(large, {{Layer8bpp, 1}, {Layer8bpp, 2}}, 3200, 3200);
    for (int i = 0; i < 625; ++i) large.LayerAt(0)->img8.TileAlloc(i % 25, i / 25);
    EXPECT_EQ(LayerRowDetail(*large.LayerAt(0)), L"Normal 10 MB");
    CMangaLayer& mask = *large.LayerAt(1);
    mask.prop.masking = true;
    for (int i = 0; i < 32; ++i) mask.img8.TileAlloc(i % 25, i / 25);
    EXPECT_EQ(LayerRowDetail(mask), L"Mask8: 512 kB");
    mask.prop.maskingType = 1;
    // Only the type changes. The 32 tiles stay in img8, but the size is taken from the image that
    // goes with the type, so it falls to 0.
    mask.type = Layer32bpp;
    EXPECT_EQ(LayerRowDetail(mask), L"Stencil32: 0 kB");

    // 40 has no mode name, so the text before the size is empty.
    At(2).prop.mode = TLayerMode(40); // from a damaged file
    EXPECT_EQ(LayerRowDetail(At(2)), L" 0 kB");
}

} // namespace
} // namespace kiln
