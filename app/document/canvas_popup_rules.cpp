/*
 * Turns the current tool and a set of facts into the canvas popup's state, and reads margin texts
 * as whole numbers. CanvasPopupState picks one branch by tool kind: brush, then selection or fill,
 * then whatever is left except the view tool. It writes nothing but its result. DivisionMargins
 * relies on WholeNumber, which answers nullopt for text it can't take whole.
 */
#include "app/document/canvas_popup_rules.h"

#include "core/control/manga_align.h"
#include "core/control/manga_tool.h"

#include <climits>
#include <cwctype>

namespace kiln {

namespace {

// Draw modes that finish their shape with the right button.
bool RightButtonDrawMode(int mode) {
    return mode == CMangaTool::DrawPolyline || mode == CMangaTool::DrawPolygon ||
           mode == CMangaTool::DrawCurve;
}

// Tools that take their points with clicks and end them with the right button.
bool ClickPointTool(const CMangaTool& tool) {
    return tool.IsSelectPolygon() || tool.IsFillPolygon() || tool.IsFillLine() || tool.IsFillFrame();
}

} // namespace

TCanvasPopupState CanvasPopupState(const CMangaTool& tool, const TCanvasPopupFacts& facts) {
    TCanvasPopupState state;
    state.division = facts.divisionAvailable;
    state.divisionDialog = facts.divisionAvailable && facts.divisionDialog;
    if (tool.IsBrush()) {
        const bool curve = facts.brushSnap == AlignBrushCurve;
        state.checkedSnap = facts.brushSnap;
        state.snapCenter = facts.brushSnap == AlignBrushRadial || facts.brushSnap == AlignBrushCircle;
        state.snapWay = facts.brushSnap == AlignBrushPara;
        state.curveCenter = curve;
        state.curveFixed = curve;
        state.curveCenterEnd = curve && facts.curveCenterSet;
        state.curveFixedChecked = facts.curveFixedLength;
        const bool placingCurve = curve && facts.rulerSetting;
        // The menu stays None while the right button belongs to the stroke or the curve is being
        // placed, yet the snap fields above are already filled, so menu alone tells whether to
        // open.
        if (!RightButtonDrawMode(facts.brushDrawMode) && !placingCurve) state.menu = TCanvasPopupMenu::Brush;
    } else if (tool.IsSelect() || tool.IsFill()) {
        state.checkedSnap = facts.shapeSnap;
        if (!ClickPointTool(tool)) state.menu = TCanvasPopupMenu::Shape;
    } else if (!tool.IsView()) {
        state.menu = TCanvasPopupMenu::Div;
    }
    return state;
}

std::optional<int> WholeNumber(const std::wstring& text) {
    size_t i = 0, end = text.size();
    while (i < end && std::iswspace(text[i])) ++i;
    while (end > i && std::iswspace(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    // Nothing is left after blanks and sign: empty text, blanks alone or a lone "-".
    if (i == end) return std::nullopt;
    long long value = 0;
    for (; i < end; ++i) {
        if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
        value = value * 10 + (text[i] - L'0');
        // Checked on each digit so that value can't outgrow a long long. One past INT_MAX is let
        // through for the sake of the sign: -2147483648 passes here and below, while 2147483648 is
        // refused by the last check.
        if (value > 1LL + INT_MAX) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return int(value);
}

TDivisionMargins DivisionMargins(const std::wstring& xText, const std::wstring& yText) {
    const std::optional<int> x = WholeNumber(xText);
    if (!x) return {};
    return {*x, WholeNumber(yText).value_or(0)};
}

} // namespace kiln
