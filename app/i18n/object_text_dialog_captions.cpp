/*
 * Holds the English and Simplified Chinese texts of the text object editor, keyed by control name,
 * and returns them as one constant table for the form FormObjectText. The row with a null name is
 * the window title.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The text object editor. Its layout holds the Japanese texts.
constexpr TCaptionRow kObjectTextDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Text Object", L"文本对象"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelFont", TCaptionProperty::Caption, nullptr, L"Font", L"字体"},
    {"LabelSize", TCaptionProperty::Caption, nullptr, L"Size", L"大小"},
    {"LabelUnit", TCaptionProperty::Caption, nullptr, L"Unit", L"单位"},
    {"CheckBoxBold", TCaptionProperty::Caption, nullptr, L"Bold", L"粗体"},
    {"CheckBoxItalic", TCaptionProperty::Caption, nullptr, L"Italic", L"斜体"},
    {"CheckBoxUnder", TCaptionProperty::Caption, nullptr, L"Underline", L"下划线"},
    {"CheckBoxStrike", TCaptionProperty::Caption, nullptr, L"Strike Out", L"删除线"},
    {"CheckBoxColumn", TCaptionProperty::Caption, nullptr, L"Column", L"直排"},
    {"CheckBoxEdge", TCaptionProperty::Caption, nullptr, L"Bordering", L"描边"},
    {"LabelColor", TCaptionProperty::Caption, nullptr, L"Color", L"文字色"},
    {"LabelCharMargin", TCaptionProperty::Caption, nullptr, L"Kerning", L"字距"},
    {"LabelLineMargin", TCaptionProperty::Caption, nullptr, L"Leading", L"行距"},
    {"LabelRot", TCaptionProperty::Caption, nullptr, L"Rot", L"旋转"},
    {"LabelEdgeColor", TCaptionProperty::Caption, nullptr, L"Border Color", L"描边色"},
    {"LabelEdgeWidth", TCaptionProperty::Caption, nullptr, L"Border Width", L"描边粗细"},
    {"CheckBoxPreview", TCaptionProperty::Caption, nullptr, L"Preview", L"预览"},
    {"LabelAlign", TCaptionProperty::Caption, nullptr, L"Align", L"文字对齐"},
    {"LabelDeg", TCaptionProperty::Caption, nullptr, L"deg", L"度"},
};

} // namespace

// CheckBoxColumn stands for vertical writing, as its Chinese text says, and not for text set in
// several columns. LabelColor is the colour of the letters, while LabelEdgeColor and
// LabelEdgeWidth describe the outline that CheckBoxEdge names. LabelDeg is the unit that goes with
// the rotation of LabelRot, so it has to read as a suffix to a number.
const TCaptionTable& ObjectTextDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormObjectText", kObjectTextDialogCaptionRows};
    return kTable;
}

} // namespace kiln
