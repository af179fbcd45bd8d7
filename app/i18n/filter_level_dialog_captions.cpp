/*
 * Supplies the levels dialog's title, its Cancel button and the labels for input, output and
 * histogram in both languages.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The levels filter. Its layout holds the Japanese texts.
constexpr TCaptionRow kFilterLevelDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Levels", L"色阶"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelInput", TCaptionProperty::Caption, nullptr, L"Input", L"输入"},
    {"LabelOutput", TCaptionProperty::Caption, nullptr, L"Output", L"输出"},
    {"LabelHistogram", TCaptionProperty::Caption, nullptr, L"Histogram", L"直方图"},
};

} // namespace

const TCaptionTable& FilterLevelDialogCaptions() {
    // DialogCaptions hands out the address of this very object, so it has to outlive the call,
    // which static storage ensures.
    static constexpr TCaptionTable kTable{"FormFilterLevel", kFilterLevelDialogCaptionRows};
    return kTable;
}

} // namespace kiln
