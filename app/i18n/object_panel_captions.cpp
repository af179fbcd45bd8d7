/*
 * Supplies the object panel's menu texts in English and Simplified Chinese as constant data. Each
 * row ties a menu item's component name to its texts; the null third column is the Japanese one.
 * ObjectPanelCaptions joins the rows to the form name FormObject, and PanelCaptions finds the
 * table by that name. The component name is a plain string, so the compiler does not notice when
 * an item is renamed in the layout but not here.
 */
#include "app/i18n/panel_captions.h"

namespace kiln {

namespace {

// The object panel's menus; its title is its own, by the face it shows.
// A row without Japanese keeps the layout's text in Japanese.
constexpr TCaptionRow kObjectPanelCaptionRows[] = {
    {"ObjectItem", TCaptionProperty::Caption, nullptr, L"&Object", L"对象(&O)"},
    {"ObjectAddItem", TCaptionProperty::Caption, nullptr, L"&Add", L"添加(&A)"},
    {"ObjectAddRectItem", TCaptionProperty::Caption, nullptr, L"&Rect...", L"矩形(&R)..."},
    {"ObjectAddEllipseItem", TCaptionProperty::Caption, nullptr, L"&Ellipse...", L"椭圆(&E)..."},
    {"ObjectAddPolygonItem", TCaptionProperty::Caption, nullptr, L"&Polygon...", L"多边形(&P)..."},
    {"ObjectAddFrameItem", TCaptionProperty::Caption, nullptr, L"&Frame...", L"格子(&F)..."},
    {"ObjectAddFrameRectItem", TCaptionProperty::Caption, nullptr, L"Frame Rect...", L"矩形格子(&K)..."},
    {"ObjectAddTextItem", TCaptionProperty::Caption, nullptr, L"&Text...", L"文本(&T)..."},
    {"ObjectAddImageItem", TCaptionProperty::Caption, nullptr, L"&Image...", L"图像(&I)..."},
    {"ObjectAddComicItem", TCaptionProperty::Caption, nullptr, L"&Comic Guide...", L"漫画辅助线(&C)..."},
    {"ObjectAdd3DItem", TCaptionProperty::Caption, nullptr, L"&3D Perspective...", L"3D 透视(&D)..."},
    {"ObjectCopyItem", TCaptionProperty::Caption, nullptr, L"&Duplicate", L"复制(&C)"},
    {"ObjectTransformItem", TCaptionProperty::Caption, nullptr, L"Move/Transform", L"移动/变换(&M)"},
    {"ObjectMoveItem", TCaptionProperty::Caption, nullptr, L"&Move...", L"移动(&M)..."},
    {"ObjectCenterItem", TCaptionProperty::Caption, nullptr, L"Move &Center", L"居中(&C)"},
    {"ObjectMirrorItem", TCaptionProperty::Caption, nullptr, L"Flip Horizontal", L"水平翻转(&X)"},
    {"ObjectUpsideItem", TCaptionProperty::Caption, nullptr, L"Flip Vertical", L"垂直翻转(&Y)"},
    {"ObjectStretchItem", TCaptionProperty::Caption, nullptr, L"Stretch...", L"缩放(&S)..."},
    {"ObjectStretchFixedItem", TCaptionProperty::Caption, nullptr, L"Stretch/PositionFixed...",
     L"缩放(固定位置)(&F)..."},
    {"ObjectConvertItem", TCaptionProperty::Caption, nullptr, L"Conver&t", L"转换(&T)"},
    {"ObjectConvertPolygonItem", TCaptionProperty::Caption, nullptr, L"To &Polygon", L"转换为多边形(&P)"},
    {"ObjectConvertFrameItem", TCaptionProperty::Caption, nullptr, L"To &Frame", L"转换为格子(&F)"},
    {"ObjectConvertFrameRectItem", TCaptionProperty::Caption, nullptr, L"To Frame&Rect",
     L"转换为矩形格子(&K)"},
    {"ObjectConvertImageItem", TCaptionProperty::Caption, nullptr, L"&Copy (Clipboard)",
     L"拷贝图像到剪贴板(&I)"},
    {"ObjectImportItem", TCaptionProperty::Caption, nullptr, L"&Import", L"导入(&I)"},
    {"ObjectImportFileItem", TCaptionProperty::Caption, nullptr, L"From &File...", L"置入文件(&F)..."},
    {"ObjectExportItem", TCaptionProperty::Caption, nullptr, L"&Export...", L"导出(&E)..."},
    {"ObjectPropertyItem", TCaptionProperty::Caption, nullptr, L"&Property...", L"属性(&P)..."},
    {"ObjectDeleteItem", TCaptionProperty::Caption, nullptr, L"&Delete", L"删除(&D)"},
    {"SelectItem", TCaptionProperty::Caption, nullptr, L"&Select", L"选择(&S)"},
    {"SelectAllItem", TCaptionProperty::Caption, nullptr, L"Select &All Object", L"选择全部对象(&A)"},
    {"SelectInverseItem", TCaptionProperty::Caption, nullptr, L"Select &Inverse Object", L"反选(&I)"},
};

} // namespace

// In a Windows menu text the ampersand marks the access key. The Chinese texts put it in
// parentheses before any dots, as in (&R)..., and its letter can differ from the English one: 3D
// Perspective answers to 3 in English and to D in Chinese, while Frame Rect has a key, K, in
// Chinese alone. Check the items of one menu for clashing letters in each language separately when
// a text changes.
const TCaptionTable& ObjectPanelCaptions() {
    // PanelCaptions compares the form name whole, so FormObject does not match the longer names
    // FormObjectProperty and FormObjectText, which belong to dialogs.
    static constexpr TCaptionTable kTable{"FormObject", kObjectPanelCaptionRows};
    return kTable;
}

} // namespace kiln
