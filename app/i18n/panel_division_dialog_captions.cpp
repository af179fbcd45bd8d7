/*
 * Holds the English and Simplified Chinese texts of the dialog that splits a comic frame, covering
 * the number of parts and the gaps between them, and returns them as one table for the form
 * FormKomaDiv.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The comic-frame division dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kKomaDivDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Divide Frame", L"分割格子"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"GroupBoxDiv", TCaptionProperty::Caption, nullptr, L"Divide Num", L"分割数"},
    {"LabelRow", TCaptionProperty::Caption, nullptr, L"Row", L"横"},
    {"LabelColumn", TCaptionProperty::Caption, nullptr, L"Column", L"竖"},
    {"GroupBoxInterval", TCaptionProperty::Caption, nullptr, L"Interval", L"间距"},
    {"LabelLeftRight", TCaptionProperty::Caption, nullptr, L"Left/Right", L"左右"},
    {"LabelUpDown", TCaptionProperty::Caption, nullptr, L"Up/Down", L"上下"},
    {"LabelUnit", TCaptionProperty::Caption, nullptr, L"Unit", L"单位"},
    {"ButtonInit", TCaptionProperty::Caption, nullptr, L"Initialize", L"初始化"},
};

} // namespace

// LabelRow and LabelColumn belong to the counts under GroupBoxDiv, and LabelLeftRight and
// LabelUpDown to the gaps under GroupBoxInterval. The Chinese texts for row and column are the
// single words for horizontal and vertical.
const TCaptionTable& KomaDivDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormKomaDiv", kKomaDivDialogCaptionRows};
    return kTable;
}

} // namespace kiln
