/*
 * Builds the list of ready-made gradient maps anew on each call and keeps no state between calls.
 * Small builders turn a position and a colour source (a fixed colour, the foreground or the
 * background) into an anchor; Preset gathers anchors into a named map, and Stripe and Pastel go
 * through it for families that differ in one value. Rainbow fills its map in a loop instead,
 * because its positions are computed. The order of the returned list is part of the result.
 */
#include "app/projects/grad_map_presets.h"

#include "app/i18n/message_table.h"

#include <initializer_list>

namespace kiln {

namespace {

using Anchor = CGradMapMaker32::Anchor;
constexpr int kLinear = CGradMapMaker32::InterpLinear;
constexpr int kCosine = CGradMapMaker32::InterpCosine;
constexpr int kStep = CGradMapMaker32::InterpStep;

// The opacity of a fixed colour sits in the top byte of argb: 0xFFE00000 is an opaque red,
// 0x00000000 a fully clear gap.
Anchor Fixed(double position, uint32_t argb, int interpolation) {
    return {CGradMapMaker32::KindFixed, 1.0, Bpp32(argb), interpolation, position};
}

// The colour field stays empty, since the kind says where the colour comes from. Only alpha
// varies: the transparent presets use 0 at both ends and 1 in the middle.
Anchor Fore(double position, double alpha, int interpolation) {
    return {CGradMapMaker32::KindForeground, alpha, {}, interpolation, position};
}

Anchor Back(double position, int interpolation) {
    return {CGradMapMaker32::KindBackground, 1.0, {}, interpolation, position};
}

// Takes the name in all three languages and lets InterfaceText choose. Anchors are added in the
// order given, and the callers list them by rising position from 0 to 1.
CGradMapMaker32 Preset(const MessageText& name, TGradationType type, TGradationWrap wrap,
                       std::initializer_list<Anchor> anchors) {
    CGradMapMaker32 maker;
    maker.Init(InterfaceText(name), type, wrap);
    for (const Anchor& a : anchors) maker.AddAnchor(a);
    return maker;
}

// The foreground over the first `split` of each period, the background over the rest.
CGradMapMaker32 Stripe(const MessageText& name, double split) {
    // The split works because a step section shows the colour of the anchor at its right end. With
    // 0.34, the section 0 to 0.34 ends in the foreground and 0.34 to 1 ends in the background.
    return Preset(name, GradLinear, GradRepeat, {Fore(0, 1, kStep), Fore(split, 1, kStep), Back(1, kStep)});
}

CGradMapMaker32 Rainbow(const MessageText& name, int interpolation) {
    constexpr uint32_t hues[] = {0xFFFF0000, 0xFFFFFF00, 0xFF00FF00, 0xFF00FFFF,
                                 0xFF0000FF, 0xFFFF00FF, 0xFFFF0000};
    CGradMapMaker32 maker;
    maker.Init(InterfaceText(name), GradLinear, GradClamp);
    // The divisor must stay a double: whole-number division would put the first six hues at 0.
    // Here hue 2, green, lands at 0.333, and the last red at 1 closes the circle.
    for (int i = 0; i < 7; ++i) maker.AddAnchor(Fixed(i / 6.0, hues[i], interpolation));
    return maker;
}

// The first colour stands at both 0 and 0.25 so that, in steps, the five anchors give four equal
// bands, one for each colour.
CGradMapMaker32 Pastel(const MessageText& name, TGradationType type) {
    return Preset(name, type, GradRepeat,
                  {Fixed(0, 0xFFC8A6D8, kStep), Fixed(0.25, 0xFFC8A6D8, kStep), Fixed(0.5, 0xFFFF51B8, kStep),
                   Fixed(0.75, 0xFF6AD6FF, kStep), Fixed(1, 0xFFFFE70F, kStep)});
}

} // namespace

std::vector<CGradMapMaker32> GradMapPresets() {
    return {
        Preset({L"黒～前景色～白", L"Black - Foreground - White", L"黑～前景色～白"}, GradLinear, GradClamp,
               {Fixed(0, 0xFF000000, kLinear), Fore(0.5, 1, kLinear), Fixed(1, 0xFFFFFFFF, kLinear)}),
        Preset({L"前景色～黒～背景色", L"Foreground - Black - Background", L"前景色～黑～背景色"}, GradLinear,
               GradClamp, {Fore(0, 1, kLinear), Fixed(0.5, 0xFF000000, kLinear), Back(1, kLinear)}),
        Preset({L"前景色～白～背景色", L"Foreground - White - Background", L"前景色～白～背景色"}, GradLinear,
               GradClamp, {Fore(0, 1, kLinear), Fixed(0.5, 0xFFFFFFFF, kLinear), Back(1, kLinear)}),
        Preset({L"サインポール", L"Barber Pole", L"理发柱"}, GradLinear, GradRepeat,
               {Fixed(0, 0xFFE00000, kStep), Fixed(0.25, 0xFFE00000, kStep), Fixed(0.5, 0xFFFFFFFF, kStep),
                Fixed(0.75, 0xFF0000E0, kStep), Fixed(1, 0xFFFFFFFF, kStep)}),
        Preset({L"サインポール 2", L"Barber Pole 2", L"理发柱 2"}, GradLinear, GradRepeat,
               {Fixed(0, 0x00000000, kStep), Fixed(0.25, 0xFFE00000, kStep), Fixed(0.5, 0x00000000, kStep),
                Fixed(0.75, 0xFF0000E0, kStep), Fixed(1, 0x00000000, kStep)}),
        Stripe({L"ストライプ (50:50)", L"Stripe (50:50)", L"条纹 (50:50)"}, 0.5),
        Stripe({L"ストライプ (34:66)", L"Stripe (34:66)", L"条纹 (34:66)"}, 0.34),
        Stripe({L"ストライプ (25:75)", L"Stripe (25:75)", L"条纹 (25:75)"}, 0.25),
        Stripe({L"ストライプ (10:90)", L"Stripe (10:90)", L"条纹 (10:90)"}, 0.1),
        Rainbow({L"虹色 A", L"Rainbow A", L"彩虹 A"}, kCosine),
        Rainbow({L"虹色 B", L"Rainbow B", L"彩虹 B"}, kLinear),
        Preset(
            {L"透明～前景色～透明 A", L"Transparent - Foreground - Transparent A", L"透明～前景色～透明 A"},
            GradLinear, GradClamp, {Fore(0, 0, kCosine), Fore(0.5, 1, kCosine), Fore(1, 0, kCosine)}),
        Preset(
            {L"透明～前景色～透明 B", L"Transparent - Foreground - Transparent B", L"透明～前景色～透明 B"},
            GradLinear, GradClamp, {Fore(0, 0, kLinear), Fore(0.5, 1, kLinear), Fore(1, 0, kLinear)}),
        Pastel({L"Pastel Stripe", L"Pastel Stripe", L"Pastel Stripe"}, GradLinear),
        Pastel({L"Pastel Stripe 2", L"Pastel Stripe 2", L"Pastel Stripe 2"}, GradCircle),
    };
}

} // namespace kiln
