/*
 * Supplies the posterisation dialog's texts for the steps setting and the preview switch.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The posterisation filter. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterPosterDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Posterization", L"色调分离"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelStep", TCaptionProperty::Caption, nullptr, L"Steps", L"色阶"},
    {"CheckBoxPreview", TCaptionProperty::Caption, nullptr, L"Preview", L"预览"},
};

} // namespace

const TCaptionTable& FilterPosterDialogCaptions() {
    // The rows are constants at namespace scope, so they last as long as the static table built
    // from them.
    static constexpr TCaptionTable kTable{"FormFilterPoster", kFilterPosterDialogCaptionRows};
    return kTable;
}

} // namespace kiln
