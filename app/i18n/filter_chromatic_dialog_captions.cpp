#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The chromatic aberration filter. Its layout holds the Japanese texts; X and Y read alike in
// every language.
constexpr TCaptionRow kFilterChromaticDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Chromatic Aberration", L"色差"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
};

} // namespace

const TCaptionTable& FilterChromaticDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormFilterChromaticAbe", kFilterChromaticDialogCaptionRows};
    return kTable;
}

} // namespace kiln
