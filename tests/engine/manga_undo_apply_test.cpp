// Undo and redo steps applied to a page: every record kind undoes to the state before its edit
// and redoes to the state after it, answering its kind and its update bits; the rectangle
// kinds repaint only their rectangle; reordering by ids only follows a permutation of the
// page's ids; steps that do not fit or do not exist leave the page alone.
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/image/opaque_colours.h"

#include "engine/engine_fakes.h"
#include "tests/engine/page_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kiln {
namespace {

using test::BuildStack;

// Records what the step asked of the window.
class FakeView : public CUndoRedoView {
public:
    void AddDirty() override { calls.push_back("AddDirty"); }
    void UpdateView() override { calls.push_back("UpdateView"); }
    void UpdateViewPart(int x, int y, int w, int h) override {
        std::ostringstream s;
        s << "UpdateViewPart " << x << " " << y << " " << w << " " << h;
        calls.push_back(s.str());
    }
    void SetViewCenter() override { calls.push_back("SetViewCenter"); }
    void LayerEdit(CMangaLayer*, int x, int y, int w, int h) override {
        std::ostringstream s;
        s << "LayerEdit " << x << " " << y << " " << w << " " << h;
        calls.push_back(s.str());
    }
    void LayerEdit(CMangaLayer*) override { calls.push_back("LayerEdit"); }
    // Only a true flag is marked in the log; with false the entry reads like that of the form
    // without a flag.
    void LayerEdit(CMangaLayer*, bool active) override {
        calls.push_back(active ? "LayerEdit active" : "LayerEdit");
    }
    // Progress calls are left out of the log, so the expected lists hold repaint requests alone.
    void BeforeProgress(bool) override {}
    void AfterProgress() override {}
    TProgressCallback Progress() override { return nullptr; }

    std::vector<std::string> calls;
};

// 32-, 8- and 1-bit layers, a vector layer in a folder with two rectangles and a triangle, the
// first and last selected, and the page's one selection; the 32-bit layer has two materials,
// the second active.
struct TApplyFixture {
    // Ids run from 1 to 5 while indices run from 0 to 4, so code that mixes up the two gives a
    // visibly wrong layer.
    TApplyFixture() {
        BuildStack(page,
                   {{Layer32bpp, 1}, {Layer8bpp, 2}, {Layer1bpp, 3}, {LayerVector, 4, 5}, {LayerFolder, 5}});
        page.SetDpi(600);
        for (int i = 0; i < 2; ++i) page.AddVector(Layer(3), i)->SetRect(10.0 * i, 0, 5, 5);
        page.AddVector(Layer(3), 2)->SetPolygon({{0, 0}, {20, 0}, {0, 10}}, false, 1.0);
        // The selection is set explicitly to objects 0 and 2. Object 1 stays unselected so that
        // the move and rotate cases can show that it keeps its place.
        Layer(3)->vectors.clear_selection();
        Layer(3)->vectors.set_selected(0, true);
        Layer(3)->vectors.set_selected(2, true);
        // The marker pixel that the move, delete and page turn tests look for.
        Layer(0)->img32.PixelSet(20, 20, kRed);
        CMangaLayerOverlayProp frame;
        frame.x1 = 50.0;
        Layer(0)->materials.AddFrame(frame, true, true);
        // A different left edge tells the second material from the first in the Materials listing,
        // where their order matters.
        frame.x0 = 7;
        Layer(0)->materials.AddFrame(frame, true, true);
    }
    CMangaLayer* Layer(int i) { return page.LayerAt(i); }
    CMangaVector* Object(int i) { return page.VectorAt(3, i); }
    CImageTile8& Mask() { return page.SelectAt(0)->m_image; }

    CMangaEngine page{nullptr, nullptr};
    CMangaUndo undo;
    FakeView view;
};

// What a case compares before and after its edit.
using TState = std::function<std::string(TApplyFixture&)>;

// Shows the stack order, names and parents in one string, so a layer that returns to the wrong
// place or folder differs as much as one with the wrong name. Names are narrowed character by
// character, which is enough for the plain ones the cases assign.
std::string LayerListing(TApplyFixture& f) {
    std::ostringstream s;
    for (int i = 0; i < f.page.LayerCount(); ++i)
        s << f.Layer(i)->id << ":" << std::string(f.Layer(i)->prop.name.begin(), f.Layer(i)->prop.name.end())
          << "/" << f.Layer(i)->parentId << " ";
    return s.str();
}

std::string Boxes(TApplyFixture& f) {
    std::ostringstream s;
    for (int i = 0; i < f.Layer(3)->vectors.count(); ++i) {
        const CMangaVector* v = f.Object(i);
        s << v->m_box.x << "," << v->m_box.y << "," << v->m_box.width << " ";
        // Rounded to whole pixels, so the small floating-point error left by rotating an object
        // there and back does not count as a difference.
        for (const auto& p : v->m_vertex) s << std::lround(p.x) << "," << std::lround(p.y) << " ";
    }
    return s.str();
}

// A layer pixel at a page position.
uint32_t PagePixel(CMangaLayer* layer, int x, int y) {
    // A move may change the layer's offset instead of its pixels, so the offset is taken off
    // first: with an offset of -128, page column 0 is store column 128.
    return layer->img32.PixelGet(x - layer->OfsX(), y - layer->OfsY()).Word();
}

// Lists kind and horizontal extent in list order, which is enough to see a material added,
// removed, moved or reordered.
std::string Materials(TApplyFixture& f) {
    std::ostringstream s;
    const auto& list = f.Layer(0)->materials.materials;
    for (int i = 0; i < list.count(); ++i)
        s << list[i]->kind << "@" << list[i]->x0 << "-" << list[i]->x1 << " ";
    return s.str();
}

// One record kind with the edit it covers. The state function must read something the edit
// changes, since the test stops when the states before and after are equal.
struct TApplyCase {
    // Also the index into kUndoUpdateBits for the expected answer.
    TUndoType kind;
    // Pushes the step and makes the edit it records, in the order the program does.
    std::function<void(TApplyFixture&)> edit;
    TState state;
};

// Holds one case for every kind except the page turn, so a new kind needs a case here or the count
// check fails. Most edits push first, because the record has to take the old content before it is
// overwritten; the add cases push afterwards.
const TApplyCase kCases[] = {
    {UndoCore,
     [](TApplyFixture& f) {
         f.undo.PushUndoCore(f.page, "Canvas");
         int index = 0;
         f.page.AddLayer32(&index, false, false);
     },
     LayerListing},
    {UndoDpi,
     [](TApplyFixture& f) {
         // Takes the old and the new value; 600 is what the fixture set.
         f.undo.PushUndoDpi(600, 350, "Dpi");
         f.page.SetDpi(350);
     },
     [](TApplyFixture& f) { return std::to_string(f.page.Dpi()); }},
    {UndoBG,
     [](TApplyFixture& f) {
         // The step covers both the checker flag and the colour, so the edit changes both and the
         // state reads both.
         f.undo.PushUndoBG(f.page, "BG");
         f.page.checkerBG = false;
         f.page.bgColor = Bpp32(0xFF102030);
     },
     [](TApplyFixture& f) {
         return std::to_string(f.page.checkerBG) + std::to_string(f.page.bgColor.Word());
     }},
    {UndoRect32,
     [](TApplyFixture& f) {
         // The rectangle has to contain the pixel that the edit changes, here 5, 5 within 0 to 9;
         // the step covers nothing outside its tiles.
         const NRECT rect(0, 0, 10, 10);
         f.undo.PushUndoRect(f.Layer(0)->img32, &rect, 0, "Brush");
         f.Layer(0)->img32.PixelSet(5, 5, kRed);
     },
     [](TApplyFixture& f) { return std::to_string(f.Layer(0)->img32.PixelGet(5, 5).Word()); }},
    {UndoRect8,
     [](TApplyFixture& f) {
         const NRECT rect(0, 0, 10, 10);
         f.undo.PushUndoRect(f.Layer(1)->img8, &rect, 1, "Brush");
         f.Layer(1)->img8.PixelSet(5, 5, TBpp8{99});
     },
     [](TApplyFixture& f) { return std::to_string(f.Layer(1)->img8.PixelGet(5, 5).v); }},
    {UndoRect1,
     [](TApplyFixture& f) {
         const NRECT rect(0, 0, 10, 10);
         f.undo.PushUndoRect(f.Layer(2)->img1, &rect, 2, "Brush");
         f.Layer(2)->img1.PixelSet(5, 5, TBpp1{1});
     },
     [](TApplyFixture& f) { return std::to_string(f.Layer(2)->img1.PixelGet(5, 5).v); }},
    {UndoSelectRect,
     [](TApplyFixture& f) {
         const NRECT rect(0, 0, 64, 64);
         f.undo.PushUndoSelectRect(f.Mask(), &rect, 0, SelectRect, "Select");
         f.Mask().PixelSet(3, 3, TBpp8{255});
         f.page.SelectAt(0)->m_type = SelectShape;
     },
     [](TApplyFixture& f) { return std::to_string(f.Mask().PixelGet(3, 3).v); }},
    {UndoLayer,
     [](TApplyFixture& f) {
         f.undo.PushUndoLayer(f.Layer(1), 1, "Layer");
         f.Layer(1)->prop.name = L"after";
     },
     LayerListing},
    {UndoLayer2,
     [](TApplyFixture& f) {
         // Each layer is passed with its own index, and both have to get their names back from the
         // one step.
         f.undo.PushUndoLayer2(f.Layer(0), f.Layer(2), 0, 2, "Layers");
         f.Layer(0)->prop.name = L"first";
         f.Layer(2)->prop.name = L"second";
     },
     LayerListing},
    {UndoLayerSelect,
     [](TApplyFixture& f) {
         // One step covers a layer and the selection together. The state joins the name and a mask
         // pixel, so restoring just one of them fails.
         f.undo.PushUndoLayerSelect(f.Layer(0), 0, f.page.SelectAt(0), "L");
         f.Layer(0)->prop.name = L"after";
         f.Mask().PixelSet(200, 200, TBpp8{9});
     },
     [](TApplyFixture& f) { return LayerListing(f) + std::to_string(f.Mask().PixelGet(200, 200).v); }},
    {UndoLayerRange,
     [](TApplyFixture& f) {
         // The last index belongs to the range: the renamed layer is number 1.
         f.undo.PushUndoLayerRange(f.page, 0, 1, "Range");
         f.Layer(1)->prop.name = L"after";
     },
     LayerListing},
    {UndoLayerIndex,
     [](TApplyFixture& f) {
         // The indices need not be in ascending order, and layer 1 between them is not part of the
         // step.
         f.undo.PushUndoLayerIndex(f.page, {2, 0}, "Index");
         f.Layer(0)->prop.name = L"after";
     },
     LayerListing},
    {UndoLayerAdd,
     [](TApplyFixture& f) {
         // The index is known only once the layer has been added, so the push comes last. The redo
         // must bring back the name as well, so the undo has to keep the layer it takes out.
         int index = 0;
         f.page.AddLayer32(&index, false, false)->prop.name = L"added";
         f.undo.PushUndoLayerAdd(index, "Add");
     },
     LayerListing},
    {UndoLayerDelete,
     [](TApplyFixture& f) {
         f.undo.PushUndoLayerDelete(f.Layer(0), 0, "Delete");
         f.page.RemoveLayer(0);
     },
     [](TApplyFixture& f) { return LayerListing(f) + std::to_string(PagePixel(f.Layer(0), 20, 20)); }},
    {UndoLayerInsert,
     [](TApplyFixture& f) {
         f.undo.PushUndoLayerInsert(f.page, 2, 0, "Order");
         f.page.layers.insert(2, 0);
         // Reordering can also put a layer into a folder, so the step has to restore the parent
         // along with the position.
         f.Layer(2)->parentId = 5;
     },
     LayerListing},
    {UndoLayerInserts,
     [](TApplyFixture& f) {
         f.undo.PushUndoLayerInserts(f.page, "Order");
         f.page.layers.insert(0, 2);
         f.Layer(0)->parentId = 5;
         // The active index is part of this step, and the state reads it after the listing.
         f.page.SetActive(2);
     },
     [](TApplyFixture& f) { return LayerListing(f) + std::to_string(f.page.ActiveIndex()); }},
    {UndoLayerMerge,
     [](TApplyFixture& f) {
         // Set before the push, since it belongs to the state before the merge. It gives the merge
         // something to write into layer 0, where the state looks for it at the same page
         // position.
         f.Layer(1)->img8.PixelSet(30, 30, TBpp8{255});
         f.undo.PushUndoLayerMerge(f.Layer(1), 1, f.Layer(0), 0, true, "Merge");
         f.page.MergeDownLayer(1);
     },
     [](TApplyFixture& f) { return LayerListing(f) + std::to_string(PagePixel(f.Layer(0), 30, 30)); }},
    {UndoGroup,
     [](TApplyFixture& f) {
         f.undo.PushUndoGroup(f.page, "Link");
         f.Layer(0)->group = f.Layer(1)->group = 7;
     },
     [](TApplyFixture& f) { return std::to_string(f.Layer(0)->group) + std::to_string(f.Layer(1)->group); }},
    {UndoLayerProp,
     [](TApplyFixture& f) {
         f.undo.PushUndoLayerProp(0, f.Layer(0)->prop, "Prop");
         f.Layer(0)->prop.alpha = 80;
         f.Layer(0)->prop.name = L"after";
     },
     [](TApplyFixture& f) { return LayerListing(f) + std::to_string(f.Layer(0)->prop.alpha); }},
    {UndoLayerProps,
     [](TApplyFixture& f) {
         // The two layers change in different fields, and the indices are given in descending
         // order, so properties handed to the wrong layer would show.
         f.undo.PushUndoLayerProps(f.page, {1, 0}, "Props");
         f.Layer(1)->prop.locked = true;
         f.Layer(0)->prop.alpha = 9;
         f.Layer(0)->prop.clipping = true;
     },
     [](TApplyFixture& f) {
         return std::to_string(f.Layer(1)->prop.locked) + std::to_string(f.Layer(0)->prop.alpha) +
                std::to_string(f.Layer(0)->prop.clipping);
     }},
    {UndoLayerMove,
     [](TApplyFixture& f) {
         f.undo.PushUndoLayerMove(f.Layer(0), 0, 10, -4, "Move");
         // The red pixel goes from 20, 20 to 30, 16, the position the state reads: empty before
         // the move and red after it.
         f.Layer(0)->Move(10, -4);
     },
     [](TApplyFixture& f) { return std::to_string(PagePixel(f.Layer(0), 30, 16)); }},
    {UndoLayerMovePart,
     [](TApplyFixture& f) {
         const NRECT rect(0, 0, 64, 64);
         // This record covers the layer's pixels and the mask in the same rectangle; the edit
         // changes one pixel of each.
         f.undo.PushUndoLayerMovePart(f.Layer(0), 0, f.page.SelectAt(0), &rect, "Move");
         f.Layer(0)->img32.PixelSet(2, 2, kRed);
         f.Mask().PixelSet(1, 1, TBpp8{255});
     },
     [](TApplyFixture& f) {
         return std::to_string(f.Layer(0)->img32.PixelGet(2, 2).Word()) + "/" +
                std::to_string(f.Mask().PixelGet(1, 1).v);
     }},
    {UndoLayerMovePartCopy,
     [](TApplyFixture& f) {
         const NRECT rect(16, 16, 32, 32);
         // This form takes no selection, only the layer's pixels in the rectangle from 16 to 47.
         f.undo.PushUndoLayerMovePartCopy(f.Layer(1), 1, &rect, "Move");
         f.Layer(1)->img8.PixelSet(20, 20, TBpp8{50});
     },
     [](TApplyFixture& f) { return std::to_string(f.Layer(1)->img8.PixelGet(20, 20).v); }},
    {UndoLayerMoveMany,
     [](TApplyFixture& f) {
         // Covers a pixel layer and a vector layer with one distance. All three objects move here,
         // selected or not, unlike in the UndoVectorMoves case.
         f.undo.PushUndoLayerMoveMany(f.page, {0, 3}, 10, -4, "Move");
         f.Layer(0)->Move(10, -4);
         for (int i = 0; i < 3; ++i) f.Object(i)->MoveOffset(10, -4);
     },
     [](TApplyFixture& f) { return Boxes(f) + std::to_string(PagePixel(f.Layer(0), 30, 16)); }},
    {UndoVector,
     [](TApplyFixture& f) {
         f.undo.PushUndoVector(f.Object(1), 3, 1, "Object");
         f.Object(1)->SetRect(50, 60, 7, 8);
     },
     Boxes},
    {UndoVectorAdd,
     [](TApplyFixture& f) {
         // The object exists before the push, which takes only the layer and object indices.
         f.page.AddVector(f.Layer(3), 3)->SetRect(1, 2, 3, 4);
         f.undo.PushUndoVectorAdd(3, 3, "Add");
     },
     Boxes},
    {UndoVectorDelete,
     [](TApplyFixture& f) {
         f.undo.PushUndoVectorDelete(f.Object(0), 3, 0, "Delete");
         f.Layer(3)->vectors.erase(0);
     },
     Boxes},
    {UndoVectorProp,
     [](TApplyFixture& f) {
         f.undo.PushUndoVectorProp(f.Object(1)->m_prop, 3, 1, "Prop");
         f.Object(1)->m_prop.m_alpha = 7;
     },
     [](TApplyFixture& f) { return std::to_string(f.Object(1)->m_prop.m_alpha); }},
    {UndoVectorInsert,
     [](TApplyFixture& f) {
         f.undo.PushUndoVectorInsert(3, 2, 0, "Order");
         f.Layer(3)->vectors.insert(2, 0);
     },
     Boxes},
    {UndoVectorMoves,
     [](TApplyFixture& f) {
         // The step is given fractions but moves by whole pixels: 1.5 and -2.5 are cut towards
         // zero to 1 and -2, the distance used below. Only the selected objects 0 and 2 move.
         f.undo.PushUndoVectorMoves(f.Layer(3), 3, 1.5, -2.5, "Move");
         f.Object(0)->MoveOffset(1, -2);
         f.Object(2)->MoveOffset(1, -2);
     },
     Boxes},
    {UndoVectorRotates,
     [](TApplyFixture& f) {
         // The step holds the three numbers of the rotation, so the undo has to compute its way
         // back; the rounding in Boxes allows for that.
         f.undo.PushUndoVectorRotates(f.Layer(3), 3, 0.5, 10, 20, "Rotate");
         f.Layer(3)->AddRoting(0.5, 10, 20);
     },
     Boxes},
    {UndoMatAdd,
     [](TApplyFixture& f) {
         CImage32 picture(8, 8);
         picture.Fill(kRed);
         CMangaLayerOverlayProp placement;
         placement.x = 40;
         // The material is added before the push, which receives the picture separately as a tiled
         // copy.
         f.Layer(0)->materials.AddImg(picture, placement, true);
         CImageTile32 tile;
         tile.Copy(&picture);
         f.undo.PushUndoMatAdd(f.Layer(0), 0, &tile, "Material");
     },
     [](TApplyFixture& f) {
         // The composite is read at a point the picture covers, so the undo must redraw it too,
         // not just shorten the list.
         return Materials(f) + std::to_string(f.Layer(0)->materials.composite.PixelGet(40, 0).Word());
     }},
    {UndoMatDelete,
     [](TApplyFixture& f) {
         // The 0 is the layer's index. The step records the active material, which is the second
         // one, so the edit has to erase number 1.
         f.undo.PushUndoMatDelete(f.Layer(0), 0, "Delete");
         f.Layer(0)->materials.materials.erase(1);
         f.Layer(0)->materials.Update();
     },
     Materials},
    {UndoMatMove,
     [](TApplyFixture& f) {
         f.undo.PushUndoMatMove(f.Layer(0), 0, "Move");
         f.Layer(0)->materials.materials[1]->SetFrameRectPos(1, 2, 30, 40, 5);
     },
     Materials},
    {UndoMatInsert,
     [](TApplyFixture& f) {
         f.undo.PushUndoMatInsert(f.Layer(0), 0, 1, 0, "Order");
         f.Layer(0)->materials.materials.insert(0, 1);
     },
     Materials},
};

// Takes the state three ways for each kind: before the edit, after it, and again after each step.
// Where the push came before the edit, the record cannot know the later state, so a correct redo
// also proves that the undo saved it on the way back.
TEST(UndoApplyTest, EveryKindUndoesToBeforeAndRedoesToAfterItsEdit) {
    EXPECT_EQ(std::size(kCases), size_t(kUndoTypeCount - 1)) << "every kind but the page turn";
    for (const TApplyCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        // A new fixture for each case keeps one edit or history from reaching the next.
        TApplyFixture f;
        const std::string before = c.state(f);
        c.edit(f);
        ASSERT_TRUE(f.undo.CanUndo());
        const std::string after = c.state(f);
        // Stops here if the state function does not see the edit, since the comparisons below
        // would then pass whatever the steps did.
        ASSERT_NE(before, after);
        // Neither a kind nor the -1 that stands for no step, so a kind left unwritten fails the
        // check.
        int kind = -2;
        EXPECT_EQ(UndoRedoAct(UndoStep, &f.view, &f.page, &f.undo, &kind), kUndoUpdateBits[size_t(c.kind)]);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(c.state(f), before);
        kind = -2;
        EXPECT_EQ(UndoRedoAct(RedoStep, &f.view, &f.page, &f.undo, &kind), kUndoUpdateBits[size_t(c.kind)]);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(c.state(f), after);
    }
}

// The test above compares the answer with this same table, so a wrong entry would pass there.
// These six are spelled out by flag name instead.
TEST(UndoApplyTest, UpdateBitsByKind) {
    const std::pair<TUndoType, int> named[] = {
        {UndoCore, muLayerResize | muCanvasResize | muObjectResize | muNaviResize},
        {UndoRect32, muNaviView | muLayerView},
        {UndoLayerMoveMany, muObjectResize | muNaviView | muLayerView},
        {UndoVectorAdd, muEdited | muObjectResize | muLayerView},
        {UndoVectorMoves, muEdited | muObjectResize | muNaviResize | muLayerView},
        {UndoMatMove, muNaviResize},
    };
    for (const auto& [kind, bits] : named) EXPECT_EQ(kUndoUpdateBits[size_t(kind)], bits) << int(kind);
}

TEST(UndoApplyTest, RectangleStepsRepaintOnlyTheirRectangle) {
    TApplyFixture f;
    f.Layer(0)->Move(-30, 0); // offset -128: the repaint is in page pixels
    const NRECT rect(140, 10, 10, 10);
    f.undo.PushUndoRect(f.Layer(0)->img32, &rect, 0, "Brush");
    f.Layer(0)->img32.PixelSet(145, 15, kRed);
    int kind = -1;
    // The value of muNaviView | muLayerView, as listed for UndoRect32 above.
    EXPECT_EQ(UndoRedoAct(UndoStep, &f.view, &f.page, &f.undo, &kind), 0x11);
    // The 10 x 10 rectangle widens to its tile, 128 to 255 across and 0 to 127 down. The layer is
    // told in its own pixels, the view in page pixels: 128 - 128 gives 0.
    EXPECT_EQ(f.view.calls,
              (std::vector<std::string>{"LayerEdit 128 0 128 128", "UpdateViewPart 0 0 128 128"}));
    EXPECT_EQ(f.Layer(0)->img32.PixelGet(145, 15).a, 0);
}

TEST(UndoApplyTest, MovedLayersGoBackByTheOppositeDistance) {
    TApplyFixture f;
    f.undo.PushUndoLayerMove(f.Layer(0), 0, 10, -4, "Move");
    f.Layer(0)->Move(10, -4);
    int kind = -1;
    UndoRedoAct(UndoStep, &f.view, &f.page, &f.undo, &kind);
    EXPECT_EQ(PagePixel(f.Layer(0), 20, 20), kRed.Word());
    // A move repaints the whole view, unlike the rectangle kinds.
    EXPECT_EQ(f.view.calls, (std::vector<std::string>{"LayerEdit", "AddDirty", "UpdateView"}));
}

TEST(UndoApplyTest, SelectAllRecordFillsTheMaskWithoutItsStream) {
    TApplyFixture f;
    const NRECT rect(0, 0, 256, 256);
    f.undo.PushUndoSelectRect(f.Mask(), &rect, 0, SelectAll, "All");
    // A stream that cannot be read: the kind alone restores everything selected.
    f.undo.m_undo[0].m_packed8->Load("junk", 4);
    int kind = -1;
    EXPECT_EQ(UndoRedoAct(UndoStep, &f.view, &f.page, &f.undo, &kind), 0x100);
    EXPECT_EQ(f.Mask().PixelGet(0, 0).v, 255);
    EXPECT_EQ(f.Mask().PixelGet(255, 255).v, 255);
    EXPECT_EQ(f.Mask().Tile(1, 1), nullptr) << "flat cells, no tiles";
    EXPECT_EQ(f.page.SelectAt(0)->m_type, SelectAll);
    // The outline is rebuilt along the border of the 256 x 256 mask, one entry per pixel of each
    // side, 1024 in all.
    EXPECT_EQ(f.page.SelectAt(0)->m_ants.data.size(), 4u * 256);
}

TEST(UndoApplyTest, NoStepAndUnknownModes) {
    TApplyFixture f;
    // A stale value that the call has to replace with -1.
    int kind = 5;
    EXPECT_EQ(UndoRedoAct(UndoStep, &f.view, &f.page, &f.undo, &kind), 0);
    EXPECT_EQ(kind, -1);
    // With an empty history the view is not touched at all. Once a step is stored, as below, a
    // call that takes none still asks for a repaint.
    EXPECT_TRUE(f.view.calls.empty());

    f.undo.PushUndoLayerMove(f.Layer(0), 0, 10, -4, "Move");
    // Mode 2 takes no step but repaints; so does a redo with nothing to redo.
    for (int mode : {2, int(RedoStep)}) {
        f.view.calls.clear();
        EXPECT_EQ(UndoRedoAct(mode, &f.view, &f.page, &f.undo, &kind), 0);
        EXPECT_EQ(kind, -1);
        EXPECT_EQ(f.view.calls, (std::vector<std::string>{"AddDirty", "UpdateView"}));
    }
    // The failed calls did not use up the stored step.
    EXPECT_TRUE(f.undo.CanUndo());
}

TEST(UndoApplyTest, StackOrderFollowsOnlyAPermutationOfTheIds) {
    struct Case {
        std::vector<int> ids;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{3, 1, 2, 5, 4}, {3, 1, 2, 5, 4}},
        {{1, 1, 2, 3, 4}, {1, 2, 3, 4, 5}}, // one id twice: one layer would take two slots
        {{1, 2, 3, 4, 9}, {1, 2, 3, 4, 5}}, // an id the page does not have
    };
    for (const Case& c : cases) {
        TApplyFixture f;
        f.undo.PushUndoLayerInserts(f.page, "Order");
        // The record is rewritten by hand to hold orders that a real push would not produce.
        f.undo.m_undo[0].m_ids = c.ids;
        // The parent ids, one for each slot. The vector layer starts in folder 5, so -1 everywhere
        // shows whether they were applied.
        f.undo.m_undo[0].m_indices = {-1, -1, -1, -1, -1};
        int kind = -1;
        // The answer is the same whether the order was followed or refused.
        EXPECT_EQ(UndoRedoAct(UndoStep, &f.view, &f.page, &f.undo, &kind), 0x820);
        EXPECT_EQ(test::Ids(f.page), c.expected);
        EXPECT_EQ(test::ParentIds(f.page), (std::vector<int>{-1, -1, -1, -1, -1})) << "parents still apply";
        // Following 1, 1, 2, 3, 4 would leave layer 5 without a slot and one slot without a layer
        // of its own.
        for (int i = 0; i < f.page.LayerCount(); ++i) EXPECT_NE(f.Layer(i), nullptr);
    }
}

TEST(UndoApplyTest, AStepThatDoesNotFitLeavesThePageAlone) {
    TApplyFixture f;
    f.undo.PushUndoLayerMove(f.Layer(0), 0, 10, -4, "Move");
    // The first value is the layer's index, and the page has only five layers.
    f.undo.m_undo[0].m_value[0] = 40; // no such layer
    int kind = -1;
    EXPECT_EQ(UndoRedoAct(UndoStep, &f.view, &f.page, &f.undo, &kind), 0);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(PagePixel(f.Layer(0), 20, 20), kRed.Word());
    // The step is used up even though it did nothing, so it cannot block the steps before it.
    EXPECT_FALSE(f.undo.CanUndo());
}

// Hiding a layer is no step of the history, so undoing and redoing a rename keeps it hidden.
TEST(UndoApplyTest, APropertyStepLeavesTheLayersVisibilityAsItIs) {
    TApplyFixture f;
    f.undo.PushUndoLayerProp(0, f.Layer(0)->prop, "Rename");
    f.Layer(0)->prop.name = L"after";
    // Changed after the push, so the record still has the earlier visibility. Restoring the
    // properties as a whole would bring the layer back into view.
    f.Layer(0)->prop.visible = false;
    int kind = -1;
    UndoRedoAct(UndoStep, &f.view, &f.page, &f.undo, &kind);
    EXPECT_NE(f.Layer(0)->prop.name, L"after");
    EXPECT_FALSE(f.Layer(0)->prop.visible);
    UndoRedoAct(RedoStep, &f.view, &f.page, &f.undo, &kind);
    EXPECT_EQ(f.Layer(0)->prop.name, L"after");
    EXPECT_FALSE(f.Layer(0)->prop.visible);
}

TEST(UndoApplyTest, AddingLayerZeroUndoesToLayerZeroActive) {
    TApplyFixture f;
    f.page.SetActive(0);
    // With layer 0 active the new layer lands at index 0, which the check below makes sure of.
    int index = 0;
    f.page.AddLayer32(&index, false, true);
    ASSERT_EQ(index, 0);
    f.undo.PushUndoLayerAdd(0, "Add");
    int kind = -1;
    UndoRedoAct(UndoStep, &f.view, &f.page, &f.undo, &kind);
    // There is no layer below index 0 to fall back to, so the active index must stay at 0 and not
    // become -1.
    EXPECT_EQ(f.page.ActiveIndex(), 0);
    EXPECT_EQ(f.Layer(0)->id, 1);
}

// Where the red pixels of layer 0 are, and the objects' boxes: what a page turn moves.
std::string TurnedState(TApplyFixture& f) {
    // The size alone misses mirrors and half turns, which keep it; the positions of the red pixel
    // and the objects show them.
    std::ostringstream s;
    s << f.page.width << "x" << f.page.height << " ";
    for (int y = 0; y < f.page.height; ++y)
        for (int x = 0; x < f.page.width; ++x)
            if (PagePixel(f.Layer(0), x, y) == kRed.Word()) s << x << "," << y << " ";
    return s.str() + Boxes(f);
}

TEST(UndoApplyTest, PageTurnsAreTurnedBackAndMadeAgain) {
    for (TUndoRotType rot : {UndoRotRight, UndoRotLeft, UndoRot180, UndoRotMirror, UndoRotUpsideDown}) {
        SCOPED_TRACE(rot);
        TApplyFixture f;
        const std::string before = TurnedState(f);
        // The record takes only the direction of the turn and no pixels, so the undo has to turn
        // the page back itself.
        ASSERT_TRUE(f.undo.PushUndoRotate(UndoRotate, rot, "Rotate"));
        // RedoRotation gives the page rotation that makes the recorded turn, so the edit and a
        // later redo agree.
        ASSERT_TRUE(f.page.Rotate(RedoRotation(rot), nullptr));
        const std::string after = TurnedState(f);
        // The marker pixel lies off the centre, so every one of the five turns has to move it.
        ASSERT_NE(after, before);
        int kind = -1;
        EXPECT_NE(UndoRedoAct(UndoStep, &f.view, &f.page, &f.undo, &kind), 0);
        EXPECT_EQ(kind, UndoRotate);
        EXPECT_EQ(TurnedState(f), before);
        EXPECT_NE(UndoRedoAct(RedoStep, &f.view, &f.page, &f.undo, &kind), 0);
        EXPECT_EQ(TurnedState(f), after);
    }
}

} // namespace
} // namespace kiln
