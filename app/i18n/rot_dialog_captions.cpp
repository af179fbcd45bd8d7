/*
 * Holds the English and Simplified Chinese texts of the dialog that asks for a rotation angle and
 * returns them as one table for the form FormRot.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The rotation-by-angle dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kRotDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Specifying a rotation angle", L"指定旋转角度"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelRot", TCaptionProperty::Caption, nullptr, L"Angle", L"角度"},
    {"LabelDeg", TCaptionProperty::Caption, nullptr, L"deg", L"度"},
    {"CheckBoxClock", TCaptionProperty::Caption, nullptr, L"Clockwise", L"顺时针"},
    {"CheckBoxAA", TCaptionProperty::Caption, nullptr, L"Filtering", L"高质量处理"},
};

} // namespace

// CheckBoxAA reads "Filtering" here but "Anti-aliasing" in the shape property dialog: a component
// name has meaning just within its own form, so texts cannot be shared by name.
const TCaptionTable& RotDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormRot", kRotDialogCaptionRows};
    return kTable;
}

} // namespace kiln
