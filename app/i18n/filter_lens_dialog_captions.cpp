/*
 * Supplies the lens blur dialog's texts, of which the title and the brightness label stay English
 * for Chinese users.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The lens blur. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterLensDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Lens Blur", L"Lens Blur"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelRadius", TCaptionProperty::Caption, nullptr, L"Radius", L"强度"},
    {"LabelBright", TCaptionProperty::Caption, nullptr, L"Brightness", L"Brightness"},
    {"CheckBoxPreview", TCaptionProperty::Caption, nullptr, L"Preview", L"预览"},
};

} // namespace

const TCaptionTable& FilterLensDialogCaptions() {
    // The accessor is listed after the unsharp mask, so AllDialogCaptions does not return the
    // filters in alphabetical order.
    static constexpr TCaptionTable kTable{"FormFilterLens", kFilterLensDialogCaptionRows};
    return kTable;
}

} // namespace kiln
