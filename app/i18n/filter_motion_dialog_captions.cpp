/*
 * Supplies the motion blur dialog's texts for direction, strength and preview in both languages.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The motion blur. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterMotionDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Motion Blur", L"动感模糊"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelDir", TCaptionProperty::Caption, nullptr, L"Direction", L"方向"},
    {"LabelStrength", TCaptionProperty::Caption, nullptr, L"Strength", L"强度"},
    {"CheckBoxPreview", TCaptionProperty::Caption, nullptr, L"Preview", L"预览"},
};

} // namespace

const TCaptionTable& FilterMotionDialogCaptions() {
    // CheckBoxPreview appears in several filter tables; the form name given here is what tells
    // this dialog's row from the others.
    static constexpr TCaptionTable kTable{"FormFilterMotion", kFilterMotionDialogCaptionRows};
    return kTable;
}

} // namespace kiln
