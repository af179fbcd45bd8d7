/*
 * Checks the steps that come before a blit or fill touches pixels: clipping a rectangle to its
 * images, and the defaults of the parameter records. The clip functions rewrite the record in
 * place and answer whether anything is left to draw. Most cases run from tables that compare the
 * complete record, so a change to any coordinate shows up, including in refused calls. The number
 * tests pin operation values that other code may use as plain integers.
 */
#include "core/image/blt_info.h"
#include "core/image/clip.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <tuple>

namespace kiln {
namespace {

// The tuple holds references, not copies, so the record must outlive the comparison. A temporary
// passed inside EXPECT_EQ lives long enough.
auto Tie(const TClipBltInfo& r) {
    return std::tie(r.sx, r.sy, r.w, r.h, r.dx, r.dy);
}
auto Tie(const TClipFillInfo& r) {
    return std::tie(r.x, r.y, r.w, r.h);
}

TEST(BltParamsTest, ClipBltInfoCases) {
    const TClipSize src{100, 80}, dst{50, 40};
    struct Case {
        const char* what;
        // The order is sx, sy, w, h, dx, dy. Cutting one side moves the other by the same amount:
        // with sx -5, w 20 and dx 10, five columns go, leaving sx 0, w 15 and dx 15.
        TClipBltInfo in, want;
        bool ok;
    } cases[] = {
        {"inside", {1, 2, 10, 10, 3, 4}, {1, 2, 10, 10, 3, 4}, true},
        {"source left of its image", {-5, 0, 20, 10, 10, 0}, {0, 0, 15, 10, 15, 0}, true},
        {"source above its image", {0, -7, 10, 20, 0, 5}, {0, 0, 10, 13, 0, 12}, true},
        {"destination left of its image", {10, 10, 20, 5, -6, 3}, {16, 10, 14, 5, 0, 3}, true},
        {"destination above its image", {10, 10, 5, 20, 0, -8}, {10, 18, 5, 12, 0, 0}, true},
        {"past the source's right and bottom", {90, 75, 30, 30, 0, 0}, {90, 75, 10, 5, 0, 0}, true},
        {"past the destination's right and bottom", {0, 0, 30, 30, 40, 35}, {0, 0, 10, 5, 40, 35}, true},
        // Refused at once: the record stays as it was.
        {"destination far left", {0, 0, 10, 10, -10, 0}, {0, 0, 10, 10, -10, 0}, false},
        {"destination far right", {0, 0, 10, 10, 50, 0}, {0, 0, 10, 10, 50, 0}, false},
        {"source far right", {100, 0, 10, 10, 0, 0}, {100, 0, 10, 10, 0, 0}, false},
        {"source far above", {0, -11, 10, 10, 0, 0}, {0, -11, 10, 10, 0, 0}, false},
        // Refused late: nothing left after clipping, the record holds the clipped values.
        {"source ends at its left edge", {-10, 0, 10, 10, 20, 0}, {0, 0, 0, 10, 30, 0}, false},
        {"both clips together leave nothing", {-5, 0, 10, 10, 45, 0}, {0, 0, 0, 10, 50, 0}, false},
    };
    for (const Case& c : cases) {
        // Clipping works in place, so each case runs on a copy and the table keeps its input for
        // comparison.
        TClipBltInfo r = c.in;
        EXPECT_EQ(ClipBltInfo(src, dst, r), c.ok) << c.what;
        EXPECT_EQ(Tie(r), Tie(c.want)) << c.what;
    }
}

TEST(BltParamsTest, ClipBltInfoNearTheEndsOfTheIntRange) {
    const TClipSize size{100, 100};
    // The source ends at INT_MIN + 1 + INT_MAX = 0, so nothing is visible. Moving dx right by the
    // cut columns would give INT_MAX - 1 + INT_MAX, which does not fit an int, so the refusal must
    // not depend on that sum.
    TClipBltInfo r{INT_MIN + 1, 0, INT_MAX, 10, INT_MAX - 1, 0};
    EXPECT_FALSE(ClipBltInfo(size, size, r));
    r = TClipBltInfo{-INT_MAX, 0, INT_MAX, 10, 5, 0};
    EXPECT_FALSE(ClipBltInfo(size, size, r));
    r = TClipBltInfo{0, 0, INT_MAX, INT_MAX, -5, -5};
    EXPECT_TRUE(ClipBltInfo(size, size, r));
    // The destination cut moves the source start to 5, and 100 - 5 leaves 95 columns and rows.
    EXPECT_EQ(Tie(r), Tie(TClipBltInfo{5, 5, 95, 95, 0, 0}));
}

TEST(BltParamsTest, ClipFillInfoCases) {
    struct Case {
        TClipSize size;
        // The order is x, y, w, h, and a refused record stays as it was. Right and bottom edges
        // are exclusive: x -3 with w 3 ends at 0 and is refused, while x 3 with w 10 on a width of
        // 5 keeps 2 columns.
        TClipFillInfo in, want;
        bool ok;
    } cases[] = {
        {{5, 5}, {-10, -10, 20, 20}, {0, 0, 5, 5}, true},
        {{5, 5}, {1, 2, 2, 2}, {1, 2, 2, 2}, true},
        {{5, 5}, {3, 4, 10, 10}, {3, 4, 2, 1}, true},
        {{5, 5}, {5, 0, 1, 1}, {5, 0, 1, 1}, false},
        {{5, 5}, {-3, 0, 3, 1}, {-3, 0, 3, 1}, false},
        {{5, 5}, {0, 0, 0, 3}, {0, 0, 0, 3}, false},
        {{5, 5}, {0, 0, 3, -1}, {0, 0, 3, -1}, false},
        {{5, 5}, {INT_MAX, 0, INT_MAX, 1}, {INT_MAX, 0, INT_MAX, 1}, false},
        {{5, 5}, {-INT_MAX, 0, INT_MAX, 1}, {-INT_MAX, 0, INT_MAX, 1}, false},
    };
    for (const Case& c : cases) {
        TClipFillInfo r = c.in;
        EXPECT_EQ(ClipFillInfo(c.size, r), c.ok) << c.in.x << "," << c.in.y << "," << c.in.w << "," << c.in.h;
        EXPECT_EQ(Tie(r), Tie(c.want)) << c.in.x << "," << c.in.y << "," << c.in.w << "," << c.in.h;
    }
}

TEST(BltParamsTest, ClipBltStrInfoStretchesAndAligns) {
    const TClipSize src{100, 100}, dst{200, 200};
    // Doubling: half a source pixel per destination pixel.
    TClipBltStrInfo r{10, 20, 30, 40, 0, 0, 60, 80, 0, 0};
    ASSERT_TRUE(ClipBltStrInfo(src, dst, r));
    // The step is source size over destination size, here 30 / 60.
    EXPECT_EQ(r.stepX, 0.5);
    EXPECT_EQ(r.stepY, 0.5);
    EXPECT_EQ(r.dw, 60);
    EXPECT_EQ(r.dh, 80);
    EXPECT_EQ(r.sx, 10);

    // A fractional destination start moves the source start back so that sampling begins
    // at destination column 2.
    r = TClipBltStrInfo{10, 10, 20, 20, 2.5, 0, 40, 40, 0, 0};
    ASSERT_TRUE(ClipBltStrInfo(src, dst, r));
    // Column 2 lies half a pixel before 2.5, and half a pixel at step 0.5 is 0.25 of a source
    // pixel, so sx becomes 9.75.
    EXPECT_DOUBLE_EQ(r.sx, 10 - 0.5 * 0.5);

    // A source left of its image moves the destination start right by the same share.
    r = TClipBltStrInfo{-10, 0, 50, 50, 0, 0, 100, 100, 0, 0};
    ASSERT_TRUE(ClipBltStrInfo(src, dst, r));
    EXPECT_EQ(r.sx, 0);
    // Ten source pixels are cut, and at step 0.5 they cover 20 destination pixels, which leaves 80
    // of 100.
    EXPECT_EQ(r.dx, 20);
    EXPECT_EQ(r.dw, 80);

    // A destination left of its image moves the source start right.
    r = TClipBltStrInfo{0, 0, 50, 50, -20, 0, 100, 100, 0, 0};
    ASSERT_TRUE(ClipBltStrInfo(src, dst, r));
    EXPECT_EQ(r.sx, 10);
    EXPECT_EQ(r.sw, 40);
    EXPECT_EQ(r.dw, 80);
    EXPECT_EQ(r.dx, 0);

    // Past the source's right edge the destination width shrinks; the width is rounded up.
    r = TClipBltStrInfo{90, 0, 20, 10, 0, 0, 30, 10, 0, 0};
    ASSERT_TRUE(ClipBltStrInfo(src, dst, r));
    // Ten source columns remain from 90 to 100. At a step of 20 / 30 they fill 15 destination
    // columns.
    EXPECT_EQ(r.dw, 15);
    r = TClipBltStrInfo{0, 0, 10, 10, 195.5, 0, 10, 10, 0, 0};
    ASSERT_TRUE(ClipBltStrInfo(src, dst, r));
    EXPECT_EQ(r.dw, 5); // 4.5 rounded up
}

TEST(BltParamsTest, ClipBltStrInfoRefusesEmptyAndBrokenRectangles) {
    const TClipSize src{100, 100}, dst{100, 100};
    const double nan = std::nan("");
    // The trailing sevens sit in stepX and stepY, so a step stored before the refusal would be
    // noticed.
    const TClipBltStrInfo refused[] = {
        {0, 0, 10, 10, 0, 0, 0, 10, 7, 7},
        {0, 0, 10, 10, 0, 0, 10, -1, 7, 7},
        {0, 0, 0, 10, 0, 0, 10, 10, 7, 7},
        {0, 0, 10, nan, 0, 0, 10, 10, 7, 7},
        {nan, 0, 10, 10, 0, 0, 10, 10, 7, 7},
        {0, 0, 1e308, 10, 0, 0, 1e-308, 10, 7, 7}, // a step too large for a double
    };
    for (const TClipBltStrInfo& in : refused) {
        TClipBltStrInfo r = in;
        EXPECT_FALSE(ClipBltStrInfo(src, dst, r));
        // Bytes are compared because a NaN is unequal to itself, so comparing fields would fail
        // even on an unchanged record.
        EXPECT_EQ(std::memcmp(&r, &in, sizeof r), 0) << "changed before refusing";
    }
    TClipBltStrInfo r{0, 0, 10, 10, 100, 0, 10, 10, 0, 0};
    EXPECT_FALSE(ClipBltStrInfo(src, dst, r)); // entirely right of the destination
    r = TClipBltStrInfo{0, 0, 10, 10, -10, 0, 10, 10, 0, 0};
    EXPECT_FALSE(ClipBltStrInfo(src, dst, r)); // entirely left of it
}

TEST(BltParamsTest, SkipableOperations) {
    // Where SkipableOp answers true, BltRect may pass over empty rows of a tiled source. Wrongly
    // adding one of the four exceptions would leave old destination pixels where the operation has
    // to change them.
    for (int op = 0; op <= 57; ++op) {
        const bool dependsOnDestination = op == 0 || op == 5 || op == 27 || op == 31;
        EXPECT_EQ(SkipableOp(TBltType(op)), !dependsOnDestination) << op;
    }
    EXPECT_EQ(BltLuminosityDA, 57);
    EXPECT_EQ(BltPaintOutside, 27);
}

TEST(BltParamsTest, RecordDefaults) {
    const CBltInfo<TBpp16> b16;
    EXPECT_EQ(b16.op, BltCopy);
    // Full opacity follows the channel width: 65535 for 16-bit channels and 255 for the 8-bit and
    // 1-bit pixels.
    EXPECT_EQ(b16.opacity, 65535);
    EXPECT_EQ(b16.tolerance, 1);
    EXPECT_EQ(b16.cacheIndex, -1);
    // An OR of the fields is zero only if every one of them is zero.
    EXPECT_EQ(b16.updated.x | b16.updated.y | b16.updated.width | b16.updated.height, 0);
    EXPECT_EQ(b16.keyColor.v | b16.paintColor.v | b16.spareColor.v, 0);
    EXPECT_EQ(b16.matchColor.Word(), 0u);
    EXPECT_EQ(CBltInfo<TBpp32>().opacity, 255);
    EXPECT_EQ(CBltInfo<TBpp32>().paintColor.Word(), 0u);
    EXPECT_EQ(CBltInfo<TBpp1>().opacity, 255);
    EXPECT_EQ(CBltInfo<TBpp64>().opacity, 65535);

    const CFillInfo<TBpp64> f64;
    EXPECT_EQ(f64.op, FillCopy);
    EXPECT_EQ(f64.opacity, 65535);
    EXPECT_EQ(f64.color.Word(), 0u);
    EXPECT_EQ(CFillInfo<TBpp8>().opacity, 255);
    EXPECT_EQ(FillMax, 6);
}

} // namespace
} // namespace kiln
