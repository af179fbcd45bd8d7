#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The binarisation settings; the status bar shows the one fixed note. Its layout holds the Japanese texts.
constexpr TCaptionRow kDitherDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Binarization Settings", L"二值化设置"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelStyle", TCaptionProperty::Caption, nullptr, L"Style", L"样式"},
    {"LabelLine", TCaptionProperty::Caption, nullptr, L"Lines", L"线"},
    {"StatusBar", TCaptionProperty::Status, nullptr, L"Apply to Gradient,Pattern", L"应用到渐变和图案"},
};

} // namespace

const TCaptionTable& DitherDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormDither", kDitherDialogCaptionRows};
    return kTable;
}

} // namespace kiln
