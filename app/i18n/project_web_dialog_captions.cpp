/*
 * Holds the English and Simplified Chinese texts of the web export dialog, covering image size,
 * colour depth, format and page range, and returns them as one table for the form FormProjectWeb.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The dialog that exports a project for the web. Its layout holds the Japanese texts.
constexpr TCaptionRow kProjectWebDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Web Export", L"输出项目为 Web 格式"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"LabelWidth2", TCaptionProperty::Caption, nullptr, L"px (Within)", L"pixel 以内"},
    {"LabelHeight2", TCaptionProperty::Caption, nullptr, L"px (Within)", L"pixel 以内"},
    {"CheckBoxAspect", TCaptionProperty::Caption, nullptr, L"Constrain Proportions", L"宽高一致"},
    {"LabelDepth", TCaptionProperty::Caption, nullptr, L"Color Depth", L"色深"},
    {"LabelFormat", TCaptionProperty::Caption, nullptr, L"File Format", L"图像格式"},
    {"GroupBoxRange", TCaptionProperty::Caption, nullptr, L"Export Range", L"输出范围"},
    {"LabelKara", TCaptionProperty::Caption, nullptr, L"to", L"到"},
    {"CheckBoxCut", TCaptionProperty::Caption, nullptr, L"Export Within Finish Line", L"裁切到成品框"},
    {"CheckBoxNombre", TCaptionProperty::Caption, nullptr, L"Draw Nombre", L"输出页码"},
    {"CheckBoxIgnoreHalftone", TCaptionProperty::Caption, nullptr, L"Ignore Halftone", L"忽略网点信息"},
    {"CheckBoxIgnoreLayercolor", TCaptionProperty::Caption, nullptr, L"Ignore LayerColor",
     L"强制转换图层颜色为黑白"},
};

} // namespace

// LabelWidth2 and LabelHeight2 follow a number and present it as an upper limit: 800 reads "800 px
// (Within)". LabelKara is the word between the two ends of the range, as in "3 to 7". The Chinese
// text of CheckBoxIgnoreLayercolor states the effect, layer colours forced to black and white,
// where the English says that they are ignored.
const TCaptionTable& ProjectWebDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormProjectWeb", kProjectWebDialogCaptionRows};
    return kTable;
}

} // namespace kiln
