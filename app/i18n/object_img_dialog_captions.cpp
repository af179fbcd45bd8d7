/*
 * Supplies the English and Chinese title and labels of one form as a constant table, with null
 * where the layout's Japanese text is to stay.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The property dialog of an image object. Its layout holds the Japanese texts.
constexpr TCaptionRow kObjectImgDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Image Object Property", L"图像对象属性"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelName", TCaptionProperty::Caption, nullptr, L"Name", L"名称"},
    {"LabelOpacity", TCaptionProperty::Caption, nullptr, L"Opacity", L"不透明度"},
    {"LabelReso", TCaptionProperty::Caption, nullptr, L"Resolution", L"分辨率"},
    {"LabelMul", TCaptionProperty::Caption, nullptr, L"Magnification", L"缩放倍率"},
    {"LabelRepeat", TCaptionProperty::Caption, nullptr, L"Repeat", L"重复"},
};

} // namespace

const TCaptionTable& ObjectImgDialogCaptions() {
    // Static storage keeps the returned reference valid after the call; a plain local table would
    // be gone by then.
    static constexpr TCaptionTable kTable{"FormObjectImg", kObjectImgDialogCaptionRows};
    return kTable;
}

} // namespace kiln
