#include "app/i18n/panel_captions.h"

namespace kiln {

namespace {

// The tool window's title.
// A row without Japanese keeps the layout's text in Japanese.
constexpr TCaptionRow kToolPanelCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Tools", L"工具"},
};

} // namespace

const TCaptionTable& ToolPanelCaptions() {
    static constexpr TCaptionTable kTable{"FormToolbar", kToolPanelCaptionRows};
    return kTable;
}

} // namespace kiln
