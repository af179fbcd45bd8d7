/*
 * Supplies the unsharp mask dialog's texts, of which the title and the amount label stay English
 * for Chinese users.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The unsharp mask. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterUnsharpDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Unsharp Mask", L"Unsharp Mask"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelRadius", TCaptionProperty::Caption, nullptr, L"Radius", L"强度"},
    {"LabelApply", TCaptionProperty::Caption, nullptr, L"Amount", L"Amount"},
    {"CheckBoxPreview", TCaptionProperty::Caption, nullptr, L"Preview", L"预览"},
};

} // namespace

const TCaptionTable& FilterUnsharpDialogCaptions() {
    // The amount text belongs to the control named LabelApply, so search by control name as well
    // as by text when changing it.
    static constexpr TCaptionTable kTable{"FormFilterUnsharp", kFilterUnsharpDialogCaptionRows};
    return kTable;
}

} // namespace kiln
