/*
 * Supplies the English and Chinese texts of the preferences dialog as rows that each pair one
 * control and one property with its texts. The row with a null control name carries the dialog's
 * title; the others caption the tab sheets, group boxes, check boxes, labels and buttons.
 * EnvDialogCaptions joins the rows to the form name FormEnv, under which DialogCaptions finds
 * them. The Japanese field is null throughout. Control names are keys and have to agree with the
 * layout, while the texts beside them can be reworded without touching the key.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The preferences. Its layout holds the Japanese texts.
constexpr TCaptionRow kEnvDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Environment Settings", L"首选项"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"TabSheetSave", TCaptionProperty::Caption, nullptr, L"Save", L"保存"},
    {"TabSheetGroup", TCaptionProperty::Caption, nullptr, L"Group Name", L"组名称"},
    {"TabSheetLayer", TCaptionProperty::Caption, nullptr, L"Layer", L"图层"},
    {"TabSheetOther", TCaptionProperty::Caption, nullptr, L"Other", L"其他"},
    {"TabSheetOther2", TCaptionProperty::Caption, nullptr, L"Other 2", L"其他 2"},
    {"GroupBoxThumb", TCaptionProperty::Caption, nullptr, L"Auto Save Thumbnail (when save wqm/wqd)",
     L"自动生成缩略图(以 wqm/wqd 格式保存时)"},
    {"CheckBoxThumb", TCaptionProperty::Caption, nullptr, L"Save Thumbnail Auto", L"自动生成缩略图"},
    {"CheckBoxThumbFolder", TCaptionProperty::Caption, nullptr, L"Create Folder", L"保存到新建文件夹"},
    {"LabelFolder", TCaptionProperty::Caption, nullptr, L"Folder Name", L"文件夹名称"},
    {"LabelLong", TCaptionProperty::Caption, nullptr, L"Max Width/Height", L"最大宽高"},
    {"GroupBoxText", TCaptionProperty::Caption, nullptr, L"Auto Save Text (when save wqm/wqd)",
     L"自动保存文本( 以wqm/wqd 格式保存时)"},
    {"CheckBoxText", TCaptionProperty::Caption, nullptr, L"Save Text Auto", L"将文字对象保存为文本文件"},
    {"GroupBoxBackup", TCaptionProperty::Caption, nullptr, L"Auto Backup (when save wqm/wqd)",
     L"自动备份( 以wqm/wqd 格式保存时)"},
    {"CheckBoxBackup", TCaptionProperty::Caption, nullptr, L"Create Backup File at Save", L"保存时创建备份"},
    {"LabelFolderBackup", TCaptionProperty::Caption, nullptr, L"Folder Name", L"文件夹名称"},
    {"GroupBoxAutoSave", TCaptionProperty::Caption, nullptr, L"Auto Save", L"自动保存"},
    {"CheckBoxAutoSave", TCaptionProperty::Caption, nullptr, L"Enable Auto Save Function",
     L"启用自动保存功能"},
    {"CheckBoxFontCaution", TCaptionProperty::Caption, nullptr,
     L"Warning when using fonts that do not exist (WQM File)",
     L"Warning when using fonts that do not exist (WQM File)"},
    {"LabelPalette", TCaptionProperty::Caption, nullptr, L"Palette", L"调色板"},
    {"ButtonLabelInit", TCaptionProperty::Caption, nullptr, L"Initialize", L"初始化"},
    {"GroupBoxLayer", TCaptionProperty::Caption, nullptr, L"Layer Name Suggestion", L"候选图层名称"},
    {"LabelFrame", TCaptionProperty::Caption, nullptr, L"Interval of Frame Rect Object (Divide Tool)",
     L"框线对象的间距(分割格子)"},
    {"LabelLeftRight", TCaptionProperty::Caption, nullptr, L"Left/Light", L"左右"},
    {"LabelUpDown", TCaptionProperty::Caption, nullptr, L"Up/Down", L"上下"},
    {"LabelUnit", TCaptionProperty::Caption, nullptr, L"Unit", L"单位"},
    {"CheckBoxSkipGrid", TCaptionProperty::Caption, nullptr, L"Hide Grid while using  Brush Snap",
     L"画笔对齐时隐藏网格"},
    {"CheckBoxNavi", TCaptionProperty::Caption, nullptr, L"High quality navigator (High load)",
     L"高品质显示导航器(高负荷)"},
    {"CheckBoxFullPath", TCaptionProperty::Caption, nullptr, L"Display Full Path (Canvas Window)",
     L"显示完整路径 (画布窗口)"},
    {"CheckBoxLock", TCaptionProperty::Caption, nullptr, L"Enable file lock system", L"启用文件锁定功能"},
    {"LabelLockUser", TCaptionProperty::Caption, nullptr, L"Lock user name", L"锁定用户名"},
    {"LabelTail", TCaptionProperty::Caption, nullptr, L"Tail Switch", L"尾部开关"},
    {"LabelRotDeg", TCaptionProperty::Caption, nullptr, L"Rotation Angle (View)", L"视图旋转角度增量"},
    {"LabelDeg", TCaptionProperty::Caption, nullptr, L"deg", L"度"},
    {"LabelDragZoom", TCaptionProperty::Caption, nullptr, L"Drag Zoom", L"拖动缩放"},
    {"CheckBoxRightSpoit", TCaptionProperty::Caption, nullptr, L"Right Button Eyedropper",
     L"按右键切换到吸管"},
};

} // namespace

// Two controls may show the same words and still need a row each: LabelFolder and
// LabelFolderBackup both read Folder Name. CheckBoxFontCaution has the same English sentence in
// both fields, so Chinese users read it in English.
const TCaptionTable& EnvDialogCaptions() {
    // The lookup compares the whole form name, case included, so it has to stay equal to the
    // dialog's instance name. The table is static because a reference to it leaves the function;
    // an ordinary local would be gone by then.
    static constexpr TCaptionTable kTable{"FormEnv", kEnvDialogCaptionRows};
    return kTable;
}

} // namespace kiln
