/*
 * Checks the table behind the layer menus and the rules that enable and tick its items. Most tests
 * take the state from Plain32, alter a field or two and look up item names in the set
 * EnabledLayerItems returns, so no window or document is needed. Items are matched by name, which
 * makes the names in the table part of what is tested. The mask test differs: it builds a real
 * page and lets LayerMenuState read the state from it.
 */
#include "app/layerpanels/layer_menu_table.h"

#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kiln {
namespace {

// The names of the enabled items of one menu (or of every menu).
std::set<std::string> EnabledLayerItems(const TLayerMenuState& state) {
    std::set<std::string> names;
    for (const TLayerMenuEntry& entry : LayerMenuTable())
        if (entry.name && LayerItemEnabled(entry, state)) names.insert(entry.name);
    return names;
}

// One selected layer out of three, with nothing in its way. The three can flags are set by hand
// and do not follow layerCount, so a test that changes the count must change them itself if it
// needs to.
TLayerMenuState Plain32() {
    TLayerMenuState state;
    state.document = true;
    state.layerCount = 3;
    state.selectedCount = 1;
    state.canDuplicate = state.canRemove = state.canMergeDown = true;
    return state;
}

TEST(LayerMenuTableTest, NamesAreUniqueAndEveryMenuHasItems) {
    std::set<std::string> names;
    // The slots are indexed by the value of entry.menu, so another menu would need another slot
    // here.
    int perMenu[3] = {};
    for (const TLayerMenuEntry& entry : LayerMenuTable()) {
        if (!entry.name) continue;
        // insert reports false for a name already in the set, which is how a duplicate shows.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        ++perMenu[int(entry.menu)];
    }
    for (int count : perMenu) EXPECT_GT(count, 0);
}

TEST(LayerMenuTableTest, AFloatingTransformLeavesOnlyTheDetailView) {
    TLayerMenuState state = Plain32();
    state.transform = true;
    EXPECT_EQ(EnabledLayerItems(state), std::set<std::string>{"EtcDetailViewItem"});
    // A default state, without a document, leaves the same single item.
    EXPECT_EQ(EnabledLayerItems(TLayerMenuState{}), std::set<std::string>{"EtcDetailViewItem"});
}

TEST(LayerMenuTableTest, AFullStackTurnsTheAddsOffButDuplicateFollowsThePage) {
    TLayerMenuState state = Plain32();
    state.layerCount = CMangaEngine::kMaxLayers;
    const std::set<std::string> enabled = EnabledLayerItems(state);
    for (const char* add : {"LayerAdd1Item", "LayerAdd8Item", "LayerAdd32Item", "LayerAddVectorItem",
                            "LayerAddFolderItem", "LayerAddMaskItem", "LayerAddStencilItem",
                            "LayerAddCustomItem", "LayerAddFileItem", "LayerCombineFolderItem"})
        EXPECT_EQ(enabled.count(add), 0u) << add;
    // Duplicating listens to canDuplicate and not to the count, so it stays on with the stack
    // full.
    EXPECT_EQ(enabled.count("LayerCopyItem"), 1u);
    state.canDuplicate = false;
    EXPECT_EQ(EnabledLayerItems(state).count("LayerCopyItem"), 0u);
    // One layer below the limit the adds return, although canDuplicate is still false: the two
    // rules do not touch each other.
    state.layerCount = CMangaEngine::kMaxLayers - 1;
    EXPECT_EQ(EnabledLayerItems(state).count("LayerAdd32Item"), 1u);
}

TEST(LayerMenuTableTest, TwoSelectedLayersTurnEveryEditItemOff) {
    TLayerMenuState state = Plain32();
    // Merging is on with one layer selected, so the loop below has something to lose.
    EXPECT_EQ(EnabledLayerItems(state).count("EditMergeItem"), 1u);
    state.selectedCount = 2;
    // Walks whatever is still enabled and accepts an Edit entry only if it is the detail view. The
    // names come from the table itself, so the lookup finds each of them.
    for (const std::string& name : EnabledLayerItems(state)) {
        const TLayerMenuEntry* entry = FindLayerMenuEntry(name);
        EXPECT_TRUE(entry->menu != TLayerMenu::Edit || name == "EtcDetailViewItem") << name;
    }
}

TEST(LayerMenuTableTest, ALockedLayerCannotBeDeletedNorEdited) {
    TLayerMenuState state = Plain32();
    // Both items are on before the lock, so their absence afterwards is due to it.
    EXPECT_EQ(EnabledLayerItems(state).count("LayerDeleteItem"), 1u);
    EXPECT_EQ(EnabledLayerItems(state).count("LayerPropertyItem"), 1u);
    state.locked = true;
    const std::set<std::string> enabled = EnabledLayerItems(state);
    EXPECT_EQ(enabled.count("LayerDeleteItem"), 0u);
    EXPECT_EQ(enabled.count("LayerPropertyItem"), 0u);
    EXPECT_EQ(enabled.count("EditMergeItem"), 0u);
    // The lock guards the layer and not the stack: adding another stays possible.
    EXPECT_EQ(enabled.count("LayerAdd32Item"), 1u);
}

TEST(LayerMenuTableTest, EditItemsFollowTheLayerKindAndTheSelection) {
    TLayerMenuState state = Plain32();
    state.type = Layer8bpp;
    std::set<std::string> enabled = EnabledLayerItems(state);
    for (const char* name : {"EditExpandItem", "EditHomogenItem", "EditFore2LayerItem", "EditRotateRightItem",
                             "EditStretchItem"})
        EXPECT_EQ(enabled.count(name), 1u) << name;
    // Selection and type change together here, so an item that goes off may do so for either
    // reason.
    state.selection = true;
    state.type = Layer32bpp;
    enabled = EnabledLayerItems(state);
    for (const char* name : {"EditExpandItem", "EditHomogenItem", "EditRotateRightItem", "EditStretchItem"})
        EXPECT_EQ(enabled.count(name), 0u) << name;
    EXPECT_EQ(enabled.count("EditRotateMirrorItem"), 1u);
}

TEST(LayerMenuTableTest, MaskItemsAreCheckedByTheMaskingType) {
    const std::unique_ptr<CMangaEngine> page = AM()->CreateCore(32, 32, Layer8bpp, 600);
    int index = 0;
    page->AddLayer8(&index, false, 0);
    // The rest only means something on a layer that can carry a mask, hence the ASSERT.
    ASSERT_TRUE(page->CanMaskLayer(page->ActiveIndex()));
    CMangaLayer* layer = page->ActiveLayer();
    layer->prop.masking = true;
    // Type 0 ticks the mask item and type 1 the inverse one, never both at once.
    for (int type : {0, 1}) {
        layer->prop.maskingType = type;
        const TLayerMenuState state = LayerMenuState(page.get(), false);
        EXPECT_EQ(LayerItemChecked("LayerMaskItem", state, false), type == 0);
        EXPECT_EQ(LayerItemChecked("LayerMaskInverseItem", state, false), type == 1);
    }
    layer->prop.masking = false;
    EXPECT_FALSE(LayerItemChecked("LayerMaskItem", LayerMenuState(page.get(), false), false));
    // The detail view's tick comes from the last argument and needs no page.
    EXPECT_TRUE(LayerItemChecked("EtcDetailViewItem", LayerMenuState(nullptr, false), true));
}

} // namespace
} // namespace kiln
