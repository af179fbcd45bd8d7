/*
 * Checks that moving to another active layer recounts the histograms of the edited layer being
 * left and of no other.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "tests/engine/page_builder.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(ActiveLayer, TheHistogramsOfAnEditedLayerAreRecountedWhenItIsLeft) {
    CMangaEngine page(nullptr, nullptr);
    test::BuildStack(page, {{Layer8bpp, 0}, {Layer32bpp, 1}, {Layer8bpp, 2}});
    page.SetActive(0);
    page.LayerAt(0)->Edit();
    page.LayerAt(2)->Edit();
    // Without this, the check after the switch would also pass if editing never marked the
    // histograms stale.
    ASSERT_TRUE(page.LayerAt(0)->NeedHistUpdate());
    page.SetActive(1);
    EXPECT_FALSE(page.LayerAt(0)->NeedHistUpdate());
    // Only the layer left is counted.
    EXPECT_TRUE(page.LayerAt(2)->NeedHistUpdate());
}

} // namespace
} // namespace kiln
