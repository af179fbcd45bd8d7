/*
 * Supplies the texts of the radial focus lines dialog: length, width and density of the lines, a
 * random amount for each of these, and the power, phase and number of a wave.
 * FilterConcentDialogCaptions ties them to the form name FormFilterConcent. Many control names and
 * texts recur in the parallel and sea-urchin line dialogs, but each dialog has its own rows, so a
 * change of shared wording has to be made in each table.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The radial focus lines. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterConcentDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Radial Lines", L"集中线"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelLength", TCaptionProperty::Caption, nullptr, L"Length", L"长度"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"线条粗细"},
    {"LabelDensity", TCaptionProperty::Caption, nullptr, L"Density", L"密度"},
    {"LabelLengthRandom", TCaptionProperty::Caption, nullptr, L"Length Random", L"长度抖动"},
    {"LabelWidthRandom", TCaptionProperty::Caption, nullptr, L"Width Random", L"粗细抖动"},
    {"LabelDensityRandom", TCaptionProperty::Caption, nullptr, L"Density Random", L"间距抖动"},
    {"LabelWavePower", TCaptionProperty::Caption, nullptr, L"Wave Power", L"波振幅"},
    {"LabelWavePhase", TCaptionProperty::Caption, nullptr, L"Wave Phase", L"波相位"},
    {"LabelAspect", TCaptionProperty::Caption, nullptr, L"Width : Height", L"长宽比"},
    {"ButtonReset", TCaptionProperty::Caption, nullptr, L"Reset", L"重置"},
    {"ButtonRnd", TCaptionProperty::Caption, nullptr, L"Init Random", L"随机化"},
    {"LabelWaveNum", TCaptionProperty::Caption, nullptr, L"Wave Num", L"波数"},
    {"CheckBoxAADraw", TCaptionProperty::Caption, nullptr, L"Anti-aliasing", L"消除锯齿"},
};

} // namespace

const TCaptionTable& FilterConcentDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormFilterConcent", kFilterConcentDialogCaptionRows};
    return kTable;
}

} // namespace kiln
