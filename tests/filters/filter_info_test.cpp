// The range and mask a filter gets from its layer and the selection.
#include "core/filters/filter_info.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The range comes out in the layer's own pixels and follows whole 128-pixel cells of the
// selection, not its painted outline. The rectangle at (130, 10) lies in the cell at (128, 0);
// taking off the layer's position (10, 20) gives (118, -20). A selection of the whole page limits
// nothing, so the range falls back to the image's own rectangle with no mask.
TEST(FilterInfoTest, ASelectionThatLimitsBoundsTheRangeAndGovernsThePixels) {
    CImageTile32 image;
    image.Resize(512, 384);
    struct Case {
        const char* what;
        NRECT selected;
        NRECT range;
        bool masked;
    };
    const Case cases[] = {
        {"no selection", NRECT(), NRECT(0, 0, 512, 384), false},
        {"a painted rectangle", NRECT(130, 10, 20, 20), NRECT(118, -20, 128, 128), true},
        {"whole cells", NRECT(0, 0, 256, 256), NRECT(-10, -20, 256, 256), true},
        {"the whole page", NRECT(0, 0, 512, 384), NRECT(0, 0, 512, 384), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImageTile8 mask;
        mask.Resize(512, 384);
        CFillInfo<TBpp8> fill;
        fill.color = Bpp8(255);
        if (!c.selected.IsNull())
            mask.Fill(&fill, c.selected.x, c.selected.y, c.selected.width, c.selected.height);
        for (int row = 0; row < mask.Rows(); ++row)
            for (int col = 0; col < mask.Cols(); ++col) mask.Optimize(col, row);
        CFilterInfo info;
        // The layer lies at (10, 20) on the page.
        info.Set(image, 10, 20, &mask, nullptr);
        EXPECT_EQ(info.rect, c.range);
        EXPECT_EQ(info.mask != nullptr, c.masked);
    }
}

// In these cases a count is the side divided by 128, rounded up, plus 2: width 300 gives 3 + 2 = 5
// columns, height 129 gives 2 + 2 = 4 rows, and an empty side still gives 2.
TEST(FilterInfoTest, TheTileRangeCoversTheRectangleAndTwoTilesMore) {
    struct Case {
        NRECT rect;
        int x, y, columns, rows;
    } const cases[] = {
        {NRECT(100, 0, 100, 100), 0, 0, 3, 3},
        {NRECT(0, 0, 0, 0), 0, 0, 2, 2},
        {NRECT(256, 130, 128, 129), 2, 1, 3, 4},
        // Division truncating toward zero: -130 gives column -1, -10 row 0.
        {NRECT(-130, -10, 300, 20), -1, 0, 5, 3},
    };
    for (const Case& c : cases) {
        // No case expects 9, so an output left unwritten shows up as a failure.
        int x = 9, y = 9, columns = 9, rows = 9;
        GetFilterRange(c.rect, &x, &y, &columns, &rows);
        EXPECT_EQ(x, c.x) << c.rect.x;
        EXPECT_EQ(y, c.y) << c.rect.y;
        EXPECT_EQ(columns, c.columns) << c.rect.width;
        EXPECT_EQ(rows, c.rows) << c.rect.height;
    }
}

} // namespace
} // namespace kiln
