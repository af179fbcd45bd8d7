#pragma once
// The caption tables of the tool panels and the project window, one per window.
#include "app/i18n/caption_table.h"

#include <string_view>

namespace kiln {

const TCaptionTable& ColorPanelCaptions();
const TCaptionTable& PalettePanelCaptions();
const TCaptionTable& ToolPanelCaptions();
const TCaptionTable& NaviPanelCaptions();
const TCaptionTable& ToolOptionsCaptions();
const TCaptionTable& BrushPanelCaptions();
const TCaptionTable& BrushControlCaptions();
const TCaptionTable& LayerPanelCaptions();
const TCaptionTable& ObjectPanelCaptions();
const TCaptionTable& ProjectWindowCaptions();

// The table of the form with this instance name; null when it has none.
const TCaptionTable* PanelCaptions(std::string_view form);

} // namespace kiln
