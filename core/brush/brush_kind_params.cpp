/*
 * Builds each kind's parameter list by joining small shared groups, whose initial values the
 * caller passes in. A parameter is known by its position in the joined list: enablers point at
 * positions, and the converters in brush_property.cpp write old values in this same order. Adding,
 * removing or moving an entry therefore means adjusting both.
 */
#include "core/brush/brush_kind_params.h"

namespace kiln {

namespace {

using TParams = std::vector<TBrushParamSpec>;

// The left list is taken by value and grown, so a chain of + appends from left to right and leaves
// its operands alone.
TParams operator+(TParams a, const TParams& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TParams Rotation(int randomRotation) {
    return {
        {L"沿って回転", 0, 1, 1}, {L"回転角", 0, 100, 50, -50}, {L"ランダム回転", 0, 100, randomRotation}};
}

// Both jitters are switched on by the colour switch placed at index `colourSwitch`.
TParams ColourJitterParams(int colourSwitch, int jitter) {
    return {{L"色ジッター", 0, 100, jitter, 0, colourSwitch}, {L"色相ジッター", 0, 100, 0, 0, colourSwitch}};
}

TParams Particles(int strength, int size) {
    return {{L"散布強さ", 1, 100, strength}, {L"粒子サイズ", 5, 100, size}, {L"粒子ランダム", 0, 100, 20}};
}

TParams Watercolour() {
    return {{L"混ざりやすさ", 0, 100, 70}, {L"色補充", 0, 100, 30}};
}

TParams Interval(int value) {
    return {{L"描画間隔", 2, 100, value}};
}

TParams ForegroundColour(int value) {
    return {{L"前景色の適用", 0, 1, value}};
}

} // namespace

std::vector<TBrushParamSpec> BrushKindParams(TBrushType type) {
    switch (type) {
    case BrushWC:
        return Watercolour();
    case BrushEdge:
        return {{L"ふち幅 (%)", 5, 80, 25}};
    case BrushEdge2:
        return {{L"ふち幅 (px)", 1, 100, 2}};
    case BrushBlur:
        return {{L"ぼかし量", 0, 100, 40}};
    case BrushBitmap:
        // Interval takes index 0, rotation 1 to 3 and the foreground switch 4, hence the 4 given
        // to the jitters at 5 and 6.
        return Interval(50) + Rotation(0) + ForegroundColour(1) + ColourJitterParams(4, 0);
    case BrushBitmapWC:
        return Interval(25) + Rotation(0) + Watercolour();
    case BrushScatter:
        // Three particle and three rotation entries come first, so here the foreground switch is
        // at 6.
        return Particles(20, 30) + Rotation(100) + ForegroundColour(1) + ColourJitterParams(6, 40);
    case BrushScatterWC:
        return Particles(80, 50) + Rotation(100) + Watercolour();
    case BrushPattern:
        return ForegroundColour(0);
    case BrushRoller:
        // The last two entries spell out offset 0 and enabler -1, the defaults, only to reach the
        // tip flag behind them.
        return {{L"カラーを適用", 0, 1, 1},
                {L"色相", 0, 100, 0},
                {L"色相ジッター", 0, 100, 0},
                {L"一巡だけ描画", 0, 1, 0},
                {L"繰り返し描画", 0, 1, 1, 0, -1, true},
                {L"ランダム描画", 0, 1, 0, 0, -1, true}};
    default:
        return {};
    }
}

} // namespace kiln
