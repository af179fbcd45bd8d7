/*
 * Replaces a brush's parameter names with fixed English or Chinese ones chosen by the brush's
 * type. A constant table pairs each listed type with one list per language; the function finds the
 * row, picks the list and writes it over the brush's names slot by slot. No state is kept between
 * calls.
 */
#include "core/panelviews/brush_param_names.h"

#include "core/text/language_index.h"

#include <algorithm>
#include <initializer_list>

namespace kiln {

namespace {

// Stays an aggregate: brace initialisation then keeps the arrays behind the lists alive as long as
// kNames, which a constructor taking the lists would not.
struct TKindNames {
    TBrushType type;
    std::initializer_list<const wchar_t*> english;
    std::initializer_list<const wchar_t*> chinese;
};

// A name's place in its list is the parameter's slot, so both lists of a row need the same order
// and length.
const TKindNames kNames[] = {
    {BrushWC, {L"Mixing Colors", L"Load Color"}, {L"混合难易度", L"补色"}},
    {BrushEdge, {L"Edge (%)"}, {L"中空宽度 (%)"}},
    {BrushEdge2, {L"Edge (px)"}, {L"中空宽度 (px)"}},
    {BrushBlur, {L"Blur Intensity"}, {L"模糊强度"}},
    {BrushBitmap,
     {L"Brush Spacing", L"Rotate Along", L"Rotate Angle", L"Rotate Random", L"Fore Color", L"Color Jitter",
      L"Hue Jitter"},
     {L"绘图间隔", L"向前旋转", L"旋转角度", L"随机旋转", L"应用前景色", L"色彩抖动", L"色相抖动"}},
    {BrushBitmapWC,
     {L"Brush Spacing", L"Rotate Along", L"Rotate Angle", L"Rotate Random", L"Mixing Colors", L"Load Color"},
     {L"绘图间隔", L"向前旋转", L"旋转角度", L"随机旋转", L"混合难易度", L"补色"}},
    {BrushScatter,
     {L"Strength", L"Particle Size", L"Particle Rand", L"Rotate Along", L"Rotate Angle", L"Rotate Random",
      L"Fore Color", L"Color Jitter", L"Hue Jitter"},
     {L"散布强度", L"粒子尺寸", L"粒子随机", L"向前旋转", L"旋转角度", L"随机旋转", L"应用前景色",
      L"色彩抖动", L"色相抖动"}},
    {BrushScatterWC,
     {L"Strength", L"Particle Size", L"Particle Rand", L"Rotate Along", L"Rotate Angle", L"Rotate Random",
      L"Mixing Colors", L"Load Color"},
     {L"散布强度", L"粒子尺寸", L"粒子随机", L"向前旋转", L"旋转角度", L"随机旋转", L"混合难易度", L"补色"}},
    {BrushPattern, {L"Fore Color"}, {L"应用前景色"}},
    {BrushRoller,
     {L"Apply Color", L"Hue", L"Hue Jitter", L"Draw Once", L"Repeated", L"Random Order"},
     {L"应用色", L"色相", L"色相抖动", L"Draw Once", L"Repeated", L"Random Order"}},
};

} // namespace

void TranslateBrushParamNames(CBrushInfo& brush, int language) {
    if (language != kLanguageEnglish && language != kLanguageChinese) return;
    const auto kind = std::find_if(std::begin(kNames), std::end(kNames),
                                   [&](const TKindNames& names) { return names.type == brush.type; });
    if (kind == std::end(kNames)) return;
    const auto& names = language == kLanguageEnglish ? kind->english : kind->chinese;
    const int count = std::clamp(brush.property.count, 0, CBrushProperty::kMax);
    int i = 0;
    for (const wchar_t* name : names) {
        // The shorter of list and count decides: BrushEdge with a count of 3 changes slot 0 only,
        // BrushBitmap with a count of 5 takes its first five names.
        if (i >= count) break;
        brush.property.names[i++] = name;
    }
}

} // namespace kiln
