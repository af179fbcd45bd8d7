// Applying a floating transform to the page: the picture a scale maps from, the corner and mesh
// vertex lists, the bilinear grid of a large free transform, the identity, a locked layer, the
// flip, the selection, 1-bit layers and folders, each with its one record; what a drag shows
// against what applying it leaves, also at a quarter zoom.
#include "base/fake_tick.h"
#include "commands/command_fixture.h"
#include "commands/raster_ink.h"
#include "core/commands/layer_transform_command.h"
#include "core/engine/owned_mipmap.h"
#include "core/geometry/free_transform.h"
#include "core/view/manga_view_aux.h"
#include "core/view/manga_view_floating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace kiln {
namespace {

using test::CommandFixture;
using test::InkAt;
using test::InkRect;

TEST(TransformLevelTest, ScalesBelowHalfMapFromTheLevelThatKeepsThemAboveHalf) {
    struct Case {
        double zoom;
        int level;
        double scale; // the zoom divided by the level's divisor
    };
    const Case cases[] = {{1.0, 0, 1.0},     {0.6, 0, 0.6},      {0.5, 1, 1.0},   {0.3, 1, 0.6},
                          {0.2, 2, 0.8},     {1.0 / 64, 6, 1.0}, {0.01, 6, 0.64}, {1.0 / 128, 0, 1.0 / 128},
                          {0.005, 0, 0.005}, {0.0, 0, 0.0}};
    for (const Case& c : cases) {
        const TTransformLevel choice = TransformLevel(c.zoom);
        EXPECT_EQ(choice.level, c.level) << c.zoom;
        EXPECT_DOUBLE_EQ(c.zoom / choice.divisor, c.scale) << c.zoom;
    }
}

TEST(TransformVertexTest, FreeCornersTakeTheSourceCornersMirroredWhenFlipped) {
    CommandFixture f;
    CMangaViewFloating& floating = f.view.Floating();
    const CVector2d corners[4] = {{10, 20}, {110, 25}, {105, 80}, {5, 70}};
    for (int i = 0; i < 4; ++i) floating.FreeV(i) = corners[i];
    for (const bool flip : {false, true}) {
        floating.flip = flip;
        CTexMapVertex quad;
        _EventGetFreeVertex(quad, &floating, 100, 50);
        ASSERT_EQ(quad.count, 4);
        const double u[2][4] = {{0, 100, 100, 0}, {100, 0, 0, 100}};
        const double v[4] = {0, 0, 50, 50};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(quad.vertices[i].x, corners[i].x);
            EXPECT_EQ(quad.vertices[i].y, corners[i].y);
            EXPECT_EQ(quad.vertices[i].u, u[flip][i]) << i;
            EXPECT_EQ(quad.vertices[i].v, v[i]) << i;
        }
    }
}

TEST(TransformVertexTest, MeshPointsTakeARegularGridOverTheSource) {
    CommandFixture f;
    CMangaViewFloating& floating = f.view.Floating();
    floating.area = NRECT(0, 0, 400, 200);
    floating.MeshResize(3, 2);
    floating.Mesh(1, 1) = {222, 205};
    TTexMapMesh rows;
    _EventGetMeshVertex(rows, &floating, 400, 200);
    ASSERT_EQ(rows.size(), 2u);
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(rows[r].size(), 3u);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(rows[r][c].u, 200.0 * c);
            EXPECT_EQ(rows[r][c].v, 200.0 * r);
        }
    }
    EXPECT_EQ(rows[1][1].x, 222);
    EXPECT_EQ(rows[1][1].y, 205);
}

// A 32-bit layer of black and white squares of the side, opaque, over (17, 17, 64, 64): the
// lifted rectangle, a pixel larger on every side, starts on even pixels, where the squares do.
CMangaLayer* Checkers(CommandFixture& f, int side) {
    CMangaLayer* layer = f.Add(Layer32bpp);
    for (int y = 17; y < 81; ++y)
        for (int x = 17; x < 81; ++x)
            layer->img32.PixelSet(x, y, Bpp32(((x / side + y / side) & 1) ? 0xFFFFFFFF : 0xFF000000));
    layer->OnUpdate();
    return layer;
}

// Whether any opaque pixel of the layer is grey (neither black nor white).
bool AnyGrey(const CMangaLayer& layer) {
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const TBpp32 p = layer.img32.PixelGet(x, y);
            if (p.a == 255 && p.r > 40 && p.r < 215) return true;
        }
    return false;
}

TEST(LayerTransformTest, AReducedPictureIsMappedFromItsMipmapLevel) {
    struct Case {
        int side;
        double zoom;
        bool grey; // the level averages the squares away
    };
    const Case cases[] = {{1, 0.6, false}, {1, 0.3, true}, {2, 0.3, false}, {2, 0.2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "squares of " << c.side << " at " << c.zoom);
        CommandFixture f;
        CMangaLayer* layer = Checkers(f, c.side);
        f.view.Floating().BeginTransform();
        f.view.Floating().zoomX = f.view.Floating().zoomY = c.zoom;
        EXPECT_EQ(EventLayerTransform(&f.event, 0), 0x123);
        EXPECT_FALSE(layer->img32.AllocatedRect().IsNull());
        EXPECT_EQ(AnyGrey(*layer), c.grey);
    }
}

TEST(LayerTransformTest, ABilinearFreeTransformOfALargePictureTakesOneCellPer64Pixels) {
    // A convex quad with the perspective off, and a concave one the perspective refuses.
    const CVector2d quads[2][4] = {{{100, 50}, {1900, 10}, {1950, 780}, {60, 700}},
                                   {{100, 50}, {1900, 10}, {1000, 100}, {60, 700}}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        CommandFixture f(2000, 800);
        CMangaLayer* layer = f.Add(Layer32bpp);
        for (int y = 1; y < 799; y += 7)
            for (int x = 1; x < 1999; ++x)
                layer->img32.PixelSet(x, y, Bpp32(0xFF000000 | uint32_t(x * 37 + y)));
        layer->img32.PixelSet(1998, 798, Bpp32(0xFF0000FF));
        layer->OnUpdate();
        CMangaViewFloating& floating = f.view.Floating();
        floating.BeginTransformFree();
        ASSERT_EQ(floating.area, NRECT(0, 0, 2000, 800));
        for (int i = 0; i < 4; ++i) floating.FreeV(i) = quads[k][i];
        floating.perspective = k == 1;
        // What 31 cells a side give, and what the least grid gives.
        CImageTile32 source;
        ASSERT_TRUE(source.Copy(floating.floating32));
        CTexMapVertex quad;
        _EventGetFreeVertex(quad, &floating, 2000, 800);
        CTexmapInfo info;
        info.sampling = 1;
        CImageTile32 expected, coarse;
        ASSERT_TRUE(expected.Resize(2000, 800) && coarse.Resize(2000, 800));
        CFreeTextureTransform grid;
        grid.n = 31;
        grid.Blt(&expected, &source, &quad, &info);
        grid.n = 10;
        grid.Blt(&coarse, &source, &quad, &info);

        EXPECT_EQ(EventLayerTransform(&f.event, 1), 0x123);
        int differing = 0, differingCoarse = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 2000; ++x) {
                const TBpp32 p = layer->img32.PixelGet(x, y);
                differing += !(p == expected.PixelGet(x, y));
                differingCoarse += !(p == coarse.PixelGet(x, y));
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(differingCoarse, 0);
    }
}

TEST(LayerTransformTest, TheIdentityEndsTheTransformAndRecordsNothing) {
    CommandFixture f;
    f.BuildBase();
    const auto before = f.Dump();
    f.view.Floating().BeginTransform();
    EXPECT_NE(f.Dump(), before) << "the lift cut the pixels out";
    EXPECT_EQ(EventLayerTransform(&f.event, 1), 0);
    EXPECT_EQ(f.Dump(), before);
    EXPECT_FALSE(f.undo.CanUndo());
    EXPECT_FALSE(f.view.Floating().TransformMode());
}

TEST(LayerTransformTest, ALockedLayerKeepsTheTransformOpen) {
    CommandFixture f;
    f.BuildBase();
    CMangaViewFloating& floating = f.view.Floating();
    floating.BeginTransform();
    floating.SetTransformRot(0.5);
    f.page.ActiveLayer()->prop.locked = true;
    const auto lifted = f.Dump();
    EXPECT_EQ(EventLayerTransform(&f.event, 1), 0);
    EXPECT_TRUE(floating.TransformMode());
    EXPECT_EQ(floating.TransformRot(), 0.5);
    EXPECT_EQ(f.Dump(), lifted);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(LayerTransformTest, TheFlipMirrorsThePictureAtEveryDepthAndUndoTakesItBack) {
    // The rotate-and-zoom form at every depth, and the free form, whose corners stay where they
    // are while the picture between them turns over. (The mesh has no flip: its points are moved.)
    struct Case {
        TLayerType type;
        bool free;
    };
    const Case cases[] = {{Layer32bpp, false}, {Layer8bpp, false}, {Layer1bpp, false}, {Layer32bpp, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.free ? " free" : ""));
        CommandFixture f;
        CMangaLayer* layer = f.Add(c.type);
        // An L: a column at the left of a 40 x 40 box and a row along its top.
        InkRect(*layer, NRECT(50, 50, 5, 40));
        InkRect(*layer, NRECT(50, 50, 40, 5));
        const auto before = f.Dump();
        CMangaViewFloating& floating = f.view.Floating();
        if (c.free)
            floating.BeginTransformFree();
        else
            floating.BeginTransform();
        floating.Flip();
        EXPECT_EQ(EventLayerTransform(&f.event, 2), 0x123);
        EXPECT_EQ(InkAt(*layer, 87, 70), 255) << "the column went right";
        EXPECT_EQ(InkAt(*layer, 52, 70), 0);
        EXPECT_EQ(InkAt(*layer, 60, 52), 255) << "the row stays on top";
        EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer Transform");
        f.Undo();
        EXPECT_EQ(f.Dump(), before);
    }
}

TEST(LayerTransformTest, AOneBitLayerMapsTheSameWhateverTheInterpolation) {
    std::vector<test::TPageDump> results;
    for (const int interpolation : {0, 1, 2}) {
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer1bpp);
        CommandFixture::Paint1(layer, NRECT(60, 60, 70, 30));
        CommandFixture::Paint1(layer, NRECT(90, 100, 3, 40));
        CMangaViewFloating& floating = f.view.Floating();
        floating.BeginTransform();
        floating.SetTransformRot(std::numbers::pi / 7);
        floating.zoomX = 1.3;
        EXPECT_EQ(EventLayerTransform(&f.event, interpolation), 0x123);
        results.push_back(f.Dump());
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

TEST(LayerTransformTest, UnderASelectionOnlyTheSelectedPixelsLeaveTheirPlace) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(20, 20, 100, 20), 0xFF102030);
    f.Select(NRECT(20, 10, 40, 40));
    CMangaViewFloating& floating = f.view.Floating();
    floating.BeginTransform();
    floating.ofsY = 100;
    EXPECT_EQ(EventLayerTransform(&f.event, 0), 0x123);
    EXPECT_EQ(InkAt(*layer, 30, 30), 0) << "selected, moved away";
    EXPECT_EQ(InkAt(*layer, 30, 130), 255) << "and arrived";
    EXPECT_EQ(InkAt(*layer, 70, 30), 255) << "not selected, stays";
    EXPECT_EQ(InkAt(*layer, 70, 130), 0);
    EXPECT_EQ(layer->img32.AllocatedRectDetail(), NRECT(20, 20, 100, 120));
}

bool LetItRun(CProgressCallbackInfo) {
    return true;
}

bool StopAtFirstReport(CProgressCallbackInfo) {
    return false;
}

// A layer with a step to redo, a part of it lifted (by its selection, or whole) and turned.
void OpenTurnedTransform(CommandFixture& f, bool selected) {
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(20, 20, 100, 20), 0xFF102030);
    const NRECT later(150, 150, 20, 20);
    ASSERT_TRUE(f.undo.PushUndoRect(layer->img32, &later, f.page.ActiveIndex(), "Paint"));
    CommandFixture::Paint32(layer, later, 0x80FFFFFF);
    f.Undo();
    ASSERT_TRUE(f.undo.CanRedo());
    if (selected) f.Select(NRECT(20, 10, 40, 40));
    CMangaViewFloating& floating = f.view.Floating();
    floating.BeginTransform();
    floating.SetTransformRot(std::numbers::pi / 7);
}

// A progress that answers false stops the apply: the page as it was while the transform was open,
// the history with its step to redo, the transform still open. Applied again it writes what an
// apply that was never stopped writes, and a progress that lets it run writes the same.
TEST(LayerTransformTest, AStoppedApplyLeavesThePageTheHistoryAndTheTransformAsTheyWere) {
    const CFakeTick tick(0, 1000); // every report passes the throttle
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "whole");
        CommandFixture stopped, reported, plain;
        for (CommandFixture* f : {&stopped, &reported, &plain}) OpenTurnedTransform(*f, selected);
        ASSERT_TRUE(TransformApplyStoppable(&stopped.event));
        const auto open = stopped.Dump();
        EXPECT_EQ(EventLayerTransform(&stopped.event, 1, &StopAtFirstReport), 0);
        EXPECT_TRUE(stopped.view.Floating().TransformMode());
        EXPECT_EQ(stopped.Dump(), open);
        EXPECT_TRUE(stopped.undo.CanRedo());
        EXPECT_EQ(EventLayerTransform(&stopped.event, 1), 0x123);
        EXPECT_EQ(EventLayerTransform(&reported.event, 1, &LetItRun), 0x123);
        EXPECT_EQ(EventLayerTransform(&plain.event, 1), 0x123);
        EXPECT_EQ(stopped.Dump(), plain.Dump());
        EXPECT_EQ(reported.Dump(), plain.Dump());
        EXPECT_EQ(reported.undo.NextUndo()->m_label, "Layer Transform");
        for (CommandFixture* f : {&stopped, &reported, &plain}) f->Undo();
        EXPECT_EQ(reported.Dump(), plain.Dump());
        EXPECT_EQ(stopped.Dump(), plain.Dump());
    }
}

// Pixels of a 32-bit layer's levels that differ from levels rebuilt whole from its pixels.
int LevelsOffThePixels(CMangaLayer& layer) {
    CLayerMipmap32 rebuilt(&layer.img32);
    rebuilt.Update();
    int off = 0;
    for (int i = 1; i <= kMipmapLevels; ++i)
        for (int y = 0; y < rebuilt.m_level[i]->Height(); ++y)
            for (int x = 0; x < rebuilt.m_level[i]->Width(); ++x)
                off += !(layer.mip32.m_level[i]->PixelGet(x, y) == rebuilt.m_level[i]->PixelGet(x, y));
    return off;
}

// The apply restores the lifted pixels and maps them at once: however it ends, the levels the
// canvas draws from read as the pixels it leaves.
TEST(LayerTransformTest, EveryEndOfAnApplyLeavesTheLevelsAsThePixels) {
    const CFakeTick tick(0, 1000);
    struct Case {
        const char* name;
        bool folder;
        double turn;
        TProgressCallback progress;
    } const cases[] = {
        {"the identity", false, 0.0, nullptr},
        {"a turn", false, 0.4, nullptr},
        {"a turn under progress", false, 0.4, &LetItRun},
        {"a stopped turn", false, 0.4, &StopAtFirstReport},
        {"a folder's identity", true, 0.0, nullptr},
        {"a folder's turn", true, 0.4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandFixture f;
        f.BuildBase();
        if (c.folder) f.page.SetActive(4);
        CMangaViewFloating& floating = f.view.Floating();
        floating.BeginTransform();
        floating.SetTransformRot(c.turn);
        EventLayerTransform(&f.event, 1, c.progress);
        CMangaLayer& checked = *f.page.LayerAt(c.folder ? 3 : 5);
        EXPECT_EQ(LevelsOffThePixels(checked), 0);
    }
}

// A folder's members are recorded whole before they are mapped: its apply runs to the end.
TEST(LayerTransformTest, AFoldersApplyIsNotStopped) {
    const CFakeTick tick(0, 1000);
    CommandFixture f;
    f.BuildBase();
    f.page.SetActive(4);
    ASSERT_EQ(f.page.ActiveLayer()->type, LayerFolder);
    EXPECT_FALSE(TransformApplyStoppable(&f.event));
    f.view.Floating().BeginTransform();
    f.view.Floating().SetTransformRot(0.3);
    EXPECT_EQ(EventLayerTransform(&f.event, 1, &StopAtFirstReport), 0x123);
    EXPECT_FALSE(f.view.Floating().TransformMode());
}

TEST(LayerTransformTest, AFolderTransformsItsVisibleMembersUnderOneRecord) {
    CommandFixture f;
    CMangaLayer* folder = f.Add(LayerFolder);
    CMangaLayer* shown = f.AddInto(folder, Layer32bpp);
    CMangaLayer* hidden = f.AddInto(folder, Layer32bpp);
    CMangaLayer* ink = f.AddInto(folder, Layer8bpp);
    CommandFixture::Paint32(shown, NRECT(40, 40, 20, 20), 0xFF0000FF);
    CommandFixture::Paint32(hidden, NRECT(80, 40, 20, 20), 0xFF00FF00);
    CommandFixture::Paint8(ink, NRECT(40, 80, 20, 20), 255);
    hidden->prop.visible = false;
    f.page.SetActive(f.page.layers.index_of(folder));
    const auto before = f.Dump();
    CMangaViewFloating& floating = f.view.Floating();
    floating.BeginTransform();
    floating.ofsX = 100;
    EXPECT_EQ(EventLayerTransform(&f.event, 1), 0x123);
    EXPECT_EQ(InkAt(*shown, 150, 50), 255);
    EXPECT_EQ(InkAt(*shown, 50, 50), 0);
    EXPECT_EQ(InkAt(*ink, 150, 90), 255);
    EXPECT_EQ(InkAt(*hidden, 90, 50), 255) << "the hidden member stays as it was";
    EXPECT_EQ(InkAt(*hidden, 190, 50), 0);
    EXPECT_FALSE(floating.TransformMode());
    EXPECT_EQ(f.undo.m_revision, 1u);
    f.Undo();
    EXPECT_EQ(f.Dump(), before);
}

// After the mapping the store keeps to the page: a store reaching left of the page whose picture
// came back onto it returns to the page's size, and one at the page's origin keeps its place with
// the cells the picture fills whole held as flat values.
TEST(LayerTransformTest, TheStoreIsReTiledAroundTheMovedPicture) {
    for (const TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        CommandFixture f;
        CMangaLayer* layer = f.Add(type);
        InkRect(*layer, NRECT(20, 20, 30, 10));
        ASSERT_TRUE(layer->Move(-100, 0));
        ASSERT_LT(layer->OfsX(), 0);
        CMangaViewFloating& floating = f.view.Floating();
        floating.BeginTransform();
        floating.ofsX = 150;
        EXPECT_EQ(EventLayerTransform(&f.event, 0), 0x123);
        EXPECT_EQ(layer->OfsX(), 0);
        EXPECT_EQ(layer->Width(), 256);
        EXPECT_EQ(InkAt(*layer, 70, 20), 255);
        EXPECT_EQ(InkAt(*layer, 99, 29), 255);
        EXPECT_EQ(InkAt(*layer, 100, 20), 0);

        CommandFixture g;
        CMangaLayer* whole = g.Add(type);
        InkRect(*whole, NRECT(0, 0, 128, 128));
        g.view.Floating().BeginTransform();
        g.view.Floating().ofsX = 128;
        EXPECT_EQ(EventLayerTransform(&g.event, 0), 0x123);
        EXPECT_EQ(whole->OfsX(), 0);
        EXPECT_EQ(InkAt(*whole, 128, 0), 255);
        EXPECT_EQ(InkAt(*whole, 127, 0), 0);
        const bool flat = type == Layer32bpp  ? !whole->img32.Tile(1, 0) && !whole->img32.Tile(0, 0)
                          : type == Layer8bpp ? !whole->img8.Tile(1, 0) && !whole->img8.Tile(0, 0)
                                              : !whole->img1.Tile(1, 0) && !whole->img1.Tile(0, 0);
        EXPECT_TRUE(flat) << "the full cell and the emptied one are flat";
    }
}

// Handles dragged anywhere: corners on one point, crossed over or far off the page, a scale of
// thousands, a mesh folded onto itself. Each is written as one step, and undo restores the layer.
TEST(LayerTransformTest, ShapesDraggedOutOfReasonAreWrittenAsOneStep) {
    struct Case {
        const char* name;
        int form; // 0 rotate and zoom, 1 free, 2 mesh
        void (*shape)(CMangaViewFloating&);
    };
    const Case cases[] = {
        {"a scale of thousands", 0, [](CMangaViewFloating& f) { f.zoomX = f.zoomY = 5000; }},
        {"a scale of almost nothing", 0, [](CMangaViewFloating& f) { f.zoomX = f.zoomY = 1e-9; }},
        {"corners on one point", 1,
         [](CMangaViewFloating& f) {
             for (int i = 0; i < 4; ++i) f.FreeV(i) = {70, 70};
         }},
        {"crossed corners", 1, [](CMangaViewFloating& f) { std::swap(f.FreeV(1), f.FreeV(2)); }},
        {"corners far off the page", 1,
         [](CMangaViewFloating& f) {
             f.FreeV(0) = {-1e7, -1e7};
             f.FreeV(2) = {1e7, 3e6};
         }},
        {"a mesh folded onto itself", 2,
         [](CMangaViewFloating& f) {
             for (int r = 0; r < f.meshH; ++r)
                 for (int c = 0; c < f.meshW; ++c) f.Mesh(c, r) = {60.0 + (c % 2) * 40, 60.0 + (r % 2) * 40};
         }},
    };
    for (const TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", type " << type);
            CommandFixture f;
            CMangaLayer* layer = f.Add(type);
            InkRect(*layer, NRECT(50, 50, 60, 40));
            const auto before = f.Dump();
            CMangaViewFloating& floating = f.view.Floating();
            if (c.form == 0) floating.BeginTransform();
            if (c.form == 1) floating.BeginTransformFree();
            if (c.form == 2) floating.BeginTransformMesh();
            c.shape(floating);
            EXPECT_EQ(EventLayerTransform(&f.event, 1), 0x123);
            EXPECT_FALSE(floating.TransformMode());
            EXPECT_EQ(f.undo.m_revision, 1u);
            f.Undo();
            EXPECT_EQ(f.Dump(), before);
        }
}

TEST(LayerTransformTest, MeshAndPerspectiveTransformsLandWhereTheirPointsGo) {
    for (const bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "mesh" : "perspective");
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer32bpp);
        CommandFixture::Paint32(layer, NRECT(41, 41, 38, 38), 0xFF000000);
        CMangaViewFloating& floating = f.view.Floating();
        if (mesh)
            floating.BeginTransformMesh();
        else
            floating.BeginTransformFree();
        ASSERT_EQ(floating.area, NRECT(40, 40, 40, 40));
        // Everything moved by (100, 60).
        floating.MoveOffset(100, 60);
        EXPECT_EQ(EventLayerTransform(&f.event, 1), 0x123);
        EXPECT_EQ(layer->img32.AllocatedRectDetail(), NRECT(141, 101, 38, 38));
    }
}

// Dragging a transform shows, at the view's scale, what applying it leaves on the page: inside
// the picture and around it, away from the outline the handles are drawn over, the window reads
// the same within the sampling's difference on a gentle gradient.
TEST(LayerTransformTest, TheDraggedPreviewShowsWhatApplyingItLeaves) {
    CommandFixture f(600, 500);
    CMangaLayer* layer = f.Add(Layer32bpp);
    for (int y = 150; y < 270; ++y)
        for (int x = 150; x < 350; ++x)
            layer->img32.PixelSet(x, y,
                                  TBpp32{uint8_t(40 + x - 150), uint8_t(40 + (y - 150) * 3 / 2), 90, 255});
    layer->OnUpdate();
    f.view.Info().SetZoom(0.5);
    CMangaViewFloating& floating = f.view.Floating();
    floating.BeginTransform();
    f.view.UpdateView(&f.window);
    const auto client = [&](double ix, double iy) {
        CVector2d c;
        f.view.ImageToClient(ix, iy, &c.x, &c.y);
        return c;
    };
    // A move from inside, then a turn from outside whose last step is looked at before the
    // button is let go.
    const CVector2d inside = client(250, 210);
    f.event.OnMouseDown(&f.window, ButtonLeft, inside.x, inside.y, 1.0);
    f.event.OnMouseMove(&f.window, ButtonLeft, inside.x + 23, inside.y + 9, 1.0);
    f.event.OnMouseUp(&f.window, ButtonLeft, inside.x + 23, inside.y + 9, 1.0);
    const CVector2d outside = client(470, 230);
    f.event.OnMouseDown(&f.window, ButtonLeft, outside.x, outside.y, 1.0);
    f.event.OnMouseMove(&f.window, ButtonLeft, outside.x - 10, outside.y + 30, 1.0);
    f.event.OnMouseMove(&f.window, ButtonLeft, outside.x - 20, outside.y + 50, 1.0);
    ASSERT_NE(floating.rot, 0.0);
    ASSERT_NE(floating.ofsX, 0.0);
    CImage32 preview;
    ASSERT_TRUE(preview.Copy(f.view.BackBuffer()));
    const NRECT area = floating.area;
    const double rot = floating.rot;
    const CVector2d centre(area.x + area.width * 0.5 + floating.TransformOfsX_Align(),
                           area.y + area.height * 0.5 + floating.TransformOfsY_Align());
    f.event.OnMouseUp(&f.window, ButtonLeft, outside.x - 20, outside.y + 50, 1.0);

    ASSERT_EQ(EventLayerTransform(&f.event, 1), 0x123);
    f.view.AddDirty();
    f.view.UpdateView(&f.window);
    const CImage32& applied = f.view.BackBuffer();
    // Six window pixels either side of the outline are left out, and the rulers, which mark
    // where the pointer was.
    const double band = 6 / f.view.Zoom();
    int compared = 0, inPicture = 0;
    for (int y = CMangaViewAux::kRulerBand; y < applied.height; ++y)
        for (int x = CMangaViewAux::kRulerBand; x < applied.width; ++x) {
            CVector2d p;
            f.view.ClientToImage(x + 0.5, y + 0.5, &p.x, &p.y);
            const CVector2d d = p - centre;
            const double u = std::abs(d.x * std::cos(rot) + d.y * std::sin(rot));
            const double v = std::abs(-d.x * std::sin(rot) + d.y * std::cos(rot));
            const bool in = u < area.width * 0.5 - band && v < area.height * 0.5 - band;
            const bool out = u > area.width * 0.5 + band || v > area.height * 0.5 + band;
            if (!in && !out) continue;
            ++compared;
            inPicture += in;
            const TBpp32 a = preview.PixelGetNC(x, y), b = applied.PixelGetNC(x, y);
            const int apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            ASSERT_LE(apart, 8) << "at " << x << ", " << y << (in ? " in the picture" : " around it");
        }
    EXPECT_GT(inPicture, 3000);
    EXPECT_GT(compared, 150000);
}

// A picture of 640 x 480 at (400, 300) on a page of 1600 x 1200: a gentle gradient in red and
// green, and a checker of single pixels in blue, which a copy reduced four times averages to 120.
struct QuarterZoomDrag {
    static constexpr int kX = 400, kY = 300, kW = 640, kH = 480;

    static TBpp32 Colour(double x, double y) {
        TBpp32 c;
        c.r = uint8_t(40 + (x - kX) / 4);
        c.g = uint8_t(40 + (y - kY) / 3);
        c.b = uint8_t((int(x) + int(y)) & 1 ? 200 : 40);
        c.a = 255;
        return c;
    }
    QuarterZoomDrag() {
        layer = f.Add(Layer32bpp);
        for (int y = kY; y < kY + kH; ++y)
            for (int x = kX; x < kX + kW; ++x) layer->img32.PixelSet(x, y, Colour(x, y));
        layer->OnUpdate();
        // Nothing drawn over the page but the transform's own outline.
        f.page.comicGuide.visible = false;
        f.system.grid.shown = false;
        f.view.Info().SetZoom(0.25);
        f.view.Floating().BeginTransform();
        f.view.UpdateView(&f.window);
    }
    CVector2d Client(double ix, double iy) const {
        CVector2d c;
        f.view.ImageToClient(ix, iy, &c.x, &c.y);
        return c;
    }
    // Presses at the page point, moves the pointer by the client steps, and leaves the button
    // down when hold is set.
    void Drag(double ix, double iy, std::initializer_list<CVector2d> steps, bool hold) {
        const CVector2d at = Client(ix, iy);
        f.event.OnMouseDown(&f.window, ButtonLeft, at.x, at.y, 1.0);
        CVector2d to = at;
        for (const CVector2d& step : steps) {
            to = at + step;
            f.event.OnMouseMove(&f.window, ButtonLeft, to.x, to.y, 1.0);
        }
        if (!hold) f.event.OnMouseUp(&f.window, ButtonLeft, to.x, to.y, 1.0);
    }

    CommandFixture f{1600, 1200};
    CMangaLayer* layer = nullptr;
};

// At a quarter of the page's size a drag shows the picture at the window's scale: inside it,
// away from the outline, each window pixel holds the turned and moved picture's colour where
// its centre falls, within the sampling's difference, and the single-pixel checker shows as
// its average, not as the page's pixels picked one in four.
TEST(LayerTransformTest, AtAQuarterZoomTheDragShowsTheTransformedPictureAtTheWindowsScale) {
    QuarterZoomDrag d;
    CMangaViewFloating& floating = d.f.view.Floating();
    d.Drag(720, 540, {{7, 3}, {13, 6}}, false);
    d.Drag(1200, 560, {{-6, 10}, {-12, 22}}, true);
    ASSERT_NE(floating.rot, 0.0);
    ASSERT_NE(floating.ofsX, 0.0);
    const CImage32& shown = d.f.view.BackBuffer();
    const NRECT area = floating.area;
    const double rot = floating.rot;
    const CVector2d lifted(area.x + area.width * 0.5, area.y + area.height * 0.5);
    const CVector2d centre =
        lifted + CVector2d(floating.TransformOfsX_Align(), floating.TransformOfsY_Align());
    const double band = 6 / d.f.view.Zoom();
    int inPicture = 0;
    for (int y = CMangaViewAux::kRulerBand; y < shown.height; ++y)
        for (int x = CMangaViewAux::kRulerBand; x < shown.width; ++x) {
            CVector2d p;
            d.f.view.ClientToImage(x + 0.5, y + 0.5, &p.x, &p.y);
            // The page point the transform carries here, in the picture as it was lifted.
            const CVector2d q = p - centre;
            const CVector2d source = lifted + CVector2d(q.x * std::cos(rot) + q.y * std::sin(rot),
                                                        -q.x * std::sin(rot) + q.y * std::cos(rot));
            if (source.x < QuarterZoomDrag::kX + band ||
                source.x > QuarterZoomDrag::kX + QuarterZoomDrag::kW - band ||
                source.y < QuarterZoomDrag::kY + band ||
                source.y > QuarterZoomDrag::kY + QuarterZoomDrag::kH - band)
                continue;
            ++inPicture;
            const TBpp32 want = QuarterZoomDrag::Colour(source.x, source.y), got = shown.PixelGetNC(x, y);
            ASSERT_LE(std::abs(got.r - want.r), 4) << "at " << x << ", " << y;
            ASSERT_LE(std::abs(got.g - want.g), 4) << "at " << x << ", " << y;
            ASSERT_LE(std::abs(got.b - 120), 2) << "at " << x << ", " << y;
        }
    EXPECT_GT(inPicture, 12000);
}

// Applying a move dragged at a quarter zoom maps the page's own pixels: the checker finer than
// the window's pixels lands whole, each pixel where the move takes it, and the place it left is
// empty.
TEST(LayerTransformTest, AMoveDraggedAtAQuarterZoomAppliesTheFullPicture) {
    QuarterZoomDrag d;
    d.Drag(720, 540, {{5, 2}, {13, 9}}, false);
    const int dx = int(d.f.view.Floating().TransformOfsX_Align()),
              dy = int(d.f.view.Floating().TransformOfsY_Align());
    ASSERT_EQ(dx, 52);
    ASSERT_EQ(dy, 36);
    ASSERT_EQ(EventLayerTransform(&d.f.event, 1), 0x123);
    int wrong = 0;
    for (int y = QuarterZoomDrag::kY; y < QuarterZoomDrag::kY + QuarterZoomDrag::kH; ++y)
        for (int x = QuarterZoomDrag::kX; x < QuarterZoomDrag::kX + QuarterZoomDrag::kW; ++x)
            wrong += d.layer->img32.PixelGet(x + dx, y + dy) != QuarterZoomDrag::Colour(x, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(d.layer->img32.PixelGet(QuarterZoomDrag::kX + 10, QuarterZoomDrag::kY + 10).a, 0);
}

} // namespace
} // namespace kiln
