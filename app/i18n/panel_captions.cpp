/*
 * Finds the caption table of a panel or of the project window by its form name.
 */
#include "app/i18n/panel_captions.h"

#include <array>
#include <functional>

namespace kiln {

// The comparison is by content, case-sensitive and over the whole name: "FormProject" reaches the
// project window's table, while "FormProjectWeb" does not match that entry.
const TCaptionTable* PanelCaptions(std::string_view form) {
    // An array cannot hold references, hence the wrappers. The size must follow the list: an
    // eleventh getter does not compile until 10 is raised, and a size above the number of getters
    // fails too, since a reference_wrapper has no default value.
    static const std::array<std::reference_wrapper<const TCaptionTable>, 10> kTables{
        ColorPanelCaptions(),  PalettePanelCaptions(), ToolPanelCaptions(),    NaviPanelCaptions(),
        ToolOptionsCaptions(), BrushPanelCaptions(),   BrushControlCaptions(), LayerPanelCaptions(),
        ObjectPanelCaptions(), ProjectWindowCaptions()};
    // Each wrapper converts to the table it refers to, so the address returned is that of the
    // getter's static table and stays valid after the call. Looping by value would return the
    // address of a local copy.
    for (const TCaptionTable& table : kTables)
        if (form == table.form) return &table;
    // Callers must test for null before using the result.
    return nullptr;
}

} // namespace kiln
