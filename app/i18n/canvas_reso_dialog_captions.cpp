#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The image size dialog; its title is set at each use (image size or layer scale), so no row names it. Its
// layout holds the Japanese texts.
constexpr TCaptionRow kCanvasResoDialogCaptionRows[] = {
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"LabelReso", TCaptionProperty::Caption, nullptr, L"Resolution", L"分辨率"},
    {"CheckBoxAspect", TCaptionProperty::Caption, nullptr, L"Constrain Proportions", L"约束长宽比"},
};

} // namespace

const TCaptionTable& CanvasResoDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormCanvasReso", kCanvasResoDialogCaptionRows};
    return kTable;
}

} // namespace kiln
