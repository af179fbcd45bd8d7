#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The selection border dialog. Its title is set at each use by the command that opens it. Its layout holds
// the Japanese texts.
constexpr TCaptionRow kSelectBorderDialogCaptionRows[] = {
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"CheckBoxRound", TCaptionProperty::Caption, nullptr, L"Round Corner", L"Round Corner"},
};

} // namespace

const TCaptionTable& SelectBorderDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormSelectBorder", kSelectBorderDialogCaptionRows};
    return kTable;
}

} // namespace kiln
