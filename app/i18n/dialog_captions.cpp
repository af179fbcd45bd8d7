/*
 * Keeps one list of the dialogs' table accessors and answers both lookups from it: one finds a
 * table by form name, the other collects them all. The list holds functions, so a table is reached
 * by calling its accessor. These lookups find a table only if its accessor is listed; leaving one
 * out still compiles.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// One accessor per dialog.
constexpr const TCaptionTable& (*kTables[])() = {
    BgColorDialogCaptions,
    BrushDesignDialogCaptions,
    BrushSizeListDialogCaptions,
    CustomLayerDialogCaptions,
    CanvasResoDialogCaptions,
    CanvasSizeDialogCaptions,
    ColorManagementDialogCaptions,
    DitherDialogCaptions,
    EnvDialogCaptions,
    ExportDialogCaptions,
    GridSetDialogCaptions,
    HomoDialogCaptions,
    KomaDivDialogCaptions,
    LayerHalftoneDialogCaptions,
    LayerPropertyDialogCaptions,
    MoveDialogCaptions,
    MoveItemDialogCaptions,
    NameDialogCaptions,
    NewDialogCaptions,
    NewProjectDialogCaptions,
    Object3DDialogCaptions,
    Object3DPropertyDialogCaptions,
    ObjectAddDialogCaptions,
    ObjectAddPolygonDialogCaptions,
    ObjectComicDialogCaptions,
    ObjectImgDialogCaptions,
    ObjectPropertyDialogCaptions,
    ObjectTextDialogCaptions,
    PageAddDialogCaptions,
    PalettePropDialogCaptions,
    PrintOutDialogCaptions,
    ProgressDialogCaptions,
    ProjectDeleteDialogCaptions,
    ProjectExportDialogCaptions,
    ProjectInsertDialogCaptions,
    ProjectWebDialogCaptions,
    PSDOptionDialogCaptions,
    RasterizeOptionDialogCaptions,
    RotDialogCaptions,
    SelectBorderDialogCaptions,
    SelectExtendDialogCaptions,
    SelectModeDialogCaptions,
    ShortcutDialogCaptions,
    ShortcutInputDialogCaptions,
    TabDialogCaptions,
    TextureNameDialogCaptions,
    TexturePropertyDialogCaptions,
    ZoomDialogCaptions,
    FilterARGBDialogCaptions,
    FilterBalanceDialogCaptions,
    FilterChannelDialogCaptions,
    FilterChromaticDialogCaptions,
    FilterConcentDialogCaptions,
    FilterGaussDialogCaptions,
    FilterHSVDialogCaptions,
    FilterLevelDialogCaptions,
    FilterMosaicDialogCaptions,
    FilterMotionDialogCaptions,
    FilterNoiseDialogCaptions,
    FilterPosterDialogCaptions,
    FilterRadialDialogCaptions,
    FilterRyusenDialogCaptions,
    FilterTonecurveDialogCaptions,
    FilterUniDialogCaptions,
    FilterUnsharpDialogCaptions,
    FilterLensDialogCaptions,
    FilterWagaraDialogCaptions,
};

} // namespace

const TCaptionTable* DialogCaptions(std::string_view form) {
    // The scan is linear and the first match wins, so of two tables with the same form name the
    // later would stay hidden. "FormExport", for example, belongs to the tenth accessor, so nine
    // others are asked before it.
    for (const auto table : kTables)
        if (form == table().form) return &table();
    // A form without a table ends here, so callers have to test the result before using it.
    return nullptr;
}

std::vector<const TCaptionTable*> AllDialogCaptions() {
    std::vector<const TCaptionTable*> tables;
    // The vector belongs to the caller, but its pointers refer to the accessors' own tables and
    // must not be deleted.
    for (const auto table : kTables) tables.push_back(&table());
    return tables;
}

} // namespace kiln
