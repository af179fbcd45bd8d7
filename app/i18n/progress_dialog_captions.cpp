#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The progress window of long operations; in Chinese its button reads "interrupt". Its layout holds the
// Japanese texts.
constexpr TCaptionRow kProgressDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Processing...", L"正在处理..."},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"中断"},
};

} // namespace

const TCaptionTable& ProgressDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormProgress", kProgressDialogCaptionRows};
    return kTable;
}

} // namespace kiln
