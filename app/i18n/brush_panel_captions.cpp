/*
 * Holds the texts of one panel's window title and menu entries as constant rows, which the caption
 * builder matches to objects by name and sets in table order. The row with a null object goes to
 * the form itself, and the others each go to the object they name inside it. Names are compared
 * exactly, so BrushAddBtiampItem is found only under that spelling. In the menu texts an ampersand
 * marks the key that picks the entry, as in (&A), so keys should stay distinct within one menu.
 */
#include "app/i18n/panel_captions.h"

namespace kiln {

namespace {

// The brush and pattern panel's title (until it names its mode) and its menus.
// A row without Japanese keeps the layout's text in Japanese.
constexpr TCaptionRow kBrushPanelCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Brush", L"画笔"},
    {"BrushItem", TCaptionProperty::Caption, nullptr, L"Brush", L"画笔"},
    {"BrushAddItem", TCaptionProperty::Caption, nullptr, L"Add...", L"添加(&A)..."},
    {"BrushAddBtiampItem", TCaptionProperty::Caption, nullptr, L"Add (Bitmap Brush)...",
     L"添加素材画笔(&B)..."},
    {"BrushAddScriptItem", TCaptionProperty::Caption, nullptr, L"Add (Script)...", L"添加画笔脚本(&S)..."},
    {"BrushAddGroupItem", TCaptionProperty::Caption, nullptr, L"Add Group...", L"添加组(&G)..."},
    {"BrushCopyItem", TCaptionProperty::Caption, nullptr, L"Duplicate", L"复制(&C)"},
    {"BrushDeleteItem", TCaptionProperty::Caption, nullptr, L"Delete...", L"删除(&D)..."},
    {"BrushPrevItem", TCaptionProperty::Caption, nullptr, L"Prev Brush", L"选择前一个画笔"},
    {"BrushNextItem", TCaptionProperty::Caption, nullptr, L"Next Brush", L"选择后一个画笔"},
    {"BrushLargeItem", TCaptionProperty::Caption, nullptr, L"Large Size", L"增加直径"},
    {"BrushSmallItem", TCaptionProperty::Caption, nullptr, L"Small Size", L"减小直径"},
    {"BrushSizeListItem", TCaptionProperty::Caption, nullptr, L"Diameter List...", L"编辑直径列表(&L)..."},
    {"BrushPropertyItem", TCaptionProperty::Caption, nullptr, L"Property...", L"属性(&P)..."},
    {"PatternItem", TCaptionProperty::Caption, nullptr, L"Pattern", L"图案(&P)"},
    {"PatternAddFileItem", TCaptionProperty::Caption, nullptr, L"Add (From File)", L"从文件添加(&F)..."},
    {"PatternAddDocumentItem", TCaptionProperty::Caption, nullptr, L"Add (From Canvas)",
     L"添加当前编辑的文件(&C)"},
    {"PatternMoveItem", TCaptionProperty::Caption, nullptr, L"Move...", L"移动(&M)..."},
    {"PatternNameItem", TCaptionProperty::Caption, nullptr, L"Edit Name...", L"重命名(&N)..."},
    {"PatternFolderOpenItem", TCaptionProperty::Caption, nullptr, L"Open Pattern Folder...",
     L"打开文件夹(&O)..."},
    {"PatternFolderCreateItem", TCaptionProperty::Caption, nullptr, L"Create Pattern Folder...",
     L"新建文件夹(&C)..."},
    {"PatternDeleteItem", TCaptionProperty::Caption, nullptr, L"Delete", L"删除(&D)..."},
    {"ViewBrushItem", TCaptionProperty::Caption, nullptr, L"View", L"查看(&V)"},
    {"ViewBrushPreviewItem", TCaptionProperty::Caption, nullptr, L"Show Preview", L"显示预览(&P)"},
    {"ViewPatternItem", TCaptionProperty::Caption, nullptr, L"View", L"查看(&H)"},
    {"ViewPatternNormalItem", TCaptionProperty::Caption, nullptr, L"Normal", L"正常(&N)"},
    {"ViewPatternListItem", TCaptionProperty::Caption, nullptr, L"List", L"列表(&L)"},
    {"ViewPatternCatalogueItem", TCaptionProperty::Caption, nullptr, L"Catalogue", L"一览表(&C)"},
    {"ViewPatternPreviewItem", TCaptionProperty::Caption, nullptr, L"Show Preview", L"显示预览(&P)"},
    {"RenameGroupItem", TCaptionProperty::Caption, nullptr, L"Rename Group...", L"重命名组(&R)..."},
    {"DeleteGroupItem", TCaptionProperty::Caption, nullptr, L"Delete Group", L"素材组(&D)"},
    {"UpperGroupItem", TCaptionProperty::Caption, nullptr, L"Move Group Upper", L"上移组(&U)"},
    {"LowerGroupItem", TCaptionProperty::Caption, nullptr, L"Move Group Lower", L"下移组(&L)"},
    {"BrushExportItem", TCaptionProperty::Caption, nullptr, L"Export...", L"Export..."},
    {"BrushImportItem", TCaptionProperty::Caption, nullptr, L"Import...", L"Import..."},
};

} // namespace

// Applying this table again sets the title back to the plain text of its first row, so code that
// puts a mode in the title has to do so after the captions, not before.
const TCaptionTable& BrushPanelCaptions() {
    // Static storage keeps the returned reference valid for the whole run, and constexpr means no
    // start-up order matters. The span takes its length from the array, so a row added above is
    // picked up without a count to update.
    static constexpr TCaptionTable kTable{"FormBrush", kBrushPanelCaptionRows};
    return kTable;
}

} // namespace kiln
