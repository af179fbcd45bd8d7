#pragma once
// The caption tables of the dialogs, one per dialog.
#include "app/i18n/caption_table.h"

#include <string_view>

namespace kiln {

const TCaptionTable& BgColorDialogCaptions();
const TCaptionTable& BrushDesignDialogCaptions();
const TCaptionTable& BrushSizeListDialogCaptions();
const TCaptionTable& CustomLayerDialogCaptions();
const TCaptionTable& CanvasResoDialogCaptions();
const TCaptionTable& CanvasSizeDialogCaptions();
const TCaptionTable& ColorManagementDialogCaptions();
const TCaptionTable& DitherDialogCaptions();
const TCaptionTable& EnvDialogCaptions();
const TCaptionTable& ExportDialogCaptions();
const TCaptionTable& GridSetDialogCaptions();
const TCaptionTable& HomoDialogCaptions();
const TCaptionTable& KomaDivDialogCaptions();
const TCaptionTable& LayerHalftoneDialogCaptions();
const TCaptionTable& LayerPropertyDialogCaptions();
const TCaptionTable& MoveDialogCaptions();
const TCaptionTable& MoveItemDialogCaptions();
const TCaptionTable& NameDialogCaptions();
const TCaptionTable& NewDialogCaptions();
const TCaptionTable& NewProjectDialogCaptions();

// The table of the dialog with this instance name; null when it has none.
const TCaptionTable* DialogCaptions(std::string_view form);

} // namespace kiln
