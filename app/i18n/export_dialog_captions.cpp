/*
 * Supplies the export dialog's title, its Cancel button and the texts of the transparency and JPEG
 * quality controls, under the form name FormExport.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The export settings. Its layout holds the Japanese texts.
constexpr TCaptionRow kExportDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Export Settings", L"导出设置"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"CheckBoxAlpha", TCaptionProperty::Caption, nullptr, L"Save Transparency (PNG/TGA)",
     L"保存透明信息(PNG/TGA 格式)"},
    {"LabelJpeg", TCaptionProperty::Caption, nullptr, L"Jpeg Quality", L"JPEG 质量"},
};

} // namespace

const TCaptionTable& ExportDialogCaptions() {
    // The format names PNG, TGA and JPEG stay in Latin letters in both languages.
    static constexpr TCaptionTable kTable{"FormExport", kExportDialogCaptionRows};
    return kTable;
}

} // namespace kiln
