#include "app/i18n/panel_captions.h"

namespace kiln {

namespace {

// The navigator's title and its seven tool buttons' hints, which its layout leaves without any, so they
// have Japanese texts too.
// A row without Japanese keeps the layout's text in Japanese.
constexpr TCaptionRow kNaviPanelCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Navigator", L"导航器"},
    {"ToolButtonZoomIn", TCaptionProperty::Hint, L"表示の拡大", L"Zoom In", L"放大视图"},
    {"ToolButtonZoomOut", TCaptionProperty::Hint, L"表示の縮小", L"Zoom Out", L"缩小视图"},
    {"ToolButtonZoomDefault", TCaptionProperty::Hint, L"100%表示", L"100% Display", L"100% 显示"},
    {"ToolButtonLeft", TCaptionProperty::Hint, L"左回転", L"Rotate Left", L"向左旋转"},
    {"ToolButtonRight", TCaptionProperty::Hint, L"右回転", L"Rotate Right", L"向右旋转"},
    {"ToolButtonFlip", TCaptionProperty::Hint, L"左右反転", L"Flip (Mirror)", L"水平翻转"},
    {"ToolButtonDefault", TCaptionProperty::Hint, L"回転・反転の終了", L"Reset Rotation/Flip",
     L"重置旋转/翻转"},
};

} // namespace

const TCaptionTable& NaviPanelCaptions() {
    static constexpr TCaptionTable kTable{"FormNavi", kNaviPanelCaptionRows};
    return kTable;
}

} // namespace kiln
