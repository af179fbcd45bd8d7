#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The dialog that adds a gear-shaped polygon. Its layout holds the Japanese texts.
constexpr TCaptionRow kObjectAddPolygonDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Polygon", L"多边形"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"取消"},
    {"TabSheetGear", TCaptionProperty::Caption, nullptr, L"Gear", L"齿轮"},
    {"LabelDia", TCaptionProperty::Caption, nullptr, L"Diameter", L"直径"},
    {"LabelRound", TCaptionProperty::Caption, nullptr, L"Round", L"圆角"},
    {"LabelVertex", TCaptionProperty::Caption, nullptr, L"Vertex", L"角数"},
};

} // namespace

const TCaptionTable& ObjectAddPolygonDialogCaptions() {
    static constexpr TCaptionTable kTable{"FormObjectAddPolygon", kObjectAddPolygonDialogCaptionRows};
    return kTable;
}

} // namespace kiln
