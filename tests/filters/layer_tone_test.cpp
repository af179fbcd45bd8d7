/*
 * Checks how a layer turns its 8-bit ink into 1-bit dots. UpdateHalftone reads img8, looks each
 * value up in the layer's cells at a position shifted by the layer's offset, and writes img1; the
 * tests compare that with direct lookups.
 */
#include "core/base/parallel.h"
#include "core/base/random.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/filters/halftone_data.h"
#include "core/filters/raster_services.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The layer takes its cells from the factory when it is made, so the services come first.
struct ServicesInstalled {
    ServicesInstalled() { InstallRasterServices(); }
};

struct ScreenedLayer : ::testing::Test {
    ScreenedLayer() {
        layer.page = &page;
        layer.type = Layer8bpp;
        layer.Initialize(700, 500);
        layer.SetHalftone(HalftoneCircle, 60, true);
    }
    // Members are built in the order declared, so this has to stay above layer.
    ServicesInstalled installed;
    CMangaCore page{nullptr, nullptr};
    CMangaLayer layer;
};

TEST_F(ScreenedLayer, FullInkIsSolidAndPaperHasNoTiles) {
    ASSERT_NE(dynamic_cast<CHalftoneData*>(layer.halftone.get()), nullptr);
    EXPECT_EQ(layer.halftone->CellWidth(), 7);
    layer.UpdateHalftone();
    EXPECT_TRUE(layer.img1.AllocatedRect().IsNull());
    layer.img8.Fill(Bpp8(255));
    // Levels 255 and 0 give ink and paper wherever they fall in the pattern, so the expected
    // result needs no lookup.
    layer.img8.PixelSet(650, 450, Bpp8(0)); // one allocated tile among flat cells
    layer.UpdateHalftone();
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 700; ++x)
            ASSERT_EQ(layer.img1.PixelGet(x, y).v, !(x == 650 && y == 450)) << x << ", " << y;
}

TEST_F(ScreenedLayer, DotsFollowThePagePatternInParallelAndSerially) {
    NSrand(11);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 450; ++x) layer.img8.PixelSet(x, y, Bpp8(uint8_t(NRand() % 256)));
    layer.SetOffset(-256, -128);
    const bool was = NMultiThread();
    NSetMultiThread(false);
    layer.UpdateHalftone();
    CImageTile1 serial;
    // The second update overwrites img1, so the serial result is kept apart.
    serial.Copy(layer.img1);
    NSetMultiThread(true);
    layer.UpdateHalftone();
    // Restored before the first ASSERT, because a failing one leaves the test at once.
    NSetMultiThread(was);
    const auto& cells = static_cast<const CHalftoneData&>(*layer.halftone);
    int ox, oy;
    CMangaLayer::GetHalftoneOffset(cells, layer.OfsX(), layer.OfsY(), &ox, &oy);
    // The checkerboard of 7-pixel cells repeats every 14 pixels, and -256 folds into that range as
    // 10.
    EXPECT_EQ(ox, 256 % 14 ? 14 - 256 % 14 : 0);
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 700; ++x) {
            const int bit = layer.img1.PixelGet(x, y).v;
            ASSERT_EQ(bit, serial.PixelGet(x, y).v) << x << ", " << y;
            ASSERT_EQ(bit, cells.DitherPixel(x + ox, y + oy, layer.img8.PixelGet(x, y).v).v & 1)
                << x << ", " << y;
        }
    }
}

} // namespace
} // namespace kiln
