// An opened page leaves its layers' mipmap levels for later: drawn zoomed out, on the workers or
// on the calling thread, and after edits, it must show the pixels of the page it was saved from,
// whose levels were built as every edit builds them.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "core/view/draw_mipmap.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_draw.h"

#include "base/test_files.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace kiln {
namespace {

constexpr int kLevelsPageWidth = 700, kLevelsPageHeight = 530;

// Pixels that differ from their neighbours, so that every level's averages show.
uint32_t LevelNoise(int x, int y, uint32_t seed) {
    uint32_t v = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ seed * 83492791u;
    v ^= v >> 13;
    return v * 2654435761u;
}

// Noise over the rectangle, opaque right of x = 500 on 32-bit layers.
void PaintLevelNoise(CMangaLayer& layer, uint32_t seed, const NRECT& r) {
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x) {
            const uint32_t v = LevelNoise(x, y, seed);
            if (layer.type == Layer32bpp)
                layer.img32.PixelSet(x, y, Bpp32(v | (x > 500 ? 0xFF000000u : 0)));
            else if (layer.type == Layer8bpp)
                layer.img8.PixelSet(x, y, TBpp8{uint8_t(v >> 24)});
            else if (layer.type == Layer1bpp)
                layer.img1.PixelSet(x, y, TBpp1{uint8_t(v >> 31)});
        }
}

std::vector<uint32_t> LevelWords(const CImage32& image) {
    std::vector<uint32_t> words;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) words.push_back(image.CacheMT(0, y)[x].Word());
    return words;
}

std::vector<uint32_t> LevelWords(const CImage8& image) {
    std::vector<uint32_t> words;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) words.push_back(image.PixelGet(x, y).v);
    return words;
}

// A page with its canvas view.
struct TLevelsShownPage {
    TLevelsShownPage() { view.Initialize(&page); }
    // The canvas's composite of the whole page at the level, in bands on the workers or in one
    // pass on the calling thread.
    std::vector<uint32_t> Canvas(int level, bool banded) {
        CImage32 out;
        EXPECT_TRUE(out.Resize((kLevelsPageWidth >> level) + 1, (kLevelsPageHeight >> level) + 1));
        view.Draw().Composite(&out, NRECT(0, 0, kLevelsPageWidth, kLevelsPageHeight), level, banded);
        return LevelWords(out);
    }
    // The navigator's drawing at the level's scale, on the calling thread.
    std::vector<uint32_t> Navigator(int level) {
        CImage32 out;
        EXPECT_TRUE(out.Resize(kLevelsPageWidth >> level, kLevelsPageHeight >> level));
        DrawMipmap(&view, &out, 1.0 / (1 << level), Bpp32(0xFFFFFFFF));
        return LevelWords(out);
    }
    std::vector<bool> Deferred() const {
        std::vector<bool> deferred;
        for (int i = 0; i < page.LayerCount(); ++i) deferred.push_back(page.LayerAt(i)->LevelsDeferred());
        return deferred;
    }
    CMangaEngine page{nullptr, nullptr};
    CMangaView view;
};

// A 32-bit, an 8-bit, a 1-bit and a watercolour-edged 32-bit layer of noise, each less opaque
// than the one below, saved and opened.
class WqmOpenLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildStack(saved.page, {{Layer32bpp, 1}, {Layer8bpp, 2}, {Layer1bpp, 3}, {Layer32bpp, 4}},
                         kLevelsPageWidth, kLevelsPageHeight);
        for (int i = 0; i < saved.page.LayerCount(); ++i) {
            CMangaLayer& layer = *saved.page.LayerAt(i);
            layer.prop.alpha = uint8_t(255 - 40 * i);
            // The top layer shows a watercolour edge, built with levels of its own.
            if (i == 3) layer.prop.effect = 1;
            PaintLevelNoise(layer, uint32_t(i + 1),
                            NRECT(37 * i, 0, kLevelsPageWidth - 90 * i, kLevelsPageHeight));
            // Sized as a read sizes a new layer's thumbnails.
            layer.ResizeThumb();
            layer.OnUpdate();
        }
        saved.page.checkerBG = false;
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQMProject(&saved.page, file, &info));
        CWQDOpenInfo open;
        ASSERT_TRUE(OpenWQMProject(&opened.page, file, nullptr, &open, nullptr));
        opened.page.checkerBG = false;
    }

    // Every layer's levels, drawn by the canvas both ways and by the navigator, and its thumbnails.
    // thumbs off: after edits the saved page's thumbnails were redrawn by rectangle, which
    // rounds at the rectangle's edges where a whole redraw does not.
    void ExpectAsSaved(const char* when, bool thumbs = true) {
        for (int level = 1; level <= 3; ++level) {
            EXPECT_EQ(opened.Navigator(level), saved.Navigator(level)) << when << ", level " << level;
            for (bool banded : {true, false})
                EXPECT_EQ(opened.Canvas(level, banded), saved.Canvas(level, banded))
                    << when << ", level " << level << (banded ? ", banded" : "");
        }
        for (int i = 0; thumbs && i < saved.page.LayerCount(); ++i) {
            const CMangaLayer& a = *opened.page.LayerAt(i);
            const CMangaLayer& b = *saved.page.LayerAt(i);
            // The thumbnail of the layer's kind: colour for 32-bit layers, grey for the others.
            if (b.Type32())
                EXPECT_EQ(LevelWords(a.thumb), LevelWords(b.thumb)) << when << ", layer " << i;
            else
                EXPECT_EQ(LevelWords(a.thumb8), LevelWords(b.thumb8)) << when << ", layer " << i;
        }
    }

    test::TempFolder folder;
    std::filesystem::path file = folder / "levels.wqm";
    TLevelsShownPage saved, opened;
};

TEST_F(WqmOpenLevelsTest, FirstZoomedOutDrawingBuildsTheShownLayersLevels) {
    const std::vector<bool> all(4, true);
    EXPECT_EQ(opened.Deferred(), all);
    // At full size no level is needed, and none is built.
    EXPECT_EQ(opened.Canvas(0, true), saved.Canvas(0, true));
    EXPECT_EQ(opened.Deferred(), all);
    // The banded composite builds the shown layers' levels before its workers start; a hidden
    // layer waits for a reader of its own.
    opened.page.LayerAt(1)->prop.visible = saved.page.LayerAt(1)->prop.visible = false;
    EXPECT_EQ(opened.Canvas(2, true), saved.Canvas(2, true));
    EXPECT_EQ(opened.Deferred(), (std::vector<bool>{false, true, false, false}));
    opened.page.LayerAt(1)->UpdateHistogram();
    saved.page.LayerAt(1)->UpdateHistogram();
    EXPECT_EQ(opened.page.LayerAt(1)->histogram, saved.page.LayerAt(1)->histogram);
    EXPECT_EQ(opened.Deferred(), std::vector<bool>(4, false));
    opened.page.LayerAt(1)->prop.visible = saved.page.LayerAt(1)->prop.visible = true;
    ExpectAsSaved("after open");
}

TEST_F(WqmOpenLevelsTest, NavigatorBuildsTheLevelsOnTheCallingThread) {
    ExpectAsSaved("navigator first");
}

// The refreshes the edit paths make, on both pages alike: a rectangle, a brush step with its
// stroke's end, a cleared layer.
void EditLevels(CMangaEngine& page, uint32_t seed) {
    CMangaLayer& ink = *page.LayerAt(0);
    PaintLevelNoise(ink, seed, NRECT(130, 90, 260, 200));
    ink.OnUpdate(130, 90, 260, 200);
    CMangaLayer& grey = *page.LayerAt(1);
    PaintLevelNoise(grey, seed + 1, NRECT(300, 280, 45, 33));
    grey.OnUpdateBrush(300, 280, 45, 33);
    grey.OnUpdateBrushClose(300, 280, 45, 33);
    CMangaLayer& bits = *page.LayerAt(2);
    bits.img1.Clear();
    bits.OnUpdateClear();
}

TEST_F(WqmOpenLevelsTest, EditsBeforeAndAfterTheBuildKeepTheLevels) {
    EditLevels(saved.page, 50);
    EditLevels(opened.page, 50);
    EXPECT_EQ(opened.Deferred(), (std::vector<bool>{true, true, false, true}));
    ExpectAsSaved("edited before the build", false);
    EditLevels(saved.page, 70);
    EditLevels(opened.page, 70);
    ExpectAsSaved("edited after the build", false);
}

TEST_F(WqmOpenLevelsTest, LevelsBuiltInTheBackgroundEqualThoseBuiltOnDemand) {
    opened.page.BuildLevelsInBackground();
    // Nothing reads the page meanwhile: the build goes through every layer.
    for (int wait = 0; wait < 60000 && opened.Deferred() != std::vector<bool>(4, false); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(opened.Deferred(), std::vector<bool>(4, false));
    ExpectAsSaved("built in the background");
    for (int i = 0; i < saved.page.LayerCount(); ++i) {
        opened.page.LayerAt(i)->UpdateHistogram();
        saved.page.LayerAt(i)->UpdateHistogram();
        EXPECT_EQ(opened.page.LayerAt(i)->histogram, saved.page.LayerAt(i)->histogram) << "layer " << i;
    }
}

TEST_F(WqmOpenLevelsTest, EditsAndTheEndOfThePageMeetTheBackgroundBuild) {
    // The page is shown, here at full size, which builds no level but ends the background build
    // before any edit: whatever it left is built on demand after the edits, from the new pixels.
    opened.page.BuildLevelsInBackground();
    EXPECT_EQ(opened.Canvas(0, true), saved.Canvas(0, true));
    EditLevels(saved.page, 50);
    EditLevels(opened.page, 50);
    ExpectAsSaved("edited after the background build", false);

    // Pages closed while their build runs, at once and after their first layer's levels were
    // asked for.
    for (const bool firstRead : {false, true}) {
        auto page = std::make_unique<CMangaEngine>(nullptr, nullptr);
        CWQDOpenInfo open;
        ASSERT_TRUE(OpenWQMProject(page.get(), file, nullptr, &open, nullptr));
        page->BuildLevelsInBackground();
        if (firstRead) EXPECT_NE(page->LayerAt(0)->Img32Level(1), nullptr);
        page.reset();
    }
}

} // namespace
} // namespace kiln
