/*
 * Holds the layer panel's English and Chinese texts as constant data and hands them out under the
 * form name FormLayer. A row gives the target's name, the property to set and the texts in the
 * order Japanese, English, Chinese; the one row with a null name is the window title. Nothing is
 * translated here: first_activation.cpp finds a table by form name and passes it to Translate. The
 * names are plain strings, so the compiler does not notice when a control is renamed and its row
 * is not.
 */
#include "app/i18n/panel_captions.h"

namespace kiln {

namespace {

// The layer panel's title, labels, check boxes, menus and the hints of its buttons.
// A row without Japanese keeps the layout's text in Japanese.
// The Chinese texts of the rows marked "ours" are our own choice.
constexpr TCaptionRow kLayerPanelCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Layer", L"图层"},
    {"LabelMode", TCaptionProperty::Caption, nullptr, L"Blend", L"混合模式"},
    {"LabelAlpha", TCaptionProperty::Caption, nullptr, L"Opacity", L"不透明度"},           // ours
    {"CheckBoxClipping", TCaptionProperty::Caption, nullptr, L"Clipping", L"剪贴"},        // ours
    {"CheckBoxLock", TCaptionProperty::Caption, nullptr, L"Lock", L"锁定"},                // ours
    {"CheckBoxProtect", TCaptionProperty::Caption, nullptr, L"Lock Alpha", L"锁定透明度"}, // ours
    {"LayerItem", TCaptionProperty::Caption, nullptr, L"Layer", L"图层(&L)"},              // ours
    {"LayerAdd1Item", TCaptionProperty::Caption, nullptr, L"Add 1bpp Layer", L"添加黑白(1bpp)图层(&M)"},
    {"LayerAdd8Item", TCaptionProperty::Caption, nullptr, L"Add 8bpp Layer",
     L"添加灰度(8bpp)图层(&G)"}, // ours
    {"LayerAdd32Item", TCaptionProperty::Caption, nullptr, L"Add Color Layer",
     L"添加彩色(32bpp)图层(&T)"}, // ours
    {"LayerAddVectorItem", TCaptionProperty::Caption, nullptr, L"Add Vector Layer",
     L"添加矢量图层(&V)"}, // ours
    {"LayerAddFolderItem", TCaptionProperty::Caption, nullptr, L"Add Folder Layer",
     L"添加文件夹(&F)"}, // ours
    {"LayerAddMaskItem", TCaptionProperty::Caption, nullptr, L"Add Mask Layer (8bpp)",
     L"Add Mask Layer (8bpp)(&Q)"},
    {"LayerAddStencilItem", TCaptionProperty::Caption, nullptr, L"Add Stencil Layer (8bpp)",
     L"Add Stencil Layer (8bpp)(&W)"},
    {"LayerAddCustomItem", TCaptionProperty::Caption, nullptr, L"Add Custom Layer",
     L"添加自定义图层(&U)"}, // ours
    {"LayerAddCustomCurrentItem", TCaptionProperty::Caption, nullptr, L"Save Current Layer's Setting...",
     L"保存当前图层的设置(&A)..."}, // ours
    {"LayerAddFileItem", TCaptionProperty::Caption, nullptr, L"Add From File...", L"从文件添加(I)..."},
    {"LayerCopyItem", TCaptionProperty::Caption, nullptr, L"Duplicate", L"复制(&C)"},        // ours
    {"LayerRasterItem", TCaptionProperty::Caption, nullptr, L"Rasterize", L"栅格化(&R)..."}, // ours
    {"LayerCombineFolderItem", TCaptionProperty::Caption, nullptr, L"Combine In Folder",
     L"Combine In Folder"},
    {"LayerMaskItem", TCaptionProperty::Caption, nullptr, L"Mask", L"设为下方图层的蒙版(&K)"}, // ours
    {"LayerMaskInverseItem", TCaptionProperty::Caption, nullptr, L"Stencil",
     L"设为下方图层的模板(&I)"},                                                                       // ours
    {"LayerPropertyItem", TCaptionProperty::Caption, nullptr, L"Property...", L"属性(&P)..."},         // ours
    {"LayerDeleteItem", TCaptionProperty::Caption, nullptr, L"Delete", L"删除(&D)"},                   // ours
    {"EditItem", TCaptionProperty::Caption, nullptr, L"Edit", L"编辑(&E)"},                            // ours
    {"EditMergeItem", TCaptionProperty::Caption, nullptr, L"Merge Down", L"向下合并(&C)"},             // ours
    {"EditMergeFolderItem", TCaptionProperty::Caption, nullptr, L"Merge Folder", L"合并文件夹(&G)"},   // ours
    {"EditStretchItem", TCaptionProperty::Caption, nullptr, L"Stretch...", L"缩放(&Z)..."},            // ours
    {"EditRotateItem", TCaptionProperty::Caption, nullptr, L"Rotate", L"旋转图层(&R)"},                // ours
    {"EditRotateMirrorItem", TCaptionProperty::Caption, nullptr, L"Flip Horizontal", L"水平翻转(&M)"}, // ours
    {"EditRotateUpsideItem", TCaptionProperty::Caption, nullptr, L"Flip Vertical", L"垂直翻转(&U)"},   // ours
    {"EditRotateRightItem", TCaptionProperty::Caption, nullptr, L"Rotate Right", L"向右旋转90度(&R)"}, // ours
    {"EditRotateLeftItem", TCaptionProperty::Caption, nullptr, L"Rotate Left", L"向左旋转90度(&L)"},   // ours
    {"EditRotate180Item", TCaptionProperty::Caption, nullptr, L"Rotate 180 deg", L"旋转180度(&1)"},    // ours
    {"EditRotateRadItem", TCaptionProperty::Caption, nullptr, L"Rotate...", L"指定旋转角度(&N)..."},   // ours
    {"EditExpandItem", TCaptionProperty::Caption, nullptr, L"Expand...", L"扩展区域(&E)..."},          // ours
    {"EditContractItem", TCaptionProperty::Caption, nullptr, L"Contract...", L"收缩区域(&S)..."},      // ours
    {"EditHomogenItem", TCaptionProperty::Caption, nullptr, L"Homogenization...",
     L"均匀化区域(&H)..."}, // ours
    {"EditFore2LayerItem", TCaptionProperty::Caption, nullptr, L"ForeColor -> LayerColor",
     L"前景色 -> 图层颜色"}, // ours
    {"EditLayer2ForeItem", TCaptionProperty::Caption, nullptr, L"LayerColor -> ForeColor",
     L"图层颜色 -> 前景色"}, // ours
    {"EtcDetailViewItem", TCaptionProperty::Caption, nullptr, L"Detail View",
     L"显示图层详细信息(&D)"},                                                    // ours
    {"ConvertItem", TCaptionProperty::Caption, nullptr, L"Convert", L"转换(&T)"}, // ours
    {"Convert1bppItem", TCaptionProperty::Caption, nullptr, L"To 1bpp Layer...",
     L"转换为1bpp图层(&1)..."}, // ours
    {"Convert8bppItem", TCaptionProperty::Caption, nullptr, L"To 8bpp Layer...",
     L"转换为8bpp图层(&8)..."}, // ours
    {"Convert32bppItem", TCaptionProperty::Caption, nullptr, L"To Color Layer...",
     L"转换为彩色图层(&3)..."}, // ours
    {"ConvertHalftoneItem", TCaptionProperty::Caption, nullptr, L"Fixing Halftone...",
     L"固定网点(&H)..."}, // ours
    {"ConvertAlphaItem", TCaptionProperty::Caption, nullptr, L"Opaque...",
     L"透明部分不透明化(&O)..."}, // ours
    {"ConvertBrightItem", TCaptionProperty::Caption, nullptr, L"Convert to Lineart...",
     L"转换为线稿(&L)..."}, // ours
    {"PopupFore2Layer", TCaptionProperty::Caption, nullptr, L"Fore Color to Layer Color",
     L"前景色转为图层颜色(&L)"}, // ours
    {"PopupLayer2Fore", TCaptionProperty::Caption, nullptr, L"Layer Color to Fore Color",
     L"图层颜色转为前景色(&F)"}, // ours
    {"PopupCombineFolder", TCaptionProperty::Caption, nullptr, L"Combine In Folder", L"Combine In Folder"},
    {"PopupSelectImport", TCaptionProperty::Caption, nullptr, L"Import As Selection", L"Import As Selection"},
    {"PopupSelectImportAdd", TCaptionProperty::Caption, nullptr, L"Import As Selection (Add)",
     L"Import As Selection (Add)"},
    {"SpeedButtonAdd1", TCaptionProperty::Hint, nullptr, L"Add 1 bpp Layer", L"添加 1 bpp 图层"},
    {"SpeedButtonAdd8", TCaptionProperty::Hint, nullptr, L"Add 8 bpp Layer", L"添加 8 bpp 图层"},      // ours
    {"SpeedButtonAdd32", TCaptionProperty::Hint, nullptr, L"Add 32 bpp Layer", L"添加 32 bpp 图层"},   // ours
    {"SpeedButtonAddVector", TCaptionProperty::Hint, nullptr, L"Add Vector Layer", L"添加矢量图层"},   // ours
    {"SpeedButtonAddCustom", TCaptionProperty::Hint, nullptr, L"Add Custom Layer", L"添加自定义图层"}, // ours
    {"SpeedButtonAddFolder", TCaptionProperty::Hint, nullptr, L"Add Layer Folder", L"添加图层文件夹"}, // ours
    {"SpeedButtonRemove", TCaptionProperty::Hint, nullptr, L"Delete Layer", L"删除图层"},              // ours
};

} // namespace

// In the Chinese menu texts an ampersand marks the next character as the item's keyboard mnemonic,
// as Qt menus read it: "图层(&L)" is shown as 图层(L) and answers to L. The title, label, check box
// and hint rows carry none, which is why the title and LayerItem need separate rows although both
// are "Layer" in English. Keep a letter unique within one menu, because Qt only moves the
// selection between items that share a mnemonic instead of triggering one. A literal ampersand in
// a menu text has to be doubled.
const TCaptionTable& LayerPanelCaptions() {
    // The name must agree with the one the window is looked up by. If they differ, TableOf returns
    // null and TranslateOnce leaves the layout's texts in place, with no second attempt because
    // the flag is already cleared. The rows are an array sized by its initialiser, so a new row
    // needs no count changed. One action can own several rows: adding a 1bpp layer is worded in
    // LayerAdd1Item for the menu and in SpeedButtonAdd1 for the button's hint, and the two do not
    // follow each other.
    static constexpr TCaptionTable kTable{"FormLayer", kLayerPanelCaptionRows};
    // Each call returns the same object, which stays valid until the program ends. That is what
    // allows the lookup to work with plain pointers to tables: no caller owns or frees one, and
    // null is left free to mean that no table was found. The table is const, so a text that
    // changes with the panel's state cannot be stored here; such texts come by id from LayerStr.
    return kTable;
}

} // namespace kiln
