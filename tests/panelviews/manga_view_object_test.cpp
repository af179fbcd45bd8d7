// The object list: row texts by kind, what a row draws, presses, moves and releases, the reorder
// drag with its undo record, double clicks, and each layer's list position.
#include "core/base/key_state.h"
#include "core/control/ui_values.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/manga_vector.h"
#include "core/panelviews/manga_view_object.h"
#include "core/view/manga_view.h"
#include "engine/test_fonts.h"
#include "tests/layerpanels/plain_page.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kiln {
namespace {

// At 40 pixels a row, 350 holds eight whole rows and part of a ninth, so the six rows of
// ObjectWorld fit without scrolling and leave grey from 240 down.
constexpr int kObjW = 204, kObjH = 350;

// Colour of object i, on its chip.
TBpp32 ObjectColour(int i) {
    // Each step adds 0x20 to green and 0x10 to blue, so object 5 is 0xFF10A050. From object 8 on
    // the sum carries into red (object 14 is 0xFF11C0E0), but the colours stay distinct.
    return Bpp32(0xFF100000u + uint32_t(i) * 0x2010);
}

// Six rectangles (indexes 0..5, the top row shows 5), each its own colour, on a vector layer
// above a 32-bit layer; the newest object is active and the only one selected.
struct ObjectWorld {
    // The objects go in before the view's first OnResize, which therefore lays out a complete
    // list. The vector layer is added last and is the one the view shows, with no SetActive call.
    ObjectWorld() {
        test::UseTestFonts();
        // Key state lives outside this object, so it is cleared here and again in the destructor;
        // otherwise a Ctrl or Shift held by one case would change the presses of the next.
        KeyEventClear();
        raster = doc.Add(Layer32bpp);
        layer = doc.Add(LayerVector);
        for (int i = 0; i < 6; ++i) AddRect(i);
        canvas.Initialize(&doc.page);
        view.Initialize(&bar);
        view.OnResize(&window, &canvas, kObjW, kObjH);
    }
    ~ObjectWorld() { KeyEventClear(); }

    // Appends one object on top of the list. The thumbnail is sized and then updated last, once
    // the rectangle and colour are set. A caller that adds objects after construction has to call
    // OnResize again, as the scrolling test does.
    CMangaVector* AddRect(int i) {
        CMangaVector* v = layer->vectors.add();
        v->SetParent(&doc.page);
        v->SetRect(10 + i, 10, 50, 40);
        v->m_prop.m_color = ObjectColour(i);
        v->m_prop.m_name = L"R" + std::to_wstring(i);
        v->ResizeThumb();
        v->UpdateThumb();
        return v;
    }
    // The y of the middle of the row showing object i (no scroll).
    static int RowY(int i, int count = 6) { return 40 * (count - 1 - i) + 20; }
    // The move comes first so that the view already has the pointer at the pressed point, the
    // order in which a real mouse would report it.
    int Press(int x, int y) {
        view.OnMouseMove(&window, &canvas, x, y);
        return view.OnMouseDown(&window, &canvas, x, y);
    }
    int Move(int x, int y) { return view.OnMouseMove(&window, &canvas, x, y); }
    // Of the three mouse calls only the release is handed the undo stack, which is why the tests
    // look for a reorder's record after it.
    int Release() { return view.OnMouseUp(&window, &canvas, &doc.undo); }
    TBpp32 At(int x, int y) const { return view.Surface().PixelGet(x, y); }
    std::vector<int> Selected() const {
        std::vector<int> on;
        for (int i = 0; i < layer->vectors.count(); ++i)
            if (layer->vectors.selected(i)) on.push_back(i);
        return on;
    }
    std::vector<bool> Visible() const {
        std::vector<bool> v;
        for (int i = 0; i < layer->vectors.count(); ++i) v.push_back(layer->vectors[i]->m_prop.m_visible);
        return v;
    }
    // The object names bottom to top.
    std::vector<std::wstring> Order() const {
        std::vector<std::wstring> names;
        for (int i = 0; i < layer->vectors.count(); ++i) names.push_back(layer->vectors[i]->m_prop.m_name);
        return names;
    }
    // The selection flags and the active index are set separately, so a case can name both. The
    // old flags are cleared first, because the constructor leaves object 5 selected.
    void Select(std::initializer_list<int> on, int active) {
        layer->vectors.clear_selection();
        for (int i : on) layer->vectors.set_selected(i, true);
        layer->vectors.set_active(active);
    }
    // The chip colour of the row at y.
    TBpp32 ChipAt(int rowY) const { return At(kObjW - 9, rowY - 20 + 31); }

    test::PlainPage doc;
    CMangaLayer* raster = nullptr;
    CMangaLayer* layer = nullptr;
    CMangaView canvas;
    test::FakeWindow window;
    test::FakeScrollBar bar;
    CMangaViewObject view;
};

// The world is a plain base rather than the fixture itself, so table tests can also build a fresh
// ObjectWorld for each case.
struct ObjectListTest : ::testing::Test, ObjectWorld {};

TEST(ObjectRowText, KindsReadAsTheListShowsThem) {
    test::PlainPage doc;
    struct Case {
        TVectorType type;
        std::function<void(CMangaVector&)> set;
        const wchar_t* typeText;
        const wchar_t* name;
    };
    // The lambdas below capture these by reference, so they have to outlive the case table.
    const std::vector<CVector2<double>> five(5), four(4);
    // Every object starts with m_aa on, so a bare "N" shows a kind whose name ignores the flag:
    // image, comic guide and 3D. Text carries the mark in both texts and loses both when the flag
    // is off. A stroke counts m_point, while the other kinds with a count use m_vertex. The frame
    // rect has no count, hence the space left before its bracket. Type 7 has no type text but
    // still gets a name.
    const Case cases[] = {
        {VectorRect, [](CMangaVector&) {}, L"Rect", L"N (AA)"},
        {VectorRect, [](CMangaVector& v) { v.m_prop.m_round = true; }, L"Rect (Round)", L"N (AA)"},
        {VectorPolygon, [&](CMangaVector& v) { v.m_vertex = five; }, L"Polygon [5 Vertex]", L"N (AA)"},
        {VectorEllipse, [](CMangaVector&) {}, L"Ellipse", L"N (AA)"},
        {VectorFrame, [&](CMangaVector& v) { v.m_prop.m_lineWidth = 3, v.m_vertex = four; },
         L"Frame [Width 3 px 4 Vertex]", L"N (AA)"},
        {VectorFrameRect, [](CMangaVector& v) { v.m_prop.m_lineWidth = 3; }, L"Frame Rect [Width 3 px ]",
         L"N (AA)"},
        {VectorImage, [](CMangaVector& v) { v.m_bpp = 32; }, L"Image [32bpp]", L"N"},
        {VectorText, [](CMangaVector&) {}, L"Text (AA)", L"N (AA)"},
        {VectorText, [](CMangaVector& v) { v.m_prop.m_aa = false; }, L"Text", L"N"},
        {VectorStroke, [](CMangaVector& v) { v.m_prop.m_lineWidth = 2, v.m_point.resize(120); },
         L"Stroke [Width 2 px 120 Vertex]", L"N (AA)"},
        {VectorLine, [&](CMangaVector& v) { v.m_vertex.resize(2); }, L"Line [Width 1 px 2 Vertex]",
         L"N (AA)"},
        {VectorComic, [](CMangaVector&) {}, L"Comic Guide", L"N"},
        {Vector3D, [](CMangaVector&) {}, L"3D Perspective", L"N"},
        {TVectorType(7), [](CMangaVector&) {}, L"", L"N (AA)"},
    };
    for (const Case& c : cases) {
        CMangaVector v;
        v.m_prop.m_type = c.type;
        v.m_prop.m_name = L"N";
        v.m_prop.m_aa = true;
        // The case's own change runs after the defaults, so it can override them, as the text case
        // without m_aa does.
        c.set(v);
        EXPECT_EQ(CMangaViewObject::TypeText(v), c.typeText) << int(c.type);
        EXPECT_EQ(CMangaViewObject::NameText(v), c.name) << int(c.type);
    }
}

TEST_F(ObjectListTest, RowsShowNewestFirstWithTheirChipsAndFrames) {
    EXPECT_EQ(view.ViewMode(), 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ChipAt(RowY(i)).Word(), ObjectColour(i).Word()) << i;
    // Below the last row the surface stays grey; only the last row closes at its own y 39.
    EXPECT_EQ(At(100, 245).Word(), 0xFF808080u);
    // Six rows of 40 cover y 0 to 239. The line at 40 is the top edge of the second row, so
    // neighbouring rows share one line instead of drawing two.
    EXPECT_EQ(At(100, 239).Word(), 0xFF202020u);
    EXPECT_NE(At(100, 39).Word(), 0xFF202020u);
    EXPECT_EQ(At(100, 40).Word(), 0xFF202020u);
    // The visibility disc darkens the cell's middle.
    EXPECT_LT(At(10, 20).r, 0xF0);
    layer->vectors[5]->m_prop.m_visible = false;
    // The flag was written straight into the object, which tells the view nothing, so the surface
    // has to be redrawn before it is read.
    view.UpdateView(&window, &canvas);
    EXPECT_EQ(At(10, 20).Word(), 0xFFFFFFFFu);
    // The surface reached the window.
    EXPECT_FALSE(window.areas.empty());
}

// Turns one object into each special kind in place and redraws once. Object 5 stays a plain
// rectangle as the control: its chip must keep its colour while those of 3, 2 and 1 must not show
// theirs.
TEST_F(ObjectListTest, ChipsByKindAndCutRowsFaded) {
    CMangaVector& text = *layer->vectors[4];
    text.m_prop.m_type = VectorText;
    text.m_text.edgePixel = 2;
    text.m_text.edgeColor = Bpp32(0xFF00FF00);
    layer->vectors[3]->m_prop.m_type = VectorImage;
    layer->vectors[2]->m_prop.m_type = VectorComic;
    layer->vectors[1]->m_prop.m_type = Vector3D;
    layer->vectors[0]->m_prop.m_cut = true;
    view.UpdateView(&window, &canvas);
    EXPECT_EQ(At(kObjW - 16, RowY(4) - 20 + 24).Word(), 0xFF00FF00u); // the edge chip behind
    EXPECT_EQ(ChipAt(RowY(4)).Word(), ObjectColour(4).Word());
    for (int i : {3, 2, 1}) EXPECT_NE(ChipAt(RowY(i)).Word(), ObjectColour(i).Word()) << i;
    EXPECT_EQ(ChipAt(RowY(5)).Word(), ObjectColour(5).Word());
    // The cut row lies over the grey at 196: its white shows greyed, its chip mixed.
    const TBpp32 cutWhite = At(150, RowY(0) + 15);
    // White at weight 196 over grey 128 at weight 59 gives (49980 + 7552) / 255, about 225. The
    // tolerance of 1 allows for rounding in the blend.
    EXPECT_NEAR(cutWhite.r, (255 * 196 + 128 * 59) / 255, 1);
}

// A vector layer without objects still counts as a list, so the mode stays 1 and does not fall
// back to the raster face.
TEST_F(ObjectListTest, EmptyListIsGreyAndPressesOnlyRedraw) {
    layer->vectors.clear();
    view.OnResize(&window, &canvas, kObjW, kObjH);
    EXPECT_EQ(view.ViewMode(), 1);
    EXPECT_EQ(At(100, 20).Word(), 0xFF808080u);
    // Counted after the resize has drawn, so any growth comes from the press and the move before
    // it.
    const size_t shown = window.areas.size();
    EXPECT_EQ(Press(100, 20), 0);
    EXPECT_GT(window.areas.size(), shown);
    EXPECT_EQ(Release(), 0);
}

// One press after a move to the same point, and what it leaves.
TEST_F(ObjectListTest, PressesSelectShowAndArm) {
    using Keys = std::vector<unsigned short>;
    // The expected bits tell the presses apart: 0x110 in the visibility column, 0x100 on a body
    // with Ctrl or Shift, 0x8100 on a body without a key, and 0 where no row is hit. A dragSource
    // of -1 means that no drag was armed.
    struct Case {
        const char* what;
        Keys keys;
        std::function<void(ObjectWorld&)> setUp;
        int x, y, bits;
        std::vector<int> selected;
        int active, dragSource;
        std::vector<bool> visible;
        bool edited;
    };
    const auto none = [](ObjectWorld&) {};
    const std::vector<bool> all(6, true);
    // An x of 10 lies in the visibility column and 100 in a row's body. Shift in the column flips
    // every row but the pressed one, so with all six visible only object 3 stays on.
    const Case cases[] = {
        {"visibility", {}, none, 10, RowY(3), 0x110, {5}, 5, -1, {1, 1, 1, 0, 1, 1}, true},
        {"Shift visibility", {MK_Shift}, none, 10, RowY(3), 0x110, {5}, 5, -1, {0, 0, 0, 1, 0, 0}, true},
        {"Ctrl adds", {MK_Ctrl}, none, 100, RowY(2), 0x100, {2, 5}, 2, -1, all, false},
        {"Ctrl on the sole one keeps it", {MK_Ctrl}, none, 100, RowY(5), 0x100, {5}, 5, -1, all, false},
        {"Ctrl on the active among several",
         {MK_Ctrl},
         [](ObjectWorld& t) {
             // Ctrl takes the pressed object out of the selection. As it was the active one, the
             // active index has to move to an object still selected, here 4 rather than 3.
             t.Select({1, 3, 4}, 1);
         },
         100,
         RowY(1),
         0x100,
         {3, 4},
         4,
         -1,
         all,
         false},
        {"Shift range keeps others",
         {MK_Shift},
         [](ObjectWorld& t) {
             // The range runs from the active object 4 to the pressed 2 and adds 2, 3 and 4.
             // Object 0 lies outside it and stays selected, and the pressed end becomes active.
             t.Select({0, 4}, 4);
         },
         100,
         RowY(2),
         0x100,
         {0, 2, 3, 4},
         2,
         -1,
         all,
         false},
        {"plain",
         {},
         [](ObjectWorld& t) {
             // Without a key the press replaces the whole selection, so 1 and 3 drop out, and it
             // arms a drag of the pressed object.
             t.Select({1, 3}, 3);
         },
         100,
         RowY(2),
         0x8100,
         {2},
         2,
         2,
         all,
         false},
        {"plain on the sole active", {}, none, 100, RowY(5), 0x8100, {5}, 5, 5, all, false},
        {"plain on the active among two",
         {},
         [](ObjectWorld& t) {
             // Pressing the object that is already active still narrows the selection to it alone.
             t.Select({1, 3}, 3);
         },
         100,
         RowY(3),
         0x8100,
         {3},
         3,
         3,
         all,
         false},
        {"locked: no drag",
         {},
         [](ObjectWorld& t) { t.layer->prop.locked = true; },
         100,
         RowY(2),
         0x8100,
         {2},
         2,
         -1,
         all,
         false},
        {"below the last row", {}, none, 100, 300, 0, {5}, 5, -1, all, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectWorld t;
        c.setUp(t);
        // Reset after the setup, so that the flag reports only what the press did. Of these cases
        // only the visibility ones set it; selecting does not.
        t.doc.page.edited = false;
        // The keys go down only now because building the world clears the key state.
        for (unsigned short key : c.keys) KeyEventDown(key);
        EXPECT_EQ(t.Press(c.x, c.y), c.bits);
        KeyEventClear();
        EXPECT_EQ(t.Selected(), c.selected);
        EXPECT_EQ(t.layer->vectors.active(), c.active);
        EXPECT_EQ(t.view.DragSource(), c.dragSource);
        EXPECT_EQ(t.Visible(), c.visible);
        EXPECT_EQ(t.doc.page.edited, c.edited);
        // Checked before and after the release: a press that never moves records no undo step,
        // even when it armed a drag.
        EXPECT_FALSE(t.doc.undo.CanUndo());
        t.Release();
        EXPECT_EQ(t.view.DragSource(), -1);
        EXPECT_FALSE(t.doc.undo.CanUndo());
    }
}

// The press flips row 5, and each row the pointer then enters for the first time flips once and
// returns 0x120. Going back over rows 4 and 5 returns 0 and leaves them hidden.
TEST_F(ObjectListTest, VisibilityDragTogglesEachRowOnce) {
    EXPECT_EQ(Press(10, RowY(5)), 0x110);
    EXPECT_EQ(Move(150, RowY(4)), 0x120); // the column does not matter
    EXPECT_EQ(Move(10, RowY(3)), 0x120);
    EXPECT_EQ(Move(10, RowY(4)), 0);
    EXPECT_EQ(Move(10, RowY(5)), 0);
    EXPECT_EQ(Release(), 0);
    EXPECT_EQ(Visible(), (std::vector<bool>{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(Move(10, RowY(2)), 0); // the release ended it
    EXPECT_FALSE(doc.undo.CanUndo());
}

// The press is at y 20. At 99 the pointer is already inside object 3's row, which spans 80 to 119,
// yet the target is still 4; at 101 it has passed the middle at 100 and the target becomes 3.
TEST_F(ObjectListTest, DragMovesTheTopObjectTwoRowsDownAsOneUndoStep) {
    Press(100, RowY(5));
    EXPECT_EQ(Move(100, RowY(5) + 19), 0);
    EXPECT_EQ(view.DragPos(&layer->vectors), -1); // 19 pixels: nothing yet
    Move(100, RowY(5) + 79);
    EXPECT_EQ(view.DragPos(&layer->vectors), 4); // the middle of row 2 not yet crossed
    Move(100, RowY(5) + 81);
    EXPECT_EQ(view.DragPos(&layer->vectors), 3);
    // While dragging, the grabbed row follows the pointer 50 pixels right of its place.
    EXPECT_EQ(At(50 + 19, RowY(5) + 81 - 20 + 10).Word(), 0xFF202020u); // its visibility cell's edge
    // Only the release changes the list. R5 leaves index 5 and goes in at 3, pushing R3 and R4 up
    // by one, and the active index and the selection follow it there.
    EXPECT_EQ(Release(), 0x9A0);
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"R0", L"R1", L"R2", L"R5", L"R3", L"R4"}));
    EXPECT_EQ(layer->vectors.active(), 3);
    EXPECT_EQ(Selected(), std::vector<int>{3});
    EXPECT_EQ(doc.NewestLabel(), "Vector (Insert)");
    int kind = -1;
    UndoRedoAct(UndoStep, nullptr, &doc.page, &doc.undo, &kind);
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"R0", L"R1", L"R2", L"R3", L"R4", L"R5"}));
    // A single undo restored the order and emptied the stack, so the removal and the insertion
    // share one record.
    EXPECT_FALSE(doc.undo.CanUndo());
}

// The view keeps its drag between calls, and the list may change before the release. Erasing two
// of six objects leaves indexes 0 to 3: the target 3 still exists but the source 5 does not, so
// nothing may move.
TEST_F(ObjectListTest, AReleaseWhoseDragNoLongerFitsMovesNothing) {
    struct Case {
        const char* what;
        std::function<void(ObjectWorld&)> change;
    };
    const Case cases[] = {
        {"grabbed object deleted", [](ObjectWorld& t) { t.layer->vectors.erase(5); }},
        {"objects below deleted",
         [](ObjectWorld& t) { t.layer->vectors.erase(0), t.layer->vectors.erase(0); }},
        {"raster layer made active", [](ObjectWorld& t) { t.doc.page.SetActive(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectWorld t;
        t.Press(100, RowY(5));
        t.Move(100, RowY(5) + 81);
        c.change(t);
        // Taken after the change, so the comparison covers only what the release does.
        const std::vector<std::wstring> before = t.Order();
        EXPECT_EQ(t.Release(), 0);
        EXPECT_EQ(t.Order(), before);
        EXPECT_FALSE(t.doc.undo.CanUndo());
        EXPECT_EQ(t.view.DragSource(), -1);
    }
}

TEST_F(ObjectListTest, DoubleClicksNameTheRowOrClickTwice) {
    // OnDoubleClick takes no coordinates; the row it names comes from this last move.
    Move(100, RowY(2));
    EXPECT_EQ(view.OnDoubleClick(&window, &canvas), 2);
    EXPECT_EQ(view.OnMouseDown(&window, &canvas, 100, RowY(2)), 0); // swallowed
    EXPECT_EQ(Selected(), std::vector<int>{5});
    EXPECT_EQ(view.DragSource(), -1);
    Release();

    EXPECT_EQ(Press(10, RowY(1)), 0x110);
    Release();
    Move(10, RowY(1));
    // In the visibility column no object is opened, and the press that follows is not swallowed
    // but toggles the row a second time.
    EXPECT_EQ(view.OnDoubleClick(&window, &canvas), -1);
    EXPECT_EQ(view.OnMouseDown(&window, &canvas, 10, RowY(1)), 0x110);
    Release();
    EXPECT_TRUE(layer->vectors[1]->m_prop.m_visible); // toggled twice

    // A view that was not initialized and has no canvas still has to answer: no row, no action and
    // mode -1.
    CMangaViewObject lone;
    EXPECT_EQ(lone.OnDoubleClick(&window, nullptr), -1);
    EXPECT_EQ(lone.OnMouseDown(&window, nullptr, 100, 20), 0);
    EXPECT_EQ(lone.ViewMode(), -1);
}

TEST_F(ObjectListTest, EachLayerGetsItsListPositionBack) {
    // Twenty rows need 800 pixels against a height of 350, so the scroll bar is enabled.
    for (int i = 6; i < 20; ++i) AddRect(i);
    view.OnResize(&window, &canvas, kObjW, kObjH);
    ASSERT_TRUE(bar.enabled);
    CMangaLayer* second = doc.Add(LayerVector);
    // Twelve rows make 480 pixels, 130 more than the surface, so a position of 80 is within reach
    // and is not pulled back.
    for (int i = 0; i < 12; ++i) second->vectors.add()->m_prop.m_type = VectorRect;
    layer->objectScroll = 200;
    second->objectScroll = 80;
    // Showing the second layer must leave the first one's stored 200 alone, since that value is
    // read back after the switch below.
    view.OnResize(&window, &canvas, kObjW, kObjH);
    EXPECT_EQ(view.BarPos(), 80);
    doc.page.SetActive(doc.page.layers.index_of(layer));
    view.OnResize(&window, &canvas, kObjW, kObjH);
    EXPECT_EQ(view.BarPos(), 200);
    // The rows follow the position: object 19 - 5 shows at the top.
    EXPECT_EQ(ChipAt(20).Word(), ObjectColour(14).Word());
}

TEST_F(ObjectListTest, HoverSectionsFollowTheRasterLayer) {
    doc.page.SetActive(0);
    // A redraw alone is enough for the view to notice the newly active layer and change its mode;
    // no resize is needed.
    view.UpdateView(&window, &canvas);
    EXPECT_EQ(view.ViewMode(), 0);
    Move(50, 100);
    EXPECT_EQ(view.HoverSection32(), 1);
    Move(50, 20);
    EXPECT_EQ(view.HoverSection32(), 0);
    Move(-1, -1);
    EXPECT_EQ(view.HoverSection32(), -1);
    EXPECT_EQ(Press(50, 20), 0);
}

} // namespace
} // namespace kiln
