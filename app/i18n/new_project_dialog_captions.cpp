#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The new-project dialog; its title is set at each use, so no row names it. Its layout holds the Japanese
// texts.
constexpr TCaptionRow kNewProjectDialogCaptionRows[] = {
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"GroupBoxProject", TCaptionProperty::Caption, nullptr, L"Project Settings", L"项目设置"},
    {"LabelPageNum", TCaptionProperty::Caption, nullptr, L"Page Num", L"页数"},
    {"LabelPageBegin", TCaptionProperty::Caption, nullptr, L"Begin Page", L"开始页"},
    {"CheckBoxNombre", TCaptionProperty::Caption, nullptr, L"Show Nombre", L"输出页码"},
    {"GroupBoxPage", TCaptionProperty::Caption, nullptr, L"Page Settings", L"纸张设置"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"LabelType", TCaptionProperty::Caption, nullptr, L"Template", L"规格"},
    {"LabelReso", TCaptionProperty::Caption, nullptr, L"Resolution", L"分辨率"},
    {"LabelLayer", TCaptionProperty::Caption, nullptr, L"Layer", L"图层"},
};

} // namespace

const TCaptionTable& NewProjectDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormNewProject", kNewProjectDialogCaptionRows};
    return kTable;
}

} // namespace kiln
