#pragma once
// The layer panel's three menus (Layer, Edit, Convert) as one table, and the rules that enable and
// check their items when a menu opens, from the state of the active page. The window builds the
// menus from the table; an item whose command the panel does not run yet stays disabled.
#include "core/engine/layer_types.h"

#include <span>
#include <string>
#include <string_view>

namespace kiln {

class CMangaEngine;

// When an item may run.
enum class TLayerItemRule {
    Never,     // no rule enables it
    Room,      // the stack is not full
    Duplicate, // CanDuplicateLayer
    Delete,    // CanRemoveLayer and not locked
    Unlocked,  // the active layer is not locked
    Raster,    // CanRasterLayer
    Mask,      // CanMaskLayer (active)
    MergeDown, // CanMergeDownLayer
    MergeFolder,
    Stretch,     // no selection, not a folder
    EditAlways,  // whenever the edit items may run at all
    Bitmap,      // a 1-, 8- or 32-bit layer
    BitmapNoSel, // the same, without a selection
    Ink,         // a 1- or 8-bit layer
    Gray,        // an 8-bit layer
    DetailView,  // always, even without a document
    // The Convert menu, by the active layer's kind (one layer selected, not locked).
    ConvertTo1,      // an 8- or 32-bit layer
    ConvertTo8,      // a 1- or 32-bit layer
    ConvertTo32,     // a 1- or 8-bit or text layer
    ConvertHalftone, // an 8-bit layer with a screen tone
    ConvertColour,   // a 32-bit layer
};

enum class TLayerMenu { Layer, Edit, Convert };

struct TLayerMenuEntry {
    TLayerMenu menu;
    // 1 an item of the menu, 2 an item of the submenu above it.
    int level;
    const char* name;
    // Japanese as laid out; the panel's caption table holds the other languages.
    const wchar_t* caption;
    TLayerItemRule rule;
    // Always hidden.
    bool hidden = false;
};

std::span<const TLayerMenuEntry> LayerMenuTable();
const TLayerMenuEntry* FindLayerMenuEntry(std::string_view name);

// What the rules read of the active document when a menu opens.
struct TLayerMenuState {
    bool document = false;
    bool transform = false;
    int layerCount = 0;
    int selectedCount = 0;
    bool locked = false;
    bool selection = false;
    TLayerType type = Layer32bpp;
    bool folder = false;
    bool canDuplicate = false;
    bool canRemove = false;
    bool canRaster = false;
    bool canMask = false;
    bool canMergeDown = false;
    bool canMergeFolder = false;
    bool masking = false;
    int maskingType = 0;
    // The active layer shows a screen tone.
    bool halftone = false;
};

// The state of a page (null: no document) with a floating transform open or not.
TLayerMenuState LayerMenuState(const CMangaEngine* page, bool transform);

bool LayerItemEnabled(const TLayerMenuEntry& entry, const TLayerMenuState& state);
// Only the two mask items and the detail view carry a check mark.
bool LayerItemChecked(std::string_view name, const TLayerMenuState& state, bool detailView);

} // namespace kiln
