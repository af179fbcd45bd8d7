#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The homogenisation dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kHomoDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Homogenization (exclude 0)", L"区域均化(0 以外)"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelOpacity", TCaptionProperty::Caption, nullptr, L"Opacity", L"不透明度"},
};

} // namespace

const TCaptionTable& HomoDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormHomo", kHomoDialogCaptionRows};
    return kTable;
}

} // namespace kiln
