/*
 * Supplies the texts of the parallel speed lines dialog: length, width, density and their random
 * amounts, the angle with its unit, and switches for fade-out, halftone and anti-aliasing. Apart
 * from the title, the rows set captions, except ComboBoxType, which supplies list entries.
 * FilterRyusenDialogCaptions joins them to FormFilterRyusen for the lookup by name.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The parallel speed lines. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterRyusenDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Parallel Lines", L"流线"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelLength", TCaptionProperty::Caption, nullptr, L"Length", L"长度"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"线条粗细"},
    {"LabelDensity", TCaptionProperty::Caption, nullptr, L"Density", L"密度"},
    {"LabelLengthRandom", TCaptionProperty::Caption, nullptr, L"Length Random", L"长度抖动"},
    {"LabelWidthRandom", TCaptionProperty::Caption, nullptr, L"Width Random", L"粗细抖动"},
    {"LabelDensityRandom", TCaptionProperty::Caption, nullptr, L"Density Random", L"间距抖动"},
    {"LabelAngle", TCaptionProperty::Caption, nullptr, L"Angle", L"角度"},
    {"LabelDeg", TCaptionProperty::Caption, nullptr, L"deg", L"度"},
    {"CheckBoxNuki", TCaptionProperty::Caption, nullptr, L"Fade Out", L"出锋"},
    {"CheckBoxHalftone", TCaptionProperty::Caption, nullptr, L"Halftone", L"网点"},
    {"CheckBoxAADraw", TCaptionProperty::Caption, nullptr, L"Anti-aliasing", L"消除锯齿"},
    {"ButtonReset", TCaptionProperty::Caption, nullptr, L"Reset", L"重置"},
    {"ButtonRnd", TCaptionProperty::Caption, nullptr, L"Init Random", L"随机化"},
    {"ComboBoxType", TCaptionProperty::Items, nullptr, L"Default\nLine", L"默认设置\n网屏线设置"},
};

} // namespace

const TCaptionTable& FilterRyusenDialogCaptions() {
    // The ComboBoxType string holds two entries split by a newline, Default and then Line. Keep
    // the count and order alike in both languages, so that an entry's index means the same in
    // each.
    static constexpr TCaptionTable kTable{"FormFilterRyusen", kFilterRyusenDialogCaptionRows};
    return kTable;
}

} // namespace kiln
