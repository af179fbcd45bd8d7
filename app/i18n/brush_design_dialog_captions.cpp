/*
 * Holds one dialog's English and Chinese texts as constant rows and hands them out through a
 * single accessor for the caption builder to apply. Each row's ja is null, so applying the table
 * in Japanese touches nothing and relies on the layout's own texts still being on the controls.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The brush property dialog. Its layout holds the Japanese texts.
constexpr TCaptionRow kBrushDesignDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Brush Property", L"定制画笔"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"LabelName", TCaptionProperty::Caption, nullptr, L"Name", L"名称"},
    {"LabelStyle", TCaptionProperty::Caption, nullptr, L"Style", L"样式"},
    {"LabelSize", TCaptionProperty::Caption, nullptr, L"Size", L"大小"},
    {"LabelMin", TCaptionProperty::Caption, nullptr, L"Min", L"最小范围"},
    {"LabelAlpha", TCaptionProperty::Caption, nullptr, L"Opacity", L"不透明度"},
    {"LabelPressure", TCaptionProperty::Caption, nullptr, L"Pressure Control", L"笔压调整"},
    {"CheckBoxPressSize", TCaptionProperty::Caption, nullptr, L"Size by Pressure", L"笔压大小"},
    {"CheckBoxPressTrans", TCaptionProperty::Caption, nullptr, L"Opacity by Pressure", L"笔压透明度"},
    {"CheckBoxIrinuki", TCaptionProperty::Caption, nullptr, L"Fade In/Out", L"出入锋"},
    {"CheckBoxSoft", TCaptionProperty::Caption, nullptr, L"Soft Edge", L"柔化边缘"},
    {"LabelStabi", TCaptionProperty::Caption, nullptr, L"Correction (Each Brush)",
     L"Correction (Each Brush)"},
};

} // namespace

const TCaptionTable& BrushDesignDialogCaptions() {
    // The table keeps only a span over the rows, so the rows need static storage too. A renamed
    // control needs its row renamed with it, or the builder logs the old name as not found.
    static constexpr TCaptionTable kTable{"FormBrushDesign", kBrushDesignDialogCaptionRows};
    return kTable;
}

} // namespace kiln
