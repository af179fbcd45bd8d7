#include "app/i18n/panel_captions.h"

namespace kiln {

namespace {

// The colour panel's title.
// A row without Japanese keeps the layout's text in Japanese.
constexpr TCaptionRow kColorPanelCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Color", L"颜色"},
};

} // namespace

const TCaptionTable& ColorPanelCaptions() {
    static constexpr TCaptionTable kTable{"FormColor", kColorPanelCaptionRows};
    return kTable;
}

} // namespace kiln
