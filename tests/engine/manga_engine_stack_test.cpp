// Adding, duplicating, removing and linking layers.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

using test::BuildStack;
using test::EnglishPageTest;
using test::Ids;
using test::ParentIds;
using test::SelectedIndexes;
using StackTest = EnglishPageTest;

// Initialize leaves one layer with id 0 at index 0. The next layer therefore gets id 1, and its
// name counts from one, which gives Layer2.
TEST_F(StackTest, NewLayerGoesAboveTheActiveOneWithTheNextId) {
    page.Initialize(200, 100, Layer8bpp);
    int index = -1;
    CMangaLayer* layer = page.AddLayer32(&index, true, false);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(page.LayerAt(1), layer);
    EXPECT_EQ(layer->type, Layer32bpp);
    EXPECT_EQ(layer->id, 1);
    EXPECT_EQ(layer->prop.name, L"Layer2");
    EXPECT_EQ(layer->parentId, -1);
    EXPECT_EQ(layer->page, &page);
    EXPECT_EQ(layer->Width(), 200);
    EXPECT_EQ(page.ActiveIndex(), 1);
    // Adding moves the active index to the new layer and drops the selected flag of the old one,
    // so a single index is left.
    EXPECT_EQ(SelectedIndexes(page), std::vector<int>{1});

    // Below puts it at the active index, under the active layer.
    page.AddLayer64(&index, false, true);
    // The active index was 1, so the new layer takes 1 and pushes the 32bpp layer up to 2.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(page.LayerAt(1)->type, Layer64bpp);
    EXPECT_EQ(page.LayerAt(2), layer);

    // Every kind with its name and its set-up.
    struct Case {
        // The add methods differ in their parameters. Lambdas without captures convert to this one
        // pointer type, so the table can hold them all.
        CMangaLayer* (*add)(CMangaEngine&, int*);
        TLayerType type;
        const wchar_t* name;
        TLayerMode mode;
    };
    const Case cases[] = {
        {[](CMangaEngine& p, int* i) { return p.AddLayer1(i, false); }, Layer1bpp, L"Layer", ModeNormal},
        {[](CMangaEngine& p, int* i) { return p.AddLayer8(i, false, 2); }, Layer8bpp, L"Stencil", ModeNormal},
        {[](CMangaEngine& p, int* i) { return p.AddLayerVector(i, false); }, LayerVector, L"Layer",
         ModeNormal},
        {[](CMangaEngine& p, int* i) { return p.AddLayerText(i, false); }, LayerText, L"Layer", ModeNormal},
        {[](CMangaEngine& p, int* i) { return p.AddLayerFolder(i, false); }, LayerFolder, L"Folder",
         ModeThrough},
    };
    for (const Case& c : cases) {
        CMangaLayer* added = c.add(page, &index);
        ASSERT_NE(added, nullptr) << c.name;
        EXPECT_EQ(added->type, c.type);
        // The number in the name is the id plus one, whatever the kind. Ids 0 to 2 are in use
        // before the loop, so the first case gets id 3 and the name Layer4, and the folder at the
        // end gets id 7 and the name Folder8.
        EXPECT_EQ(added->prop.name, c.name + std::to_wstring(added->id + 1));
        EXPECT_EQ(added->prop.mode, c.mode);
        EXPECT_EQ(added->id, page.MaxLayerID());
        EXPECT_EQ(page.ActiveLayer(), added);
    }
    // Id 4 is the stencil, the second case of the table. Its kind argument 2 gives masking type 1,
    // while the mask of the next test passes 1 and gets type 0.
    EXPECT_TRUE(page.FindLayerByID(4)->prop.masking);
    EXPECT_EQ(page.FindLayerByID(4)->prop.maskingType, 1);
}

TEST_F(StackTest, IntoFolderTakesTheOpenActiveFolder) {
    // Folder F (id 3) at 3 with members at 1 and 2, inside folder G (id 9) at 4.
    BuildStack(
        page,
        {{Layer32bpp, 0, 9}, {Layer32bpp, 1, 3}, {Layer32bpp, 2, 3}, {LayerFolder, 3, 9}, {LayerFolder, 9}});
    page.SetActive(3);
    int index = -1;
    CMangaLayer* mask = page.AddLayer8(&index, true, 1);
    ASSERT_NE(mask, nullptr);
    // Members lie below their folder in the stack. The mask takes the folder's own index 3 and the
    // folder moves up to 4, so the mask becomes the topmost member.
    EXPECT_EQ(index, 3);
    EXPECT_EQ(page.LayerAt(4)->id, 3);
    EXPECT_EQ(mask->parentId, 3);
    EXPECT_TRUE(mask->prop.masking);
    EXPECT_EQ(mask->prop.maskingType, 0);
    EXPECT_EQ(mask->prop.name, L"Mask" + std::to_wstring(mask->id + 1));

    // Closed, the folder takes the new layer above it, in its own folder, which opens.
    page.LayerAt(5)->SetOpenFolder(false);
    // The inner folder is now at 4 and the outer one at 5, because the mask went in below both.
    page.LayerAt(4)->SetOpenFolder(false);
    page.SetActive(4);
    CMangaLayer* beside = page.AddLayer8(&index, true, 0);
    // Index 5 is directly above the closed folder at 4 and still below the outer folder, now at 6.
    // The parent must then be 9; parent 3 would put a member above its own folder.
    EXPECT_EQ(index, 5);
    EXPECT_EQ(beside->parentId, 9);
    EXPECT_TRUE(page.FindLayerByID(9)->OpenFolder());
    EXPECT_FALSE(page.FindLayerByID(3)->OpenFolder());

    // The same at the top level.
    BuildStack(page, {{Layer32bpp, 0}, {Layer32bpp, 1, 3}, {Layer32bpp, 2, 3}, {LayerFolder, 3}});
    page.LayerAt(3)->SetOpenFolder(false);
    page.SetActive(3);
    // The closed folder has parent -1, and the new layer takes over that value along with the
    // place above it.
    EXPECT_EQ(page.AddLayer8(&index, true, 1)->parentId, -1);
    EXPECT_EQ(index, 4);

    // An open folder without members takes a new folder beside it, but a raster layer inside.
    BuildStack(page, {{Layer32bpp, 0}, {LayerFolder, 1}});
    page.SetActive(1);
    CMangaLayer* folder = page.AddLayerFolder(&index, true);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(folder->parentId, -1);
    // Adding the folder made it active, so the empty folder at 1 has to be chosen again before the
    // raster case.
    page.SetActive(1);
    CMangaLayer* inside = page.AddLayer1(&index, true);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(inside->parentId, 1);

    // Without intoFolder the layer stays at the top level.
    page.SetActive(1);
    // Index 1 now holds the layer just put into the folder. The parent of -1 shows that the active
    // layer's own folder is not taken over either.
    EXPECT_EQ(page.AddLayerVector(&index, false)->parentId, -1);
}

// Fills the stack up to kMaxLayers with one kind of layer, then tries other ways to add. They must
// return null and leave the count as it is.
TEST_F(StackTest, FullStackAddsNothing) {
    page.Initialize(16, 16, Layer32bpp);
    int index = -1;
    while (page.LayerCount() < CMangaEngine::kMaxLayers) ASSERT_NE(page.AddLayer1(&index, false), nullptr);
    EXPECT_FALSE(page.CanAddLayer());
    EXPECT_EQ(page.AddLayer32(&index, false, false), nullptr);
    EXPECT_EQ(page.AddLayerFolder(&index, true), nullptr);
    EXPECT_EQ(page.AddLayerForPSD(Bpp32(0xFFFFFFFF)), nullptr);
    // Null alone would not prove that nothing was copied, since copying a folder with members
    // returns null as well. The count below settles it.
    EXPECT_EQ(page.AddLayerCopy(&index), nullptr);
    EXPECT_EQ(page.LayerCount(), CMangaEngine::kMaxLayers);
}

TEST_F(StackTest, PsdBackgroundIsASolidBottomLayer) {
    page.Initialize(300, 200, Layer32bpp);
    CMangaLayer* bg = page.AddLayerForPSD(Bpp32(0xFF336699));
    ASSERT_EQ(page.LayerAt(0), bg);
    EXPECT_EQ(bg->type, Layer1bpp);
    EXPECT_EQ(bg->prop.name, L"BG");
    // Ids follow the order of creation and not the position: the bottom layer has id 1 and the
    // layer above it id 0.
    EXPECT_EQ(bg->id, 1);
    EXPECT_EQ(bg->prop.color.Word(), 0xFF336699u);
    EXPECT_EQ(bg->img1.PixelGet(299, 199).v, 1);
    // The far corner pixel reads 1 although no tile is allocated here. The fill is held as a flat
    // value per tile, so a solid background needs no pixel storage.
    EXPECT_EQ(bg->img1.Tile(0, 0), nullptr);
    EXPECT_EQ(page.ActiveLayer(), bg);
}

TEST_F(StackTest, DuplicateNamesTheCopyOnce) {
    BuildStack(page, {{Layer32bpp, 0, -1, L"Layer 3"}});
    page.LayerAt(0)->img32.PixelSet(7, 7, Bpp32(0xFF00FF00));
    page.SetActive(0);
    int index = -1;
    CMangaLayer* copy = page.AddLayerCopy(&index);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(copy->prop.name, L"Copy of Layer 3");
    EXPECT_EQ(copy->id, 1);
    EXPECT_EQ(copy->img32.PixelGet(7, 7).Word(), 0xFF00FF00u);
    EXPECT_EQ(page.ActiveIndex(), 1);
    // The active layer is now the first copy, whose name already begins with the prefix. The
    // prefix must not pile up with repeated copying.
    CMangaLayer* again = page.AddLayerCopy(&index);
    EXPECT_EQ(again->prop.name, L"Copy of Layer 3");
    EXPECT_EQ(again->id, 2);

    // A name that carries a marker of its own keeps it.
    page.LayerAt(0)->prop.name = L"A%1";
    page.SetActive(0);
    // The %1 belongs to the layer's name and must come out as plain text, not be filled in a
    // second time.
    EXPECT_EQ(page.AddLayerCopy(&index)->prop.name, L"Copy of A%1");

    // A folder without members is copied as a plain layer, in its own folder.
    BuildStack(page, {{LayerFolder, 0}, {LayerFolder, 5, 0}});
    page.SetActive(1);
    CMangaLayer* folderCopy = page.AddLayerCopy(&index);
    // The copy is returned here, unlike that of a folder with members, for which AddLayerCopy
    // returns null.
    ASSERT_NE(folderCopy, nullptr);
    EXPECT_EQ(folderCopy->parentId, 0);
    EXPECT_EQ(folderCopy->id, 6);
}

TEST_F(StackTest, FolderCopyShiftsIdsAndKeepsItsStructure) {
    BuildStack(page, {{Layer32bpp, 9},
                      {Layer32bpp, 4, 6},
                      {Layer32bpp, 5, 6},
                      {LayerFolder, 6, 8},
                      {LayerFolder, 8},
                      {Layer32bpp, 2}});
    // The highest id is 9, at the bottom of the stack, so the next id depends on the maximum and
    // not on the top layer.
    EXPECT_EQ(page.NextLayerID(), 10);
    page.SetActive(3);
    int index = -7;
    // The copy is made, yet the result is null and index keeps its old value. A caller can't take
    // null as a sign that nothing was added.
    EXPECT_EQ(page.AddLayerCopy(&index), nullptr);
    EXPECT_EQ(index, -7);
    EXPECT_EQ(Ids(page), (std::vector<int32_t>{9, 4, 5, 6, 10, 11, 12, 8, 2}));
    // Ids 4, 5 and 6 become 10, 11 and 12. The copied members point to 12, the copied folder,
    // while that folder keeps parent 8, which lies outside the block.
    EXPECT_EQ(ParentIds(page), (std::vector<int32_t>{-1, 6, 6, 8, 12, 12, 8, -1, -1}));
    EXPECT_EQ(page.ActiveIndex(), 6);
}

TEST_F(StackTest, DuplicateSelectedCopiesOneBlockAboveTheTopmost) {
    BuildStack(page, {{Layer32bpp, 0},
                      {Layer32bpp, 1},
                      {Layer32bpp, 2},
                      {Layer32bpp, 7},
                      {Layer32bpp, 4},
                      {Layer32bpp, 5}});
    page.SetActive(2);
    // SetActive clears the other flags, so the second layer has to be flagged after it.
    page.layers.set_selected(5, true);
    page.DuplicateLayerSelected();
    // The copies of 2 and 5 go together above index 5, the topmost selected layer. The highest id
    // was 7, so they get 8 and 9.
    EXPECT_EQ(Ids(page), (std::vector<int32_t>{0, 1, 2, 7, 4, 5, 8, 9}));
    EXPECT_EQ(page.ActiveIndex(), 7);
    EXPECT_EQ(SelectedIndexes(page), std::vector<int>{7});

    // A selected folder brings its members; the block joins the topmost one's folder.
    BuildStack(page, {{Layer32bpp, 0, 2}, {Layer32bpp, 1, 2}, {LayerFolder, 2, 3}, {LayerFolder, 3}});
    page.SetActive(2);
    page.DuplicateLayerSelected();
    // The copies 4, 5 and 6 go above folder 2 but below folder 3, which keeps them among the
    // members of 3.
    EXPECT_EQ(Ids(page), (std::vector<int32_t>{0, 1, 2, 4, 5, 6, 3}));
    EXPECT_EQ(ParentIds(page), (std::vector<int32_t>{2, 2, 3, 6, 6, 3, -1}));

    // A block that does not fit is not copied at all: half of it would leave members whose
    // folder is missing.
    BuildStack(page, {});
    // The filler ids start at 10, clear of the ids 0 to 3 used by the folder and its members.
    for (int i = 0; i < 1018; ++i) page.layers.add()->id = 10 + i;
    for (int i = 0; i < 3; ++i) {
        CMangaLayer* member = page.layers.add();
        member->id = i;
        member->parentId = 3;
    }
    CMangaLayer* folder = page.layers.add();
    folder->type = LayerFolder;
    folder->id = 3;
    page.SetActive(page.LayerCount() - 1);
    page.DuplicateLayerSelected();
    // The stack holds 1018 + 3 + 1 = 1022 layers. The folder and its members would bring it to
    // 1026, over the limit, though a single layer could still fit.
    EXPECT_EQ(page.LayerCount(), 1022);
    EXPECT_FALSE(page.CanDuplicateLayer());
    EXPECT_EQ(page.AddLayerCopy(nullptr), nullptr);
    EXPECT_EQ(page.LayerCount(), 1022);
}

TEST_F(StackTest, RemovingAFolderTakesItsMembers) {
    BuildStack(page, {{Layer32bpp, 0},
                      {Layer32bpp, 1, 4},
                      {Layer32bpp, 2, 4},
                      {Layer32bpp, 3, 4},
                      {LayerFolder, 4},
                      {Layer32bpp, 6}});
    page.SetActive(4);
    page.RemoveLayer(4);
    EXPECT_EQ(Ids(page), (std::vector<int32_t>{0, 6}));
    EXPECT_EQ(SelectedIndexes(page).size(), 1u);

    // A nested folder goes with the folder that holds it.
    BuildStack(
        page,
        {{Layer32bpp, 0}, {Layer32bpp, 1, 5}, {Layer32bpp, 2, 4}, {LayerFolder, 4, 5}, {LayerFolder, 5}});
    // Index 3 is the inner folder with id 4. It takes layer 2 along, while layer 1 and the outer
    // folder stay.
    page.RemoveLayer(3);
    EXPECT_EQ(Ids(page), (std::vector<int32_t>{0, 1, 5}));
    page.RemoveLayer(2);
    EXPECT_EQ(Ids(page), std::vector<int32_t>{0});

    // One layer is left, so 1 is just past the end. Indexes outside the stack change nothing.
    page.RemoveLayer(1);
    page.RemoveLayer(-1);
    EXPECT_EQ(page.LayerCount(), 1);
    // Removing by index may take the last layer, which RemoveLayerSelected refuses to do. The
    // active index then becomes -1.
    page.RemoveLayer(0);
    EXPECT_EQ(page.LayerCount(), 0);
    EXPECT_EQ(page.ActiveIndex(), -1);
}

TEST_F(StackTest, RemovingTheSelectionNeverEmptiesTheStack) {
    BuildStack(page, {{Layer32bpp, 0}, {Layer32bpp, 1, 2}, {LayerFolder, 2}, {Layer32bpp, 3}});
    page.SetActive(2);
    page.layers.set_selected(3, true);
    page.layers.set_selected(0, true);
    page.RemoveLayerSelected();
    // The selected folder brings its member at index 1, so the flags on 0, 2 and 3 cover all four
    // layers. The whole request is dropped, not just a part of it.
    EXPECT_EQ(page.LayerCount(), 4);

    page.layers.set_selected(0, false);
    page.RemoveLayerSelected();
    EXPECT_EQ(Ids(page), std::vector<int32_t>{0});
    EXPECT_EQ(page.ActiveIndex(), 0);
}

TEST_F(StackTest, LinkGroups) {
    BuildStack(page, {{Layer32bpp, 0}, {Layer32bpp, 1}, {Layer32bpp, 2}, {LayerFolder, 3}});
    page.SetActive(0);
    // SetGroup toggles the target's link to the active layer. Neither has a group yet, so both get
    // the first number, 0.
    page.SetGroup(1);
    EXPECT_EQ(page.LayerAt(0)->group, 0);
    EXPECT_EQ(page.LayerAt(1)->group, 0);
    page.SetGroup(2);
    EXPECT_EQ(page.LayerAt(2)->group, 0);
    // The second call on a linked layer takes it out again. Two layers remain linked, so the group
    // stays.
    page.SetGroup(2);
    EXPECT_EQ(page.LayerAt(2)->group, -1);
    EXPECT_EQ(page.LayerAt(1)->group, 0);
    // The group, now of one layer, dissolves.
    page.SetGroup(1);
    EXPECT_EQ(page.LayerAt(0)->group, -1);
    EXPECT_EQ(page.LayerAt(1)->group, -1);
    // Ungrouped folders, the active layer itself and indexes outside are left alone.
    for (int target : {3, 0, 4, -1}) {
        page.SetGroup(target);
        EXPECT_EQ(page.LayerAt(0)->group, -1) << target;
    }
    // CanSetGroup follows the same rule: no for the ungrouped folder and for an index outside, yes
    // for an ungrouped raster layer.
    EXPECT_FALSE(page.CanSetGroup(3));
    EXPECT_TRUE(page.CanSetGroup(2));
    EXPECT_FALSE(page.CanSetGroup(9));
}

} // namespace
} // namespace kiln
