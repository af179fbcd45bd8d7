/*
 * Supplies the channel amplifier's texts, with three separate reset buttons instead of a single
 * one.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The channel amplifier. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterChannelDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Channel Amplifier", L"通道混合器"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"ButtonR", TCaptionProperty::Caption, nullptr, L"Reset", L"重置"},
    {"ButtonG", TCaptionProperty::Caption, nullptr, L"Reset", L"重置"},
    {"ButtonB", TCaptionProperty::Caption, nullptr, L"Reset", L"重置"},
};

} // namespace

const TCaptionTable& FilterChannelDialogCaptions() {
    // A row names one control, so ButtonR, ButtonG and ButtonB each need their own although all
    // three read the same.
    static constexpr TCaptionTable kTable{"FormFilterChannel", kFilterChannelDialogCaptionRows};
    return kTable;
}

} // namespace kiln
