// The pooled blur built aside, for a blur the artist may stop: once whole it writes the bytes of
// the blur in place, and stopped at its first report it leaves the image exactly as it was. The
// reports come from the calling thread and move forward to the end.
#include "core/filters/gauss_blur.h"

#include "core/base/tick.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace kiln {
namespace {

// Tall enough for two rounds of bands along the rows.
constexpr int kAsideW = 200, kAsideH = 1700;

// A clock that jumps a second at every read, so the progress throttle lets every report through.
uint32_t g_asideTick = 0;
uint32_t AsideClock() {
    return g_asideTick += 1000;
}

// What the fake progress window saw, and whether it asks to stop.
struct TAsideReports {
    std::vector<double> percents;
    bool onCallingThread = true;
    std::thread::id caller;
    bool stopAtFirst = false;
};
TAsideReports* g_asideReports = nullptr;

bool AsideCallback(CProgressCallbackInfo info) {
    g_asideReports->percents.push_back(info.percent);
    g_asideReports->onCallingThread &= std::this_thread::get_id() == g_asideReports->caller;
    return !g_asideReports->stopAtFirst;
}

class GaussBlurAside : public ::testing::Test {
protected:
    GaussBlurAside() {
        reports.caller = std::this_thread::get_id();
        g_asideReports = &reports;
        NSetTickSource(&AsideClock);
        mask.Resize(kAsideW, kAsideH);
        for (int y = 40; y < 1500; ++y)
            for (int x = 30; x < 180; ++x) mask.PixelSet(x, y, TBpp8{uint8_t(x < 100 ? 255 : x + 70)});
    }
    ~GaussBlurAside() override {
        NSetTickSource(nullptr);
        g_asideReports = nullptr;
    }

    // Noise of every alpha in bands, empty cells between.
    template <class Tile> static void Paint(Tile& image) {
        image.Resize(kAsideW, kAsideH);
        uint32_t seed = 9;
        for (int y = 0; y < kAsideH; ++y)
            for (int x = 0; x < kAsideW; ++x) {
                seed = seed * 214013 + 2531011;
                if ((x / 40 + y / 90) % 3 == 0) continue;
                if constexpr (std::is_same_v<Tile, CImageTile32>)
                    image.PixelSet(x, y,
                                   TBpp32{uint8_t(seed >> 8), uint8_t(seed >> 16), uint8_t(x + y),
                                          uint8_t((x + y) % 7 == 0 ? 0 : seed >> 24)});
                else
                    image.PixelSet(x, y, TBpp8{uint8_t(seed >> 24)});
            }
    }

    template <class Tile> static std::vector<uint32_t> Words(const Tile& image) {
        std::vector<uint32_t> words;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                if constexpr (std::is_same_v<Tile, CImageTile32>)
                    words.push_back(image.PixelGet(x, y).Word());
                else
                    words.push_back(image.PixelGet(x, y).v);
            }
        return words;
    }

    CFilterInfo Info(const NRECT& range, bool masked) const {
        CFilterInfo info;
        info.callback = &AsideCallback;
        info.rect = range;
        if (masked) info.mask = const_cast<CImageTile8*>(&mask);
        return info;
    }

    // Built aside and placed: the bytes of the blur on one thread, reports moving to the end.
    template <class Tile> void ExpectSameBytes(double radius, const NRECT& range, bool masked) {
        Tile expected, aside;
        Paint(expected);
        Paint(aside);
        CFilterInfo info = Info(range, masked);
        GaussBlurBox(&info, &expected, radius);
        reports.percents.clear();
        CGaussBlurAside<Tile> blur;
        ASSERT_TRUE(blur.Build(info, aside, radius));
        blur.Place(info, aside);
        EXPECT_TRUE(Words(aside) == Words(expected));
        ASSERT_GT(reports.percents.size(), 1u);
        for (size_t i = 1; i < reports.percents.size(); ++i)
            EXPECT_GT(reports.percents[i], reports.percents[i - 1]);
        EXPECT_DOUBLE_EQ(reports.percents.back(), 100.0);
    }

    // Stopped at the first report: false, the image untouched, nothing to place.
    template <class Tile> void ExpectStopKeepsImage(double radius, bool masked) {
        Tile image;
        Paint(image);
        const std::vector<uint32_t> before = Words(image);
        const CFilterInfo info = Info(NRECT(0, 0, kAsideW, kAsideH), masked);
        reports.percents.clear();
        reports.stopAtFirst = true;
        CGaussBlurAside<Tile> blur;
        EXPECT_FALSE(blur.Build(info, image, radius));
        EXPECT_TRUE(blur.Stopped());
        EXPECT_EQ(reports.percents.size(), 1u) << "no round starts after the answer";
        blur.Place(info, image);
        EXPECT_TRUE(Words(image) == before);
        reports.stopAtFirst = false;
    }

    TAsideReports reports;
    CImageTile8 mask;
};

// Exact kernel and box passes, the whole image (its cells taken over) and a range that leaves
// it, with and without a mask, colour and density.
TEST_F(GaussBlurAside, PlacedResultHasTheBytesOfTheBlur) {
    const NRECT ranges[] = {NRECT(0, 0, kAsideW, kAsideH), NRECT(-20, 70, 170, 1700)};
    for (double radius : {2.0, 9.0})
        for (const NRECT& range : ranges)
            for (bool masked : {false, true}) {
                SCOPED_TRACE(std::to_string(radius) + " x " + std::to_string(range.x) +
                             (masked ? " masked" : ""));
                ExpectSameBytes<CImageTile32>(radius, range, masked);
                ExpectSameBytes<CImageTile8>(radius, range, masked);
            }
    EXPECT_TRUE(reports.onCallingThread);
}

TEST_F(GaussBlurAside, StoppedAtTheFirstReportTheImageStaysAsItWas) {
    for (double radius : {3.0, 20.0})
        for (bool masked : {false, true}) {
            SCOPED_TRACE(std::to_string(radius) + (masked ? " masked" : ""));
            ExpectStopKeepsImage<CImageTile32>(radius, masked);
            ExpectStopKeepsImage<CImageTile8>(radius, masked);
        }
}

// A tile of the work images that cannot be had, early or late in the passes: nothing is placed.
TEST_F(GaussBlurAside, ShortOfMemoryTheImageStaysAsItWas) {
    for (int after : {0, 3, 40}) {
        SCOPED_TRACE(after);
        CImageTile32 image;
        Paint(image);
        const std::vector<uint32_t> before = Words(image);
        const CFilterInfo info = Info(NRECT(0, 0, kAsideW, kAsideH), false);
        CGaussBlurAside<CImageTile32> blur;
        const CAllocationWatch watch;
        NImageMallocFailNext(1, after);
        const bool built = blur.Build(info, image, 12.0);
        NImageMallocFailNext(0);
        ASSERT_TRUE(watch.Failed());
        EXPECT_FALSE(built);
        EXPECT_FALSE(blur.Stopped());
        blur.Place(info, image);
        EXPECT_TRUE(Words(image) == before);
    }
}

} // namespace
} // namespace kiln
