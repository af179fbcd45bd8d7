// The circle experiments open 2000 x 2000 documents holding their black discs, faded by the
// program's fade tables.
#include "app/devtools/circle_experiments.h"
#include "page_catching_host.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/raster_services.h"
#include "core/image/dab_services.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The program's fade tables, as at start-up; without them a fading disc is drawn flat.
class CircleExperiments : public ::testing::Test {
protected:
    // Installed for each test here, since the discs under test fade and their alpha values depend
    // on the tables.
    void SetUp() override { InstallRasterServices(); }
    void TearDown() override { SetDabFadeTableBuilder(nullptr); }
};

TEST_F(CircleExperiments, EachOpensOneDocumentOfItsDiscs) {
    struct TCase {
        CDocument* (*open)(CDevBenchHost&);
        int insideX, insideY;
    };
    // Each point lies inside its own experiment's disc, while (1999, 0) lies outside every disc in
    // both documents.
    for (const TCase c : {TCase{&Test64, 495, 495}, TCase{&Test16, 1000, 1000}}) {
        CPageCatchingHost host;
        ASSERT_TRUE(c.open(host));
        ASSERT_EQ(host.pages.size(), 1u);
        const CMangaEngine& page = *host.pages[0];
        EXPECT_EQ(page.width, 2000);
        EXPECT_EQ(page.height, 2000);
        EXPECT_EQ(page.Dpi(), 600);
        const CImageTile32& pixels = page.LayerAt(0)->img32;
        const TBpp32 inside = pixels.PixelGet(c.insideX, c.insideY);
        // The disc fades, so alpha need only exceed 200 here; the next check masks alpha off with
        // 0xFFFFFF and compares colour alone.
        EXPECT_GT(inside.a, 200);
        EXPECT_EQ(inside.Word() & 0xFFFFFFu, 0u) << "black";
        EXPECT_EQ(pixels.PixelGet(1999, 0).Word(), 0u) << "outside every disc";
    }
}

TEST_F(CircleExperiments, TheSixteenBitDiscFadesTowardsItsRim) {
    CImageTile32 image;
    DrawTest16Circle(image);
    ASSERT_EQ(image.Width(), 2000);
    EXPECT_EQ(image.PixelGet(1000, 1000).Word(), 0xFF000000u);
    // Samples run right along the centre row: 450 pixels out must be partly transparent, 895 out
    // fainter still, and 901 out fully clear. Only the order of the alphas is fixed, not the exact
    // curve.
    const int halfway = image.PixelGet(1450, 1000).a;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 255);
    EXPECT_LT(image.PixelGet(1895, 1000).a, halfway);
    EXPECT_EQ(image.PixelGet(1901, 1000).a, 0);
}

} // namespace
} // namespace kiln
