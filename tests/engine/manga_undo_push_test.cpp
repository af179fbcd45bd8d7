#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"

#include "tests/engine/page_builder.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::BuildStack;

class UndoPushTest : public test::EnglishPageTest {
protected:
    void SetUp() override {
        test::EnglishPageTest::SetUp();
        BuildStack(page, {{Layer32bpp, 1}, {LayerVector, 2}});
    }

    // The fields of the step just pushed.
    const TUndoData& Last() const { return *undo.NextUndo(); }

    CMangaUndo undo;
};

TEST_F(UndoPushTest, ANullRectangleTakesNoSlot) {
    ASSERT_TRUE(undo.PushUndoDpi(600, 300, "Dpi"));
    const NRECT none;
    EXPECT_TRUE(undo.PushUndoRect(page.LayerAt(0)->img32, &none, 0, "Brush"));
    EXPECT_TRUE(undo.PushUndoRect(page.LayerAt(0)->img8, &none, 0, "Brush"));
    EXPECT_TRUE(undo.PushUndoRect(page.LayerAt(0)->img1, nullptr, 0, "Brush"));
    EXPECT_EQ(undo.m_count, 1);
    EXPECT_EQ(undo.m_head, 1);
    EXPECT_EQ(undo.m_revision, 1u);
    // A selection rectangle is recorded even when null.
    EXPECT_TRUE(undo.PushUndoSelectRect(page.SelectAt(0)->m_image, &none, 0, SelectNone, "Select"));
    EXPECT_EQ(undo.m_count, 2);
}

TEST_F(UndoPushTest, RectangleStoresItsPixelsIndexAndLabel) {
    CImageTile32& image = page.LayerAt(0)->img32;
    image.PixelSet(130, 5, Bpp32(0xFF00FF00));
    const NRECT rect(130, 5, 1, 1);
    ASSERT_TRUE(undo.PushUndoRect(image, &rect, 0, "Brush"));
    EXPECT_EQ(Last().m_type, UndoRect32);
    EXPECT_EQ(Last().m_label, "Brush");
    EXPECT_EQ(Last().m_rect, rect);
    image.Clear();
    ASSERT_TRUE(Last().m_packed32->Deflate(image));
    EXPECT_EQ(image.PixelGet(130, 5), Bpp32(0xFF00FF00));
}

TEST_F(UndoPushTest, VectorMovesRecordTheVisibleSelectedObjects) {
    CMangaLayer* layer = page.LayerAt(1);
    for (int i = 0; i < 3; ++i) page.AddVector(layer, i)->SetRect(10.0 * i, 0, 5, 5);
    layer->vectors.clear_selection();
    layer->vectors.set_selected(0, true);
    layer->vectors.set_selected(2, true);
    layer->vectors[2]->m_prop.m_visible = false;
    ASSERT_TRUE(undo.PushUndoVectorMoves(layer, 1, 3.0, -4.0, "Move"));
    EXPECT_EQ(Last().m_indices, std::vector<int>{0});
    EXPECT_EQ(Last().m_value[0], 1);
    EXPECT_EQ(Last().m_real[0], 3.0);
    EXPECT_EQ(Last().m_real[1], -4.0);
}

TEST_F(UndoPushTest, LayerInsertsOnAnEmptyPage) {
    CMangaEngine empty(nullptr, nullptr);
    empty.Initialize(64, 64);
    ASSERT_TRUE(undo.PushUndoLayerInserts(empty, "Order"));
    EXPECT_TRUE(Last().m_ids.empty());
    EXPECT_TRUE(Last().m_indices.empty());
    EXPECT_EQ(Last().m_value[0], -1);
}

TEST_F(UndoPushTest, MovesStoreTheirPositionsInTheirOwnOrder) {
    ASSERT_TRUE(undo.PushUndoMatInsert(page.LayerAt(0), 3, 1, 2, "Material"));
    EXPECT_EQ(Last().m_type, UndoMatInsert);
    EXPECT_EQ((std::array<int, 3>{Last().m_value[0], Last().m_value[1], Last().m_value[2]}),
              (std::array<int, 3>{3, 1, 2}));
    ASSERT_TRUE(undo.PushUndoLayerInsert(page, 2, 1, "Order"));
    EXPECT_EQ(Last().m_value[0], 2);
    EXPECT_EQ(Last().m_value[1], 1);
    EXPECT_EQ(Last().m_indices, (std::vector<int>{-1, -1}));
}

TEST_F(UndoPushTest, MaterialStepsWithoutAnActiveMaterialTakeNoSlot) {
    EXPECT_TRUE(undo.PushUndoMatDelete(page.LayerAt(0), 0, "Delete"));
    EXPECT_TRUE(undo.PushUndoMatMove(page.LayerAt(0), 0, "Move"));
    EXPECT_EQ(undo.m_count, 0);
    EXPECT_EQ(undo.m_revision, 0u);
}

TEST_F(UndoPushTest, LayerSnapshotsBelongToTheLayersPage) {
    ASSERT_TRUE(undo.PushUndoLayerMerge(page.LayerAt(1), 1, page.LayerAt(0), 0, true, "Merge"));
    EXPECT_EQ(Last().m_value[2], 1);
    EXPECT_EQ(Last().m_layerPacked->m_layer->id, 2);
    EXPECT_EQ(Last().m_layerPacked2->m_layer->id, 1);
    EXPECT_EQ(Last().m_layerPacked->m_layer->page, &page);
}

TEST_F(UndoPushTest, APropsPushNamingNoLayerFails) {
    EXPECT_FALSE(undo.PushUndoLayerProps(page, {0, 7}, "Props"));
    EXPECT_EQ(undo.m_count, 0);
}

} // namespace
} // namespace kiln
