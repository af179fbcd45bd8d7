/*
 * Builds the text of an object list row from a TObject3DRow alone: the description picks its
 * wording and number of sizes by kind, and both texts take the default camera's mark from one
 * helper.
 */
#include "core/panelviews/object3d_rows.h"

#include "core/base/number_text.h"

namespace kiln {

namespace {

std::wstring Number(double v) {
    return DoubleToStringN(v, 2);
}

// Joins the first n sizes and closes the bracket the caller opened; n runs from 1 to 3. Sizes 10,
// 20, 30 with n = 2 give "10 x 20 cm]".
std::wstring Sizes(const TObject3DRow& row, int n) {
    std::wstring text = Number(row.sizes[0]);
    for (int i = 1; i < n; ++i) text += L" x " + Number(row.sizes[i]);
    return text + L" cm]";
}

std::wstring DefaultMark(const TObject3DRow& row) {
    return row.kind == Object3DRowCamera && row.defaultCamera ? L"*" : L"";
}

} // namespace

std::wstring Object3DDescription(const TObject3DRow& row) {
    switch (row.kind) {
    case Object3DRowCamera:
        return DefaultMark(row) + L"Camera [" + Number(row.sizes[0]) + L" deg]";
    case Object3DRowBox:
        return L"Box [" + Sizes(row, 3);
    case Object3DRowPlane:
        return L"Plane [" + Sizes(row, 2);
    case Object3DRowRoof:
        return L"Roof [" + Sizes(row, 3);
    case Object3DRowStairway:
        return L"Stairway [" + Sizes(row, 3);
    case Object3DRowMesh:
        return L"Obj [" + IntToStringN(row.meshVertices) + L" vertices]";
    default:
        return L"";
    }
}

std::wstring Object3DNameText(const TObject3DRow& row) {
    return DefaultMark(row) + row.name;
}

} // namespace kiln
