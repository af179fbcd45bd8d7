#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The canvas size dialog; its title is set at each use, so no row names it. Its layout holds the Japanese
// texts.
constexpr TCaptionRow kCanvasSizeDialogCaptionRows[] = {
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelDatums", TCaptionProperty::Caption, nullptr, L"Position", L"定位"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"CheckBoxAspect", TCaptionProperty::Caption, nullptr, L"Constrain Proportions", L"约束长宽比"},
    {"CheckBoxCrop", TCaptionProperty::Caption, nullptr, L"Delete Cropped Area", L"Delete Cropped Area"},
};

} // namespace

const TCaptionTable& CanvasSizeDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormCanvasSize", kCanvasSizeDialogCaptionRows};
    return kTable;
}

} // namespace kiln
