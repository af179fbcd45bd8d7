#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The hue, saturation and value filter. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterHSVDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Hue Saturation Value", L"色相/饱和度/明度"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelHue", TCaptionProperty::Caption, nullptr, L"Hue", L"色相"},
    {"LabelSaturation", TCaptionProperty::Caption, nullptr, L"Saturation", L"饱和度"},
    {"LabelValue", TCaptionProperty::Caption, nullptr, L"Value", L"明度"},
};

} // namespace

const TCaptionTable& FilterHSVDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormFilterHSV", kFilterHSVDialogCaptionRows};
    return kTable;
}

} // namespace kiln
