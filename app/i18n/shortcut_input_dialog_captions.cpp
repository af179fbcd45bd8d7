#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The key capture of the shortcut editor. Its layout holds the Japanese texts.
constexpr TCaptionRow kShortcutInputDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Shortcut Key Settings", L"快捷键设置"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelInput", TCaptionProperty::Caption, nullptr, L"Input Shortcut Key", L"请输入快捷键"},
    {"ButtonOver", TCaptionProperty::Caption, nullptr, L"Overwrite", L"覆盖"},
};

} // namespace

const TCaptionTable& ShortcutInputDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormShortcutInput", kShortcutInputDialogCaptionRows};
    return kTable;
}

} // namespace kiln
