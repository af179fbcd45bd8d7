#include "core/filters/raster_services.h"

#include "core/brush/brush_gauss_blur.h"
#include "core/commands/texture_fill_hook.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/engine/halftone_cells.h"
#include "core/engine/histogram_counter.h"
#include "core/filters/dither.h"
#include "core/filters/dither_table.h"
#include "core/filters/filter_texture.h"
#include "core/filters/halftone_data.h"
#include "core/image/dab_services.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kiln {
namespace {

TEST(RasterServices, InstallsTheFadeAndDitherTablesForTheDabs) {
    InstallRasterServices();
    EXPECT_EQ(DabDitherTable(), g_ditherTable);
    // A soft dab reads entries up to trunc(4 r) of a table of trunc((r + 5) x 4): full at the
    // centre, falling toward the rim. The last entry is read so that a short table shows under
    // the address sanitizer.
    for (double r : {0.5, 3.0, 99.9, 2000.0}) {
        int32_t* table = DabCreateFadeTable(r, 255, 1.0);
        ASSERT_NE(table, nullptr);
        const int count = int((r + 5.0) * 4.0), steps = int(4.0 * r);
        EXPECT_EQ(table[0], 255);
        EXPECT_LE(table[steps], table[0]);
        EXPECT_GE(table[count - 1], 0);
        std::free(table);
    }
    SetDabFadeTableBuilder(nullptr);
    EXPECT_EQ(DabCreateFadeTable(10, 255, 1.0), nullptr);
}

TEST(RasterServices, GivesTheBlurBrushItsGaussianBlur) {
    InstallRasterServices();
    CImageTile8 image;
    image.Resize(64, 64);
    image.PixelSet(32, 32, TBpp8{255});
    BrushGaussBlur(NRECT(16, 16, 32, 32), &image, 2.0);
    EXPECT_LT(image.PixelGet(32, 32).v, 255);
    EXPECT_GT(image.PixelGet(33, 32).v, 0);
    SetBrushGaussBlur(nullptr, nullptr);
}

TEST(RasterServices, GiveLayersTheirToneCellsAndHistogramCounters) {
    InstallRasterServices();
    const std::unique_ptr<CHalftoneCells> cells = NewHalftoneCells();
    EXPECT_NE(dynamic_cast<CHalftoneData*>(cells.get()), nullptr);
    const THistogramCounters& counters = HistogramCounters();
    EXPECT_NE(counters.combined32, nullptr);
    EXPECT_NE(counters.channels32, nullptr);
    EXPECT_NE(counters.values8, nullptr);
}

TEST(RasterServices, GiveTheCommandsTheTextureFillsAndTheProgramItsBinarisationRule) {
    InstallRasterServices();
    const TTextureFills& fills = TextureFills();
    EXPECT_EQ(fills.fill32, &FilterTexture32);
    EXPECT_EQ(fills.fill8, &FilterTexture8);
    EXPECT_EQ(fills.fill1, &FilterTexture1);
    ASSERT_NE(AM(), nullptr);
    const CDitherSource* rule = AM()->System()->dither.get();
    EXPECT_NE(dynamic_cast<const CDither*>(rule), nullptr);
    // A second start keeps the rule the binarisation dialog may have changed.
    InstallRasterServices();
    EXPECT_EQ(AM()->System()->dither.get(), rule);
}

} // namespace
} // namespace kiln
