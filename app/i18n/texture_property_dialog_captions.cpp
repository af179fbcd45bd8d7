/*
 * Pairs the controls of the pattern paste dialog with their English and Chinese captions in one
 * constant table. The row without a control name carries the window title, and
 * TexturePropertyDialogCaptions() hands the rows out together with the form name they belong to.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The pattern paste settings, whose OK button reads Paste. Its layout holds the Japanese texts.
constexpr TCaptionRow kTexturePropertyDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Paste Pattern", L"粘贴图案"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"BitBtnOk", TCaptionProperty::Caption, nullptr, L"Paste", L"粘贴"},
    {"GroupBox", TCaptionProperty::Caption, nullptr, L"Settings", L"设置"},
    {"LabelZoom", TCaptionProperty::Caption, nullptr, L"Mag", L"倍率"},
    {"LabelAngle", TCaptionProperty::Caption, nullptr, L"Angle", L"角度"},
    {"LabelDeg", TCaptionProperty::Caption, nullptr, L"deg", L"度"},
    {"ButtonResetRad", TCaptionProperty::Caption, nullptr, L"Reset Angle", L"重置角度"},
    {"LabelDensity", TCaptionProperty::Caption, nullptr, L"Density", L"浓度"},
    {"LabelHue", TCaptionProperty::Caption, nullptr, L"Hue", L"色相"},
    {"ButtonReset", TCaptionProperty::Caption, nullptr, L"Reset", L"全部重置"},
    {"CheckBoxSelect", TCaptionProperty::Caption, nullptr, L"Use selection (Preview)", L"预览选区"},
};

} // namespace

const TCaptionTable& TexturePropertyDialogCaptions() {
    // Static storage keeps the returned reference valid after the call, and constexpr means there
    // is no first-call initialisation to order or guard.
    static constexpr TCaptionTable kTable{"FormTextureProperty", kTexturePropertyDialogCaptionRows};
    return kTable;
}

} // namespace kiln
