// LayerStr: the layer panel's questions. "%0" stands for the active layer's name, which the panel
// stores as parameter 0 before it asks.
#include "app/i18n/message_table.h"
#include "app/i18n/message_tables.h"

namespace kiln {

namespace {

constexpr MessageRow kLayerRows[] = {
    {0,
     {L"%0 を 1bppレイヤーに変換しますか？", L"Convert %0 to 1bpp layer?",
      L"确定要将 %0 转换为 1bpp 图层吗?"}},
    {1,
     {L"%0 を 8bppレイヤーに変換しますか？", L"Convert %0 to 8bpp layer?",
      L"确定要将 %0 转换为 8bpp 图层吗?"}},
    // The Chinese asks the reverse (opacity into the layer colour); the panel shows it as it is.
    {2,
     {L"レイヤーカラーを透明度に適用しますか？", L"Apply the layer color to the opacity level?",
      L"确定要将透明度应用到图层颜色吗?"}},
    {3,
     {L"%0 を 32bppレイヤーに変換しますか？", L"Convert %0 to 32bpp layer?",
      L"确定要将 %0 转换为 32bpp 图层吗?"}},
    {4,
     {L"%0 の透過部分を不透明化しますか？", L"Opacify the transparent area of %0?",
      L"确定要将 %0 的透明区域不透明化吗?"}},
    {5,
     {L"%0 を前景色で主線に変換 (輝度->透明度化) しますか？",
      L"Convert %0 into the foreground color as a main line (brightness->opacity)?",
      L"确定要用前景色将 %0 转换为墨线(亮度->透明度)吗?"}},
    {6,
     {L"%0 のハーフトーンを定着させますか？", L"Stabilize the halftone of %0?",
      L"确定要将网点应用到 %0 吗?"}},
    {7,
     {L"レイヤーを削除しますが、よろしいですか？", L"Proceed to delete the layer?",
      L"确定要删除下列图层吗?"}},
};

} // namespace

std::wstring LayerStr(int id) {
    return LookupMessage(kLayerRows, id);
}

} // namespace kiln
