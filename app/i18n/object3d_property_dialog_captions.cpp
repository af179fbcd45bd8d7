#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The property dialog of one object of the 3D scene editor. Its layout holds the Japanese texts.
constexpr TCaptionRow kObject3DPropertyDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Object Property", L"对象属性"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelName", TCaptionProperty::Caption, nullptr, L"Name", L"名称"},
    {"LabelPos", TCaptionProperty::Caption, nullptr, L"Pos/XYZ", L"位置/XYZ"},
    {"LabelColor", TCaptionProperty::Caption, nullptr, L"Color", L"颜色"},
};

} // namespace

const TCaptionTable& Object3DPropertyDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormObject3DProperty", kObject3DPropertyDialogCaptionRows};
    return kTable;
}

} // namespace kiln
