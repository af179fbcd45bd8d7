#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The name dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kNameDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Specify Name", L"指定名称"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
};

} // namespace

const TCaptionTable& NameDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormName", kNameDialogCaptionRows};
    return kTable;
}

} // namespace kiln
