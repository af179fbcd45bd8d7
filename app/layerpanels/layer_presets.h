#pragma once
// The layer panel's eight custom layer presets: kept in the "LayerWindow" settings folder
// beside the window's own keys, offered as menu items (the layer menu's "Add Custom Layer"
// submenu and the add-custom button's popup), filled from the active layer through the save
// dialog, and used to add a layer of the active document.
#include "app/document/doc_host.h"
#include "core/panelviews/layer_preset_codes.h"

class QMenu;
class QWidget;

namespace kiln {

struct TPanels;

class CLayerPresets {
public:
    // With panels the undo list follows an added layer.
    explicit CLayerPresets(const TDocHost& host, const TPanels* panels = nullptr)
        : m_host(host), m_panels(panels) {}

    // Read when the window is made; written only at the program's close.
    void LoadConfig();
    void SaveConfig() const;

    // Appends eight items named prefix + slot + "Item" (LayerAddCustom0Item...), each adding a
    // layer from its slot.
    void BuildMenu(QMenu* menu, const char* prefix);
    // Labels the items BuildMenu made: defined slots enabled when enable is set, others off.
    void LabelMenu(QMenu* menu, bool enable) const;

    // Adds a layer of the active document from the slot, then refreshes the panels (also when
    // the stack is full); nothing for a slot outside 0..7 or without a document.
    void AddCustomLayer(int slot);
    // Saves the active layer's settings into a slot chosen in the save dialog.
    void LayerAddCustomCurrentItemClick(QWidget* parent);
    // The add-custom button: commits a floating move, labels the popup and opens it at the
    // pointer; nothing without a document or during a transform.
    void SpeedButtonAddCustomClick(QMenu* popup);

    TLayerPresets& Presets() { return m_presets; }
    const TLayerPresets& Presets() const { return m_presets; }

private:
    const TDocHost m_host;
    const TPanels* m_panels;
    TLayerPresets m_presets;
};

} // namespace kiln
