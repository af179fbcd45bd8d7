#include "app/i18n/dialog_captions.h"

#include <array>
#include <functional>

namespace kiln {

const TCaptionTable* DialogCaptions(std::string_view form) {
    static const std::array<std::reference_wrapper<const TCaptionTable>, 19> kTables{
        NewDialogCaptions(),
        Object3DDialogCaptions(),
        Object3DPropertyDialogCaptions(),
        ObjectAddDialogCaptions(),
        ObjectAddPolygonDialogCaptions(),
        ObjectComicDialogCaptions(),
        ObjectImgDialogCaptions(),
        ObjectPropertyDialogCaptions(),
        ObjectTextDialogCaptions(),
        PageAddDialogCaptions(),
        PalettePropDialogCaptions(),
        PrintOutDialogCaptions(),
        ProgressDialogCaptions(),
        ProjectDeleteDialogCaptions(),
        ProjectExportDialogCaptions(),
        ProjectInsertDialogCaptions(),
        ProjectWebDialogCaptions(),
        PSDOptionDialogCaptions(),
        RasterizeOptionDialogCaptions(),
    };
    for (const TCaptionTable& table : kTables)
        if (form == table.form) return &table;
    return nullptr;
}

} // namespace kiln
