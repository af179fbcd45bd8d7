#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The move-item dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kMoveItemDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Move Item", L"移动项目"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelDest", TCaptionProperty::Caption, nullptr, L"Destination", L"移动到"},
};

} // namespace

const TCaptionTable& MoveItemDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormMoveItem", kMoveItemDialogCaptionRows};
    return kTable;
}

} // namespace kiln
