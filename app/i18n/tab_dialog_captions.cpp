/*
 * Holds the English and Simplified Chinese texts of the dialog that chooses which windows are
 * hidden, one check box per window, and returns them as one table for the form FormTab.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The windows the Tab key hides. Its layout holds the Japanese texts.
constexpr TCaptionRow kTabDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Hide Window Settings", L"设置隐藏面板"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"GroupBox", TCaptionProperty::Caption, nullptr, L"Hide Window", L"隐藏面板"},
    {"CheckBoxNavi", TCaptionProperty::Caption, nullptr, L"Navigator", L"导航器"},
    {"CheckBoxColor", TCaptionProperty::Caption, nullptr, L"Color", L"颜色"},
    {"CheckBoxLayer", TCaptionProperty::Caption, nullptr, L"Layer", L"图层"},
    {"CheckBoxPalette", TCaptionProperty::Caption, nullptr, L"Palette", L"调色板"},
    {"CheckBoxObject", TCaptionProperty::Caption, nullptr, L"Layer Info", L"对象/图层信息"},
    {"CheckBoxToolbar", TCaptionProperty::Caption, nullptr, L"Toolbar", L"工具"},
    {"CheckBoxBrush", TCaptionProperty::Caption, nullptr, L"Brush/Pattern", L"画笔"},
    {"CheckBoxControl", TCaptionProperty::Caption, nullptr, L"Tool Option", L"工具选项"},
    {"CheckBoxBrushControl", TCaptionProperty::Caption, nullptr, L"Brush Control", L"画笔控制"},
    {"CheckBoxAlign", TCaptionProperty::Caption, nullptr, L"Snap", L"对齐"},
    {"CheckBoxProject", TCaptionProperty::Caption, nullptr, L"Project", L"项目"},
    {"CheckBoxUndo", TCaptionProperty::Caption, nullptr, L"Undo/Redo", L"撤销/重做"},
};

} // namespace

// Several check boxes are labelled differently from their component names: CheckBoxControl is the
// tool options, CheckBoxAlign is Snap, and CheckBoxObject is "Layer Info" in English but object
// and layer information in Chinese. CheckBoxBrushControl is a separate window from
// CheckBoxControl. Go by the texts when linking a box to its window.
const TCaptionTable& TabDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormTab", kTabDialogCaptionRows};
    return kTable;
}

} // namespace kiln
