/*
 * Checks the manager that AM() hands out, the pages its CreateCore overloads build, and a few
 * helpers beside it: the 3D ruler query, FixAspect and the UI values. The manager, its ruler state
 * and settings, the current tool and the UI scale are shared by the whole process, so a test
 * changes them for every test that runs after it. Tests that alter them therefore end by setting
 * fixed values again or by writing back a saved copy.
 */
#include "control/control_fakes.h"
#include "core/control/fix_aspect.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/control/ui_values.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kiln {
namespace {

TEST(MarletManagerTest, OneManagerOwnsTheSharedState) {
    MarletManager* m = AM();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(AM(), m);
    EXPECT_EQ(GetMarletManager(), m);
    ASSERT_NE(m->Align(), nullptr);
    ASSERT_NE(m->Control(), nullptr);
    ASSERT_NE(m->System(), nullptr);
    EXPECT_EQ(m->Control()->Color().Word(), 0xFF000000u);
}

TEST(MarletManagerTest, PagesShareTheRulerStateAndSettingsAndFreeNeither) {
    MarletManager* m = AM();
    auto first = m->CreateCore();
    auto second = m->CreateCore(640, 480, Layer32bpp, 350);
    ASSERT_TRUE(first && second);
    for (const CMangaEngine* page : {first.get(), second.get()}) {
        EXPECT_EQ(page->alignState, m->Align());
        EXPECT_EQ(page->systemSettings, m->System());
    }
    // A page made without arguments has no layer and gets 600 dpi, while the overload that takes a
    // size and a type starts with one layer of that type.
    EXPECT_EQ(first->LayerCount(), 0);
    EXPECT_EQ(first->Dpi(), 600);
    EXPECT_EQ(second->width, 640);
    EXPECT_EQ(second->height, 480);
    EXPECT_EQ(second->Dpi(), 350);
    ASSERT_EQ(second->LayerCount(), 1);
    EXPECT_EQ(second->LayerAt(0)->type, Layer32bpp);
    first.reset();
    second.reset();
    // The shared state outlives its pages.
    m->Align()->SetBrush(AlignBrushCircle);
    EXPECT_EQ(m->Align()->Brush(), AlignBrushCircle);
    m->Align()->SetBrush(AlignBrushNone);
    EXPECT_EQ(m->System()->zoomSteps.size(), 25u);
}

TEST(MarletManagerTest, PagesFromImagesHoldACopyOfTheImage) {
    MarletManager* m = AM();
    CImageTile8 image8;
    ASSERT_TRUE(image8.Resize(300, 200));
    image8.PixelSet(299, 199, Bpp8(77));
    // The images are passed in the order 32, 8 and 1 bits, with null for those not given. A dpi of
    // 0 falls back to 600, and the page takes its size from the image.
    auto page = m->CreateCore(nullptr, &image8, nullptr, 0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width, 300);
    EXPECT_EQ(page->height, 200);
    EXPECT_EQ(page->Dpi(), 600);
    ASSERT_EQ(page->LayerCount(), 1);
    EXPECT_EQ(page->LayerAt(0)->type, Layer8bpp);
    EXPECT_EQ(page->LayerAt(0)->img8.PixelGet(299, 199).v, 77);
    // Writing to the source after the page exists tells a copy from a shared buffer: the layer
    // must still read 77, not 5.
    image8.PixelSet(299, 199, Bpp8(5));
    EXPECT_EQ(page->LayerAt(0)->img8.PixelGet(299, 199).v, 77);

    // Several images: the last of 32, 8 and 1 bits wins.
    CImage32 plain32(40, 30);
    CImage1 plain1(50, 60);
    auto both = m->CreateCore(&plain32, nullptr, &plain1, 300);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->width, 50);
    EXPECT_EQ(both->LayerAt(0)->type, Layer1bpp);
    EXPECT_EQ(both->Dpi(), 300);
}

// The first field of TBpp64 lands in the lowest byte of the 32-bit word, so the high bytes 0x56,
// 0x34, 0x12 and 0xFF pack into 0xFF123456. The low bytes are cut off, not rounded: scaling 0x56EF
// to the nearest 8-bit value would give 0x57.
TEST(MarletManagerTest, ASixtyFourBitImageKeepsTheHighByteOfEachChannel) {
    CImageTile64 image64;
    ASSERT_TRUE(image64.Resize(130, 129)); // across a tile border
    const TBpp64 c{0x56EF, 0x34CD, 0x12AB, 0xFFFF};
    image64.PixelSet(0, 0, c);
    // Tiles are 128 pixels wide and high, so (129, 128) lies in column 1, row 1 at local (1, 0). A
    // conversion that handled only the first tile would miss it.
    image64.PixelSet(129, 128, c);
    auto page = AM()->CreateCore(&image64, 144);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width, 130);
    EXPECT_EQ(page->height, 129);
    EXPECT_EQ(page->Dpi(), 144);
    ASSERT_EQ(page->LayerCount(), 1);
    const CMangaLayer* layer = page->LayerAt(0);
    EXPECT_EQ(layer->type, Layer32bpp);
    EXPECT_EQ(layer->img32.PixelGet(0, 0).Word(), 0xFF123456u);
    EXPECT_EQ(layer->img32.PixelGet(129, 128).Word(), 0xFF123456u);
    EXPECT_EQ(layer->img32.PixelGet(1, 0).Word(), 0u);

    // The cast picks the 64-bit tile overload, which a bare nullptr does not name. A null image
    // yields a null page, not an empty one.
    EXPECT_EQ(AM()->CreateCore(static_cast<CImageTile64*>(nullptr), 0), nullptr);
}

TEST(MarletManagerTest, ViewModesSetTheFourDisplaySwitches) {
    MarletManager* m = AM();
    CMangaSystem* s = m->System();
    struct Case {
        int mode;
        bool margin, scroll, tiles, feel;
    };
    const Case cases[] = {
        {1, false, false, false, false},
        {2, false, false, true, false},
        {0, true, true, false, true},
    };
    for (const Case& k : cases) {
        m->SetViewMode(k.mode);
        EXPECT_EQ(m->ViewMode(), k.mode);
        EXPECT_EQ(s->useMarginBitmap, k.margin) << k.mode;
        EXPECT_EQ(s->useScrollCache, k.scroll) << k.mode;
        EXPECT_EQ(s->useTileCache, k.tiles) << k.mode;
        EXPECT_EQ(s->brushFeel, k.feel) << k.mode;
    }
    // Mode 5 has no row in the table. The number is kept as given, and the switches read as they
    // do for mode 0, the case the loop ended on.
    m->SetViewMode(5);
    EXPECT_EQ(m->ViewMode(), 5);
    EXPECT_TRUE(s->useMarginBitmap && s->useScrollCache && !s->useTileCache && s->brushFeel);
    // This turns the margin bitmap and the scroll cache off whatever the mode had set, so the call
    // after it sets mode 0 again to turn both back on.
    m->SetTideMarletDefault();
    EXPECT_FALSE(s->useMarginBitmap || s->useScrollCache);
    m->SetViewMode(0);
}

TEST(MarletManagerTest, ToolShortcutsSetTheCurrentTool) {
    CMangaTool saved;
    // MangaTool() points at the shared tool, so its state is copied before the first shortcut and
    // written back on the last line.
    saved.Copy(MangaTool());
    MarletManager* m = AM();
    CMangaTool* tool = MangaTool();
    m->SetToolHand();
    EXPECT_TRUE(tool->IsViewMove());
    EXPECT_TRUE(m->IsToolHand());
    EXPECT_FALSE(m->IsToolBrushNormal());
    m->SetToolBrushErase();
    EXPECT_TRUE(tool->IsBrushErase());
    m->SetToolBrushNormal();
    EXPECT_TRUE(tool->IsBrushBrush());
    EXPECT_TRUE(m->IsToolBrushNormal());
    EXPECT_FALSE(m->IsToolHand());
    m->SetToolFillRect();
    EXPECT_TRUE(tool->IsFillRect());
    m->SetToolGrad();
    EXPECT_TRUE(tool->IsGrad());
    m->SetToolSelectRect();
    EXPECT_TRUE(tool->IsSelectRect());
    tool->Copy(&saved);
}

TEST(MarletManagerTest, ThreeDObjectsAskTheManagerWhetherTheThreeDRulerIsActive) {
    MarletManager* m = AM();
    CMangaVector object;
    object.Set3D(L"scene");
    object.m_box = NRECT(0, 0, 20, 20);
    auto owned = std::make_unique<test::FakeScene>();
    // Ownership moves into the object two lines below, so this raw pointer is how the test reads
    // the counters. It stays valid as long as the object holds the scene.
    test::FakeScene* scene = owned.get();
    object.m_scene = std::move(owned);
    CRenderVectorInfo info;
    info.m_scaleX = info.m_scaleY = 1.0;
    CImage32 out(20, 20);

    m->Align()->SetBrush(AlignBrush3D);
    ASSERT_TRUE(object.RenderObject(&out, &info));
    EXPECT_EQ(scene->draws, 1);
    EXPECT_TRUE(scene->rulerActive);
    // With another ruler chosen the object is still drawn, but the scene is told that the 3D ruler
    // is off. The answer is looked up at each render, not stored in the object.
    m->Align()->SetBrush(AlignBrushPara);
    ASSERT_TRUE(object.RenderObject(&out, &info));
    EXPECT_FALSE(scene->rulerActive);
    m->Align()->SetBrush(AlignBrushNone);
}

TEST(FixAspectTest, TheShorterSideTakesTheLongerLengthAndKeepsItsSign) {
    struct Case {
        double w, h, squareW, squareH;
    };
    // In the first row the longer side is 3, so the height -1 grows to length 3 and keeps its
    // minus sign: (3, -1) becomes (3, -3). Rows with equal sides come back unchanged.
    const Case cases[] = {{3, -1, 3, -3},   {-1, 2, -2, 2}, {-5, 4, -5, 5},
                          {-5, -4, -5, -5}, {2, 2, 2, 2},   {-3, 3, -3, 3}};
    for (const Case& k : cases) {
        double w = k.w, h = k.h;
        FixAspect(w, h);
        EXPECT_EQ(w, k.squareW) << k.w << ", " << k.h;
        EXPECT_EQ(h, k.squareH) << k.w << ", " << k.h;
    }
    // A width of exactly 0 takes the negative branch.
    double w = 0, h = 0;
    FixAspect(w, h);
    // Negative zero compares equal to 0.0, so this check alone cannot tell which branch ran; the
    // sign bits below do.
    EXPECT_EQ(w, 0.0);
    EXPECT_TRUE(std::signbit(w));
    EXPECT_FALSE(std::signbit(h));
}

TEST(UIValuesTest, TheScaleIsClampedAndTheLayerIdSwitchToggles) {
    EXPECT_EQ(UIMag(), 1.0);
    // The scale is held between 0.1 and 3.0: 5 comes back as 3.0 and 0 as 0.1.
    SetUIMag(5);
    EXPECT_EQ(UIMag(), 3.0);
    SetUIMag(0);
    EXPECT_EQ(UIMag(), 0.1);
    // NaN fails every ordered comparison, so a plain clamp could let it through. It must not be
    // stored: the scale still reads 0.1.
    SetUIMag(std::nan(""));
    EXPECT_EQ(UIMag(), 0.1);
    SetUIMag(1.5);
    EXPECT_EQ(UIMag(), 1.5);
    SetUIMag(1.0);

    EXPECT_FALSE(DebugLayerID());
    SetDebugLayerID(true);
    EXPECT_TRUE(DebugLayerID());
    SetDebugLayerID(false);
}

} // namespace
} // namespace kiln
