/*
 * Passes the box's mouse positions to the curve editor, with y flipped, and redraws the surface
 * after a change. An edited master is copied to the colour channels on a left drag and on release.
 */
#include "app/filterdialogs/filter_tonecurve_model.h"

namespace kiln {

namespace {

// The editor's y runs upward from the box's bottom row.
double EditorY(int y) {
    // Row 0 becomes 255 and row 255 becomes 0.
    return 255.0 - y;
}

} // namespace

CFilterToneCurveModel::CFilterToneCurveModel() : m_surface(CToneCurve::kSide, CToneCurve::kSide) {
    Open(true);
}

void CFilterToneCurveModel::Open(bool colourLayer) {
    m_editor.Init();
    m_editor.SetActiveCurve(0);
    m_channels = colourLayer;
    Draw();
}

void CFilterToneCurveModel::SelectChannel(int channel) {
    m_editor.SetActiveCurve(channel);
    Draw();
}

void CFilterToneCurveModel::FollowMaster() {
    // With a single channel active nothing is copied, or its edit would be overwritten by the
    // master.
    if (m_editor.ActiveCurve() == 0) m_editor.ApplyToRGB();
}

void CFilterToneCurveModel::Down(int x, int y, TButtonType button) {
    m_editor.OnMouseDown(x, EditorY(y), button);
    Draw();
}

void CFilterToneCurveModel::Move(int x, int y, bool leftHeld) {
    // A hover is reported as ButtonNone.
    m_editor.OnMouseMove(x, EditorY(y), leftHeld ? ButtonLeft : ButtonNone);
    if (leftHeld) FollowMaster();
    Draw();
}

void CFilterToneCurveModel::Up(int x, int y, TButtonType button) {
    m_editor.OnMouseUp(x, EditorY(y), button);
    FollowMaster();
    Draw();
}

TToneCurveCursor CFilterToneCurveModel::CursorAt(int x, int y) const {
    const CToneCurveData& curve = m_editor.Data(m_editor.ActiveCurve());
    int index = 0, segment = 0;
    double t = 0;
    // Vertices are tested before the line, since a point at a vertex may match both.
    if (curve.OnVertex(x, EditorY(y), &index)) return ToneCursorSizeAll;
    if (curve.OnLine(x, EditorY(y), &segment, &t)) return ToneCursorCross;
    return ToneCursorDefault;
}

void CFilterToneCurveModel::Draw() {
    m_editor.Draw(&m_surface);
}

} // namespace kiln
