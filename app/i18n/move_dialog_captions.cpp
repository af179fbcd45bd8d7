#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The amount-of-movement dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kMoveDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Amount of Movement", L"移动量"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
};

} // namespace

const TCaptionTable& MoveDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormMove", kMoveDialogCaptionRows};
    return kTable;
}

} // namespace kiln
