/*
 * Holds the English and Simplified Chinese texts of the add-page dialog, with its three tabs for a
 * blank page, a template and a file, and returns them as one table for the form FormPageAdd.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The project window's add-page dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kPageAddDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Add Page", L"新建页面"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"TabSheetNew", TCaptionProperty::Caption, nullptr, L"New", L"新建"},
    {"TabSheetTemplate", TCaptionProperty::Caption, nullptr, L"New (from template)", L"从模板新建"},
    {"TabSheetFile", TCaptionProperty::Caption, nullptr, L"New (from file)", L"从文件新建"},
    {"CheckBoxProject", TCaptionProperty::Caption, nullptr, L"Use Project Settings", L"使用项目设置"},
    {"GroupBoxPage", TCaptionProperty::Caption, nullptr, L"Page Settings", L"纸张设置"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"LabelType", TCaptionProperty::Caption, nullptr, L"Template", L"规格"},
    {"LabelReso", TCaptionProperty::Caption, nullptr, L"Resolution", L"分辨率"},
    {"LabelLayer", TCaptionProperty::Caption, nullptr, L"Layer", L"图层"},
    {"LabelFilename", TCaptionProperty::Caption, nullptr, L"Filename", L"文件名"},
    {"LabelTemplate", TCaptionProperty::Caption, nullptr, L"Template", L"模板列表"},
    {"LabelWqm", TCaptionProperty::Caption, nullptr, L"*.wqm files", L"*.wqm 格式文件列表"},
};

} // namespace

// Two rows read "Template" in English but mean different things: LabelType is the paper format,
// and LabelTemplate heads the list of templates. The Chinese texts tell them apart, so rows must
// be matched by component name and not by their English text.
const TCaptionTable& PageAddDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormPageAdd", kPageAddDialogCaptionRows};
    return kTable;
}

} // namespace kiln
