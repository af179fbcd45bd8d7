#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The tone curve. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterTonecurveDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Tonecurve", L"色调曲线"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelEdit", TCaptionProperty::Caption, nullptr, L"Edit Channel", L"操作通道"},
};

} // namespace

const TCaptionTable& FilterTonecurveDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormFilterTonecurve", kFilterTonecurveDialogCaptionRows};
    return kTable;
}

} // namespace kiln
