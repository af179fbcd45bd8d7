/*
 * Supplies the mosaic dialog's texts for width, height and shape, the link between width and
 * height, and the preview switch.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The mosaic filter. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterMosaicDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Mosaic", L"马赛克"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"CheckBoxSync", TCaptionProperty::Caption, nullptr, L"Constrain Proportions", L"宽高一致"},
    {"LabelShape", TCaptionProperty::Caption, nullptr, L"Shape", L"形状"},
    {"CheckBoxPreview", TCaptionProperty::Caption, nullptr, L"Preview", L"预览"},
};

} // namespace

const TCaptionTable& FilterMosaicDialogCaptions() {
    // LabelWidth is a plain width here, while the line filters use the same control name for line
    // thickness. The two don't clash, because each row belongs to one form's table.
    static constexpr TCaptionTable kTable{"FormFilterMosaic", kFilterMosaicDialogCaptionRows};
    return kTable;
}

} // namespace kiln
