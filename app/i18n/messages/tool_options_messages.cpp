// ControlStr: the items of the tool options panel's choice lists, each list taking its ids in
// order (stamp mode 0-1, stamp edge 2-4, fill and wand reference 5-6, gradient shape 7-8, wrap
// 10-12, colours 13-16, stroke shape 20-26). Id 9 is kept though no list shows it.
#include "app/i18n/message_table.h"
#include "app/i18n/message_tables.h"

namespace kiln {

namespace {

constexpr MessageRow kControlRows[] = {
    {0, {L"コピー", L"Copy", L"仿制图章"}},
    {1, {L"パターン", L"Pattern", L"图案图章"}},
    {2, {L"ソリッド", L"Solid", L"硬边"}},
    {3, {L"なめらか", L"Soft", L"柔和"}},
    {4, {L"ディザ合成", L"Dither", L"仿色"}},
    {5, {L"統合画像", L"Merged", L"拼合图像"}},
    {6, {L"アクティブレイヤー", L"Active Layer", L"当前图层"}},
    {7, {L"線形", L"Linear", L"线性"}},
    {8, {L"円形", L"Circle", L"径向"}},
    {9, {L"円形２", L"Circle2", L"径向 2"}},
    {10, {L"クランプ", L"Clamp", L"固定"}},
    {11, {L"繰り返し", L"Repeat", L"重复"}},
    {12, {L"ミラー", L"Mirror", L"镜像"}},
    {13, {L"前景～背景", L"Fore to BG", L"前景色～背景色"}},
    {14, {L"前景～透明", L"Fore to Transparent", L"Fore to Transparent"}},
    {15, {L"透明～前景", L"Transparent to Fore", L"Transparent to Fore"}},
    {16, {L"カスタム", L"Custom", L"Custom"}},
    {20, {L"フリーハンド", L"Freehand", L"手绘"}},
    {21, {L"直線", L"Line", L"直线"}},
    {22, {L"折れ線", L"Polyline", L"折线"}},
    {23, {L"多角形", L"Polygon", L"多边形"}},
    {24, {L"矩形", L"Rectangle", L"矩形"}},
    {25, {L"楕円", L"Ellipse", L"椭圆"}},
    {26, {L"曲線", L"Curve", L"曲线"}},
};

} // namespace

std::wstring ControlStr(int id) {
    return LookupMessage(kControlRows, id);
}

} // namespace kiln
