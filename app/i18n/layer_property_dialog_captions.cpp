/*
 * Supplies the layer property form's English and Chinese texts as one constant table. Most rows
 * set a single caption, while the ComboBoxAA row sets a whole list, written as one string with a
 * line break between items. "Each\nOn\nOff" is three items at positions 0, 1 and 2, so a
 * translation needs exactly two breaks as well.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The layer property dialog; the anti-aliasing list keeps its three choices in the same order. Its layout
// holds the Japanese texts.
constexpr TCaptionRow kLayerPropertyDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Layer Property", L"图层属性"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelName", TCaptionProperty::Caption, nullptr, L"Name", L"名称"},
    {"LabelTrans", TCaptionProperty::Caption, nullptr, L"Opacity", L"不透明度"},
    {"LabelOp", TCaptionProperty::Caption, nullptr, L"Blend", L"混合模式"},
    {"LabelColor", TCaptionProperty::Caption, nullptr, L"Color", L"颜色"},
    {"LabelLine", TCaptionProperty::Caption, nullptr, L"Lines", L"线"},
    {"LabelHalftone", TCaptionProperty::Caption, nullptr, L"Halftone", L"网点处理"},
    {"CheckBoxHalftone", TCaptionProperty::Caption, nullptr, L"Apply", L"应用"},
    {"CheckBoxDraft", TCaptionProperty::Caption, nullptr, L"Draft (Do not Reference/Rasterize)",
     L"草稿(不能取样和栅格化)"},
    {"LabelEffect", TCaptionProperty::Caption, nullptr, L"Effect", L"效果"},
    {"LabelAA", TCaptionProperty::Caption, nullptr, L"Anti-aliasing", L"消除锯齿"},
    {"ComboBoxAA", TCaptionProperty::Items, nullptr, L"Each\nOn\nOff", L"分别设置\n强制打开\n强制关闭"},
};

} // namespace

const TCaptionTable& LayerPropertyDialogCaptions() {
    // Built at compile time and kept for the whole run, so the reference returned below does not
    // dangle.
    static constexpr TCaptionTable kTable{"FormLayerProperty", kLayerPropertyDialogCaptionRows};
    return kTable;
}

} // namespace kiln
