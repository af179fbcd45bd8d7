#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The new-document dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kNewDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"New Document", L"新建图像"},
    {"TabSheetSize", TCaptionProperty::Caption, nullptr, L"Size", L"尺寸"},
    {"TabSheetTemplate", TCaptionProperty::Caption, nullptr, L"Template", L"模板"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"LabelType", TCaptionProperty::Caption, nullptr, L"Template", L"规格"},
    {"LabelReso", TCaptionProperty::Caption, nullptr, L"Resolution", L"分辨率"},
    {"LabelLayer", TCaptionProperty::Caption, nullptr, L"Layer", L"图层"},
    {"LabelBG", TCaptionProperty::Caption, nullptr, L"BG", L"背景颜色"},
    {"LabelPreview", TCaptionProperty::Caption, nullptr, L"Preview", L"预览"},
    {"LabelStyle", TCaptionProperty::Caption, nullptr, L"Recent Styles", L"最近使用的样式"},
    {"ButtonDelete", TCaptionProperty::Caption, nullptr, L"Delete Style", L"删除样式"},
    {"LabelPreview2", TCaptionProperty::Caption, nullptr, L"Preview", L"预览"},
    {"LabelTemplateFile", TCaptionProperty::Caption, nullptr, L"Template", L"模板文件"},
    {"ButtonTemplate", TCaptionProperty::Caption, nullptr, L"Open Template Folder", L"打开模板文件夹"},
    // Ours: without them the two profile boxes stayed Japanese in every language. Their texts are
    // the colour management dialog's, which keeps English in Chinese.
    {"GroupBoxRGB", TCaptionProperty::Caption, nullptr, L"RGB Profile", L"RGB Profile"},
    {"GroupBoxCMYK", TCaptionProperty::Caption, nullptr, L"CMYK Profile", L"CMYK Profile"},
};

} // namespace

const TCaptionTable& NewDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormNew", kNewDialogCaptionRows};
    return kTable;
}

} // namespace kiln
