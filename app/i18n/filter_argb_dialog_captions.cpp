#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The ARGB channel transform. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterARGBDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"ARGB Transform", L"ARGB 转换"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"ButtonReset", TCaptionProperty::Caption, nullptr, L"Reset", L"重置"},
};

} // namespace

const TCaptionTable& FilterARGBDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormFilterARGB", kFilterARGBDialogCaptionRows};
    return kTable;
}

} // namespace kiln
