#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The project window's remove-pages dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kProjectDeleteDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Remove Pages", L"删除页面"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelPage", TCaptionProperty::Caption, nullptr, L"Page", L"页面"},
};

} // namespace

const TCaptionTable& ProjectDeleteDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormProjectDelete", kProjectDeleteDialogCaptionRows};
    return kTable;
}

} // namespace kiln
