/*
 * Supplies the noise dialog's texts, including the two entries of its combo box.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The noise filter. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterNoiseDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Noise", L"杂色"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelStrength", TCaptionProperty::Caption, nullptr, L"Strength", L"强度"},
    {"ComboBox", TCaptionProperty::Items, nullptr, L"RGB\nGrayscale", L"RGB\n灰度"},
};

} // namespace

const TCaptionTable& FilterNoiseDialogCaptions() {
    // The Items row packs its entries into one string with a newline between them, so both
    // languages keep the same order: RGB first, grayscale second.
    static constexpr TCaptionTable kTable{"FormFilterNoise", kFilterNoiseDialogCaptionRows};
    return kTable;
}

} // namespace kiln
