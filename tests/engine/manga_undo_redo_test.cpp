// The redo record each kind captures when its step is undone: values copied from the undo
// record, and state read from the page at that moment (after the edit the step recorded).
#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_redo.h"
#include "core/image/opaque_colours.h"

#include "tests/engine/page_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kiln {
namespace {

using test::BuildStack;
using test::Ids;
using test::ParentIds;

// The page every case starts from: 32-, 8- and 1-bit layers, a vector layer with three
// objects inside a folder, and the page's one selection.
struct TRedoFixture {
    TRedoFixture() {
        BuildStack(page,
                   {{Layer32bpp, 1}, {Layer8bpp, 2}, {Layer1bpp, 3}, {LayerVector, 4, 5}, {LayerFolder, 5}});
        for (int i = 0; i < 3; ++i) page.AddVector(Layer(3), i)->SetRect(10.0 * i, 0, 5, 5);
        Layer(3)->vectors.clear_selection();
        Layer(3)->vectors.set_selected(0, true);
        Layer(3)->vectors.set_selected(2, true);
        picture.Resize(128, 128);
        picture.PixelSet(3, 4, kRed);
    }
    CMangaLayer* Layer(int i) { return page.LayerAt(i); }
    CMangaVector* Object(int i) { return page.VectorAt(3, i); }
    CImageTile8& Mask() { return page.SelectAt(0)->m_image; }
    // A step filled by hand, with every material field set.
    TUndoData& HandMade(TUndoType type) {
        TUndoData* d = undo.BeforePushed();
        d->m_type = type;
        d->m_value = {0, 1, 1, 0};
        d->m_real = {1, 2, 3, 4, 5};
        d->m_polygon = {{1, 2}, {3, 4}};
        d->m_frameColor = Bpp32(0xFF112233);
        undo.AfterPushed();
        return *d;
    }

    CMangaEngine page{nullptr, nullptr};
    CMangaUndo undo;
    CImageTile32 picture;
};

template <class Tile> std::unique_ptr<Tile> Unpack(const CTilePacker<Tile>& packer, int w, int h) {
    auto image = std::make_unique<Tile>();
    image->Resize(w, h);
    EXPECT_TRUE(packer.Deflate(*image));
    return image;
}

std::array<int, 3> Values(const TUndoData& d) {
    return {d.m_value[0], d.m_value[1], d.m_value[2]};
}

struct TRedoCase {
    TUndoType kind;
    // Pushes the step; for the kinds pushed after their change it makes the change first.
    std::function<void(TRedoFixture&)> push;
    // The edit the step recorded (before kinds), made after the push.
    std::function<void(TRedoFixture&)> change;
    std::function<void(TRedoFixture&, const TUndoData& undo, const TUndoData& redo)> expect;
};

void NoChange(TRedoFixture&) {}

const TRedoCase kRedoCases[] = {
    {UndoCore, [](TRedoFixture& f) { f.undo.PushUndoCore(f.page, "Canvas"); },
     [](TRedoFixture& f) {
         int index = 0;
         f.page.AddLayer32(&index, false, false);
     },
     [](TRedoFixture& f, const TUndoData&, const TUndoData& r) {
         ASSERT_TRUE(r.m_enginePacked && r.m_enginePacked->WholePage());
         EXPECT_EQ(r.m_enginePacked->LayerCount(), 6);
         EXPECT_EQ(r.m_enginePacked->m_active, f.page.ActiveIndex());
     }},
    {UndoDpi, [](TRedoFixture& f) { f.undo.PushUndoDpi(600, 350, "Dpi"); }, NoChange,
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) { EXPECT_EQ(r.m_value[0], 350); }},
    {UndoBG, [](TRedoFixture& f) { f.undo.PushUndoBG(f.page, "BG"); },
     [](TRedoFixture& f) {
         f.page.checkerBG = false;
         f.page.bgColor = Bpp32(0xFF102030);
     },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value, (std::array<int, 4>{0, 0x10, 0x20, 0x30}));
     }},
    {UndoRect32,
     [](TRedoFixture& f) {
         const NRECT rect(0, 0, 10, 10);
         f.undo.PushUndoRect(f.Layer(0)->img32, &rect, 0, "Brush");
     },
     [](TRedoFixture& f) { f.Layer(0)->img32.PixelSet(5, 5, kRed); },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_rect, NRECT(0, 0, 10, 10));
         EXPECT_EQ(r.m_value[0], 0);
         ASSERT_TRUE(r.m_packed32);
         EXPECT_EQ(Unpack(*r.m_packed32, 256, 256)->PixelGet(5, 5), kRed);
     }},
    {UndoRect8,
     [](TRedoFixture& f) {
         const NRECT rect(0, 0, 10, 10);
         f.undo.PushUndoRect(f.Layer(1)->img8, &rect, 1, "Brush");
     },
     [](TRedoFixture& f) { f.Layer(1)->img8.PixelSet(5, 5, TBpp8{99}); },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 1);
         ASSERT_TRUE(r.m_packed8);
         EXPECT_EQ(Unpack(*r.m_packed8, 256, 256)->PixelGet(5, 5).v, 99);
     }},
    {UndoRect1,
     [](TRedoFixture& f) {
         const NRECT rect(0, 0, 10, 10);
         f.undo.PushUndoRect(f.Layer(2)->img1, &rect, 2, "Brush");
     },
     [](TRedoFixture& f) { f.Layer(2)->img1.PixelSet(5, 5, TBpp1{1}); },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 2);
         ASSERT_TRUE(r.m_packed1);
         EXPECT_EQ(Unpack(*r.m_packed1, 256, 256)->PixelGet(5, 5).v, 1);
     }},
    {UndoSelectRect,
     [](TRedoFixture& f) {
         const NRECT rect(0, 0, 64, 64);
         f.undo.PushUndoSelectRect(f.Mask(), &rect, 0, SelectRect, "Select");
     },
     [](TRedoFixture& f) {
         f.Mask().PixelSet(3, 3, TBpp8{255});
         f.page.SelectAt(0)->m_type = SelectShape;
     },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_rect, NRECT(0, 0, 64, 64));
         EXPECT_EQ(r.m_selectType, SelectShape); // the selection's own kind
         ASSERT_TRUE(r.m_packed8);
         EXPECT_EQ(Unpack(*r.m_packed8, 256, 256)->PixelGet(3, 3).v, 255);
     }},
    {UndoSelectRect, // an empty mask is no selection
     [](TRedoFixture& f) {
         const NRECT rect(0, 0, 64, 64);
         f.Mask().PixelSet(3, 3, TBpp8{255});
         f.undo.PushUndoSelectRect(f.Mask(), &rect, 0, SelectRect, "Select");
     },
     [](TRedoFixture& f) { f.Mask().Clear(); },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) { EXPECT_EQ(r.m_selectType, SelectNone); }},
    {UndoLayer, [](TRedoFixture& f) { f.undo.PushUndoLayer(f.Layer(1), 1, "Layer"); },
     [](TRedoFixture& f) { f.Layer(1)->prop.name = L"after"; },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 1);
         EXPECT_EQ(r.m_layerPacked->m_layer->prop.name, L"after");
     }},
    {UndoLayer2, [](TRedoFixture& f) { f.undo.PushUndoLayer2(f.Layer(0), f.Layer(2), 0, 2, "Layers"); },
     [](TRedoFixture& f) {
         f.Layer(0)->prop.name = L"first";
         f.Layer(2)->prop.name = L"second";
     },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 0);
         EXPECT_EQ(r.m_value[1], 2);
         EXPECT_EQ(r.m_layerPacked->m_layer->prop.name, L"first");
         EXPECT_EQ(r.m_layerPacked2->m_layer->prop.name, L"second");
     }},
    {UndoLayerSelect,
     [](TRedoFixture& f) { f.undo.PushUndoLayerSelect(f.Layer(0), 0, f.page.SelectAt(0), "L"); },
     [](TRedoFixture& f) {
         f.Layer(0)->prop.name = L"after";
         f.Mask().PixelSet(200, 200, TBpp8{9});
     },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_layerPacked->m_layer->prop.name, L"after");
         ASSERT_TRUE(r.m_packed8);
         EXPECT_EQ(Unpack(*r.m_packed8, 256, 256)->PixelGet(200, 200).v, 9);
     }},
    {UndoLayerRange, [](TRedoFixture& f) { f.undo.PushUndoLayerRange(f.page, 0, 1, "Range"); },
     [](TRedoFixture& f) { f.Layer(1)->prop.name = L"after"; },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 0);
         EXPECT_EQ(r.m_value[1], 1);
         ASSERT_EQ(r.m_enginePacked->LayerCount(), 2);
         EXPECT_EQ(r.m_enginePacked->m_layers[1]->m_layer->prop.name, L"after");
     }},
    {UndoLayerIndex,
     [](TRedoFixture& f) {
         f.undo.PushUndoLayerIndex(f.page, {2, 0}, "Index");
     },
     [](TRedoFixture& f) { f.Layer(0)->prop.name = L"after"; },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_indices, (std::vector<int>{2, 0}));
         ASSERT_EQ(r.m_enginePacked->LayerCount(), 2);
         EXPECT_EQ(r.m_enginePacked->m_layers[1]->m_layer->prop.name, L"after");
     }},
    {UndoLayerAdd,
     [](TRedoFixture& f) {
         int index = 0;
         f.page.AddLayer32(&index, false, false)->prop.name = L"added";
         f.undo.PushUndoLayerAdd(index, "Add");
     },
     NoChange,
     [](TRedoFixture&, const TUndoData& u, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], u.m_value[0]);
         EXPECT_EQ(r.m_layerPacked->m_layer->prop.name, L"added");
     }},
    {UndoLayerDelete, [](TRedoFixture& f) { f.undo.PushUndoLayerDelete(f.Layer(0), 0, "Delete"); },
     [](TRedoFixture& f) { f.page.RemoveLayer(0); },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 0);
         EXPECT_FALSE(r.m_layerPacked);
     }},
    {UndoLayerInsert, [](TRedoFixture& f) { f.undo.PushUndoLayerInsert(f.page, 2, 0, "Order"); },
     [](TRedoFixture& f) {
         f.page.layers.insert(2, 0);
         f.Layer(2)->parentId = 5;
     },
     [](TRedoFixture& f, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 2);
         EXPECT_EQ(r.m_value[1], 0);
         EXPECT_EQ(r.m_indices, ParentIds(f.page));
         EXPECT_EQ(r.m_indices[2], 5);
     }},
    {UndoLayerInserts, [](TRedoFixture& f) { f.undo.PushUndoLayerInserts(f.page, "Order"); },
     [](TRedoFixture& f) {
         f.page.layers.insert(0, 2);
         f.page.SetActive(2);
     },
     [](TRedoFixture& f, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_ids, Ids(f.page));
         EXPECT_EQ(r.m_ids[0], 3);
         EXPECT_EQ(r.m_indices, ParentIds(f.page));
         EXPECT_EQ(r.m_value[0], 2);
     }},
    {UndoLayerMerge,
     [](TRedoFixture& f) { f.undo.PushUndoLayerMerge(f.Layer(1), 1, f.Layer(0), 0, true, "Merge"); },
     NoChange,
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(Values(r), (std::array<int, 3>{1, 0, 1}));
         EXPECT_FALSE(r.m_layerPacked);
     }},
    {UndoGroup, [](TRedoFixture& f) { f.undo.PushUndoGroup(f.page, "Link"); },
     [](TRedoFixture& f) { f.Layer(0)->group = f.Layer(1)->group = 7; },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_indices, (std::vector<int>{7, 7, -1, -1, -1}));
     }},
    {UndoLayerProp, [](TRedoFixture& f) { f.undo.PushUndoLayerProp(0, f.Layer(0)->prop, "Prop"); },
     [](TRedoFixture& f) {
         f.Layer(0)->prop.alpha = 80;
         f.Layer(0)->prop.name = L"after";
     },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 0);
         EXPECT_EQ(r.m_layerProp.alpha, 80);
         EXPECT_EQ(r.m_layerProp.name, L"after");
     }},
    {UndoLayerProps,
     [](TRedoFixture& f) {
         f.undo.PushUndoLayerProps(f.page, {1, 0}, "Props");
     },
     [](TRedoFixture& f) {
         f.Layer(1)->prop.locked = true;
         f.Layer(0)->prop.alpha = 9;
         f.Layer(0)->prop.clipping = true;
     },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_indices, (std::vector<int>{1, 0}));
         EXPECT_EQ(r.m_layerProps,
                   (std::vector<TUndoLayerProp>{{false, false, true, 255}, {true, false, false, 9}}));
     }},
    {UndoLayerMove, [](TRedoFixture& f) { f.undo.PushUndoLayerMove(f.Layer(0), 0, 10, -4, "Move"); },
     NoChange,
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(Values(r), (std::array<int, 3>{0, 10, -4}));
     }},
    {UndoLayerMovePart,
     [](TRedoFixture& f) {
         const NRECT rect(0, 0, 64, 64);
         f.undo.PushUndoLayerMovePart(f.Layer(0), 0, f.page.SelectAt(0), &rect, "Move");
     },
     [](TRedoFixture& f) {
         f.Layer(0)->img32.PixelSet(2, 2, kRed);
         f.Mask().PixelSet(1, 1, TBpp8{255});
         f.page.SelectAt(0)->m_type = SelectShape;
     },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_rect, NRECT(0, 0, 64, 64));
         EXPECT_EQ(r.m_value[0], 0);
         EXPECT_EQ(r.m_selectType, SelectShape);
         ASSERT_TRUE(r.m_selectImage && r.m_image32);
         EXPECT_EQ(r.m_selectImage->Width(), 256);
         EXPECT_EQ(r.m_selectImage->PixelGet(1, 1).v, 255);
         EXPECT_EQ(r.m_image32->Width(), 64);
         EXPECT_EQ(r.m_image32->PixelGet(2, 2), kRed);
     }},
    {UndoLayerMovePartCopy,
     [](TRedoFixture& f) {
         const NRECT rect(16, 16, 32, 32);
         f.undo.PushUndoLayerMovePartCopy(f.Layer(1), 1, &rect, "Move");
     },
     [](TRedoFixture& f) { f.Layer(1)->img8.PixelSet(20, 20, TBpp8{50}); },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_rect, NRECT(16, 16, 32, 32));
         EXPECT_EQ(r.m_value[0], 1);
         ASSERT_TRUE(r.m_image8);
         EXPECT_EQ(r.m_image8->PixelGet(4, 4).v, 50);
         EXPECT_FALSE(r.m_selectImage);
     }},
    {UndoLayerMoveMany,
     [](TRedoFixture& f) {
         f.undo.PushUndoLayerMoveMany(f.page, {0, 3}, 5, 6, "Move");
     },
     NoChange,
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[1], 5);
         EXPECT_EQ(r.m_value[2], 6);
         EXPECT_EQ(r.m_indices, (std::vector<int>{0, 3}));
     }},
    {UndoVector, [](TRedoFixture& f) { f.undo.PushUndoVector(f.Object(1), 3, 1, "Object"); },
     [](TRedoFixture& f) { f.Object(1)->SetRect(50, 60, 7, 8); },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 3);
         EXPECT_EQ(r.m_value[1], 1);
         ASSERT_TRUE(r.m_vector);
         EXPECT_EQ(r.m_vector->m_box, NRECT(50, 60, 7, 8));
     }},
    {UndoVectorAdd,
     [](TRedoFixture& f) {
         f.page.AddVector(f.Layer(3), 3)->SetRect(1, 2, 3, 4);
         f.undo.PushUndoVectorAdd(3, 3, "Add");
     },
     NoChange,
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[1], 3);
         ASSERT_TRUE(r.m_vector);
         EXPECT_EQ(r.m_vector->m_box, NRECT(1, 2, 3, 4));
     }},
    {UndoVectorDelete, [](TRedoFixture& f) { f.undo.PushUndoVectorDelete(f.Object(0), 3, 0, "Delete"); },
     [](TRedoFixture& f) { f.Layer(3)->vectors.erase(0); },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 3);
         EXPECT_EQ(r.m_value[1], 0);
         EXPECT_FALSE(r.m_vector);
     }},
    {UndoVectorProp, [](TRedoFixture& f) { f.undo.PushUndoVectorProp(f.Object(1)->m_prop, 3, 1, "Prop"); },
     [](TRedoFixture& f) { f.Object(1)->m_prop.m_alpha = 7; },
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[1], 1);
         EXPECT_EQ(r.m_vectorProp.m_alpha, 7);
     }},
    {UndoVectorInsert, [](TRedoFixture& f) { f.undo.PushUndoVectorInsert(3, 2, 0, "Order"); }, NoChange,
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(Values(r), (std::array<int, 3>{3, 2, 0}));
     }},
    {UndoVectorMoves, [](TRedoFixture& f) { f.undo.PushUndoVectorMoves(f.Layer(3), 3, 1.5, -2.5, "Move"); },
     NoChange,
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 3);
         EXPECT_EQ(r.m_real[0], 1.5);
         EXPECT_EQ(r.m_real[1], -2.5);
         EXPECT_EQ(r.m_indices, (std::vector<int>{0, 2}));
     }},
    {UndoVectorRotates,
     [](TRedoFixture& f) { f.undo.PushUndoVectorRotates(f.Layer(3), 3, 0.5, 10, 20, "Rotate"); }, NoChange,
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(r.m_value[0], 3);
         EXPECT_EQ((std::array<double, 3>{r.m_real[0], r.m_real[1], r.m_real[2]}),
                   (std::array<double, 3>{0.5, 10, 20}));
         EXPECT_EQ(r.m_indices, (std::vector<int>{0, 2}));
     }},
    {UndoRotate, [](TRedoFixture& f) { f.undo.PushUndoRotate(UndoRotate, UndoRotMirror, "Mirror"); },
     NoChange,
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) { EXPECT_EQ(r.m_rotType, UndoRotMirror); }},
    {UndoMatAdd,
     [](TRedoFixture& f) {
         f.undo.PushUndoMatAdd(f.Layer(0), 0, &f.picture, "Material");
         f.undo.m_undo[0].m_real = {1, 2, 3, 4, 5};
         f.undo.m_undo[0].m_polygon = {{1, 2}, {3, 4}};
         f.undo.m_undo[0].m_frameColor = Bpp32(0xFF112233);
     },
     NoChange,
     [](TRedoFixture&, const TUndoData& u, const TUndoData& r) {
         EXPECT_EQ(Values(r), Values(u));
         EXPECT_EQ(r.m_real, u.m_real);
         EXPECT_EQ(r.m_polygon, u.m_polygon);
         EXPECT_EQ(r.m_frameColor, u.m_frameColor);
         ASSERT_TRUE(r.m_image32);
         EXPECT_NE(r.m_image32.get(), u.m_image32.get());
         EXPECT_EQ(r.m_image32->PixelGet(3, 4), kRed);
     }},
    {UndoMatDelete, [](TRedoFixture& f) { f.HandMade(UndoMatDelete); }, NoChange,
     [](TRedoFixture&, const TUndoData& u, const TUndoData& r) {
         EXPECT_EQ(Values(r), Values(u));
         EXPECT_EQ(r.m_real, u.m_real);
         EXPECT_EQ(r.m_frameColor, u.m_frameColor);
         EXPECT_FALSE(r.m_image32);
     }},
    {UndoMatMove,
     [](TRedoFixture& f) {
         CMangaLayerOverlayProp frame;
         frame.x1 = 50.0;
         frame.fw = 3;
         f.Layer(0)->materials.AddFrame(frame, true, true);
         f.undo.PushUndoMatMove(f.Layer(0), 0, "Move");
     },
     [](TRedoFixture& f) { f.Layer(0)->materials.materials[0]->SetFrameRectPos(1, 2, 3, 4, 5); },
     [](TRedoFixture&, const TUndoData& u, const TUndoData& r) {
         EXPECT_EQ(Values(r), Values(u));
         EXPECT_EQ(u.m_real, (std::array<double, 5>{0, 0, 50, 100, 3}));
         EXPECT_EQ(r.m_real, (std::array<double, 5>{1, 2, 3, 4, 5}));
     }},
    {UndoMatInsert, [](TRedoFixture& f) { f.undo.PushUndoMatInsert(f.Layer(0), 0, 2, 1, "Order"); }, NoChange,
     [](TRedoFixture&, const TUndoData&, const TUndoData& r) {
         EXPECT_EQ(Values(r), (std::array<int, 3>{0, 2, 1}));
     }},
};

TEST(UndoRedoCaptureTest, EachKindCapturesWhatItsRedoRestores) {
    for (const TRedoCase& c : kRedoCases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        TRedoFixture f;
        c.push(f);
        ASSERT_EQ(f.undo.m_count > 0 ? f.undo.m_undo[0].m_type : -1, c.kind);
        c.change(f);
        TUndoData redo;
        redo.m_type = c.kind;
        ASSERT_TRUE(CaptureRedo(f.undo.m_undo[0], &redo, f.page, f.undo.m_packMode));
        c.expect(f, f.undo.m_undo[0], redo);
    }
}

TEST(UndoRedoCaptureTest, PopUndoCapturesIntoTheStepsRedoRecord) {
    TRedoFixture f;
    ASSERT_TRUE(f.undo.PushUndoLayer(f.Layer(1), 1, "Layer"));
    f.Layer(1)->prop.name = L"after";
    const TUndoData* step = f.undo.PopUndo(f.page);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->m_layerPacked->m_layer->prop.name, L"");
    const TUndoData& redo = f.undo.m_redo[0];
    EXPECT_EQ(redo.m_type, UndoLayer);
    EXPECT_EQ(redo.m_label, "Layer");
    EXPECT_EQ(redo.m_layerPacked->m_layer->prop.name, L"after");
    EXPECT_EQ(f.undo.PopRedo(f.page), &redo);
}

TEST(UndoRedoCaptureTest, MaterialStepsRecordTheirMaterial) {
    TRedoFixture f;
    CMangaLayerOverlayProp place;
    place.x = 12.0;
    place.rot = 0.25;
    place.color = Bpp32(0xFF0000FF);
    f.Layer(0)->materials.AddFrame(CMangaLayerOverlayProp(), true, true);
    f.Layer(0)->materials.AddImg(f.picture, place, true);
    ASSERT_TRUE(f.undo.PushUndoMatMove(f.Layer(0), 0, "Move"));
    const TUndoData& step = f.undo.m_undo[0];
    EXPECT_EQ(Values(step), (std::array<int, 3>{0, 1, MaterialBitmap}));
    EXPECT_EQ(step.m_real, (std::array<double, 5>{12.0, 0, 1.0, 1.0, 0.25}));
    EXPECT_EQ(step.m_frameColor, Bpp32(0xFF0000FF));
    EXPECT_FALSE(step.m_image32);

    f.Layer(0)->materials.materials[1]->SetImagePos(30, 40, 2, 2, 0);
    ASSERT_TRUE(f.undo.PopUndo(f.page));
    const TUndoData& redo = f.undo.m_redo[0];
    EXPECT_EQ(Values(redo), Values(step));
    EXPECT_EQ(redo.m_real, (std::array<double, 5>{30, 40, 2, 2, 0}));

    ASSERT_TRUE(f.undo.PushUndoMatDelete(f.Layer(0), 0, "Delete"));
    ASSERT_TRUE(f.undo.m_undo[0].m_image32);
    EXPECT_EQ(f.undo.m_undo[0].m_image32->PixelGet(3, 4), kRed);
    // The material goes without a push: the step no longer fits.
    f.Layer(0)->materials.Clear();
    f.Layer(0)->materials.AddFrame(CMangaLayerOverlayProp(), true, true);
    ASSERT_TRUE(f.undo.PushUndoMatMove(f.Layer(0), 0, "Move"));
    f.Layer(0)->materials.Clear();
    EXPECT_EQ(f.undo.PopUndo(f.page), nullptr);
    EXPECT_EQ(f.undo.m_count, 0);
}

} // namespace
} // namespace kiln
