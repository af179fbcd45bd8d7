#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The page's background colour dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kBgColorDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"BG Color", L"指定背景颜色"},
    {"LabelColor", TCaptionProperty::Caption, nullptr, L"Color", L"颜色"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
};

} // namespace

const TCaptionTable& BgColorDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormBgColor", kBgColorDialogCaptionRows};
    return kTable;
}

} // namespace kiln
