// The gradient experiments over a page whose left half is opaque white: the 64-bit blend
// reaches the transparent half, the 32-bit normal blend keeps to the content.
#include "app/devtools/gradient_experiments.h"

#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "page_catching_host.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

std::unique_ptr<CMangaEngine> HalfWhitePage() {
    auto page = AM()->CreateCore(300, 200, Layer32bpp, 600);
    CMangaLayer& layer = *page->LayerAt(0);
    for (int y = 0; y < 200; ++y) layer.img32.DrawXLine(0, 149, y, Bpp32(0xFFFFFFFFu), 255);
    layer.OnUpdate();
    return page;
}

TEST(GradientExperiments, The64BitBlendCoversThePageAndTheNormalBlendOnlyItsContent) {
    auto page = HalfWhitePage();
    ASSERT_TRUE(page);
    CImageTile64 wide;
    ASSERT_TRUE(MakeTest64BPicture(*page, wide));
    CImageTile32 narrow;
    ASSERT_TRUE(MakeTest64CPicture(*page, narrow));
    ASSERT_EQ(wide.Width(), 300);
    ASSERT_EQ(narrow.Height(), 200);
    // Red at the start over white; towards the end the white shows through.
    EXPECT_EQ(Bpp32(wide.PixelGet(0, 0)).Word(), 0xFFFF0000u);
    const TBpp32 fading = Bpp32(wide.PixelGet(140, 190));
    EXPECT_EQ(fading.a, 255);
    EXPECT_EQ(fading.r, 255);
    EXPECT_GT(fading.g, 0);
    EXPECT_LT(fading.g, 255);
    // On the transparent half the red lands with its own fading alpha.
    const TBpp32 bare = Bpp32(wide.PixelGet(200, 10));
    EXPECT_EQ(bare.Word() & 0xFFFFFFu, 0xFF0000u);
    EXPECT_GT(bare.a, 0);
    EXPECT_LT(bare.a, 255);
    EXPECT_EQ(narrow.PixelGet(10, 10).Word(), 0xFFFFFF00u) << "before the start, clamped: yellow";
    EXPECT_EQ(narrow.PixelGet(200, 10).a, 0) << "no content stays transparent";
}

TEST(GradientExperiments, WithoutAnActiveDocumentNothingOpens) {
    CPageCatchingHost host(false);
    EXPECT_EQ(Test64B(host), nullptr);
    EXPECT_EQ(Test64C(host), nullptr);
    EXPECT_TRUE(host.pages.empty());
}

} // namespace
} // namespace kiln
