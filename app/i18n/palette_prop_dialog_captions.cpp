#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The dialog that names and colours one palette swatch. Its layout holds the Japanese texts.
constexpr TCaptionRow kPalettePropDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Palette Property", L"调色板信息"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelName", TCaptionProperty::Caption, nullptr, L"Name", L"名称"},
};

} // namespace

const TCaptionTable& PalettePropDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormPaletteProp", kPalettePropDialogCaptionRows};
    return kTable;
}

} // namespace kiln
