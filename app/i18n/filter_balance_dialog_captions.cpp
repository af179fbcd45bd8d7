/*
 * Supplies the colour balance dialog's texts, in which the six colour labels form opposing pairs:
 * cyan and red, magenta and green, yellow and blue.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The colour balance filter. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterBalanceDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Color Balance", L"色彩平衡"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"ButtonReset", TCaptionProperty::Caption, nullptr, L"Reset", L"重置"},
    {"LabelCyan", TCaptionProperty::Caption, nullptr, L"Cyan", L"青色"},
    {"LabelMazenda", TCaptionProperty::Caption, nullptr, L"Magenta", L"洋红"},
    {"LabelYellow", TCaptionProperty::Caption, nullptr, L"Yellow", L"黄色"},
    {"LabelRed", TCaptionProperty::Caption, nullptr, L"Red", L"红色"},
    {"LabelGreen", TCaptionProperty::Caption, nullptr, L"Green", L"绿色"},
    {"LabelBlue", TCaptionProperty::Caption, nullptr, L"Blue", L"蓝色"},
    {"CheckBox", TCaptionProperty::Caption, nullptr, L"Multi Channel Op", L"多通道操作"},
};

} // namespace

const TCaptionTable& FilterBalanceDialogCaptions() {
    // Rows are tied to controls by name, so LabelMazenda has to keep the spelling the layout uses,
    // whatever its texts say. The plain name CheckBox belongs to the multi-channel option.
    static constexpr TCaptionTable kTable{"FormFilterBalance", kFilterBalanceDialogCaptionRows};
    return kTable;
}

} // namespace kiln
