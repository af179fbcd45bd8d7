// The page flattened for the rasterize commands: the whole page at either depth, on either
// worker road, over its background; a selection cuts the picture to its bounds and clears what
// it leaves out; the fit box scales with the aspect kept; the page itself stays as it was.
#include "app/mainwindow/page_render.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/raster_services.h"
#include "engine/page_dump.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Holds a small page, ways to paint its layers and mask directly, and the two images a render may
// fill. The size is a constructor argument so that a derived fixture can set another page before
// any test body runs.
class PageRenderTest : public ::testing::Test {
protected:
    explicit PageRenderTest(int width = 300, int height = 200) {
        InstallRasterServices();
        page.Initialize(width, height);
    }
    // Any type other than Layer8bpp gives a 32 bpp layer. The index the engine reports is not
    // needed and is dropped.
    CMangaLayer* Layer(TLayerType type) {
        int index = -1;
        return type == Layer8bpp ? page.AddLayer8(&index, false, 0) : page.AddLayer32(&index, false, false);
    }
    // Right and Bottom lie just outside the rectangle. The pixels are written past the layer's own
    // methods, so OnUpdate has to tell it afterwards that its picture changed.
    void Fill32(CMangaLayer* layer, const NRECT& r, uint32_t colour) {
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) layer->img32.PixelSet(x, y, Bpp32(colour));
        layer->OnUpdate();
    }
    void Fill8(CMangaLayer* layer, const NRECT& r, uint8_t density) {
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) layer->img8.PixelSet(x, y, Bpp8(density));
        layer->OnUpdate();
    }
    // Adds to the mask without clearing it, so several calls build up one selection of any shape.
    void Select(const NRECT& r) {
        CImageTile8& mask = page.ActiveSelect()->m_image;
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) mask.PixelSet(x, y, Bpp8(255));
    }
    // Returns the depth that was rendered, 32 or 8, which tells the caller whether image32 or
    // image8 holds the result.
    int Render(const TRasterizeChoice& choice, bool multiThread = false) {
        return RenderPage(page, choice, multiThread, image32, image8, nullptr, nullptr);
    }
    static TRasterizeChoice Depth(int depth) {
        TRasterizeChoice choice;
        choice.depth = depth;
        return choice;
    }

    // The page keeps to this system through the pointer it is given, so the system must be
    // declared first: members are destroyed in reverse order and the page has to go before it.
    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CImageTile32 image32;
    CImageTile8 image8;
};

TEST_F(PageRenderTest, WholePageOverTheBackgroundTheSameOnBothRoads) {
    // The block covers x 10 to 59 and y 140 to 179, so (20, 150) falls inside it and (200, 20) on
    // bare page. Bare page is transparent with the checker background and takes bgColor without
    // it.
    Fill32(Layer(Layer32bpp), NRECT(10, 140, 50, 40), 0xFFC02030u);
    struct Case {
        bool checker;
        bool multiThread;
        uint32_t empty;
    };
    for (const Case c : {Case{true, false, 0u}, Case{true, true, 0u}, Case{false, false, 0xFF00FF00u},
                         Case{false, true, 0xFF00FF00u}}) {
        SCOPED_TRACE(testing::Message() << "checker " << c.checker << " multithread " << c.multiThread);
        page.checkerBG = c.checker;
        page.bgColor = Bpp32(0xFF00FF00u);
        ASSERT_EQ(Render(Depth(32), c.multiThread), 32);
        EXPECT_EQ(image32.Width(), 300);
        EXPECT_EQ(image32.Height(), 200);
        EXPECT_EQ(image32.PixelGet(20, 150).Word(), 0xFFC02030u);
        EXPECT_EQ(image32.PixelGet(200, 20).Word(), c.empty);
        EXPECT_EQ(image8.Width(), 0) << "the other image is left as it was";
    }
}

TEST_F(PageRenderTest, DensityOfAnEightBitPage) {
    // The band covers rows 130 to 139: row 135 must give back the density unchanged, row 10 none.
    Fill8(Layer(Layer8bpp), NRECT(0, 130, 300, 10), 200);
    for (const bool multiThread : {false, true}) {
        ASSERT_EQ(Render(Depth(8), multiThread), 8);
        EXPECT_EQ(image8.Width(), 300);
        EXPECT_EQ(image8.PixelGet(150, 135).v, 200);
        EXPECT_EQ(image8.PixelGet(150, 10).v, 0);
    }
}

// Pixels of the bounds that the selection leaves out: transparent, or without ink.
TEST_F(PageRenderTest, SelectionCutsToItsBoundsAndClearsWhatItLeavesOut) {
    Fill32(Layer(Layer32bpp), NRECT(0, 0, 300, 200), 0xFF102030u);
    Fill8(Layer(Layer8bpp), NRECT(0, 0, 300, 200), 90);
    // The 10 x 19 block and the single pixel at (100, 69) together have bounds of 10 x 20. In the
    // last row of the result only x = 0 is selected, so (5, 19) lies inside the bounds but outside
    // the selection.
    Select(NRECT(100, 50, 10, 19));
    Select(NRECT(100, 69, 1, 1));
    ASSERT_EQ(Render(Depth(32)), 32);
    EXPECT_EQ(image32.Width(), 10);
    EXPECT_EQ(image32.Height(), 20);
    EXPECT_EQ(image32.PixelGet(0, 0).a, 255);
    EXPECT_EQ(image32.PixelGet(0, 19).a, 255);
    EXPECT_EQ(image32.PixelGet(5, 19).a, 0);
    ASSERT_EQ(Render(Depth(8)), 8);
    EXPECT_EQ(image8.Width(), 10);
    EXPECT_EQ(image8.Height(), 20);
    EXPECT_GT(image8.PixelGet(0, 0).v, 0);
    EXPECT_GT(image8.PixelGet(0, 19).v, 0);
    EXPECT_EQ(image8.PixelGet(5, 19).v, 0);
}

// A half-transparent layer, a selection and a resize are combined so that blending, cutting and
// scaling all run between the two dumps.
TEST_F(PageRenderTest, PageAndSelectionStayAsTheyWere) {
    Fill32(Layer(Layer32bpp), NRECT(20, 20, 100, 100), 0x80402010u);
    Select(NRECT(30, 30, 40, 40));
    const test::TPageDump before = test::DumpPage(page);
    TRasterizeChoice choice = Depth(32);
    choice.resize = true;
    ASSERT_EQ(Render(choice), 32);
    EXPECT_EQ(test::DumpPage(page), before);
}

class PageRenderFitTest : public PageRenderTest {
protected:
    PageRenderFitTest() : PageRenderTest(1000, 500) {}
};

TEST_F(PageRenderFitTest, FitBoxKeepsTheAspect) {
    Fill32(Layer(Layer32bpp), NRECT(0, 0, 1000, 500), 0xFF3060C0u);
    // The scale is the smaller of the two ratios. For 512 x 512 that is 0.512, giving 512 x 256;
    // for 4000 x 4000 it is 4, so pages are enlarged too. For 100000 x 1 it is 1 / 500, giving 2 x
    // 1. An empty box still yields one pixel.
    struct Case {
        int boxWidth, boxHeight, width, height;
    };
    for (const Case c :
         {Case{512, 512, 512, 256}, Case{4000, 4000, 4000, 2000}, Case{0, 0, 1, 1}, Case{100000, 1, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << "box " << c.boxWidth << " x " << c.boxHeight);
        TRasterizeChoice choice = Depth(32);
        choice.resize = true;
        choice.width = c.boxWidth;
        choice.height = c.boxHeight;
        ASSERT_EQ(Render(choice), 32);
        EXPECT_EQ(image32.Width(), c.width);
        EXPECT_EQ(image32.Height(), c.height);
        // The page is one flat colour, so scaling must not change the middle pixel, not even at 1
        // x 1, where the middle is (0, 0).
        EXPECT_EQ(image32.PixelGet(c.width / 2, c.height / 2).Word(), 0xFF3060C0u);
    }
}

} // namespace
} // namespace kiln
