#include "app/i18n/dialog_captions.h"

#include <array>
#include <functional>

namespace kiln {

const TCaptionTable* DialogCaptions(std::string_view form) {
    static const std::array kTables{
        std::cref(BgColorDialogCaptions()),
        std::cref(BrushDesignDialogCaptions()),
        std::cref(BrushSizeListDialogCaptions()),
        std::cref(CustomLayerDialogCaptions()),
        std::cref(CanvasResoDialogCaptions()),
        std::cref(CanvasSizeDialogCaptions()),
        std::cref(ColorManagementDialogCaptions()),
        std::cref(DitherDialogCaptions()),
        std::cref(EnvDialogCaptions()),
        std::cref(ExportDialogCaptions()),
        std::cref(GridSetDialogCaptions()),
        std::cref(HomoDialogCaptions()),
        std::cref(KomaDivDialogCaptions()),
        std::cref(LayerHalftoneDialogCaptions()),
        std::cref(LayerPropertyDialogCaptions()),
        std::cref(MoveDialogCaptions()),
        std::cref(MoveItemDialogCaptions()),
        std::cref(NameDialogCaptions()),
        std::cref(NewDialogCaptions()),
        std::cref(NewProjectDialogCaptions()),
    };
    for (const TCaptionTable& table : kTables)
        if (form == table.form) return &table;
    return nullptr;
}

} // namespace kiln
