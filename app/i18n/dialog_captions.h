#pragma once
// The caption tables of the dialogs, one per dialog.
#include "app/i18n/caption_table.h"

#include <string_view>

namespace kiln {

const TCaptionTable& NewDialogCaptions();
const TCaptionTable& Object3DDialogCaptions();
const TCaptionTable& Object3DPropertyDialogCaptions();
const TCaptionTable& ObjectAddDialogCaptions();
const TCaptionTable& ObjectAddPolygonDialogCaptions();
const TCaptionTable& ObjectComicDialogCaptions();
const TCaptionTable& ObjectImgDialogCaptions();
const TCaptionTable& ObjectPropertyDialogCaptions();
const TCaptionTable& ObjectTextDialogCaptions();
const TCaptionTable& PageAddDialogCaptions();
const TCaptionTable& PalettePropDialogCaptions();
const TCaptionTable& PrintOutDialogCaptions();
const TCaptionTable& ProgressDialogCaptions();
const TCaptionTable& ProjectDeleteDialogCaptions();
const TCaptionTable& ProjectExportDialogCaptions();
const TCaptionTable& ProjectInsertDialogCaptions();
const TCaptionTable& ProjectWebDialogCaptions();
const TCaptionTable& PSDOptionDialogCaptions();
const TCaptionTable& RasterizeOptionDialogCaptions();

// The table of the dialog with this instance name; null when it has none.
const TCaptionTable* DialogCaptions(std::string_view form);

} // namespace kiln
