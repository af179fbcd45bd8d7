/*
 * Holds the English and Simplified Chinese texts of the print options dialog, from printer and
 * paper to margins, copies and position, and returns them as one table for the form FormPrintOut.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The print options dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kPrintOutDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Print Option", L"打印选项"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelName", TCaptionProperty::Caption, nullptr, L"Printer Name", L"打印机名称"},
    {"LabelReso", TCaptionProperty::Caption, nullptr, L"Resolution", L"纸张分辨率"},
    {"LabelSize", TCaptionProperty::Caption, nullptr, L"Paper Size", L"纸张大小"},
    {"LabelPaperWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelPaperHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"LabelMargin", TCaptionProperty::Caption, nullptr, L"Margin", L"页边距"},
    {"LabelMarginWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelMarginHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"LabelNum", TCaptionProperty::Caption, nullptr, L"Num", L"打印份数"},
    {"LabelPos", TCaptionProperty::Caption, nullptr, L"Position", L"打印位置"},
};

} // namespace

// Width and Height occur twice with the same text in both languages, once for the paper and once
// for the margin, so just the component name separates the two pairs. LabelNum, "Num" in English,
// is the number of copies, as the Chinese text spells out.
const TCaptionTable& PrintOutDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormPrintOut", kPrintOutDialogCaptionRows};
    return kTable;
}

} // namespace kiln
