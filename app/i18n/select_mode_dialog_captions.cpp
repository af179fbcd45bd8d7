/*
 * Holds the English and Simplified Chinese texts of the selection colour settings and returns them
 * as one table for the form FormSelectMode.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The selection colour settings. Its layout holds the Japanese texts.
constexpr TCaptionRow kSelectModeDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Selected Color Settings", L"选区颜色设置"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelEmphasis", TCaptionProperty::Caption, nullptr, L"Emphasis Color (Unselected)", L"强调选区外部"},
    {"LabelTrans", TCaptionProperty::Caption, nullptr, L"Opacity", L"不透明度"},
    {"LabelColor", TCaptionProperty::Caption, nullptr, L"Color", L"颜色"},
    {"LabelQuickMask", TCaptionProperty::Caption, nullptr, L"Quick Mask Color (Select Pen)",
     L"快速蒙版(选择笔)"},
    {"LabelQuickTrans", TCaptionProperty::Caption, nullptr, L"Opacity", L"不透明度"},
    {"LabelQuickColor", TCaptionProperty::Caption, nullptr, L"Color", L"颜色"},
};

} // namespace

// The same opacity and colour pair appears twice: LabelTrans and LabelColor for the tint outside
// the selection, LabelQuickTrans and LabelQuickColor for the quick mask. Despite "Trans" in the
// names, the texts speak of opacity, so a higher value means less see-through.
const TCaptionTable& SelectModeDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormSelectMode", kSelectModeDialogCaptionRows};
    return kTable;
}

} // namespace kiln
