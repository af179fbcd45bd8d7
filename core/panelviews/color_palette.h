#pragma once
// The engine-drawn colour picker of the colour panel and of the dialogs that pick a colour
// (layer property, background colour, 3D object property). As a bar it is a colour field with a
// vertical hue strip at its right; as a wheel, a hue ring with a square field inside it. It
// keeps two colour slots, fore and back, each with its own cursors, and the active slot is the
// one the mouse edits and GetColor reports. The host forwards its mouse positions relative to
// the picker's surface, calls UpdateView and shows the surface itself; the picker owns no window
// and applies no magnification. Static helpers draw the colour panel's swatches.
// User-interface thread only.
#include "core/base/nrect.h"
#include "core/control/button_type.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

namespace kiln {

class CColorPalette {
public:
    static constexpr int kTypeBar = 0;
    static constexpr int kTypeWheel = 1;

    CColorPalette() = default;

    // 0 bar, 1 wheel (clamped); the host calls OnResize and Initialize after a change.
    void SetType(int t);
    int Type() const { return m_type; }
    // Builds the pictures for a w x h surface; a surface of 24 pixels' width or less is only
    // resized. Cursors the user placed are kept (clamped to a bar's field and strip).
    void OnResize(int w, int h);
    // Ends any drag and puts the cursors back: fore on black, back on white, fore active.
    void Initialize();
    // Puts the cursors back without ending a drag.
    void InitColor();
    // The other slot becomes active; each slot keeps its colour.
    void SwapColor();
    // The colour under the active slot's field cursor, opaque.
    TBpp32 GetColor() const;
    // Moves the active slot's cursors to the field pixel nearest the colour (the colour was set
    // elsewhere: eyedropper, palette, layer colour).
    void OnSpoit(TBpp32 colour);
    // Rebuilds the pictures with their cursors, and the field first when asked or while the hue
    // is dragged.
    void RefreshView(bool redrawField);
    // Composes the surface over the background colour.
    void UpdateView(TBpp32 background);
    const CImage32& Surface() const { return m_surface; }
    int ActiveSlot() const { return m_active; }
    // The active slot's cursors: in the field, the bar's hue row and the wheel's hue angle.
    int FieldX() const { return m_fieldX[m_active]; }
    int FieldY() const { return m_fieldY[m_active]; }
    int HueRow() const { return m_hueRow[m_active]; }
    double HueAngle() const { return m_hueAngle[m_active]; }

    // Positions relative to the surface; the button is not looked at.
    void OnMouseDown(int x, int y, TButtonType button);
    void OnMouseMove(int x, int y, TButtonType button);
    void OnMouseUp(int x, int y, TButtonType button);
    bool DraggingField() const { return m_dragField; }
    bool DraggingHue() const { return m_dragHue; }

    // The angle of a point about the ring's centre.
    double PosToCircleRad(int x, int y) const;
    // The hue of the direction (x, y) about the origin.
    static TBpp32 PosToCircleHue(double x, double y);
    // The hue of the ring at an angle, as the ring's pixel at that angle on its outer radius.
    TBpp32 HueRadToHue(double angle) const;
    // Ring width: 18 below 180 pixels of wheel, else a tenth of the wheel.
    int CHW() const;
    const NRECT& FieldRect() const { return m_fieldRect; }
    const NRECT& HueRect() const { return m_hueRect; }

    // A colour field for a hue: white at the top left, the hue at the top right, black along the
    // bottom, the rows in between running from a grey to the hue darkened alike.
    static void DrawGrad(TBpp32 hue, CImage32* image);
    // The round cursor on the pixel at (x, y), its rim darker over bright colours.
    static void DrawCurrent(CImage32* image, int x, int y);
    // The overlapping fore (top left) and back (bottom right) swatches of side s in n x n; the
    // fore one framed twice in red when framed.
    static void DrawForeBG(CImage32* surface, TBpp32 fore, TBpp32 back, int n, int s, bool framed);
    // The transparent-colour swatch: a checker inset by the margin, and the whole surface framed
    // twice in red when framed.
    static void DrawToumei(CImage32* surface, int inset, bool framed);

private:
    // Ring size and centre of the wheel.
    int WheelSide() const { return m_ringMask.width; }
    void ResetCursors();
    void BuildBar(int w, int h);
    void BuildWheel(int w, int h);
    // The field pixel nearest the colour, scanning a field drawn for the hue into the scratch
    // picture; best keeps the smallest distance over several calls.
    void NearestInField(TBpp32 hue, TBpp32 colour, int& best, int& bx, int& by);

    int m_active = 0;
    int m_type = kTypeBar;
    CImage32 m_surface;
    CImage32 m_hueStrip;
    CImage32 m_field;
    CImage32 m_hueStripCursor;
    CImage32 m_fieldCursor;
    CImage8 m_ringMask;
    CImage32 m_ring;
    CImage32 m_scratch;
    bool m_cursorsPlaced = false;
    NRECT m_hueRect;
    NRECT m_fieldRect;
    int m_hueRow[2] = {0, 0};
    int m_fieldX[2] = {0, 0};
    int m_fieldY[2] = {0, 0};
    double m_hueAngle[2] = {0.0, 0.0};
    bool m_dragField = false;
    bool m_dragHue = false;
};

} // namespace kiln
