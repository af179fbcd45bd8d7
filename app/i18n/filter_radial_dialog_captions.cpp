#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The radial blur. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterRadialDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Radial Blur", L"径向模糊"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelStrength", TCaptionProperty::Caption, nullptr, L"Strength", L"强度"},
};

} // namespace

const TCaptionTable& FilterRadialDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormFilterRadial", kFilterRadialDialogCaptionRows};
    return kTable;
}

} // namespace kiln
