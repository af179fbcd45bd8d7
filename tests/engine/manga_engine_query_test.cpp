// Structure queries, whole-page facts and permission predicates.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

using test::BuildStack;
using test::EnglishPageTest;
using QueryTest = EnglishPageTest;

// Each BuildStack entry gives a type, an id and, for a member, its folder's id, while the queries
// take and return list indexes. A member lies below its folder, so the ids 0, 2, 1, 3, 4 sit at
// indexes 0 to 4 here.
TEST_F(QueryTest, FolderRangesAndMembers) {
    // Folder 3 holds 1 and folder 2; folder 2 holds 0; folder 4 is empty.
    BuildStack(
        page,
        {{Layer32bpp, 0, 2}, {LayerFolder, 2, 3}, {Layer32bpp, 1, 3}, {LayerFolder, 3}, {LayerFolder, 4}});
    // The outputs start at 7, a value no query here returns, so an output that was left alone can
    // be told from one that was written.
    int first = 7, last = 7;
    EXPECT_TRUE(page.FolderRange(3, &first, &last));
    EXPECT_EQ(first, 0);
    // The range runs from the lowest nested member up to and including the folder itself.
    EXPECT_EQ(last, 3);
    EXPECT_FALSE(page.FolderRange(4, &first, &last));
    // An empty folder answers false and writes -1, whereas a layer that is no folder answers false
    // and leaves first untouched at 7.
    EXPECT_EQ(first, -1);
    first = last = 7;
    EXPECT_FALSE(page.FolderRange(0, &first, &last));
    EXPECT_EQ(first, 7);
    // Nested members count at every depth, and the folder is not in its own list.
    EXPECT_EQ(page.BelongLayers(3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(page.BelongLayers(1), std::vector<int>{0});
    EXPECT_TRUE(page.BelongLayers(0).empty());
    EXPECT_TRUE(page.BelongFolder(0, 3));
    EXPECT_FALSE(page.BelongFolder(3, 3));
    // The answer is the index of the direct parent, 1, not that folder's id, which is 2. A
    // top-level layer gives -1.
    EXPECT_EQ(page.FolderIndex(0), 1);
    EXPECT_EQ(page.FolderIndex(3), -1);
    // The level counts the folders on the way up: index 1, then index 3.
    EXPECT_EQ(page.GetLevel(0), 2);
    bool clipped = true;
    EXPECT_EQ(page.LayerIndent(2, &clipped), 1);
    EXPECT_FALSE(clipped);
    // The root is the outermost folder around a layer; a top-level layer is its own root.
    EXPECT_EQ(page.RootLayerIndex(0), 3);
    EXPECT_EQ(page.RootLayerIndex(4), 4);

    // Selecting folder 2 affects its member too.
    page.SetActive(1);
    // Folder 4 joins the selection beside the active folder at index 1. The affected list is the
    // union with the members, in ascending index order.
    page.layers.set_selected(4, true);
    EXPECT_EQ(page.AffectedLayerIndex(), (std::vector<int>{0, 1, 4}));
    EXPECT_FALSE(page.CanSimpleDuplicate());
    page.SetActive(4);
    EXPECT_TRUE(page.CanSimpleDuplicate());
    // Folder 4 has no members to merge; folder 3 has three.
    EXPECT_FALSE(page.CanMergeFolder());
    page.SetActive(3);
    EXPECT_TRUE(page.CanMergeFolder());
}

TEST_F(QueryTest, PassThroughFoldersScaleOpacityOnTheWay) {
    // Layer 0 in pass-through folder 1 (alpha 128) in normal folder 2.
    BuildStack(page, {{Layer32bpp, 0, 1}, {LayerFolder, 1, 2}, {LayerFolder, 2}});
    // Folder 1 keeps the mode BuildStack gave it, which the walk treats as pass-through. Only
    // folder 2 is switched to normal, and that is where the walk stops.
    page.LayerAt(1)->prop.alpha = 128;
    page.LayerAt(2)->prop.mode = ModeNormal;
    bool visible = true;
    int alpha = 255;
    EXPECT_EQ(page.FolderIndexThrough(0, &visible, &alpha), 2);
    // With 255 going in, the one pass-through folder scales it to 255 * 128 / 255 = 128. Folder 2
    // is the result, so its own alpha is not part of this value.
    EXPECT_EQ(alpha, 128);
    EXPECT_TRUE(visible);
    // Hiding a folder on the way does not stop the walk: it still returns 2 and reports the hidden
    // state through visible.
    page.LayerAt(1)->prop.visible = false;
    // Alpha is put back to 255 so that the second walk starts from the same input as the first.
    alpha = 255;
    EXPECT_EQ(page.FolderIndexThrough(0, &visible, &alpha), 2);
    EXPECT_FALSE(visible);
    // Only pass-through folders up to the top: -1.
    page.LayerAt(2)->prop.mode = ModeThrough;
    EXPECT_EQ(page.FolderIndexThrough(0, &visible, &alpha), -1);
}

TEST_F(QueryTest, ClosedFoldersHideTheirMembersFromTheLayerList) {
    // The last layer names folder 9, which is not in the stack, and is listed like a top-level
    // layer.
    BuildStack(
        page,
        {{Layer32bpp, 0, 1}, {LayerFolder, 1, 2}, {Layer32bpp, 3, 2}, {LayerFolder, 2}, {Layer32bpp, 4, 9}});
    // Closing a folder hides what is inside it, not the folder's own row, so only index 0 drops
    // out of the list.
    page.LayerAt(1)->SetOpenFolder(false);
    std::vector<CMangaLayer*> rows;
    std::vector<int> indexes;
    page.UILayerList(rows, indexes);
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(rows[0], page.LayerAt(1));
    // The outer folder now hides index 2 and also the inner folder at index 1, whatever the inner
    // one's own state is.
    page.LayerAt(3)->SetOpenFolder(false);
    indexes.clear();
    page.UILayerList(rows, indexes);
    EXPECT_EQ(indexes, (std::vector<int>{3, 4}));
    EXPECT_FALSE(page.LayerVisibleUI(0));
    EXPECT_TRUE(page.LayerVisibleUI(3));
    // Both folders above layer 0 are closed at this point, so the call has to open the whole
    // chain; opening the direct parent alone would leave the layer hidden.
    page.OpenBelongFolder(0);
    EXPECT_TRUE(page.LayerVisibleUI(0));
}

TEST_F(QueryTest, InheritedFlags) {
    BuildStack(page, {{Layer32bpp, 0, 1}, {LayerFolder, 1, 2}, {LayerFolder, 2}});
    EXPECT_FALSE(page.LayerLocked(0));
    // The lock sits on the outermost folder, two steps above layer 0, while draft and group sit on
    // the direct parent. Each query has to climb the whole chain to find its flag.
    page.LayerAt(2)->prop.locked = true;
    page.LayerAt(1)->prop.draft = true;
    page.LayerAt(1)->group = 4;
    EXPECT_TRUE(page.LayerLocked(0));
    EXPECT_TRUE(page.LayerDraft(0));
    // Flags pass down to members and not up: the outer folder is no draft although the folder
    // inside it is one.
    EXPECT_FALSE(page.LayerDraft(2));
    EXPECT_TRUE(page.LayerLinked(0, 4));
    EXPECT_FALSE(page.LayerLinked(0, 3));
}

TEST_F(QueryTest, ClippingGroups) {
    // 0 the base, 1 clipped and 3 masked onto it, 4 unclipped; 2 sits in another folder.
    BuildStack(page, {{Layer32bpp, 0},
                      {Layer32bpp, 1},
                      {Layer32bpp, 4, 5},
                      {Layer32bpp, 2},
                      {Layer32bpp, 3},
                      {LayerFolder, 5}});
    page.LayerAt(1)->prop.clipping = true;
    page.LayerAt(3)->prop.masking = true;
    // A base is an unclipped layer with a clipped or masked layer next above it in the same
    // folder. Index 2 is skipped in that search because its parent differs, and index 5 has
    // nothing above it.
    EXPECT_TRUE(page.ClipBase(0));
    EXPECT_FALSE(page.ClipBase(1));
    EXPECT_FALSE(page.ClipBase(5));
    // The middle of the group: -1; its top: the base.
    EXPECT_EQ(page.MergeClipping(page.LayerAt(1), 1), -1);
    EXPECT_EQ(page.MergeClipping(page.LayerAt(3), 3), 0);
    EXPECT_EQ(page.MergeClipping(page.LayerAt(4), 4), -1);
    bool found = false;
    // Going down from 3, the search passes index 2 in the other folder and the clipped index 1,
    // and ends at the unclipped index 0.
    EXPECT_EQ(page.ClipBaseIndex(3, &found), 0);
    EXPECT_TRUE(found);
    // A result of -1 has two meanings, told apart by found: it is true after an unclipped layer,
    // which needs no base, and false below for a clipped layer that has none under it.
    EXPECT_EQ(page.ClipBaseIndex(4, &found), -1);
    EXPECT_TRUE(found);
    // An unclipped layer between ends the group and starts the next.
    page.LayerAt(1)->prop.clipping = false;
    EXPECT_FALSE(page.ClipBase(0));
    EXPECT_TRUE(page.ClipBase(1));
    // Nothing lies under index 0, so clipping it leaves it without a base.
    page.LayerAt(0)->prop.clipping = true;
    EXPECT_EQ(page.ClipBaseIndex(0, &found), -1);
    EXPECT_FALSE(found);

    NRECT* dirty = nullptr;
    int base = 7;
    // Layer 3 is now based on index 1, so the buffer and the dirty rectangle are those of layer 1.
    // The last argument picks the slot, and both must come from the same slot 3.
    EXPECT_EQ(page.ClipBuffer(3, &dirty, &base, 3), page.LayerAt(1)->ClipBuffer(3));
    EXPECT_EQ(base, 1);
    EXPECT_EQ(dirty, page.LayerAt(1)->DirtyRect(3));
    // Index 9 is past the six layers. The result is null and base is overwritten with -1, so the
    // earlier 1 cannot be mistaken for an answer.
    EXPECT_EQ(page.ClipBuffer(9, &dirty, &base, 0), nullptr);
    EXPECT_EQ(base, -1);

    // The first-use flags are kept per slot: setting them for slot 2 leaves slot 1 as it was.
    page.InitFirstFolder(2);
    EXPECT_TRUE(page.LayerAt(5)->FirstFolder(2));
    EXPECT_TRUE(page.LayerAt(5)->FirstClip(2));
    EXPECT_FALSE(page.LayerAt(5)->FirstClip(1));
}

TEST_F(QueryTest, MergeDownPairs) {
    // One row describes an upper layer at index 2 being merged onto the lower one at index 1, with
    // the expected answer in the last field.
    struct Case {
        TLayerType upper, lower;
        bool clipped;
        TLayerMode upperMode;
        bool sameFolder;
        bool allowed;
    };
    // Equal depths of 8 or 32 bits merge, and a shallower layer may go onto a 32-bit one. A deeper
    // layer may not go onto a shallower one. Clipping or a mode such as multiply needs a 32-bit
    // lower layer: 8 onto 8 is refused, 8 onto 32 allowed. Text and 64-bit pairs are refused.
    const Case cases[] = {
        {Layer32bpp, Layer32bpp, false, ModeNormal, true, true},
        {Layer8bpp, Layer8bpp, false, ModeNormal, true, true},
        {Layer1bpp, Layer32bpp, false, ModeNormal, true, true},
        {Layer32bpp, Layer8bpp, false, ModeNormal, true, false},
        {Layer8bpp, Layer1bpp, false, ModeNormal, true, false},
        {Layer8bpp, Layer8bpp, true, ModeNormal, true, false},
        {Layer8bpp, Layer32bpp, true, ModeNormal, true, true},
        {Layer32bpp, Layer32bpp, false, ModeNormal, false, false},
        {Layer8bpp, Layer8bpp, false, ModeMul, true, false},
        {Layer8bpp, Layer32bpp, false, ModeMul, true, true},
        {LayerText, Layer32bpp, false, ModeNormal, true, false},
        {Layer64bpp, Layer64bpp, false, ModeNormal, true, false},
    };
    for (const Case& c : cases) {
        // The stack is rebuilt for each row, so flags set for one case do not leak into the next.
        // Folder 9 is there to take the lower layer when the pair must not share a parent.
        BuildStack(page, {{LayerFolder, 9}, {c.lower, 0}, {c.upper, 1}});
        page.LayerAt(2)->prop.clipping = c.clipped;
        page.LayerAt(2)->prop.mode = c.upperMode;
        if (!c.sameFolder) page.LayerAt(1)->parentId = 9;
        page.SetActive(2);
        EXPECT_EQ(page.CanMergeDownLayer(), c.allowed) << c.upper << " onto " << c.lower;
    }
    // After the last row this turns the pair into the first row's, 32-bit onto 32-bit in normal
    // mode, which is allowed. The lock on the lower layer is then the one reason left to refuse.
    page.LayerAt(1)->parentId = -1;
    page.LayerAt(1)->prop.locked = true;
    page.LayerAt(2)->type = Layer32bpp;
    page.LayerAt(2)->prop.mode = ModeNormal;
    page.LayerAt(1)->type = Layer32bpp;
    EXPECT_FALSE(page.CanMergeDownLayer());
    // The bottom entry has nothing under it to merge onto.
    page.SetActive(0);
    EXPECT_FALSE(page.CanMergeDownLayer());
}

TEST_F(QueryTest, Predicates) {
    BuildStack(page, {{Layer32bpp, 0, 2}, {Layer8bpp, 1}, {LayerFolder, 2}});
    page.SetActive(0);
    // Index 0 is the lowest layer of its folder and so has no base to be masked onto.
    EXPECT_FALSE(page.CanMaskLayer(0));
    // The bottom of the list can still go lower while it has a parent folder. Once parentId is -1,
    // further down, the same index is refused.
    EXPECT_TRUE(page.CanLayerLower());
    EXPECT_TRUE(page.CanLayerUpper());
    page.LayerAt(0)->prop.masking = true;
    // A layer that is already masking is accepted even without a base, so the state can be
    // switched off again. Clipping is judged separately and stays refused.
    EXPECT_TRUE(page.CanMaskLayer(0));
    EXPECT_FALSE(page.CanClippingLayer(0));
    page.LayerAt(0)->prop.masking = false;
    // Leaving the folder also puts layer 0 beside layer 1 at top level, where it can serve as the
    // base for the two checks on layer 1.
    page.LayerAt(0)->parentId = -1;
    EXPECT_FALSE(page.CanLayerLower());
    page.SetActive(1);
    EXPECT_TRUE(page.CanClippingLayer(1));
    EXPECT_TRUE(page.CanMaskLayer(1));
    // A clipped layer at the bottom has no base itself, so layer 1 finds none through it either.
    page.LayerAt(0)->prop.clipping = true;
    EXPECT_FALSE(page.CanClippingLayer(1));
    page.SetActive(2);
    EXPECT_FALSE(page.CanLayerUpper());

    // Fill and clear need a visible, unlocked layer that holds pixels of its own.
    page.SetActive(1);
    EXPECT_TRUE(page.CanFillLayer());
    EXPECT_TRUE(page.CanClearLayer());
    page.LayerAt(1)->prop.locked = true;
    EXPECT_FALSE(page.CanFillLayer());
    EXPECT_FALSE(page.CanRemoveLayer());
    page.LayerAt(1)->prop.locked = false;
    EXPECT_TRUE(page.CanRemoveLayer());
    // With the folder selected beside the active layer, fill is refused although the active layer
    // alone would pass.
    page.layers.set_selected(2, true);
    EXPECT_FALSE(page.CanFillLayer());

    // Transforms want painted pixels and an unlocked, visible chain.
    page.SetActive(1);
    // Layer 1 is visible and unlocked but still empty; a single painted pixel is enough to change
    // the answer.
    EXPECT_FALSE(page.CanTransformLayer());
    page.LayerAt(1)->img8.PixelSet(3, 3, Bpp8(40));
    EXPECT_TRUE(page.CanTransformLayer());
    EXPECT_TRUE(page.CanLayerToSelect());
    page.LayerAt(1)->prop.visible = false;
    EXPECT_FALSE(page.CanTransformLayer());

    // Text goes on a visible vector layer or folder whose folders are shown and unlocked.
    BuildStack(page, {{LayerVector, 0, 1}, {LayerFolder, 1}, {Layer32bpp, 2, 1}});
    EXPECT_TRUE(page.CanAddText(0));
    // Index 2 is a raster layer, and hiding it does not matter: the answer depends on its folder,
    // which is shown and unlocked.
    page.LayerAt(2)->prop.visible = false;
    EXPECT_TRUE(page.CanAddText(2));
    // One lock on the folder refuses both members and the folder itself. Index 3 is past the end
    // of the list.
    page.LayerAt(1)->prop.locked = true;
    EXPECT_FALSE(page.CanAddText(0));
    EXPECT_FALSE(page.CanAddText(2));
    EXPECT_FALSE(page.CanAddText(1));
    EXPECT_FALSE(page.CanAddText(3));
}

TEST_F(QueryTest, MaterialsMoveWithinTheirList) {
    BuildStack(page, {{Layer32bpp, 0}, {Layer8bpp, 1}});
    page.SetActive(1);
    EXPECT_FALSE(page.CanMaterialUpper());
    EXPECT_FALSE(page.CanMaterialLower());
    // The reference reaches into the layer at index 1 and stays in use below, so no layer is added
    // or removed after this point.
    CMangaLayerOverlay& materials = page.LayerAt(1)->materials;
    materials.AddFrame(CMangaLayerOverlayProp(), true, false);
    // A single material has nowhere to go.
    EXPECT_FALSE(page.CanMaterialUpper());
    EXPECT_FALSE(page.CanMaterialLower());
    materials.AddFrame(CMangaLayerOverlayProp(), true, false);
    materials.AddFrame(CMangaLayerOverlayProp(), false, false);
    const struct {
        // Upper means a higher index: of three materials, 0 can only go up, 2 can only go down,
        // and 1 can do both. The values 3 and -1 select no material and refuse both.
        int active;
        bool upper, lower;
    } cases[] = {{0, true, false}, {1, true, true}, {2, false, true}, {3, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        materials.materials.set_active(c.active);
        EXPECT_EQ(page.CanMaterialUpper(), c.upper) << c.active;
        EXPECT_EQ(page.CanMaterialLower(), c.lower) << c.active;
    }
    // The active layer's materials decide, not another layer's.
    materials.materials.set_active(1);
    page.SetActive(0);
    EXPECT_FALSE(page.CanMaterialUpper());
    EXPECT_FALSE(page.CanMaterialLower());
}

TEST_F(QueryTest, DuplicateNeedsRoomForTheFolderBlock) {
    page.Initialize(16, 16);
    // Ids from 100 upwards stay clear of the members' ids 0 to 9 and the folder's 50, so exactly
    // ten layers belong to the folder.
    for (int i = 0; i < 1004; ++i) page.layers.add()->id = 100 + i;
    for (int i = 0; i < 10; ++i) {
        CMangaLayer* member = page.layers.add();
        member->id = i;
        member->parentId = 50;
    }
    CMangaLayer* folder = page.layers.add();
    folder->type = LayerFolder;
    folder->id = 50;
    ASSERT_EQ(page.LayerCount(), 1015);
    // Duplicating the folder copies its whole block, itself and ten members: 1015 + 11 = 1026,
    // over the limit. One layer gives 1016 and the two selected below give 1017, which both fit.
    page.SetActive(1014);
    EXPECT_FALSE(page.CanDuplicateLayer());
    page.SetActive(3);
    EXPECT_TRUE(page.CanDuplicateLayer());
    page.layers.set_selected(5, true);
    EXPECT_TRUE(page.CanDuplicateLayer());
}

TEST_F(QueryTest, WholePageFacts) {
    BuildStack(page, {{Layer8bpp, 0}});
    // White has equal red, green and blue, so an 8-bit layer in this colour still counts as grey.
    page.LayerAt(0)->prop.color = Bpp32(0xFFFFFFFF);
    EXPECT_EQ(page.UsedColor(), 8);
    EXPECT_FALSE(page.IncludeColoredLayer());
    int index = 0;
    CMangaLayer* colour = page.AddLayer32(&index, false, false);
    // A hidden 32-bit layer does not raise the colour depth; showing it does.
    colour->prop.visible = false;
    EXPECT_EQ(page.UsedColor(), 8);
    colour->prop.visible = true;
    EXPECT_EQ(page.UsedColor(), 32);
    colour->prop.visible = false;
    // The pixels are still 8-bit, but a red layer colour is enough to make the page need 32 bits.
    page.LayerAt(0)->prop.color = Bpp32(0xFFFF0000);
    EXPECT_EQ(page.UsedColor(), 32);
    EXPECT_TRUE(page.IncludeColoredLayer());
    page.LayerAt(0)->prop.color = Bpp32(0xFF000000);

    CMangaLayer* vectors = page.AddLayerVector(&index, false);
    CMangaVector* text = page.AddVector(vectors, 0);
    text->m_prop.m_type = VectorText;
    text->m_text.font = L"Serif";
    // The text pointer is used again after this call, so adding a second object must not move the
    // first one in memory.
    CMangaVector* guide = page.AddVector(vectors, 1);
    guide->m_prop.m_type = VectorComic;
    guide->m_prop.m_visible = false;
    // The layer colour is back to black and the 32-bit layer is hidden, so the grey answer now
    // depends on the vector objects' colours.
    EXPECT_EQ(page.UsedColor(), 8);
    text->m_prop.m_color = Bpp32(0xFF00FF00);
    EXPECT_EQ(page.UsedColor(), 32);
    std::vector<std::wstring> fonts{L"Sans"};
    page.UsedFonts(fonts);
    // The second call checks that fonts already listed are not added again, and that the caller's
    // own entry is kept.
    page.UsedFonts(fonts);
    EXPECT_EQ(fonts, (std::vector<std::wstring>{L"Sans", L"Serif"}));
    // The hidden guide is left out of the visible count but is still counted as a comic template.
    EXPECT_EQ(page.VisibleVectorObjectNum(), 1);
    EXPECT_EQ(page.ComicTemplateNum(), 1);
    EXPECT_TRUE(page.IncludeVectorLayer());
    EXPECT_EQ(page.LayerNumWithoutFolder(), 3);

    text->m_prop.m_cut = true;
    page.InitCutState();
    EXPECT_FALSE(text->m_prop.m_cut);

    EXPECT_FALSE(page.IncludeClip());
    EXPECT_FALSE(page.IncludeHalftone());
    page.LayerAt(0)->prop.clipping = true;
    page.LayerAt(0)->prop.halftoneType = HalftoneCircle;
    EXPECT_TRUE(page.IncludeClip());
    EXPECT_TRUE(page.IncludeHalftone());

    EXPECT_FALSE(page.HasOutsideCanvasPixel());
    // No pixel has been painted in this test; moving the layer's image partly off the canvas is
    // enough.
    page.LayerAt(0)->SetOffset(-128, 0);
    EXPECT_TRUE(page.HasOutsideCanvasPixel());
}

TEST_F(QueryTest, FolderRectUnitesVisibleMembers) {
    BuildStack(page, {{Layer32bpp, 0, 3}, {Layer8bpp, 1, 3}, {Layer1bpp, 2, 3}, {LayerFolder, 3}}, 512, 512);
    page.LayerAt(0)->img32.PixelSet(10, 10, Bpp32(0xFF000000));
    page.LayerAt(1)->img8.PixelSet(300, 140, Bpp8(5));
    // The pixel at (300, 140) in the image now lies at (172, 140) on the page.
    page.LayerAt(1)->SetOffset(-128, 0);
    page.LayerAt(2)->img1.PixelSet(400, 400, Bpp1(1));
    page.LayerAt(2)->prop.visible = false;
    page.SetActive(3);
    // Without the exact flag the result follows whole 128-pixel tiles: 0 to 128 for the first
    // layer, and for the second x 256 to 384 moved by -128, giving 128 to 256 on both axes. The
    // hidden layer at (400, 400) adds nothing.
    EXPECT_EQ(page.FolderRect(false), NRECT(0, 0, 256, 256));
    // The exact bounds run from (10, 10) to (172, 140) inclusive, so the width is 172 - 10 + 1 =
    // 163 and the height 140 - 10 + 1 = 131.
    EXPECT_EQ(page.FolderRect(true), NRECT(10, 10, 163, 131));
    EXPECT_TRUE(page.HasTransformPixel(page.LayerAt(3)));
    page.LayerAt(3)->prop.locked = true;
    EXPECT_TRUE(page.FolderRect(false).IsNull());
    EXPECT_FALSE(page.HasTransformPixel(page.LayerAt(3)));
}

TEST_F(QueryTest, LoopingChainsEndAndIndexesAreChecked) {
    // Two folders holding each other, as a broken file may bring them before its repair.
    BuildStack(page, {{Layer32bpp, 0, 1}, {LayerFolder, 1, 2}, {LayerFolder, 2, 1}});
    // The chain 0, 1, 2, 1 never reaches a top level; the level comes out as 3, the number of
    // layers in the page.
    EXPECT_EQ(page.GetLevel(0), 3);
    EXPECT_FALSE(page.LayerLocked(0));
    // In a loop the folder is found among its own members, and no root exists, so the root query
    // returns the index it was given.
    EXPECT_EQ(page.BelongLayers(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(page.RootLayerIndex(0), 0);
    std::vector<CMangaLayer*> rows;
    std::vector<int> indexes;
    page.UILayerList(rows, indexes);
    EXPECT_EQ(indexes.size(), 3u);
    bool visible = true;
    int alpha = 255;
    EXPECT_EQ(page.FolderIndexThrough(0, &visible, &alpha), -1);

    // The values cover below the start, one past the last of three layers, and far beyond it.
    for (int bad : {-1, 3, 1 << 30}) {
        bool flag = false;
        int a = 255, first = 0, last = 0;
        NRECT* dirty = nullptr;
        EXPECT_EQ(page.FolderIndex(bad), -1) << bad;
        EXPECT_EQ(page.GetLevel(bad), 0);
        EXPECT_EQ(page.LayerIndent(bad, &flag), 0);
        EXPECT_FALSE(page.LayerVisibleUI(bad));
        EXPECT_FALSE(page.LayerLocked(bad));
        EXPECT_FALSE(page.LayerDraft(bad));
        // Asking for group -1 must not match by chance when there is no layer to look at.
        EXPECT_FALSE(page.LayerLinked(bad, -1));
        EXPECT_FALSE(page.BelongFolder(bad, 1));
        EXPECT_FALSE(page.FolderRange(bad, &first, &last));
        EXPECT_TRUE(page.BelongLayers(bad).empty());
        EXPECT_EQ(page.FolderIndexThrough(bad, &flag, &a), -1);
        EXPECT_FALSE(page.ClipBase(bad));
        EXPECT_EQ(page.MergeClipping(page.LayerAt(0), bad), -1);
        EXPECT_EQ(page.ClipBuffer(bad, &dirty, &first, 0), nullptr);
        EXPECT_FALSE(page.CanAddText(bad));
        EXPECT_FALSE(page.CanSetGroup(bad));
        EXPECT_FALSE(page.CanClippingLayer(bad));
        EXPECT_FALSE(page.CanMaskLayer(bad));
        EXPECT_EQ(page.RootLayerIndex(bad), -1);
        // These two calls return nothing to compare; they only have to come back without touching
        // a layer outside the list.
        page.OpenBelongFolder(bad);
        page.SetGroup(bad);
        EXPECT_EQ(page.AddLayer(bad, nullptr), nullptr);
    }
}

} // namespace
} // namespace kiln
