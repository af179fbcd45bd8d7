#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The stretch-by-percent dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kZoomDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Stretch", L"缩放"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"CheckBoxAspect", TCaptionProperty::Caption, nullptr, L"Constrain Proportions", L"匹配长宽比"},
};

} // namespace

const TCaptionTable& ZoomDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormZoom", kZoomDialogCaptionRows};
    return kTable;
}

} // namespace kiln
