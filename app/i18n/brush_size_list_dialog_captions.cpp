#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The brush size candidates dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kBrushSizeListDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Brush Size Candidate", L"画笔大小列表"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
};

} // namespace

const TCaptionTable& BrushSizeListDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormBrushSizeList", kBrushSizeListDialogCaptionRows};
    return kTable;
}

} // namespace kiln
