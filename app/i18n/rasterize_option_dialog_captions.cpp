/*
 * Holds the English and Simplified Chinese texts of the rasterize options, covering colour depth,
 * halftone and an optional resize, and returns them as one table for the form FormRasterizeOption.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The rasterize options dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kRasterizeOptionDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Rasterize Option", L"栅格化选项"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelDepth", TCaptionProperty::Caption, nullptr, L"Color Depth", L"色深"},
    {"CheckBoxColor", TCaptionProperty::Caption, nullptr, L"Black or White (Layer Color)",
     L"强制转换图层颜色为黑白"},
    {"CheckBoxHalftone", TCaptionProperty::Caption, nullptr, L"Ignore Halftone Info", L"忽略网点信息"},
    {"CheckBoxResize", TCaptionProperty::Caption, nullptr, L"Resize after Rasterizing", L"栅格化后调整大小"},
    {"GroupBox", TCaptionProperty::Caption, nullptr, L"Fit in This Size", L"调整到此大小"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
};

} // namespace

// LabelWidth and LabelHeight give the box the result is fitted into, as the GroupBox text says,
// and go with CheckBoxResize. They are not the size of the source page.
const TCaptionTable& RasterizeOptionDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormRasterizeOption", kRasterizeOptionDialogCaptionRows};
    return kTable;
}

} // namespace kiln
