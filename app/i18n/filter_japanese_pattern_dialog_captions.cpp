#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The Japanese patterns; the Chinese texts stay English but for Cancel. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterWagaraDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Japanese Pattern", L"Japanese Pattern"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelName", TCaptionProperty::Caption, nullptr, L"Name", L"Name"},
    {"LabelSize", TCaptionProperty::Caption, nullptr, L"Size", L"Size"},
    {"LabelDens", TCaptionProperty::Caption, nullptr, L"Density", L"Density"},
    {"CheckBoxBG", TCaptionProperty::Caption, nullptr, L"Transparent Background", L"Transparent Background"},
    {"ButtonSwap", TCaptionProperty::Caption, nullptr, L"Color Exchange", L"Color Exchange"},
    {"ButtonRandom", TCaptionProperty::Caption, nullptr, L"Random Color", L"Random Color"},
};

} // namespace

const TCaptionTable& FilterWagaraDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormFilterWagara", kFilterWagaraDialogCaptionRows};
    return kTable;
}

} // namespace kiln
