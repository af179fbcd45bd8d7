#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The pattern rename dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kTextureNameDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Edit Pattern Name", L"重命名图案"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
};

} // namespace

const TCaptionTable& TextureNameDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormTextureName", kTextureNameDialogCaptionRows};
    return kTable;
}

} // namespace kiln
