/*
 * Holds the English and Simplified Chinese texts of the PSD save options, covering compression,
 * merging, colour handling and page range, and returns them as one table for the form
 * FormPSDOption.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The PSD save options dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kPSDOptionDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"PSD Option", L"PSD 保存选项"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"CheckBoxCompress", TCaptionProperty::Caption, nullptr, L"Compression (PackBits)", L"压缩(PackBits)"},
    {"CheckBoxCombine", TCaptionProperty::Caption, nullptr, L"Merge All Layers", L"拼合图像后保存"},
    {"LabelDepth", TCaptionProperty::Caption, nullptr, L"Color Depth", L"色深"},
    {"CheckBoxColor", TCaptionProperty::Caption, nullptr, L"Force Black/White (LayerColor)",
     L"强制转换图层颜色为黑白"},
    {"CheckBoxHalftone", TCaptionProperty::Caption, nullptr, L"Ignore Halftone", L"忽略网点信息"},
    {"CheckBoxIgnoreText", TCaptionProperty::Caption, nullptr, L"Ignore Text Object", L"忽略文本对象"},
    {"GroupBoxRange", TCaptionProperty::Caption, nullptr, L"Export Range", L"输出范围"},
    {"LabelKara", TCaptionProperty::Caption, nullptr, L"to", L"到"},
};

} // namespace

// CheckBoxColor is not a choice of colour output: its text says that layer colours are forced to
// black and white. Its Chinese wording is the same as in the web export and rasterize dialogs, so
// a change to the term belongs in all three tables.
const TCaptionTable& PSDOptionDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormPSDOption", kPSDOptionDialogCaptionRows};
    return kTable;
}

} // namespace kiln
