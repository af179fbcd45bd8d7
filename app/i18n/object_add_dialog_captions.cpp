#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The dialog that places a new rectangle, ellipse or frame. Its layout holds the Japanese texts.
constexpr TCaptionRow kObjectAddDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Add Object", L"添加对象"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"TabSheet", TCaptionProperty::Caption, nullptr, L"Rect", L"矩形"},
    {"LabelPos", TCaptionProperty::Caption, nullptr, L"Position", L"位置"},
    {"LabelSize", TCaptionProperty::Caption, nullptr, L"Size", L"大小"},
    {"LabelW", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelH", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"ComboBoxPos", TCaptionProperty::Items, nullptr, L"Designation\nView Center\nCanvas Center",
     L"指定位置\n视图中心\n画布中心"},
};

} // namespace

const TCaptionTable& ObjectAddDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormObjectAdd", kObjectAddDialogCaptionRows};
    return kTable;
}

} // namespace kiln
