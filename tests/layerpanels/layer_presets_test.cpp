// The custom layer presets in the panel's menus, their save dialog and the layers they add,
// offscreen on a real document window.
#include "app/layerpanels/layer_presets.h"
#include "core/engine/manga_layer.h"

#include "app/layerpanels/form_custom_layer.h"
#include "core/base/config_file.h"
#include "layerpanels/layer_panel_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

namespace kiln {
namespace {

class LayerPresetsTest : public LayerPanelFixture {
protected:
    // BuildMenu names each action from its prefix, the slot and "Item", so slot 2 under
    // "LayerAddCustom" is found as "LayerAddCustom2Item".
    QAction* Item(QMenu& menu, const char* name) {
        return menu.findChild<QAction*>(QString::fromLatin1(name));
    }

    // The host belongs to the base fixture, which is constructed before this member, so it exists
    // when the presets take it.
    CLayerPresets presets{host, &host.panels};
};

// A slot acts only if it is defined and LabelMenu is told that adding is possible; passing false
// greys out the defined "Ink" too.
TEST_F(LayerPresetsTest, MenuItemsAreLabelledPerSlotAndOnlyDefinedOnesAct) {
    presets.Presets()[2].name = L"Ink";
    presets.Presets()[2].kind = 1;
    presets.Presets()[2].alpha = 200;
    QMenu menu;
    presets.BuildMenu(&menu, "LayerAddCustom");
    ASSERT_EQ(menu.actions().size(), 8);
    QAction* ink = Item(menu, "LayerAddCustom2Item");
    QAction* empty = Item(menu, "LayerAddCustom0Item");
    ASSERT_TRUE(ink && empty);
    EXPECT_EQ(ink->text(), "&3 Ink");
    EXPECT_TRUE(ink->isEnabled());
    EXPECT_EQ(empty->text(), "Undefined0");
    EXPECT_FALSE(empty->isEnabled());
    // LabelMenu relabels the actions already in the menu, so the pointers found above remain
    // usable.
    presets.LabelMenu(&menu, false);
    EXPECT_FALSE(ink->isEnabled());

    OpenDocument();
    // Updates gathered while the document opened are dropped, so the comparison at the end sees
    // only the one sent by the trigger.
    host.updates.clear();
    presets.LabelMenu(&menu, true);
    ink->trigger();
    // The opened document starts with one layer, so the preset's layer is the second. Its kind 1
    // becomes Layer8bpp.
    EXPECT_EQ(Page().LayerCount(), 2);
    EXPECT_EQ(Page().ActiveLayer()->type, Layer8bpp);
    EXPECT_EQ(Page().ActiveLayer()->prop.name, L"Ink");
    EXPECT_EQ(Page().ActiveLayer()->prop.alpha, 200);
    EXPECT_EQ(NewestLabel(), "Layer Add");
    EXPECT_EQ(host.updates, std::vector<int>{0xAA0 | muUndoList});
}

TEST_F(LayerPresetsTest, TheAddButtonsPopupOpensLabelledOnlyWithADocument) {
    QMenu popup;
    presets.BuildMenu(&popup, "Custom");
    // The name is given after the menu was built, so the label "&2 Mask" can only come from the
    // relabelling done when the popup opens.
    presets.Presets()[1].name = L"Mask";
    presets.SpeedButtonAddCustomClick(&popup);
    EXPECT_FALSE(popup.isVisible());
    OpenDocument();
    presets.SpeedButtonAddCustomClick(&popup);
    EXPECT_TRUE(popup.isVisible());
    QAction* mask = Item(popup, "Custom1Item");
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->text(), "&2 Mask");
    EXPECT_TRUE(mask->isEnabled());
    EXPECT_FALSE(Item(popup, "Custom0Item")->isEnabled());
    popup.hide();
}

// A valid slot on a full page adds and records nothing, yet the host still gets its refresh. A
// slot outside 0 to 7 is turned away earlier, without even that.
TEST_F(LayerPresetsTest, AFullStackAddsNothingButStillRefreshes) {
    OpenDocument();
    int index = -1;
    // The loop has no body because the call itself adds a layer, until the page refuses one more.
    while (Page().AddLayerVector(&index, false)) {
    }
    ASSERT_EQ(Page().LayerCount(), CMangaEngine::kMaxLayers);
    const uint64_t before = History().m_revision;
    host.updates.clear();
    presets.AddCustomLayer(0);
    EXPECT_EQ(Page().LayerCount(), CMangaEngine::kMaxLayers);
    EXPECT_EQ(History().m_revision, before);
    EXPECT_EQ(host.updates, std::vector<int>{0xAA0 | muUndoList});
    host.updates.clear();
    // 8 is the first index past the eight slots and -1 lies before them.
    presets.AddCustomLayer(8);
    presets.AddCustomLayer(-1);
    EXPECT_TRUE(host.updates.empty());
}

TEST_F(LayerPresetsTest, SavingOffersTheFirstFreeSlotAndNeedsAName) {
    OpenDocument();
    CMangaLayer* layer = Add(Layer8bpp);
    layer->prop.name = L"Tone";
    layer->prop.alpha = 128;
    presets.Presets()[0].name = L"Sketch";
    // The script is set up before the command runs, because the command opens the dialog itself
    // and the checks after it expect the dialog to be answered.
    WhenDialogOpens<TFormCustomLayer>([](TFormCustomLayer* d) {
        EXPECT_EQ(d->ComboBox->count(), 8);
        EXPECT_EQ(d->ComboBox->itemText(0), "Sketch");
        EXPECT_EQ(d->ComboBox->itemText(7), "Undefined7");
        // Slot 0 is named "Sketch", so the first free one is 1. The name field starts with the
        // layer's own name.
        EXPECT_EQ(d->ComboBox->currentIndex(), 1);
        EXPECT_EQ(d->EditName->text(), "Tone");
        EXPECT_EQ(d->StatusBar->currentMessage(), "8bpp 50% [Normal] ...");
        EXPECT_TRUE(d->BitBtnOk->isEnabled());
        // An empty name switches OK off. Typing a new one must switch it on again, or the click
        // below would save nothing.
        d->EditName->clear();
        EXPECT_FALSE(d->BitBtnOk->isEnabled());
        QTest::keyClicks(d->EditName, "Screen");
        QTest::mouseClick(d->BitBtnOk, Qt::LeftButton);
    });
    presets.LayerAddCustomCurrentItemClick(nullptr);
    // The name comes from the edit field, while the kind (1 for 8bpp) and the opacity come from
    // the active layer.
    EXPECT_EQ(presets.Presets()[1].name, L"Screen");
    EXPECT_EQ(presets.Presets()[1].kind, 1);
    EXPECT_EQ(presets.Presets()[1].alpha, 128);
    EXPECT_EQ(presets.Presets()[0].name, L"Sketch");
}

// With no slot free the dialog offers slot 0, which holds a preset, so an OK here would replace
// it. Cancel has to leave its name and kind alone.
TEST_F(LayerPresetsTest, WithEverySlotNamedSlotZeroIsOfferedAndCancelKeepsIt) {
    OpenDocument();
    for (TLayerPreset& preset : presets.Presets()) preset.name = L"Kept";
    WhenDialogOpens<TFormCustomLayer>([](TFormCustomLayer* d) {
        EXPECT_EQ(d->ComboBox->currentIndex(), 0);
        QTest::mouseClick(d->BitBtnCancel, Qt::LeftButton);
    });
    presets.LayerAddCustomCurrentItemClick(nullptr);
    EXPECT_EQ(presets.Presets()[0].name, L"Kept");
    EXPECT_EQ(presets.Presets()[0].kind, 0);
}

// The presets are stored under "LayerWindow" beside keys such as "Left". Saving must add its own
// CustomLayer keys and leave the others there, so Left still reads 40 afterwards.
TEST_F(LayerPresetsTest, ThePresetsShareTheWindowsFolderWithoutTouchingItsKeys) {
    CConfigFile& file = host.config.config;
    ConfigSetNum(file, "LayerWindow", "Left", 40);
    ConfigSetNum(file, "LayerWindow", "CustomLayerColorR0", 300);
    ConfigSetStrW(file, "LayerWindow", "CustomLayerName0", L"Red");
    // Loading applies the same low-byte rule as the plain reader: 300 becomes 44.
    presets.LoadConfig();
    EXPECT_EQ(presets.Presets()[0].color.r, 44);
    presets.Presets()[5].name = L"Five";
    presets.SaveConfig();
    int left = 0;
    EXPECT_TRUE(ConfigGetNum(file, "LayerWindow", "Left", left));
    EXPECT_EQ(left, 40);
    std::wstring name;
    EXPECT_TRUE(ConfigGetStrW(file, "LayerWindow", "CustomLayerName5", name));
    EXPECT_EQ(name, L"Five");
}

} // namespace
} // namespace kiln
