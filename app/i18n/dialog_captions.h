/*
 * Declares one accessor for each dialog's caption table and two lookups over the whole set. Code
 * that knows its dialog can call the accessor directly; code that has only a form name asks
 * DialogCaptions and has to handle null; code that walks the full set asks AllDialogCaptions. A
 * new dialog needs a declaration here, a definition that returns its table, and an entry in the
 * list behind the lookups. That entry goes at the same position as here, because the order is part
 * of what AllDialogCaptions promises.
 */
#pragma once
// The caption tables of the dialogs, one per dialog, in the order the dialogs' translators run.
#include "app/i18n/caption_table.h"

#include <string_view>
#include <vector>

namespace kiln {

// The accessors return references to constant tables, so callers read the shared table and cannot
// change a text through it.
const TCaptionTable& BgColorDialogCaptions();
const TCaptionTable& BrushDesignDialogCaptions();
const TCaptionTable& BrushSizeListDialogCaptions();
// The accessor's name is not the lookup key. This table is found as "FormCustomLayer", the form
// name set in its definition.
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
const TCaptionTable& RotDialogCaptions();
const TCaptionTable& SelectBorderDialogCaptions();
const TCaptionTable& SelectExtendDialogCaptions();
const TCaptionTable& SelectModeDialogCaptions();
const TCaptionTable& ShortcutDialogCaptions();
const TCaptionTable& ShortcutInputDialogCaptions();
const TCaptionTable& TabDialogCaptions();
const TCaptionTable& TextureNameDialogCaptions();
const TCaptionTable& TexturePropertyDialogCaptions();
const TCaptionTable& ZoomDialogCaptions();
const TCaptionTable& FilterARGBDialogCaptions();
const TCaptionTable& FilterBalanceDialogCaptions();
const TCaptionTable& FilterChannelDialogCaptions();
// The key of this one is "FormFilterChromaticAbe", so a key put together from the accessor's name
// would miss it.
const TCaptionTable& FilterChromaticDialogCaptions();
const TCaptionTable& FilterConcentDialogCaptions();
const TCaptionTable& FilterGaussDialogCaptions();
const TCaptionTable& FilterHSVDialogCaptions();
const TCaptionTable& FilterLevelDialogCaptions();
const TCaptionTable& FilterMosaicDialogCaptions();
const TCaptionTable& FilterMotionDialogCaptions();
const TCaptionTable& FilterNoiseDialogCaptions();
const TCaptionTable& FilterPosterDialogCaptions();
const TCaptionTable& FilterRadialDialogCaptions();
const TCaptionTable& FilterRyusenDialogCaptions();
const TCaptionTable& FilterTonecurveDialogCaptions();
const TCaptionTable& FilterUniDialogCaptions();
const TCaptionTable& FilterUnsharpDialogCaptions();
const TCaptionTable& FilterLensDialogCaptions();
// This is the last of the 67 tables, so a search for "FormFilterWagara" passes over the 66 others
// first.
const TCaptionTable& FilterWagaraDialogCaptions();

// The table of the dialog with this instance name; null when it has none.
const TCaptionTable* DialogCaptions(std::string_view form);
// Every dialog's table, in the order above.
std::vector<const TCaptionTable*> AllDialogCaptions();

} // namespace kiln
