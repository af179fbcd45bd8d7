#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The shortcut editor, which has no Cancel button. Its layout holds the Japanese texts.
constexpr TCaptionRow kShortcutDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Shortcut Settings", L"快捷键设置"},
    {"ButtonEdit", TCaptionProperty::Caption, nullptr, L"Edit", L"编辑"},
    {"ButtonClear", TCaptionProperty::Caption, nullptr, L"Clear", L"清除"},
    {"ButtonInit", TCaptionProperty::Caption, nullptr, L"Initialize", L"初始化"},
    {"ListView", TCaptionProperty::Columns, nullptr, L"Action\nShortcut", L"动作\n快捷键"},
};

} // namespace

const TCaptionTable& ShortcutDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormShortcut", kShortcutDialogCaptionRows};
    return kTable;
}

} // namespace kiln
