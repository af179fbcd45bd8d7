/*
 * Renders a text layer at two page resolutions and checks the heights of its image and thumbnail,
 * then checks that a failed render leaves the last image in place.
 */
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"

#include "engine/engine_fakes.h"
#include "tests/engine/test_fonts.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(TextLayer, RendersItsTextAtThePagesResolutionOrKeepsItsImage) {
    test::UseTestFonts();
    test::FakeSystem settings(36);
    CMangaCore page{nullptr, &settings};
    page.width = page.height = 1000;
    CMangaLayer layer;
    layer.page = &page;
    layer.type = LayerText;
    layer.Initialize(1000, 1000);
    layer.text.SetFont(L"IPAGothic", 128);
    layer.text.AddLine(L"");
    // Half the dpi gives half the height, 83 to 41 rounded down; the thumbnail keeps its side.
    for (const auto& [dpi, height] : {std::pair{600, 83}, {300, 41}}) {
        page.SetDpi(dpi);
        ASSERT_TRUE(UpdateText(&layer, layer.text));
        EXPECT_EQ(layer.Height(), height);
        EXPECT_EQ(layer.thumb.height, 36);
    }
    layer.text.unit = 1;
    layer.text.cs = 1e12;
    // The height stays that of the 300 dpi pass, the last to succeed.
    EXPECT_FALSE(UpdateText(&layer, layer.text));
    EXPECT_EQ(layer.Height(), 41);
}

} // namespace
} // namespace kiln
