/*
 * Pairs the title and the labels of one form with their English and Chinese texts and offers them
 * as a constant table. The row with a null component name stands for the form itself and sets its
 * title.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The property dialog of a comic guide object. Its layout holds the Japanese texts.
constexpr TCaptionRow kObjectComicDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Comic Guide Property", L"漫画辅助线属性"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelName", TCaptionProperty::Caption, nullptr, L"Name", L"名称"},
    {"LabelTemplate", TCaptionProperty::Caption, nullptr, L"Template", L"自动设置"},
    {"LabelInner", TCaptionProperty::Caption, nullptr, L"Safe Line", L"安全框"},
    {"LabelOuter", TCaptionProperty::Caption, nullptr, L"Finish Line", L"成品框"},
    {"LabelBleed", TCaptionProperty::Caption, nullptr, L"Bleed", L"出血位"},
    {"LabelInnerWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelInnerHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"LabelOuterWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelOuterHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"CheckBoxOpen", TCaptionProperty::Caption, nullptr, L"2-Page Spread", L"跨页"},
    {"LabelOpenOffset", TCaptionProperty::Caption, nullptr, L"Spread Offset", L"跨页偏移"},
};

} // namespace

// The names in the template list are not here; they come from ObjectComicStr. The inner and outer
// size labels share the texts "Width" and "Height" but need their own rows, as a row names one
// component.
const TCaptionTable& ObjectComicDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormObjectComic", kObjectComicDialogCaptionRows};
    return kTable;
}

} // namespace kiln
