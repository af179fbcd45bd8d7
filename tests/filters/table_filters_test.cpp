// The adjustments built on the table pass: which table reaches which channel, and the 8-bit
// forms that read a single record or curve.
#include "core/filters/table_filters.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiln {
namespace {

// Sets the two output ends and leaves the other fields at their defaults, so a value v becomes
// black + v * (white - black) / 255: (0, 255) keeps it, (255, 0) gives 255 - v, and (100, 100)
// gives 100 whatever comes in.
TLevelTableInfo OutputRange(int black, int white) {
    TLevelTableInfo info;
    info.outputBlack = black;
    info.outputWhite = white;
    return info;
}

// The products stay doubles and are not clamped here: Scaled(2.0) runs up to 510, past what an
// 8-bit channel can hold.
TToneCurveTable Scaled(double k) {
    TToneCurveTable curve;
    for (size_t v = 0; v < 256; ++v) curve[v] = double(v) * k;
    return curve;
}

TEST(TableFiltersTest, EachChannelGetsItsOwnTable) {
    struct Case {
        const char* what;
        std::function<void(const CFilterInfo*, CImageTile32*)> run;
        // The fields go blue, green, red, alpha, whereas the filters take red first, so a mix-up
        // of the two orders shows: multiply by 50, 200, 0 percent gives R 200 / 2 = 100, G 120 * 2
        // = 240 and B 0.
        TBpp32 result; // of the pixel B 60, G 120, R 200, A 255
    } const cases[] = {
        {"level",
         [](const CFilterInfo* i, CImageTile32* im) {
             FilterLevel(i, im, {OutputRange(0, 255), OutputRange(255, 0), OutputRange(100, 100)});
         },
         TBpp32{100, 135, 200, 255}},
        {"multiply", [](const CFilterInfo* i, CImageTile32* im) { FilterMul(i, im, 50, 200, 0); },
         TBpp32{0, 240, 100, 255}},
        {"curve",
         [](const CFilterInfo* i, CImageTile32* im) {
             FilterCurve(i, im, Scaled(0.5), Scaled(1.0), Scaled(2.0));
         },
         TBpp32{120, 120, 100, 255}},
        {"posterise 2", [](const CFilterInfo* i, CImageTile32* im) { FilterPoster(i, im, 2); },
         TBpp32{0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImageTile32 image;
        ASSERT_TRUE(image.Resize(10, 10));
        image.PixelSet(4, 4, TBpp32{60, 120, 200, 255});
        CFilterInfo info;
        info.rect = NRECT(0, 0, 10, 10);
        c.run(&info, &image);
        EXPECT_EQ(image.PixelGet(4, 4), c.result);
    }
}

TEST(TableFiltersTest, DensitiesTakeTheFirstRecordOrTheOneCurve) {
    struct Case {
        const char* what;
        std::function<void(const CFilterInfo*, CImageTile8*)> run;
        int result; // of the density 200
    } const cases[] = {
        {"level ignores the green and blue records",
         [](const CFilterInfo* i, CImageTile8* im) {
             // Through the first record 200 comes out as 255 - 200 = 55; the second would give 0
             // and the third 9, so reading the wrong record cannot pass.
             FilterLevel(i, im, {OutputRange(255, 0), OutputRange(0, 0), OutputRange(9, 9)});
         },
         55},
        {"posterise 3", [](const CFilterInfo* i, CImageTile8* im) { FilterPoster(i, im, 3); }, 255},
        {"curve", [](const CFilterInfo* i, CImageTile8* im) { FilterCurve(i, im, Scaled(0.25)); }, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImageTile8 image;
        ASSERT_TRUE(image.Resize(10, 10));
        image.PixelSet(4, 4, TBpp8{200});
        CFilterInfo info;
        info.rect = NRECT(0, 0, 10, 10);
        c.run(&info, &image);
        EXPECT_EQ(image.PixelGet(4, 4).v, c.result);
    }
}

} // namespace
} // namespace kiln
