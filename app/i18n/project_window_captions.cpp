/*
 * Supplies the title and menu texts of the project window in English and Simplified Chinese. The
 * null-named first row is the title; the rest name menu items, with the prefixes Manage and Page
 * following the two top menus. ProjectWindowCaptions joins the rows to the form name FormProject,
 * and PanelCaptions returns the table when asked for that name. A Chinese text may use another
 * access key than the English one, so the two languages have to be checked for clashes separately.
 */
#include "app/i18n/panel_captions.h"

namespace kiln {

namespace {

// The project window's title and menus.
// A row without Japanese keeps the layout's text in Japanese.
constexpr TCaptionRow kProjectWindowCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Project", L"项目"},
    {"ManageItem", TCaptionProperty::Caption, nullptr, L"&Manage", L"管理(&M)"},
    {"ManagePropertyItem", TCaptionProperty::Caption, nullptr, L"&Property...", L"属性(&P)..."},
    {"ManageExportItem", TCaptionProperty::Caption, nullptr, L"&Export", L"导出(&E)"},
    {"ManageExportPSDItem", TCaptionProperty::Caption, nullptr, L"&PSD File...", L"PSD 文件(&F)..."},
    {"ManageExportWebItem", TCaptionProperty::Caption, nullptr, L"&Web Image...", L"输出为 Web 图像(&W)..."},
    {"ManageExportPrintItem", TCaptionProperty::Caption, nullptr, L"&Print...", L"打印(&P)..."},
    {"ManageExportEmptyItem", TCaptionProperty::Caption, nullptr, L"Export &Empty Page", L"空白页也输出(&B)"},
    {"ManageExportDigit3Item", TCaptionProperty::Caption, nullptr, L"&3 digit File Name (000.xxx)",
     L"&3 digit File Name (000.xxx)"},
    {"ManageExportDigit4Item", TCaptionProperty::Caption, nullptr, L"&4 digit File Name (0000.xxx)",
     L"&4 digit File Name (0000.xxx)"},
    {"ManageNombreItem", TCaptionProperty::Caption, nullptr, L"&Nombre Settings...", L"页码设置(&N)..."},
    {"ManageViewItem", TCaptionProperty::Caption, nullptr, L"&View", L"查看(&V)"},
    {"ManageViewLarge3Item", TCaptionProperty::Caption, nullptr, L"Thumbnail/Super Large", L"超大缩略图(&G)"},
    {"ManageViewLarge2Item", TCaptionProperty::Caption, nullptr, L"Thumbnail/Very Large", L"特大缩略图(&X)"},
    {"ManageViewLargeItem", TCaptionProperty::Caption, nullptr, L"Thumbnail/Large", L"大缩略图(&L)"},
    {"ManageViewMiddleItem", TCaptionProperty::Caption, nullptr, L"Thumbnail/Middle", L"中缩略图(&M)"},
    {"ManageViewSmallItem", TCaptionProperty::Caption, nullptr, L"Thumbnail/Small", L"小缩略图(&S)"},
    {"ManageFolderItem", TCaptionProperty::Caption, nullptr, L"&Open Project Folder...",
     L"打开文件夹(&O)..."},
    {"ManageCloseItem", TCaptionProperty::Caption, nullptr, L"&Close", L"关闭(&C)"},
    {"PageItem", TCaptionProperty::Caption, nullptr, L"&Page", L"页面(&P)"},
    {"PageCreateItem", TCaptionProperty::Caption, nullptr, L"&Create...", L"创建(&N)..."},
    {"PageSpreadItem", TCaptionProperty::Caption, nullptr, L"2-Page &Spread", L"跨页(&S)"},
    {"PageNombreAdjustItem", TCaptionProperty::Caption, nullptr, L"&Nombre Adjustment", L"页码调整(&A)"},
    {"PageNombreDefaultItem", TCaptionProperty::Caption, nullptr, L"&Default Placement", L"默认位置(&D)"},
    {"PageNombreCenterItem", TCaptionProperty::Caption, nullptr, L"&Center", L"居中于页脚(&C)"},
    {"PageNombreOutsideItem", TCaptionProperty::Caption, nullptr, L"&Outside", L"对齐页脚外侧(&O)"},
    {"PageNombreInsideItem", TCaptionProperty::Caption, nullptr, L"&Inside", L"对齐页脚内侧(&I)"},
    {"PageNombreHideItem", TCaptionProperty::Caption, nullptr, L"&Hidden", L"隐蔽页码(&H)"},
    {"PageNombrePageAdjustItem", TCaptionProperty::Caption, nullptr, L"&Page Adjustment",
     L"按页调整位置(&A)..."},
    {"PageNombreDisableItem", TCaptionProperty::Caption, nullptr, L"&Disable", L"禁用页码(&D)"},
    {"PageInsertItem", TCaptionProperty::Caption, nullptr, L"&Insert...", L"插入(&I)..."},
    {"PageRemoveItem", TCaptionProperty::Caption, nullptr, L"&Remove...", L"删除(&R)..."},
    {"PageClearItem", TCaptionProperty::Caption, nullptr, L"&Clear...", L"清除(&C)..."},
};

} // namespace

const TCaptionTable& ProjectWindowCaptions() {
    // The names FormProjectDelete, FormProjectExport, FormProjectInsert and FormProjectWeb share
    // this prefix but belong to dialogs with their own tables, so the lookup has to compare whole
    // names.
    static constexpr TCaptionTable kTable{"FormProject", kProjectWindowCaptionRows};
    return kTable;
}

} // namespace kiln
