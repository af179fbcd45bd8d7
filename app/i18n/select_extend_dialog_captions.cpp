#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The expand, contract and blur amount dialog of the selection. Its title is set at each use by the command
// that opens it. Its layout holds the Japanese texts.
constexpr TCaptionRow kSelectExtendDialogCaptionRows[] = {
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"CheckBoxRound", TCaptionProperty::Caption, nullptr, L"Round Corner", L"Round Corner"},
};

} // namespace

const TCaptionTable& SelectExtendDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormSelectExtend", kSelectExtendDialogCaptionRows};
    return kTable;
}

} // namespace kiln
