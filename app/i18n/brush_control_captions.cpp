#include "app/i18n/panel_captions.h"

namespace kiln {

namespace {

// The brush-size window's title.
// A row without Japanese keeps the layout's text in Japanese.
constexpr TCaptionRow kBrushControlCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Brush Control", L"画笔控制"},
};

} // namespace

const TCaptionTable& BrushControlCaptions() {
    static constexpr TCaptionTable kTable{"FormBrushControl", kBrushControlCaptionRows};
    return kTable;
}

} // namespace kiln
