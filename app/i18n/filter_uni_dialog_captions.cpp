/*
 * Supplies the texts of the sea-urchin flash lines dialog. It has the length, width, density and
 * wave settings of the radial focus lines, and adds a random offset and two fade-out switches, one
 * for the outside and one for the inside. FilterUniDialogCaptions ties the rows to the form name
 * FormFilterUni.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The sea-urchin flash lines. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterUniDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Sea Urchin Lines", L"密集式闪光"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelLength", TCaptionProperty::Caption, nullptr, L"Length", L"长度"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"线条粗细"},
    {"LabelDensity", TCaptionProperty::Caption, nullptr, L"Density", L"密度"},
    {"LabelLengthRandom", TCaptionProperty::Caption, nullptr, L"Length Random", L"长度抖动"},
    {"LabelWidthRandom", TCaptionProperty::Caption, nullptr, L"Width Random", L"粗细抖动"},
    {"LabelDensityRandom", TCaptionProperty::Caption, nullptr, L"Density Random", L"间距抖动"},
    {"LabelOffsetRandom", TCaptionProperty::Caption, nullptr, L"Offset Random", L"位置抖动"},
    {"LabelWavePower", TCaptionProperty::Caption, nullptr, L"Wave Power", L"波振幅"},
    {"LabelWavePhase", TCaptionProperty::Caption, nullptr, L"Wave Phase", L"波相位"},
    {"LabelWaveNum", TCaptionProperty::Caption, nullptr, L"Wave Num", L"波数"},
    {"CheckBoxOutside", TCaptionProperty::Caption, nullptr, L"Fade Out (Outside)", L"外出锋"},
    {"CheckBoxInside", TCaptionProperty::Caption, nullptr, L"Fade Out (Inside)", L"内出锋"},
    {"CheckBoxAADraw", TCaptionProperty::Caption, nullptr, L"Anti-aliasing", L"消除锯齿"},
    {"ButtonReset", TCaptionProperty::Caption, nullptr, L"Reset", L"重置"},
    {"ButtonRnd", TCaptionProperty::Caption, nullptr, L"Init Random", L"随机化"},
};

} // namespace

const TCaptionTable& FilterUniDialogCaptions() {
    // CheckBoxOutside and CheckBoxInside differ only in the bracketed word in English and in the
    // first character in Chinese, so check that a new wording still tells the two apart.
    static constexpr TCaptionTable kTable{"FormFilterUni", kFilterUniDialogCaptionRows};
    return kTable;
}

} // namespace kiln
