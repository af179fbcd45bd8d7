#include "app/i18n/panel_captions.h"

namespace kiln {

namespace {

// The palette panel's title, until the panel names its swatch (its English spelling is the program's own).
// A row without Japanese keeps the layout's text in Japanese.
constexpr TCaptionRow kPalettePanelCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Palatte", L"调色板"},
};

} // namespace

const TCaptionTable& PalettePanelCaptions() {
    static constexpr TCaptionTable kTable{"FormPalette", kPalettePanelCaptionRows};
    return kTable;
}

} // namespace kiln
