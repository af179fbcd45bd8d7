/*
 * Checks the state a page keeps apart from its layers: the defaults of a new one, what copying
 * carries over, how previews are set aside and put back, and how held keys are sampled. The pages
 * here are built with null for the first constructor argument, and the second is null too except
 * where the thumbnail size is read from settings. Key events go to state shared by the whole
 * process, so the test that sends them clears it at both ends.
 */
#include "core/engine/manga_core.h"

#include "core/base/key_state.h"
#include "engine/engine_fakes.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(MangaCoreTest, NewPageDefaults) {
    CMangaCore page(nullptr, nullptr);
    EXPECT_EQ(page.width, 10);
    EXPECT_EQ(page.height, 10);
    // A new page starts at the same 600 that replaces an unusable resolution.
    EXPECT_EQ(page.Dpi(), 600);
    EXPECT_EQ(page.title, L"Untitled");
    EXPECT_FALSE(page.edited);
    EXPECT_TRUE(page.checkerBG);
    EXPECT_EQ(page.bgColor.Word(), 0xFFFFFFFFu);
    EXPECT_EQ(page.previewScale, 0.25);
    EXPECT_EQ(page.previewImage.width, 1);
    EXPECT_EQ(page.previewPage.height, 1);
    const CMangaComicGuide& g = page.comicGuide;
    EXPECT_FALSE(g.visible);
    EXPECT_FALSE(g.enabled);
    EXPECT_FALSE(g.spread);
    EXPECT_EQ(g.nuritashi, 0.3);
    EXPECT_EQ(g.innerWidth, 5.0);
    EXPECT_EQ(g.innerHeight, 5.0);
    EXPECT_EQ(g.outerWidth, 10.0);
    EXPECT_EQ(g.outerHeight, 10.0);
    EXPECT_EQ(g.spineWidth, 0.0);
    // Without settings, layer thumbnails fit 36 pixels.
    EXPECT_EQ(page.LayerThumb(), 36);
    // 64 differs from the fallback of 36, so the size can only have come from the settings object.
    test::FakeSystem settings(64);
    EXPECT_EQ(CMangaCore(nullptr, &settings).LayerThumb(), 64);
}

TEST(MangaCoreTest, ResolutionOfZeroOrLessBecomes600) {
    CMangaCore page(nullptr, nullptr);
    // The same page is reused, so 0 arriving after 350 shows that a refused value resets the
    // resolution to 600 instead of keeping the last good one. 1 is accepted: the limit lies
    // directly above zero.
    for (const auto& [given, kept] : {std::pair{350, 350}, {0, 600}, {-72, 600}, {1, 1}}) {
        page.SetDpi(given);
        EXPECT_EQ(page.Dpi(), kept) << given;
    }
}

TEST(MangaCoreTest, CopyTakesTheDocumentPropertiesOnly) {
    CMangaCore src(nullptr, nullptr), dst(nullptr, nullptr);
    src.title = L"Cover";
    src.guides = {{0, 10.5}, {1, 20.0}, {0, 300.25}};
    src.comicGuide.enabled = true;
    src.comicGuide.outerWidth = 18.2;
    src.edited = true;
    src.createTime = 1700000000;
    src.revision = 7;
    src.width = 4961;
    src.height = 7016;
    src.SetDpi(350);
    src.checkerBG = false;
    src.bgColor = Bpp32(0xFF102030);
    // Source and target hold different key flags, Shift here and Ctrl below, so a copy that took
    // them along would show in both checks at the end.
    src.SetMoveShift(true);
    src.previewImage.Resize(40, 30);
    dst.previewPage.Resize(8, 6);
    dst.SetMoveCtrl(true);

    dst.Copy(src);
    EXPECT_EQ(dst.title, L"Cover");
    ASSERT_EQ(dst.guides.size(), 3u);
    EXPECT_EQ(dst.guides[2].pos, 300.25);
    EXPECT_EQ(dst.guides[1].dir, 1);
    EXPECT_TRUE(dst.comicGuide.enabled);
    EXPECT_EQ(dst.comicGuide.outerWidth, 18.2);
    EXPECT_TRUE(dst.edited);
    EXPECT_EQ(dst.createTime, 1700000000);
    EXPECT_EQ(dst.revision, 7);
    EXPECT_EQ(dst.width, 4961);
    EXPECT_EQ(dst.height, 7016);
    EXPECT_EQ(dst.Dpi(), 350);
    EXPECT_FALSE(dst.checkerBG);
    EXPECT_EQ(dst.bgColor.Word(), 0xFF102030u);
    // Its own previews and key flags stay.
    EXPECT_EQ(dst.previewImage.width, 1);
    // Neither the source's 40 x 30 preview nor its default page preview may replace what the
    // target had.
    EXPECT_EQ(dst.previewPage.width, 8);
    EXPECT_FALSE(dst.MoveShift());
    EXPECT_TRUE(dst.MoveCtrl());
}

TEST(MangaCoreTest, PreviewsComeBackAsTheyWereStored) {
    CMangaCore page(nullptr, nullptr);
    page.previewImage.Resize(20, 10);
    page.previewImage.Fill(Bpp32(0xFF00FF00));
    page.previewPage.Resize(5, 4);
    page.previewPage.Fill(Bpp32(0x80FF0000));
    page.previewScale = 0.125;

    CImage32 first, second;
    double scale = 0;
    // From here on the caller holds the previews; the three variables must reach the restoring
    // call unchanged.
    page.StorePreviewCache(first, second, scale);
    // The thumbnail renderer draws at its own size in between.
    page.previewImage.Resize(64, 64);
    page.previewImage.Fill(Bpp32(0));
    // Smaller than the stored 5 x 4, so pixel (4, 3) can be read at the end only if size and
    // pixels both came back.
    page.previewPage.Resize(3, 3);
    page.previewScale = 1.0;
    page.RestorePreviewCache(first, second, scale);

    EXPECT_EQ(page.previewImage.width, 20);
    EXPECT_EQ(page.previewImage.height, 10);
    EXPECT_EQ(page.previewImage.PixelGet(19, 9).Word(), 0xFF00FF00u);
    EXPECT_EQ(page.previewPage.width, 5);
    EXPECT_EQ(page.previewPage.PixelGet(4, 3).Word(), 0x80FF0000u);
    EXPECT_EQ(page.previewScale, 0.125);
}

TEST(MangaCoreTest, KeyFlagsAreSampledAndTheMoveConstraintKeptUntilTheNextMove) {
    CMangaCore page(nullptr, nullptr);
    // Keys left down by an earlier test would otherwise be sampled here.
    KeyEventClear();
    KeyEventDown(MK_Shift);
    page.UpdateKeyState();
    page.SetMoveShift(true);
    EXPECT_TRUE(page.ShiftKeyDown());
    EXPECT_FALSE(page.CtrlKeyDown());
    KeyEventUp(MK_Shift);
    KeyEventDown(MK_Ctrl);
    // Key events reach the page's flags through this call, which samples both keys anew but leaves
    // the move constraint alone.
    page.UpdateKeyState();
    EXPECT_FALSE(page.ShiftKeyDown());
    EXPECT_TRUE(page.CtrlKeyDown());
    EXPECT_TRUE(page.MoveShift()); // whatever is held in between
    KeyEventClear();
}

TEST(MangaCoreTest, ClearBrushTmpEmptiesTheStrokeAndBlurBuffers) {
    CMangaCore page(nullptr, nullptr);
    page.density.ResizeDensity(300, 300);
    page.density.ResizeGauss(300, 300);
    page.density.density8.PixelSet(5, 5, Bpp8(9));
    page.density.gauss32.PixelSet(200, 200, Bpp32(0xFF000000));
    ASSERT_GT(page.density.Size(), 0u);
    page.ClearBrushTmp();
    EXPECT_EQ(page.density.Size(), 0u);
    // Clearing gives up the tiles but keeps the dimensions, so the buffers can be drawn into again
    // without resizing.
    EXPECT_EQ(page.density.density8.Width(), 300);
}

} // namespace
} // namespace kiln
