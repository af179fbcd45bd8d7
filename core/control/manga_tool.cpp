/*
 * Answers what kind of input, editing and snapping the current tool takes, from its group and that
 * group's mode. SetMode and GetMode share one lookup from group number to mode field, and the
 * yes-or-no questions only combine the header's inline tests, so they change no state.
 */
#include "core/control/manga_tool.h"

namespace kiln {

CMangaTool* MangaTool() {
    static CMangaTool tool;
    return &tool;
}

void CMangaTool::Copy(const CMangaTool* from) {
    // Whole-object assignment would overwrite this flag too, so the destination's value is saved
    // first and put back after.
    const bool keep = keepEdge;
    *this = *from;
    keepEdge = keep;
}

// Self deduces to a const or plain CMangaTool, so one switch serves both the reader and the
// writer. For a group without a mode field, such as GroupText, SetMode then changes nothing and
// GetMode gives 0.
template <class Self> auto CMangaTool::ModeField(Self& self, int g) -> decltype(&self.brushMode) {
    switch (g) {
    case GroupBrush:
        return &self.brushMode;
    case GroupFill:
        return &self.fillMode;
    case GroupPath:
        return &self.pathMode;
    case GroupSelect:
        return &self.selectMode;
    case GroupMove:
        return &self.moveMode;
    case GroupView:
        return &self.viewMode;
    default:
        return nullptr;
    }
}

void CMangaTool::SetMode(int mode) {
    if (int32_t* field = ModeField(*this, group)) *field = mode;
}

int CMangaTool::GetMode(int g) const {
    const int32_t* field = ModeField(*this, g);
    return field ? *field : 0;
}

bool CMangaTool::UIPolygon(int brushDrawMode) const {
    if (IsBrush()) return brushDrawMode == DrawPolyline || brushDrawMode == DrawPolygon;
    return IsSelectPolygon() || IsFillPolygon() || IsFillLine() || IsFillFrame();
}

bool CMangaTool::UICurve(int brushDrawMode) const {
    return IsBrush() && brushDrawMode == DrawCurve;
}

bool CMangaTool::UIRect() const {
    return IsFillRect() || IsFillEllipse() || IsFillFrameRect() || IsSelectRect() || IsSelectEllipse();
}

bool CMangaTool::UIShiftSnap() const {
    return IsGrad() || IsViewRuler() || IsDiv();
}

bool CMangaTool::TypeEdit() const {
    return IsBrush() || IsFill() || IsPath() || IsMove() || IsText() || IsGrad();
}

bool CMangaTool::TypeBrush() const {
    return IsBrushBrush() || IsBrushStamp() || IsBrushErase() || IsSelectPen();
}

bool CMangaTool::TypeBrushScript() const {
    return IsBrushBrush() || IsSelectPen();
}

bool CMangaTool::BrushSnappable() const {
    return IsBrush() || IsSelectPen();
}

bool CMangaTool::ShapeSnappable() const {
    // The selection pen is left out because BrushSnappable takes it; no tool answers yes to both.
    return IsFill() || IsPath() || IsDiv() || IsMove() || IsText() || IsGrad() ||
           (IsSelect() && !IsSelectPen());
}

} // namespace kiln
