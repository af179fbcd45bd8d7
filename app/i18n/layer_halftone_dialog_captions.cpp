/*
 * Supplies the halftone settings form's English and Chinese texts as one constant table. The row
 * with a null name carries the window's own title; the others name the control they caption.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The layer's halftone settings. Its layout holds the Japanese texts.
constexpr TCaptionRow kLayerHalftoneDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Halftone Settings", L"网点设置"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelHalftone", TCaptionProperty::Caption, nullptr, L"Halftoning", L"网点处理"},
    {"CheckBoxHalftone", TCaptionProperty::Caption, nullptr, L"Apply", L"应用"},
    {"LabelLine", TCaptionProperty::Caption, nullptr, L"Lines", L"线"},
};

} // namespace

const TCaptionTable& LayerHalftoneDialogCaptions() {
    // The table must be static, since callers receive a reference to it.
    static constexpr TCaptionTable kTable{"FormLayerHalftone", kLayerHalftoneDialogCaptionRows};
    return kTable;
}

} // namespace kiln
