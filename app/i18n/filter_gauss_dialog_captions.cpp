/*
 * Supplies the Gaussian blur dialog's texts, for a radius setting and a preview switch, under the
 * form name FormFilterGauss.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The Gaussian blur. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterGaussDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Gaussian Blur", L"高斯模糊"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelRadius", TCaptionProperty::Caption, nullptr, L"Radius", L"强度"},
    {"CheckBoxPreview", TCaptionProperty::Caption, nullptr, L"Preview", L"预览"},
};

} // namespace

const TCaptionTable& FilterGaussDialogCaptions() {
    // The Chinese text of LabelRadius says strength rather than radius, as in the lens blur and
    // unsharp mask tables.
    static constexpr TCaptionTable kTable{"FormFilterGauss", kFilterGaussDialogCaptionRows};
    return kTable;
}

} // namespace kiln
