/*
 * Holds the English and Simplified Chinese texts of the project's page-number settings and returns
 * them as one table for FormProjectExport. The form's name speaks of export, but the texts are
 * about where and how page numbers are drawn.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The project's page-number (nombre) settings dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kProjectExportDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Nombre Settings (Project)", L"页码设置(项目)"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"GroupBoxNom", TCaptionProperty::Caption, nullptr, L"Nombre Settings", L"页码设置"},
    {"LabelLocation", TCaptionProperty::Caption, nullptr, L"Location", L"位置"},
    {"LabelFont", TCaptionProperty::Caption, nullptr, L"Font", L"字体"},
    {"LabelSize", TCaptionProperty::Caption, nullptr, L"Font Size", L"字体大小"},
    {"CheckBoxEdge", TCaptionProperty::Caption, nullptr, L"Edge", L"白边"},
    {"LabelEdge", TCaptionProperty::Caption, nullptr, L"Width", L"粗细"},
    {"LabelInside", TCaptionProperty::Caption, nullptr, L"mm locate inside", L"mm 缩进到内侧"},
    {"LabelUpper", TCaptionProperty::Caption, nullptr, L"mm locate upper", L"mm 缩进到上侧"},
};

} // namespace

// LabelInside and LabelUpper begin with "mm" because they continue a number, so a new translation
// has to keep the unit first. LabelEdge is the thickness of the white edge that CheckBoxEdge
// names, not a page width.
const TCaptionTable& ProjectExportDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormProjectExport", kProjectExportDialogCaptionRows};
    return kTable;
}

} // namespace kiln
