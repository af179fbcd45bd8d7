/*
 * Keeps the preset slots in m_presets, which the menus read, the save dialog fills and
 * AddCustomLayer turns into a layer. LoadConfig must run before BuildMenu for the labels to show
 * stored slots; a later change reaches the items through LabelMenu. Saving a slot changes memory
 * alone until SaveConfig writes the set to the config.
 */
#include "app/layerpanels/layer_presets.h"

#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/document/panels.h"
#include "app/layerpanels/form_custom_layer.h"
#include "app/layerpanels/layer_stack_refresh.h"
#include "core/control/main_config.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"

#include <QCursor>
#include <QMenu>

namespace kiln {

void CLayerPresets::LoadConfig() {
    ReadLayerPresets(m_host.window.Config().config, m_presets);
}

void CLayerPresets::SaveConfig() const {
    WriteLayerPresets(m_host.window.Config().config, m_presets);
}

void CLayerPresets::BuildMenu(QMenu* menu, const char* prefix) {
    for (int slot = 0; slot < kLayerPresetCount; ++slot) {
        QAction* item = menu->addAction(QString::fromStdWString(LayerPresetLabel(m_presets, slot, true)));
        item->setObjectName(QString::fromLatin1(prefix) + QString::number(slot) + QStringLiteral("Item"));
        item->setData(slot);
        // The lambda holds this and the connection has no context object, so the presets must
        // outlive the menu's items.
        QObject::connect(item, &QAction::triggered, [this, slot] { AddCustomLayer(slot); });
    }
    LabelMenu(menu, true);
}

void CLayerPresets::LabelMenu(QMenu* menu, bool enable) const {
    for (QAction* item : menu->actions()) {
        bool isSlot = false;
        const int slot = item->data().toInt(&isSlot);
        // Items without an int in their data, such as separators, are not slots and keep their
        // text and state.
        if (!isSlot || slot < 0 || slot >= kLayerPresetCount) continue;
        item->setText(QString::fromStdWString(LayerPresetLabel(m_presets, slot, true)));
        item->setEnabled(enable && m_presets[size_t(slot)].Defined());
    }
}

void CLayerPresets::AddCustomLayer(int slot) {
    CDocument* document = m_host.active.AC();
    if (slot < 0 || slot >= kLayerPresetCount || !document) return;
    AddPresetLayer(document->Page(), document->History(), m_presets[size_t(slot)]);
    m_host.status.FormUpdate(kLayerStackChanged | muUndoList);
}

void CLayerPresets::LayerAddCustomCurrentItemClick(QWidget* parent) {
    CDocument* document = m_host.active.AC();
    const CMangaLayer* layer = document ? document->Page().ActiveLayer() : nullptr;
    if (!layer) return;
    std::vector<std::wstring> labels;
    for (int slot = 0; slot < kLayerPresetCount; ++slot)
        labels.push_back(LayerPresetLabel(m_presets, slot, false));
    TFormCustomLayer dialog(parent);
    const auto choice =
        dialog.Ask(labels, FirstFreeLayerPreset(m_presets), layer->prop.name, LayerPresetSummary(*layer));
    if (!choice) return;
    // The dialog is modal, but the page may have lost its layer while it was open.
    layer = document == m_host.active.AC() ? document->Page().ActiveLayer() : nullptr;
    // Stores the layer that is active at close, which may differ from the one summarised in the
    // dialog; if another document became active, nothing is stored.
    if (layer) m_presets[size_t(choice->slot)] = LayerPresetFrom(*layer, choice->name);
}

void CLayerPresets::SpeedButtonAddCustomClick(QMenu* popup) {
    // Runs before the document is looked at, so a floating move ends even when the popup then
    // stays shut.
    m_host.active.EndFloatingLayerMove();
    CDocument* document = m_host.active.AC();
    if (!document || document->TransformMode()) return;
    // Slots may have been filled since the menu was built.
    LabelMenu(popup, true);
    popup->popup(QCursor::pos());
}

} // namespace kiln
