// Printing a page as bands: where the page lands for each placement and resolution, which
// bands are sent and with what pixels on both paths, and a composite that fails.
#include "app/mainwindow/print/print_bands.h"
#include "platform/print_out_info.h"
#include "print_page_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace print_bands_test {

// Both axes share one resolution and only the printable size is given, so the tests' positions
// count from the corner of the printable area.
CPrintOutInfo Printer(int dpi, int printableWidth, int printableHeight) {
    CPrintOutInfo info;
    info.dpiX = info.dpiY = dpi;
    info.printableWidth = printableWidth;
    info.printableHeight = printableHeight;
    return info;
}

// Scale is printer dpi over page dpi. On the 4800 x 6400 printable area the centre is (2400,
// 3200), and half the scaled page is taken off it: 1000 x 2.0 = 2000 pixels wide, so x = 2400 -
// 1000 = 1400.
TEST(PrintPlanTest, ScaleAndPosition) {
    struct Case {
        int printerDpi, pageDpi, width, height, placement;
        double scale;
        bool oneToOne;
        int x, y;
    } cases[] = {
        {600, 600, 200, 300, PrintUpperLeft, 1.0, true, 0, 0},
        {600, 600, 200, 300, PrintCenter, 1.0, true, 2400 - 100, 3200 - 150},
        {1200, 600, 1000, 1500, PrintCenter, 2.0, false, 2400 - 1000, 3200 - 1500},
        {1200, 600, 1000, 1500, PrintUpperLeft, 2.0, false, 0, 0},
        // 1001 x 12 / 7 = 1716 and 701 x 12 / 7 = 1201.7 printer pixels; halves truncate.
        {600, 350, 1001, 701, PrintCenter, 600.0 / 350, false, 2400 - 858, 3200 - 600},
    };
    for (const Case& c : cases) {
        const TPrintPlan plan =
            MakePrintPlan(Printer(c.printerDpi, 4800, 6400), c.width, c.height, c.pageDpi, c.placement);
        EXPECT_DOUBLE_EQ(plan.scale, c.scale) << c.printerDpi << "/" << c.pageDpi;
        EXPECT_EQ(plan.oneToOne, c.oneToOne) << c.printerDpi << "/" << c.pageDpi;
        EXPECT_EQ(plan.x, c.x) << c.printerDpi << "/" << c.pageDpi << " placement " << c.placement;
        EXPECT_EQ(plan.y, c.y) << c.printerDpi << "/" << c.pageDpi << " placement " << c.placement;
    }
}

struct TSentBand {
    int x, y;
    CImage32 pixels;
};

class CRecordingSink : public CPrintBandSink {
public:
    void Put(const CImage32& band, int x, int y) override {
        sent.push_back({x, y, {}});
        sent.back().pixels.Copy(band);
    }
    std::vector<TSentBand> sent;
};

// RecordCount is a free function with no context argument, so its counts land in a global. The
// fixture's constructor empties it, or one test's counts would run on into the next.
std::vector<int> g_counts;
bool RecordCount(CProgressCallbackInfo info) {
    if (info.kind == CProgressCallbackInfo::KindCount) g_counts.push_back(info.count);
    return true;
}

// Coordinates are the band's own: page row 270 in the band sent at 256 is row 14. The whole word
// is returned, so checks cover alpha as well as colour.
uint32_t At(const TSentBand& band, int x, int y) {
    return band.pixels.PixelGet(x, y).Word();
}

class PrintBandsTest : public ::testing::Test {
protected:
    // Members are built before this body, so fixture already has its layer to ink. At 128 rows a
    // band, rows 10..19 lie in band 0 (0..127) and rows 270..279 in band 2 (256..383).
    PrintBandsTest() {
        // Ink in band 0 and band 2 of a 300-row page; band 1 stays white.
        fixture.Ink(NRECT(20, 10, 30, 10));
        fixture.Ink(NRECT(20, 270, 30, 10));
        g_counts.clear();
    }
    bool Print(int printerDpi, int placement) {
        // The size and page dpi repeat those given to fixture and must change with it. A 600 dpi
        // printer takes the one-to-one path, 1200 dpi the scaled one at 2.0.
        const TPrintPlan plan = MakePrintPlan(Printer(printerDpi, 1000, 1000), 200, 300, 600, placement);
        CPageComposer composer(fixture.page, false);
        return PrintBands(plan, composer, sink, RecordCount);
    }

    CPrintPage fixture{200, 300, 600};
    CRecordingSink sink;
};

TEST_F(PrintBandsTest, OneToOneSendsTheInkedBandsOfTheComposite) {
    ASSERT_TRUE(Print(600, PrintUpperLeft));
    ASSERT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(sink.sent[0].y, 0);
    EXPECT_EQ(sink.sent[1].y, 256);
    for (const TSentBand& band : sink.sent) {
        EXPECT_EQ(band.x, 0);
        EXPECT_EQ(band.pixels.width, 200);
        EXPECT_EQ(band.pixels.height, 128);
    }
    EXPECT_EQ(At(sink.sent[0], 25, 15), 0xFF000000u);
    EXPECT_EQ(At(sink.sent[0], 55, 15), 0xFFFFFFFFu);
    EXPECT_EQ(At(sink.sent[1], 25, 270 - 256), 0xFF000000u);
    EXPECT_EQ(At(sink.sent[1], 25, 127), 0xFFFFFFFFu) << "past the page's end is paper";
    // One report for each band sent and none for the white one; the values equal the band index
    // plus one, 0 + 1 and 2 + 1.
    EXPECT_EQ(g_counts, (std::vector<int>{1, 3}));
}

TEST_F(PrintBandsTest, OneToOneCentred) {
    ASSERT_TRUE(Print(600, PrintCenter));
    ASSERT_EQ(sink.sent.size(), 2u);
    // The 200 x 300 page starts at (400, 350) on the 1000 x 1000 area; a band's page row is added
    // to that, which puts band 2 at 350 + 256 = 606.
    EXPECT_EQ(sink.sent[0].x, 500 - 100);
    EXPECT_EQ(sink.sent[0].y, 500 - 150);
    EXPECT_EQ(sink.sent[1].y, 500 - 150 + 256);
}

TEST_F(PrintBandsTest, ScaledDrawsThePageIntoPrintableWideBands) {
    // Twice the size: the page covers printer rows 0..599, ink at rows 20..39 and 540..559.
    ASSERT_TRUE(Print(1200, PrintUpperLeft));
    ASSERT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(sink.sent[0].y, 0);
    // Scaled bands are 256 printer rows high: band 1, rows 256..511, has no ink and is left out,
    // so the second one sent starts at 2 x 256.
    EXPECT_EQ(sink.sent[1].y, 512);
    for (const TSentBand& band : sink.sent) {
        EXPECT_EQ(band.x, 0);
        EXPECT_EQ(band.pixels.width, 1000);
        EXPECT_EQ(band.pixels.height, 256);
    }
    // Page columns 20..49 become 40..99, so the first two checks hit opposite corners of the ink
    // and the next two the pixels just left of it and below it.
    EXPECT_EQ(At(sink.sent[0], 40, 20), 0xFF000000u);
    EXPECT_EQ(At(sink.sent[0], 99, 39), 0xFF000000u);
    EXPECT_EQ(At(sink.sent[0], 39, 20), 0xFFFFFFFFu);
    EXPECT_EQ(At(sink.sent[0], 40, 40), 0xFFFFFFFFu);
    EXPECT_EQ(At(sink.sent[0], 500, 20), 0xFFFFFFFFu) << "beside the page is paper";
    EXPECT_EQ(At(sink.sent[1], 40, 540 - 512), 0xFF000000u);
    EXPECT_EQ(g_counts, (std::vector<int>{0, 2}));
}

TEST_F(PrintBandsTest, ScaledCentredOnThePrintableArea) {
    ASSERT_TRUE(Print(1200, PrintCenter));
    // The page spans printer rows 200..799 and columns 300..699.
    ASSERT_EQ(sink.sent.size(), 2u);
    // Scaled bands count from the top of the printable area, not of the page, so band 0 starts at
    // 0 although the page starts at row 200.
    EXPECT_EQ(sink.sent[0].y, 0);
    EXPECT_EQ(At(sink.sent[0], 300 + 40, 220), 0xFF000000u);
    EXPECT_EQ(At(sink.sent[0], 300 + 39, 220), 0xFFFFFFFFu);
    EXPECT_EQ(sink.sent[1].y, 512);
    EXPECT_EQ(At(sink.sent[1], 300 + 40, 200 + 540 - 512), 0xFF000000u);
}

TEST(PrintBandsWhiteTest, AWhitePageSendsNothing) {
    CPrintPage fixture(200, 300, 600);
    CRecordingSink sink;
    // One resolution for each path: both must report success though no band goes out, and both
    // must accept a null callback.
    for (int dpi : {600, 1200}) {
        CPageComposer composer(fixture.page, false);
        EXPECT_TRUE(PrintBands(MakePrintPlan(Printer(dpi, 1000, 1000), 200, 300, 600, PrintCenter), composer,
                               sink, nullptr));
    }
    EXPECT_TRUE(sink.sent.empty());
}

// Black bands, until the band or page composite it is told to refuse.
class CFailingComposer : public CPrintComposer {
public:
    explicit CFailingComposer(int failingBand) : m_failingBand(failingBand) {}
    bool Band(int band, CImageTile32* dst) override {
        // A failingBand of -1 matches no band, which leaves Page as the one refusal.
        if (band == m_failingBand || !dst->Resize(100, 128)) return false;
        dst->Fill(Bpp32(0xFF000000u));
        return true;
    }
    bool Page(CImageTile32*, TProgressCallback) override { return false; }

private:
    int m_failingBand;
};

TEST(PrintBandsFailureTest, AFailedCompositeStopsTheWalk) {
    // At 1200 dpi the whole page is composited first, so its refusal leaves nothing sent. At 600
    // dpi bands go out as they are made: with band 1 refused, black band 0 has already been sent.
    struct Case {
        int printerDpi, failingBand;
        size_t sent;
    } cases[] = {{1200, -1, 0}, {600, 0, 0}, {600, 1, 1}};
    for (const Case& c : cases) {
        CFailingComposer composer(c.failingBand);
        CRecordingSink sink;
        EXPECT_FALSE(
            PrintBands(MakePrintPlan(Printer(c.printerDpi, 1000, 1000), 100, 300, 600, PrintUpperLeft),
                       composer, sink, nullptr));
        EXPECT_EQ(sink.sent.size(), c.sent) << c.printerDpi << " dpi, band " << c.failingBand;
    }
}

} // namespace print_bands_test
} // namespace kiln
