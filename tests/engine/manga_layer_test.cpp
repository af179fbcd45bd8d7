/*
 * Covers the layer object mostly on its own: defaults, sizes, offsets, blend choice, update flags,
 * copying, vector selection, screen tones and memory counts. A page is attached only where the
 * result or the copy's owner depends on it, as with the move constraint and the tone resolution.
 * Many answers follow from the layer's type field, which tests switch in place, so the same stores
 * can give another result one line later. Tests size the stores with Initialize before drawing
 * into them, since a new layer's stores are 0 x 0.
 */
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"

#include "core/engine/tile_count.h"
#include "engine/engine_fakes.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace kiln {
namespace {

TEST(MangaLayerTest, NewLayerDefaults) {
    CMangaLayer layer;
    EXPECT_EQ(layer.type, Layer32bpp);
    EXPECT_EQ(layer.Width(), 0); // stores 0 x 0...
    EXPECT_EQ(layer.img64.Width(), 0);
    // Width() picks its source by type, so changing the type alone changes the answer.
    layer.type = LayerFolder;
    EXPECT_EQ(layer.Width(), 1); // ...while the stored size is 1 x 1
    EXPECT_EQ(layer.Height(), 1);
    layer.type = Layer32bpp;
    const TMangaLayerProp& p = layer.prop;
    EXPECT_EQ(p.mode, ModeNormal);
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.alpha, 255);
    EXPECT_EQ(p.color.Word(), 0xFF000000u);
    EXPECT_FALSE(p.locked || p.clipping || p.masking || p.draft || p.protectAlpha);
    EXPECT_EQ(p.halftoneType, HalftoneNone);
    EXPECT_EQ(p.halftoneLine, 60);
    EXPECT_EQ(p.halftoneDensityValue, 10);
    EXPECT_EQ(p.effect, 0);
    EXPECT_EQ(p.wcEdgePx, 3);
    EXPECT_EQ(p.wcEdgeAlpha, 255);
    EXPECT_EQ(p.aa, AAEach);
    EXPECT_EQ(layer.id, 0);
    // -1 marks no group and no parent, because 0 is a value an id can have.
    EXPECT_EQ(layer.group, -1);
    EXPECT_EQ(layer.parentId, -1);
    EXPECT_TRUE(layer.OpenFolder());
    EXPECT_FALSE(layer.IsEdited());
    // Every mipmap level is bound and 1 x 1.
    for (int i = 1; i <= kMipmapLevels; ++i) {
        ASSERT_NE(layer.mip32.m_level[i], nullptr);
        EXPECT_EQ(layer.mip8.m_level[i]->Width(), 1);
        EXPECT_EQ(layer.mip1.m_level[i]->Height(), 1);
    }
    // Level 0 is the layer's own store and not a copy, so the mipmap holds a pointer to img32 that
    // must stay valid.
    EXPECT_EQ(layer.mip32.Level0(), &layer.img32);
    // Twelve folder and twelve clip buffers of one 4-byte pixel make 96 bytes, and the view cache
    // adds 4.
    EXPECT_EQ(layer.Size(), 24u * 4u + 4u); // the 1 x 1 slot buffers and view cache
}

TEST(MangaLayerTest, InitializeSizesEveryStoreEmpty) {
    CMangaLayer layer;
    layer.Initialize(1000, 700);
    // The stores of every pixel type are sized together, whatever the layer's type is, so the type
    // can change later without another Initialize.
    for (int w : {layer.img1.Width(), layer.img8.Width(), layer.img32.Width(), layer.img64.Width(),
                  layer.wcEdge.Width(), layer.wcWork.Width(), layer.wcImage.Width(),
                  layer.materials.composite.Width()})
        EXPECT_EQ(w, 1000);
    EXPECT_EQ(layer.mip32.m_level[1]->Width(), 500);
    EXPECT_EQ(layer.mip8.m_level[3]->Height(), 88); // 700 / 8 = 87.5: truncated, rounded up to even
    // Level 7 divides by 128: 1000 / 128 = 7.8, cut to 7 and raised to the even 8.
    EXPECT_EQ(layer.wcMip.m_level[7]->Width(), 8);
    EXPECT_EQ(layer.mip1.m_level[2]->Width(), 250);
    layer.type = LayerVector;
    EXPECT_EQ(layer.Width(), 1000);
}

TEST(MangaLayerTest, PendingMoveKeepsToOneAxisWhileThePageConstrainsIt) {
    CMangaCore page(nullptr, nullptr);
    CMangaLayer layer;
    layer.page = &page;
    layer.SetMoving(3, -7);
    EXPECT_EQ(layer.MovingX(), 3);
    EXPECT_EQ(layer.MovingY(), -7);
    // The constraint acts when the move is read: the layer still holds (3, -7), but the shorter
    // axis now reads as 0. It comes from the page, which is why the layer needs its page pointer
    // here.
    page.SetMoveShift(true);
    EXPECT_EQ(layer.MovingX(), 0);
    EXPECT_EQ(layer.MovingY(), -7);
    layer.SetMoving(5, 5); // a tie keeps both
    EXPECT_EQ(layer.MovingX(), 5);
    EXPECT_EQ(layer.MovingY(), 5);
    // (5, 5) plus (10, 0) is (15, 5). The tie is broken, x is the longer axis, and y reads as 0.
    layer.AddMoving(10, 0);
    EXPECT_EQ(layer.MovingX(), 15);
    EXPECT_EQ(layer.MovingY(), 0);
}

TEST(MangaLayerTest, OffsetsAlignedToTheTileGrid) {
    CMangaLayer layer;
    // Both axes must be multiples of 128, so -256 passes while -1 on y alone is enough to fail.
    for (const auto& [x, y, aligned] :
         {std::tuple{-256, 0, true}, {-100, 0, false}, {0, 128, true}, {0, -1, false}}) {
        layer.SetOffset(x, y);
        EXPECT_EQ(layer.IsOffsetAligned(), aligned) << x << ", " << y;
    }
}

TEST(MangaLayerTest, SlotsOutsideTheTwelveFallBackOrHaveNone) {
    CMangaLayer layer;
    // Negative slots share slot 0, but from 12 on the result is null, so a caller that may go past
    // slot 11 has to check the pointer.
    EXPECT_EQ(layer.FolderBuffer(-1), layer.FolderBuffer(0));
    EXPECT_EQ(layer.ClipBuffer(-5), layer.ClipBuffer(0));
    EXPECT_EQ(layer.DirtyRect(-1), layer.DirtyRect(0));
    EXPECT_NE(layer.FolderBuffer(11), layer.FolderBuffer(0));
    EXPECT_NE(layer.FolderBuffer(11), nullptr);
    EXPECT_EQ(layer.FolderBuffer(12), nullptr);
    EXPECT_EQ(layer.ClipBuffer(12), nullptr);
    EXPECT_EQ(layer.DirtyRect(12), nullptr);
    // The flags treat slot 12 differently from the buffers: it falls back to slot 0 instead of
    // having none. Slot 11 is real and keeps its own flag, still false.
    layer.SetFirstFolder(true, 0);
    EXPECT_TRUE(layer.FirstFolder(12));
    EXPECT_TRUE(layer.FirstFolder(-1));
    EXPECT_FALSE(layer.FirstFolder(11));
    layer.SetFirstClip(true, 12); // sets slot 0
    EXPECT_TRUE(layer.FirstClip(0));
    EXPECT_FALSE(layer.FirstClip(1));
}

TEST(MangaLayerTest, BlendOperationOfEveryMode) {
    struct Case {
        TLayerMode mode;
        TBltType merge, clip;
    };
    // In each row the merge operation is the DA form of the clip operation. Through has no
    // operation of its own and blends as normal, and so do the numbers 20 and -1 at the end, which
    // must not lead to a lookup outside the known modes.
    const Case cases[] = {
        {ModeThrough, BltNormalDA, BltNormal},
        {ModeNormal, BltNormalDA, BltNormal},
        {ModeMul, BltMulDA, BltMul},
        {ModeAdd, BltAddDA, BltAdd},
        {ModeInverse, BltInverseDA, BltInverse},
        {ModeDiv, BltDivDA, BltDiv},
        {ModeOverlay, BltOverlayDA, BltOverlay},
        {ModeScreen, BltScreenDA, BltScreen},
        {ModeLight, BltLightDA, BltLight},
        {ModeDark, BltDarkDA, BltDark},
        {ModeDiff, BltDiffDA, BltDiff},
        {ModeExclusion, BltExclusionDA, BltExclusion},
        {ModeDodge, BltDodgeDA, BltDodge},
        {ModeBurn, BltBurnDA, BltBurn},
        {ModeSoftLight, BltSoftLightDA, BltSoftLight},
        {ModeHardLight, BltHardLightDA, BltHardLight},
        {ModeHue, BltHueDA, BltHue},
        {ModeSaturation, BltSaturationDA, BltSaturation},
        {ModeColor, BltColorDA, BltColor},
        {ModeLuminosity, BltLuminosityDA, BltLuminosity},
        {TLayerMode(20), BltNormalDA, BltNormal},
        {TLayerMode(-1), BltNormalDA, BltNormal},
    };
    CMangaLayer layer;
    for (const Case& c : cases) {
        layer.prop.mode = c.mode;
        EXPECT_EQ(layer.MergeOp(), c.merge) << c.mode;
        EXPECT_EQ(layer.ClipOp(), c.clip) << c.mode;
    }
    // A through folder still starts a group of its own, even clipped.
    layer.type = LayerFolder;
    layer.prop.mode = ModeThrough;
    layer.prop.clipping = true;
    EXPECT_TRUE(layer.Base());
    // With an ordinary mode the clipping flag counts again, so the folder no longer starts a
    // group.
    layer.prop.mode = ModeNormal;
    EXPECT_FALSE(layer.Base());
}

TEST(MangaLayerTest, EditRaisesEveryFlagAndTheLayerViewFlagIsReadOnce) {
    CMangaLayer layer;
    layer.Edit();
    EXPECT_TRUE(layer.IsEdited());
    EXPECT_TRUE(layer.NeedHistUpdate());
    // Asking for this flag also lowers it, so only the first caller after an edit sees true. The
    // history flag can be read again and stays raised.
    EXPECT_TRUE(layer.NeedLayerViewUpdate());
    EXPECT_FALSE(layer.NeedLayerViewUpdate());
    EXPECT_TRUE(layer.NeedHistUpdate());
    layer.SetEdited(false);
    EXPECT_FALSE(layer.IsEdited());
}

TEST(MangaLayerTest, MovableNeedsAnUnlockedLayerWithPixels) {
    CMangaLayer layer;
    layer.Initialize(300, 300);
    EXPECT_FALSE(layer.Movable());
    // One cell of a uniform colour, held as a flat value without a tile.
    CFillInfo<TBpp32> fill;
    fill.color = Bpp32(0xFF336699);
    layer.img32.Fill(&fill, 128, 128, 128, 128);
    // Optimize drops the tile and keeps just its colour, and the assertion after it makes sure the
    // test really reaches that state. A check that looked only for tiles would take this layer for
    // empty.
    layer.img32.Optimize(1, 1);
    ASSERT_EQ(layer.img32.Tile(1, 1), nullptr);
    EXPECT_TRUE(layer.Movable());
    layer.prop.locked = true;
    EXPECT_FALSE(layer.Movable());
    layer.prop.locked = false;
    // The 32-bit cell is still there, yet the type decides: as an 8-bit layer it looks at its own
    // empty store, and as a vector layer it has no object to move.
    for (const auto& [type, movable] : {std::pair{LayerFolder, true},
                                        {LayerText, true},
                                        {Layer64bpp, false},
                                        {LayerVector, false},
                                        {Layer8bpp, false}}) {
        layer.type = type;
        EXPECT_EQ(layer.Movable(), movable) << type;
    }
}

TEST(MangaLayerTest, Img32ViewShowsTheEdgeResultWhileTheEffectIsOn) {
    CMangaLayer layer;
    layer.Initialize(500, 500);
    EXPECT_EQ(layer.Img32View(0), &layer.img32);
    EXPECT_EQ(layer.Img32View(7), layer.mip32.m_level[7]);
    EXPECT_EQ(layer.Img32View(8), nullptr);
    EXPECT_EQ(layer.Img32View(-1), nullptr);
    // With an effect set, level 0 comes from wcImage and the smaller levels from wcMip, so code
    // that read img32 directly would miss the edge. Indexes outside 0 to 7 give null, as above.
    layer.prop.effect = 2;
    EXPECT_EQ(layer.Img32View(0), &layer.wcImage);
    EXPECT_EQ(layer.Img32View(3), layer.wcMip.m_level[3]);
}

// --- Copies ---------------------------------------------------------------------------------

TEST(MangaLayerTest, CopyKeepsIdentityAndPixels) {
    CMangaCore page(nullptr, nullptr);
    CMangaLayer src;
    src.page = &page;
    src.Initialize(400, 300);
    src.id = 7;
    src.group = 2;
    src.parentId = 4;
    src.prop.name = L"Ink";
    src.prop.mode = ModeScreen;
    src.SetOffset(-128, 0);
    src.img32.PixelSet(350, 250, Bpp32(0xFF00FF00));
    src.OnUpdate();
    // Raises the source's flags; without this the two false checks on the copy would prove
    // nothing.
    src.Edit();

    CMangaCore other(nullptr, nullptr);
    CMangaLayer copy;
    // The second argument becomes the copy's page; the source's page pointer is not carried over.
    copy.Copy(&src, &other);
    EXPECT_EQ(copy.page, &other);
    EXPECT_EQ(copy.id, 7);
    EXPECT_EQ(copy.group, 2);
    EXPECT_EQ(copy.parentId, 4);
    EXPECT_EQ(copy.prop.name, L"Ink");
    EXPECT_EQ(copy.prop.mode, ModeScreen);
    EXPECT_EQ(copy.OfsX(), -128);
    EXPECT_EQ(copy.Width(), 400);
    EXPECT_EQ(copy.img32.PixelGet(350, 250).Word(), 0xFF00FF00u);
    // Level 1 is half size, so (350, 250) falls on (175, 125). Only a non-zero value is asked for,
    // since reducing can mix the pixel with its empty neighbours.
    EXPECT_NE(copy.mip32.m_level[1]->PixelGet(175, 125).Word(), 0u);
    EXPECT_FALSE(copy.IsEdited());
    EXPECT_FALSE(copy.NeedHistUpdate()); // counted with the copy
    // Independent pixels.
    src.img32.PixelSet(350, 250, Bpp32(0));
    EXPECT_EQ(copy.img32.PixelGet(350, 250).Word(), 0xFF00FF00u);
}

TEST(MangaLayerTest, CopyOfATextLayerKeepsItsImageAndItsPosition) {
    CMangaLayer src;
    src.type = LayerText;
    src.Initialize(1000, 1000);
    src.text.textLines = {L"Hello", L"world"};
    src.text.cs = 14.0;
    src.tofsx = 120;
    src.tofsy = -30;
    CImage32 rendered(90, 40);
    rendered.Fill(Bpp32(0xFF000000));
    // From here the layer's picture is the 90 x 40 rendering, so the copy must take that size and
    // not the 1000 x 1000 given to Initialize. The place on the page is kept apart in tofsx and
    // tofsy, which may be negative.
    UpdateText(&src, rendered);

    CMangaLayer copy;
    copy.Copy(&src, nullptr);
    EXPECT_EQ(copy.type, LayerText);
    EXPECT_EQ(copy.Width(), 90);
    EXPECT_EQ(copy.Height(), 40);
    EXPECT_EQ(copy.tofsx, 120);
    EXPECT_EQ(copy.tofsy, -30);
    EXPECT_EQ(copy.text.textLines, src.text.textLines);
    EXPECT_EQ(copy.text.cs, 14.0);
    EXPECT_EQ(copy.img32.PixelGet(89, 39).Word(), 0xFF000000u);
}

TEST(MangaLayerTest, CopyOfAVectorLayerDuplicatesEveryObjectAndItsSelection) {
    CMangaCore page(nullptr, nullptr);
    CMangaLayer src;
    src.type = LayerVector;
    // Only object 2 is a text with a picture. The boxes start at 0, 10, 20 and 30, so objects
    // copied in the wrong order would show.
    for (int i = 0; i < 4; ++i) {
        CMangaVector* object = src.vectors.add();
        object->SetParent(&page);
        object->m_prop.m_type = i == 2 ? VectorText : VectorRect;
        object->m_box = NRECT(i * 10, 0, 5, 5);
    }
    src.vectors[2]->m_text.textLines = {L"Boom"};
    src.vectors[2]->m_bpp = 32;
    ASSERT_TRUE(src.vectors[2]->m_image32.Resize(30, 20));
    src.vectors[2]->m_image32.PixelSet(29, 19, Bpp32(0xFFFF0000));
    src.VectorSelect({1, 2});

    CMangaCore other(nullptr, nullptr);
    CMangaLayer copy;
    copy.Copy(&src, &other);
    ASSERT_EQ(copy.vectors.count(), 4);
    for (int i = 0; i < 4; ++i) {
        // The copy has objects of its own, so an edit in one layer does not reach the other. Each
        // must also point to the new page, or it would depend on the source's page staying alive.
        EXPECT_NE(copy.vectors[i], src.vectors[i]);
        EXPECT_EQ(copy.vectors[i]->m_parent, &other);
        EXPECT_EQ(copy.vectors[i]->m_box, src.vectors[i]->m_box);
        EXPECT_EQ(copy.vectors.selected(i), src.vectors.selected(i)) << i;
    }
    EXPECT_TRUE(copy.vectors.selected(copy.vectors.active()));
    EXPECT_EQ(copy.vectors[2]->m_text.textLines, std::vector<std::wstring>{L"Boom"});
    EXPECT_EQ(copy.vectors[2]->m_image32.PixelGet(29, 19).Word(), 0xFFFF0000u);
}

// --- Vector bookkeeping -----------------------------------------------------------------------

struct VectorLayer : ::testing::Test {
    void SetUp() override {
        layer.type = LayerVector;
        // Lines sit at even indexes and rectangles at odd ones, and the tests that choose objects
        // by type rely on this pattern.
        for (int i = 0; i < 7; ++i) layer.vectors.add()->m_prop.m_type = i % 2 ? VectorRect : VectorLine;
    }
    // Lists the selected indexes in rising order, whatever order they were given in, so {3, 1} is
    // compared as {1, 3}.
    std::vector<int> Selected() const {
        std::vector<int> s;
        for (int i = 0; i < layer.vectors.count(); ++i)
            if (layer.vectors.selected(i)) s.push_back(i);
        return s;
    }
    CMangaLayer layer;
};

TEST_F(VectorLayer, AddIndexFollowsTheSelection) {
    layer.VectorSelect({2, 5});
    // A new object goes one past a selected entry: with 2 and 5 selected that is 5 + 1 = 6, not 2
    // + 1. An empty list gives 0.
    EXPECT_EQ(layer.VectorAddIndex(), 6);
    layer.VectorSelect({2});
    EXPECT_EQ(layer.vectors.active(), 2);
    EXPECT_EQ(layer.VectorAddIndex(), 3);
    layer.vectors.clear();
    EXPECT_EQ(layer.VectorAddIndex(), 0);
}

TEST_F(VectorLayer, SelectIgnoresIndexesOutsideAndKeepsTheActiveEntrySelected) {
    layer.VectorSelect({-1, 3, 9, 1});
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(layer.vectors.selected(layer.vectors.active()));
    // On a folder VectorSelect does nothing, so the earlier selection is still there.
    layer.type = LayerFolder;
    layer.VectorSelect({0});
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
}

TEST_F(VectorLayer, SelectedTypeIsSharedOrRefused) {
    // Starts as a type that none of the objects has, so an untouched output can be told from a
    // written one.
    TVectorType type = VectorComic;
    layer.vectors.clear_selection();
    EXPECT_TRUE(layer.SelectedVectorType(&type)); // nothing selected: output left alone
    EXPECT_EQ(type, VectorComic);
    layer.VectorSelect({1, 3, 5});
    EXPECT_TRUE(layer.SelectedVectorType(&type));
    EXPECT_EQ(type, VectorRect);
    // Object 1 is a rectangle and object 2 a line, so there is no shared type to report.
    layer.VectorSelect({1, 2});
    EXPECT_FALSE(layer.SelectedVectorType(&type));
    layer.type = Layer32bpp;
    layer.VectorSelect({1});
    EXPECT_FALSE(layer.SelectedVectorType(&type));
}

TEST_F(VectorLayer, DeleteTakesObjectsWithTheirFlags) {
    CMangaVector* third = layer.vectors[3];
    layer.VectorSelect({1, 4});
    // Taking 1 and 4 out of seven leaves the old 0, 2, 3, 5 and 6, so the old index 3 is now at 2.
    // The flags are a list of their own and must lose the same entries, or the selection would
    // belong to the wrong objects.
    layer.VectorDelete();
    ASSERT_EQ(layer.vectors.count(), 5);
    EXPECT_EQ(layer.vectors.flags.count(), 5);
    EXPECT_EQ(layer.vectors[2], third);
    EXPECT_EQ(Selected().size(), 1u); // the active entry stays selected
    // Null and repeated pointers are passed over, so the count drops by one only. Afterwards the
    // pointer serves just as a value to search for and must not be followed.
    layer.VectorDelete({third, nullptr, third});
    EXPECT_EQ(layer.vectors.count(), 4);
    EXPECT_EQ(layer.vectors.index_of(third), -1);
}

TEST_F(VectorLayer, VisibleWhenAnyObjectIs) {
    EXPECT_TRUE(layer.VectorVisible());
    for (int i = 0; i < layer.vectors.count(); ++i) layer.vectors[i]->m_prop.m_visible = false;
    EXPECT_FALSE(layer.VectorVisible());
    // Index 6 is the last object, so the search has to run through the whole list to find it.
    layer.vectors[6]->m_prop.m_visible = true;
    EXPECT_TRUE(layer.VectorVisible());
}

TEST_F(VectorLayer, MovesWithASelectedVisibleObjectThatMayMove) {
    // With nothing selected the layer does not move, although it holds seven objects.
    layer.VectorSelect({});
    EXPECT_FALSE(layer.Movable());
    layer.VectorSelect({1});
    EXPECT_TRUE(layer.Movable());
    layer.vectors[1]->m_prop.m_visible = false;
    EXPECT_FALSE(layer.Movable());
    layer.vectors[1]->SetComic(L"guide"); // visible again, but guides never move
    layer.vectors[1]->m_prop.m_visible = true;
    EXPECT_FALSE(layer.Movable());
    // The guide at 1 still cannot move, but the line at 2 can, and one such object is enough.
    layer.VectorSelect({1, 2});
    EXPECT_TRUE(layer.Movable());
    layer.prop.locked = true;
    EXPECT_FALSE(layer.Movable());
}

// Lines turn, rectangles do not: the centre is the mean of the selected lines' region centres.
TEST_F(VectorLayer, TurnsAboutTheSelectedObjectsThatMayTurn) {
    layer.vectors[0]->SetLine({{0, 0}, {99, 49}}, false, 1, 0);     // region (0, 0, 100, 50)
    layer.vectors[2]->SetLine({{200, 10}, {209, 19}}, false, 1, 0); // region (200, 10, 10, 10)
    layer.vectors[1]->SetRect(1000, 1000, 10, 10);
    double x = -1, y = -1;
    // A rectangle alone gives nothing to turn about. VectorCenter then returns a count of 0 and
    // writes 0 to both outputs, which the starting value of -1 makes visible.
    layer.VectorSelect({1});
    EXPECT_FALSE(layer.Rotable());
    EXPECT_EQ(layer.VectorCenter(&x, &y), 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    // The rectangle is selected too but does not count, so its far position does not pull the
    // centre away: the two lines give (127.5, 20).
    layer.VectorSelect({0, 1, 2});
    EXPECT_TRUE(layer.Rotable());
    EXPECT_EQ(layer.VectorCenter(&x, &y), 2);
    EXPECT_EQ(x, (50 + 205) / 2.0);
    EXPECT_EQ(y, (25 + 15) / 2.0);
    layer.prop.locked = true;
    EXPECT_FALSE(layer.Rotable());
    // The line objects and their selection are still there, but on another layer type they are not
    // looked at and the outputs are set to 0 again.
    layer.type = Layer32bpp;
    EXPECT_EQ(layer.VectorCenter(&x, &y), 0);
    EXPECT_EQ(x, 0.0);
}

// --- Screen tone settings -------------------------------------------------------------------

TEST(MangaLayerTest, HalftoneCellsAreBuiltForThePageResolution) {
    // This has to be in place before the layer is made and sized. Without it the halftone pointer
    // stays null, as the next test shows.
    test::HalftoneCellsInstalled installed;
    CMangaCore page(nullptr, nullptr);
    page.SetDpi(350);
    CMangaLayer layer;
    layer.page = &page;
    layer.type = Layer8bpp;
    layer.Initialize(300, 200);
    auto* cells = static_cast<test::FakeHalftoneCells*>(layer.halftone.get());
    ASSERT_NE(cells, nullptr);
    // Stands for a dot left from an earlier tone, which must not survive into the new one.
    layer.img1.PixelSet(5, 5, Bpp1(1));
    layer.SetHalftone(HalftoneCircle, 2, true);
    EXPECT_EQ(layer.prop.halftoneType, HalftoneCircle);
    EXPECT_EQ(layer.prop.halftoneLine, 5); // at least 5 lines
    EXPECT_EQ(cells->type, HalftoneCircle);
    // The cells get the raised line count and not the 2 that was asked for, along with the
    // resolution read through the layer's page.
    EXPECT_EQ(cells->lines, 5.0);
    EXPECT_EQ(cells->dpi, 350);
    EXPECT_EQ(layer.img1.PixelGet(5, 5).v, 0); // emptied for the rebuild
    // Emptying the 1-bit store keeps its size: level 1 is still half of 300.
    EXPECT_EQ(layer.mip1.m_level[1]->Width(), 150);
    // Turning the tone off still stores the new line count and passes HalftoneNone on to the
    // cells.
    layer.SetHalftone(HalftoneNone, 80, true);
    EXPECT_EQ(cells->type, HalftoneNone);
    EXPECT_EQ(layer.prop.halftoneLine, 80);
    // Other layers have no tone.
    layer.type = Layer32bpp;
    layer.SetHalftone(HalftoneXLine, 60, true);
    EXPECT_EQ(layer.prop.halftoneType, HalftoneNone);
}

TEST(MangaLayerTest, WithoutACellMakerOnlyTheToneSettingsAreKept) {
    CMangaLayer layer;
    layer.type = Layer8bpp;
    layer.Initialize(300, 200);
    EXPECT_EQ(layer.halftone, nullptr);
    layer.img1.PixelSet(5, 5, Bpp1(1));
    layer.SetHalftone(HalftoneXLine, 65, true);
    EXPECT_EQ(layer.prop.halftoneType, HalftoneXLine);
    EXPECT_EQ(layer.prop.halftoneLine, 65);
    // No cells exist to draw the dots again, so the 1-bit pixels must stay as they are.
    EXPECT_EQ(layer.img1.PixelGet(5, 5).v, 1);
}

// --- Memory ------------------------------------------------------------------------------------

TEST(MangaLayerTest, SizeCountsAllocatedTilesOnly) {
    CMangaLayer layer;
    layer.Initialize(1000, 1000);
    // The baseline holds the 1 x 1 slot buffers and the view cache, so the sums below show just
    // what the test adds.
    const uint64_t empty = layer.Size();
    layer.img32.Fill(Bpp32(0xFFFFFFFF)); // flat: costs nothing
    EXPECT_EQ(layer.Size(), empty);
    // A tile is 128 x 128 pixels: 65536 bytes at 32 bits, 16384 at 8 bits and 2048 at 1 bit. The
    // pixel differs from the flat colour around it, so its cell needs a real tile.
    layer.img32.PixelSet(10, 10, Bpp32(0));         // one 32-bit tile
    layer.img8.PixelSet(500, 500, Bpp8(1));         // one 8-bit tile
    layer.img1.PixelSet(900, 900, Bpp1(1));         // one 1-bit tile
    layer.wcImage.PixelSet(0, 0, Bpp32(1));         // one edge image tile
    layer.mip8.m_level[1]->PixelSet(0, 0, Bpp8(1)); // one 8-bit level tile
    EXPECT_EQ(layer.Size(), empty + 65536 + 16384 + 2048 + 65536 + 16384);
    layer.FolderBuffer(3)->Resize(100, 50);
    // The 100 x 50 buffer replaces a 1 x 1 one, so 20000 bytes come in and the old 4 go out.
    EXPECT_EQ(layer.Size(), empty + 65536 + 16384 + 2048 + 65536 + 16384 + 100 * 50 * 4 - 4);
}

TEST(MangaLayerTest, SizeCountsTheTilesOfVectorPictures) {
    CMangaLayer layer;
    layer.type = LayerVector;
    const uint64_t empty = layer.Size();
    CImage8 picture(200, 100);
    picture.Fill(Bpp8(9));
    picture.PixelSetNC(150, 50, Bpp8(1));
    CMangaVector* object = layer.vectors.add();
    ASSERT_TRUE(object->SetImg8(&picture, VectorImage));
    // 200 pixels across need two tiles and 100 down need one. Each of the seven levels, 100 x 50
    // at most, fits in a single tile, which gives 9 * 16384 = 147456 bytes.
    EXPECT_EQ(object->Size(), (2u + 7u) * 16384); // two picture tiles, one per level
    EXPECT_EQ(layer.Size(), empty + object->Size());
}

TEST(MangaLayerTest, SizeSumsPastFourGibibytes) {
    // A 32-bit sum wraps past 2 GiB. The slot buffers of a large folder on a large page are
    // counted by their recorded sizes; recording a size without its pixels stands in for
    // buffers too large to allocate in a test.
    CMangaLayer layer;
    for (int slot = 0; slot < CMangaLayer::kSlots; ++slot) {
        layer.FolderBuffer(slot)->width = 30000;
        layer.FolderBuffer(slot)->height = 20000;
    }
    // Twelve buffers of 30000 x 20000 pixels at 4 bytes are 28.8 billion bytes; the clip buffers
    // add 12 * 4 and the view cache 4. The ull suffix comes first so that the whole product is
    // computed in 64 bits.
    EXPECT_EQ(layer.Size(), 12ull * 30000 * 4 * 20000 + 12 * 4 + 4);
    // Puts the true sizes back before the layer is destroyed, so that nothing later works from
    // sizes that have no pixels behind them.
    for (int slot = 0; slot < CMangaLayer::kSlots; ++slot) {
        layer.FolderBuffer(slot)->width = 1;
        layer.FolderBuffer(slot)->height = 1;
    }
}

TEST(MangaLayerTest, SizeViewInKibibytesByType) {
    CMangaLayer layer;
    layer.Initialize(1000, 1000);
    // The two pixels lie in different tiles, which gives the 2 * 64 KiB in the sum below.
    layer.img32.PixelSet(10, 10, Bpp32(0xFF000000));
    layer.img32.PixelSet(600, 600, Bpp32(0xFF000000));
    layer.OnUpdate();
    // Each level tile counts its 64 KiB.
    const int64_t levelKiB = int64_t(MipmapTileCount(layer.mip32)) * 64;
    // Makes sure OnUpdate really created level tiles; with none, the sum below would not show
    // whether levels are counted.
    ASSERT_GT(levelKiB, 0);
    EXPECT_EQ(layer.SizeView(), 2 * 64 + levelKiB);
    // img32 still holds its tiles, but the type decides what is counted, and a text layer reports
    // 0.
    layer.type = LayerText;
    EXPECT_EQ(layer.SizeView(), 0);
    layer.type = Layer8bpp;
    layer.img8.PixelSet(1, 1, Bpp8(3));
    // One 8-bit tile is 16 KiB. OnUpdate has not run since the pixel was set, so no level tiles
    // are added.
    EXPECT_EQ(layer.SizeView(), 16);
}

} // namespace
} // namespace kiln
