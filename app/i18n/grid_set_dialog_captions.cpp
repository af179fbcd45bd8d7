/*
 * Supplies the grid settings form's English and Chinese texts as one constant table. Width, height
 * and reset each occur twice because a row addresses a single control by name, so a change of
 * wording has to be made in both rows.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The grid settings. Its layout holds the Japanese texts.
constexpr TCaptionRow kGridSetDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Grid Settings", L"网格设置"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelHeight", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"ButtonResetPixel", TCaptionProperty::Caption, nullptr, L"Reset", L"重置"},
    {"LabelWidth2", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},
    {"LabelHeight2", TCaptionProperty::Caption, nullptr, L"Height", L"高度"},
    {"ButtonResetCm", TCaptionProperty::Caption, nullptr, L"Reset", L"重置"},
    {"LabelZoom", TCaptionProperty::Caption, nullptr, L"Emphasis Unit", L"放大时的强调单位"},
};

} // namespace

const TCaptionTable& GridSetDialogCaptions() {
    // Static storage lets the returned reference outlive the call.
    static constexpr TCaptionTable kTable{"FormGridSet", kGridSetDialogCaptionRows};
    return kTable;
}

} // namespace kiln
