#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The project window's insert-empty-pages dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kProjectInsertDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Insert Empty Page", L"插入空白页"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelPage", TCaptionProperty::Caption, nullptr, L"page", L"页面"},
};

} // namespace

const TCaptionTable& ProjectInsertDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormProjectInsert", kProjectInsertDialogCaptionRows};
    return kTable;
}

} // namespace kiln
