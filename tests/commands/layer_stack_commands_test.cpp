// The stack commands' own rules: where a new layer goes and what a 3D layer starts with, where
// dropped layers land and which stay selected, and what a duplicate records.
#include "commands/command_fixture.h"
#include "control/control_fakes.h"
#include "core/commands/layer_add_command.h"
#include "core/commands/layer_insert_commands.h"
#include "core/commands/layer_stack_commands.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;

// A clipping layer right above the insertion point makes the new layer clipping too. Left
// unclipped, the new layer would split the group and become what the layer above clips to.
TEST(LayerAddTest, ALayerAddedUnderAClippingLayerJoinsItsGroup) {
    CommandFixture f;
    f.BuildBase();
    f.page.LayerAt(1)->prop.clipping = true;
    f.page.SetActive(0);
    EventLayerAdd(&f.event, 32);
    EXPECT_EQ(f.page.ActiveIndex(), 1);
    EXPECT_TRUE(f.page.ActiveLayer()->prop.clipping);
    // With the top layer active there is no layer above to take the flag from, so the new one
    // starts unclipped.
    f.page.SetActive(f.page.LayerCount() - 1);
    EventLayerAdd(&f.event, 8);
    EXPECT_FALSE(f.page.ActiveLayer()->prop.clipping) << "nothing clipped above the top";
}

TEST(LayerAddTest, A3DLayerHoldsAStageAndABoxBoxedAroundTheMiddleOfTheView) {
    struct Case {
        double centreX, centreY;
        NRECT box;
    };
    // The box is 640 x 480 around the view's middle, with that middle first held to the page.
    // (900, 100) lies on the 1000 x 800 page and gives 900 - 320 = 580 and 100 - 240 = -140, so
    // the box itself may hang over the edge. (-50, 5000) is pulled to (0, 800), which gives -320
    // and 560.
    for (const Case& c :
         {Case{900, 100, NRECT(580, -140, 640, 480)}, Case{-50, 5000, NRECT(-320, 560, 640, 480)}}) {
        CommandFixture f(1000, 800);
        f.Add(Layer32bpp);
        // A view of 800 x 600 at 100 % whose middle shows the page point.
        test::FakeView view(1.0, 400 - c.centreX, 300 - c.centreY);
        view.page = &f.page;
        // Points the event at the view above, whose middle decides the box, while the fixture's
        // undo stays in use for the label checked at the end.
        f.event.Initialize(&view, &f.tool, &f.undo, &f.control);
        EventLayerAdd(&f.event, -3);
        const CMangaLayer* layer = f.page.ActiveLayer();
        ASSERT_EQ(layer->type, LayerVector);
        ASSERT_EQ(layer->vectors.count(), 1);
        const CMangaVector& object = *layer->vectors[0];
        EXPECT_EQ(object.m_prop.m_type, Vector3D);
        EXPECT_EQ(object.m_prop.m_name, L"3D");
        EXPECT_EQ(object.m_box, c.box);
        const CVectorScene3D* scene = AsVectorScene3D(object.m_scene.get());
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->objects.count(), 2);
        const CObject3D& stage = *scene->objects[0];
        EXPECT_TRUE(stage.IsStage());
        EXPECT_EQ(stage.name, L"Stage");
        EXPECT_EQ(stage.color.Word(), 0xFFD0D0D0u);
        // The plane and its divisions belong together: 364 / 4 and 273 / 3 are both 91.
        EXPECT_EQ(stage.planeX, 364);
        EXPECT_EQ(stage.planeZ, 273);
        EXPECT_EQ(stage.divLong, 4);
        EXPECT_EQ(stage.divShort, 3);
        const CObject3D& box = *scene->objects[1];
        EXPECT_EQ(box.kind, PrimitiveBox);
        EXPECT_EQ(box.name, L"Box1");
        EXPECT_EQ(box.boxX, 100);
        EXPECT_EQ(box.color.Word(), 0xFF40FF40u);
        EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer Add (3D)");
    }
}

TEST(LayerInsertTest, OneLayerDroppedAboveLandsBelowTheSlotAndRecordsBothPlaces) {
    CommandFixture f;
    test::BuildStack(f.page, {{Layer32bpp, 1},
                              {Layer32bpp, 2},
                              {Layer32bpp, 3},
                              {Layer32bpp, 4},
                              {Layer32bpp, 5},
                              {Layer32bpp, 6}});
    f.page.SetActive(2);
    // Slots are gaps counted before the dragged layer is taken out. Slot 5 is the gap below id 6;
    // removing id 3 from index 2 moves that gap down by one, so the layer ends at index 4.
    EXPECT_EQ(EventLayerInsert(&f.view, &f.undo, 5, 2, -1), 0x920);
    EXPECT_EQ(test::Ids(f.page), (std::vector<int32_t>{1, 2, 4, 5, 3, 6}));
    EXPECT_EQ(f.page.ActiveIndex(), 4);
    const TUndoData& record = *f.undo.NextUndo();
    EXPECT_EQ(record.m_type, UndoLayerInsert);
    // The first value is the index after the move, the second the index before it.
    EXPECT_EQ(record.m_value[0], 4);
    EXPECT_EQ(record.m_value[1], 2);
}

TEST(LayerInsertTest, DroppedLayersStaySelectedAroundTheActiveOne) {
    CommandFixture f;
    test::BuildStack(f.page, {{Layer32bpp, 1},
                              {Layer32bpp, 2},
                              {Layer32bpp, 3},
                              {Layer32bpp, 4},
                              {Layer32bpp, 5},
                              {Layer32bpp, 6}});
    f.page.layers.clear_selection();
    for (int i : {0, 2, 3}) f.page.layers.set_selected(i, true);
    f.page.layers.set_active(2);
    // Slot 6 equals the layer count, so it is the gap above the top. Ids 1, 3 and 4 leave their
    // scattered places and land there together in their old order, with id 3 still active between
    // the other two.
    EXPECT_EQ(EventLayerInsert(&f.view, &f.undo, 6, 2, -1), 0x920);
    EXPECT_EQ(test::Ids(f.page), (std::vector<int32_t>{2, 5, 6, 1, 3, 4}));
    EXPECT_EQ(test::SelectedIndexes(f.page), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(f.page.ActiveLayer()->id, 3);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer (Inserts)");
}

TEST(LayerInsertTest, AFolderNeverLandsAmongItsOwnContents) {
    CommandFixture f;
    // Each entry is type, id and, where given, the parent's id. Members lie below their folder, so
    // folder 20 at index 3 owns indexes 1 and 2.
    test::BuildStack(
        f.page,
        {{Layer32bpp, 1}, {Layer32bpp, 2, 20}, {LayerFolder, 21, 20}, {LayerFolder, 20}, {Layer32bpp, 3}});
    f.page.SetActive(3);
    // Slot 2 lies above the folder's top level member, slot 3 above the nested folder.
    for (int slot : {2, 3}) EventLayerInsert(&f.view, &f.undo, slot, 3, -1);
    // The order alone could not reveal a drop into slot 3, which is the folder's own place, so the
    // missing record is checked as well.
    EXPECT_FALSE(f.undo.CanUndo());
    EXPECT_EQ(test::Ids(f.page), (std::vector<int32_t>{1, 2, 21, 20, 3}));
}

TEST(LayerDuplicateTest, AnEmptyFolderDuplicatesAsOneLayer) {
    CommandFixture f;
    f.Add(Layer32bpp);
    f.Add(LayerFolder);
    EventLayerDuplicate(&f.event);
    ASSERT_EQ(f.page.LayerCount(), 3);
    EXPECT_EQ(f.page.ActiveIndex(), 2);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer (Duplicate)");
    // With no members to copy, the duplicate is recorded with the type of a single added layer.
    EXPECT_EQ(f.undo.NextUndo()->m_type, UndoLayerAdd);
}

TEST(LayerCombineTest, AFullStackTakesNoFolderAndNoRecord) {
    CommandFixture f(16, 16);
    while (f.page.CanAddLayer()) f.Add(Layer1bpp);
    // Gives the command a layer to move, so an empty selection cannot be the reason that nothing
    // happens.
    f.page.layers.set_selected(0, true);
    EventLayerCombineInFolder(&f.event);
    EXPECT_EQ(f.page.LayerCount(), CMangaEngine::kMaxLayers);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(LayerCombineTest, TheSelectedLayersMoveIntoANewFolderAboveTheTopmost) {
    CommandFixture f;
    f.BuildBase();
    f.page.layers.clear_selection();
    // Index 4 is a folder whose member at index 3 is not selected, yet has to travel with it.
    for (int i : {0, 2, 4}) f.page.layers.set_selected(i, true);
    f.page.layers.set_active(4);
    EventLayerCombineInFolder(&f.event);
    // The old folder keeps its member; the new one holds the three, the old folder among them.
    const int32_t folder = f.page.ActiveLayer()->id;
    ASSERT_EQ(f.page.LayerCount(), 7);
    EXPECT_EQ(f.page.ActiveIndex(), 5);
    EXPECT_EQ(f.page.LayerAt(5)->type, LayerFolder);
    // Bottom to top: the unselected layer from index 1 sinks to 0, the old 0 and 2 follow at 1 and
    // 2, the old folder's member and the folder keep 3 and 4, the new folder takes 5, and the old
    // top layer moves up to 6. Only directly selected layers get the new folder as parent.
    EXPECT_EQ(test::ParentIds(f.page),
              (std::vector<int32_t>{-1, folder, folder, f.page.LayerAt(4)->id, folder, -1, -1}));
}

} // namespace
} // namespace kiln
