/*
 * Holds the English and Simplified Chinese texts of the shape property dialog and hands them out
 * as one constant table for the form FormObjectProperty. The row with a null name sets the
 * window's title; the others name a control of the dialog.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The property dialog of a shape object. Its layout holds the Japanese texts.
constexpr TCaptionRow kObjectPropertyDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Object Property", L"对象属性"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelName", TCaptionProperty::Caption, nullptr, L"Name", L"名称"},
    {"LabelOpaque", TCaptionProperty::Caption, nullptr, L"Opacity", L"不透明度"},
    {"LabelColor", TCaptionProperty::Caption, nullptr, L"Color", L"填充颜色"},
    {"CheckBoxAA", TCaptionProperty::Caption, nullptr, L"Anti-aliasing", L"消除锯齿"},
    {"GroupBox", TCaptionProperty::Caption, nullptr, L"Shape", L"形状"},
    {"LabelLineWidth", TCaptionProperty::Caption, nullptr, L"Width", L"线宽"},
    {"CheckBoxRound", TCaptionProperty::Caption, nullptr, L"Round", L"圆角"},
    {"LabelFillRoundRate", TCaptionProperty::Caption, nullptr, L"Ratio", L"曲率"},
};

} // namespace

// Some Chinese texts say more than the English: LabelColor is the fill colour, and
// LabelFillRoundRate, "Ratio" in English, is the curvature that goes with the rounded corners of
// CheckBoxRound.
const TCaptionTable& ObjectPropertyDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormObjectProperty", kObjectPropertyDialogCaptionRows};
    return kTable;
}

} // namespace kiln
