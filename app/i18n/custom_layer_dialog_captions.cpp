#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The custom layer settings dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kCustomLayerDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Custom Layer Settings", L"自定设置"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelUpdate", TCaptionProperty::Caption, nullptr, L"Save To", L"保存到"},
    {"LabelName", TCaptionProperty::Caption, nullptr, L"Name", L"名称"},
};

} // namespace

const TCaptionTable& CustomLayerDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormCustomLayer", kCustomLayerDialogCaptionRows};
    return kTable;
}

} // namespace kiln
