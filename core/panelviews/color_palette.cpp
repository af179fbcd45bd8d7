/*
 * Draws a colour picker as either a shade field beside a hue strip or a shade field inside a hue
 * ring, and turns mouse input or a given colour into cursor positions. Two slots each hold a hue
 * and a field position, and the active one is shown and read. OnResize builds the images for the
 * current type, RefreshView redraws the field and copies it before marking the cursor, and
 * UpdateView composes the surface. The chosen colour is not stored: it is read back from the
 * unmarked field, which must therefore match the active slot's hue.
 */
#include "core/panelviews/color_palette.h"

#include "core/base/numeric.h"
#include "core/image/blend_normal.h"
#include "core/image/blt_info.h"
#include "core/image/color_helpers.h"
#include "core/image/color_models.h"
#include "core/image/fill_circle_aa.h"
#include "core/image/opaque_colours.h"
#include "core/panelviews/panel_surface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The bar's strip and the gap before it.
constexpr int kStripWidth = 20;
constexpr int kStripSpace = 24;

// The pure hue at an angle in radians, 0 at red, opaque.
TBpp32 HueOfAngle(double angle) {
    // One turn is added at most, so -pi/2 becomes 270 degrees, while angles below -2 pi would stay
    // negative.
    if (angle < 0) angle += kTwoPi;
    TBpp32 colour = kBlack;
    HSV2RGB(angle * 360.0 / kTwoPi, 1.0, 1.0, &colour);
    return colour;
}

// The colour blended toward black by the opacity, its alpha kept.
TBpp32 Darkened(TBpp32 colour, uint8_t opacity) {
    PixelSet(&colour, &kBlack, opacity);
    return colour;
}

void FillDisc(CImage32* image, double cx, double cy, double r, TBpp32 colour) {
    CCircleInfo<TBpp32> info;
    info.color = colour;
    FillCircleAA(image, cx, cy, r, &info);
}

// The frame of an s x s square at (x, y) on its border, or a pixel inside it.
void SquareFrame(CImage32* image, int x, int y, int s, TBpp32 colour, uint8_t opacity) {
    // The far edge is an offset, not a size: s = 20 at x = 0 frames pixels 0 to 19, and
    // InnerSquareFrame then frames 1 to 18.
    const int e = std::max(1, s - 1);
    DrawFrameEdges(image, x, y, x + e, y + e, colour, opacity);
}
void InnerSquareFrame(CImage32* image, int x, int y, int s, TBpp32 colour) {
    const int e = std::max(1, s - 3) + 1;
    DrawFrameEdges(image, x + 1, y + 1, x + e, y + e, colour);
}

} // namespace

void CColorPalette::SetType(int t) {
    // Only the type changes here; the field, strip and ring remain as last built, so OnResize has
    // to follow.
    m_type = std::clamp(t, kTypeBar, kTypeWheel);
}

int CColorPalette::CHW() const {
    // The ring's thickness: 18 for small wheels, then a tenth of the side. Both give 18 at a side
    // of 180, so there is no jump.
    return m_ringMask.width < 180 ? 18 : m_ringMask.width / 10;
}

void CColorPalette::OnResize(int w, int h) {
    if (w < 1 || h < 1) return;
    m_surface.Resize(w, h);
    // At this width or less the bar would have no field column left, so the previously built
    // images are kept.
    if (w <= kStripSpace) return;
    if (m_type == kTypeBar)
        BuildBar(w, h);
    else
        BuildWheel(w, h);
    // Until a press or OnSpoit places the cursors, each resize puts them back at their starting
    // corners. This comes after the build because the bottom row is taken from the new field
    // height.
    if (!m_cursorsPlaced) ResetCursors();
    RefreshView(true);
}

void CColorPalette::BuildBar(int w, int h) {
    // With w = 200 the field covers columns 0 to 175 and the strip 180 to 199, leaving a gap of 4.
    m_fieldRect.Set(0, 0, w - kStripSpace, h);
    m_hueRect.Set(w - kStripWidth, 0, kStripWidth, h);
    m_field.Resize(w - kStripSpace, h);
    m_fieldCursor.Resize(w - kStripSpace, h);
    m_hueStrip.Resize(kStripWidth, h);
    m_hueStripCursor.Resize(kStripWidth, h);
    // Red at the top (hue 360 is 0), the hue falling downward.
    for (int i = 0; i < h; ++i) {
        TBpp32 colour = kBlack;
        HSV2RGB(360.0 - double(i) / h * 360.0, 1.0, 1.0, &colour);
        m_hueStrip.Fill(0, i, kStripWidth, 1, colour);
    }
    // Both slots are clamped, not just the active one, because SwapColor switches slots without
    // checking positions against the new size.
    for (int slot = 0; slot < 2; ++slot) {
        m_hueRow[slot] = std::clamp(m_hueRow[slot], 0, h - 1);
        m_fieldY[slot] = std::clamp(m_fieldY[slot], 0, h - 1);
        m_fieldX[slot] = std::clamp(m_fieldX[slot], 0, w - kStripSpace - 1);
    }
}

void CColorPalette::BuildWheel(int w, int h) {
    const int s = std::min(w, h), half = s / 2;
    // The mask is sized first because CHW() reads its width. A full disc with a smaller one
    // cleared out of it leaves the ring, and the soft edges later serve as alpha.
    m_ringMask.Resize(s, s);
    m_ringMask.Fill(TBpp8{0});
    CCircleInfo<TBpp8> disc;
    disc.color = TBpp8{255};
    FillCircleAA(&m_ringMask, half, half, half, &disc);
    disc.color = TBpp8{0};
    FillCircleAA(&m_ringMask, half, half, half - CHW(), &disc);

    // 1.43, a little more than the square root of 2, keeps the square clear of the ring; a
    // wheel too small for a field keeps one of a pixel.
    const int m = std::max(1, int((half - CHW()) / 1.43 * 2));
    // For a side of 200, half is 100 and the ring 20 thick, so m = int(80 / 1.43 * 2) = 111 and
    // the field starts at 45.
    m_field.Resize(m, m);
    m_fieldCursor.Resize(m, m);
    m_fieldRect.Set(half - m / 2, half - m / 2, m, m);
    m_hueRect = NRECT();

    m_ring.Resize(s, s);
    m_ring.Fill(TBpp32{0, 0, 0, 0});
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const uint8_t k = m_ringMask.PixelGet(x, y).v;
            if (!k) continue;
            TBpp32 colour = HueOfAngle(Atan3(y - half, x - half));
            colour.a = k;
            m_ring.PixelSetNC(x, y, colour);
        }
}

void CColorPalette::ResetCursors() {
    m_hueRow[0] = m_hueRow[1] = 0;
    m_hueAngle[0] = m_hueAngle[1] = 0.0;
    m_fieldX[0] = m_fieldX[1] = 0;
    m_fieldY[0] = m_fieldCursor.height - 1; // fore on black
    m_fieldY[1] = 0;                        // back on white
    m_active = 0;
}

void CColorPalette::Initialize() {
    m_dragField = m_dragHue = false;
    InitColor();
}

void CColorPalette::InitColor() {
    ResetCursors();
    RefreshView(true);
}

void CColorPalette::SwapColor() {
    m_active = 1 - m_active;
    // The slots can differ in hue, so the field itself is redrawn, not just its cursor.
    RefreshView(true);
}

TBpp32 CColorPalette::GetColor() const {
    // Read from m_field and not m_fieldCursor, where the cursor's discs cover the colour.
    TBpp32 colour = m_field.PixelGet(m_fieldX[m_active], m_fieldY[m_active]);
    colour.a = 255;
    return colour;
}

double CColorPalette::PosToCircleRad(int x, int y) const {
    const int half = WheelSide() / 2;
    return Atan3(y - half, x - half);
}

TBpp32 CColorPalette::PosToCircleHue(double x, double y) {
    return HueOfAngle(Atan3(y, x));
}

TBpp32 CColorPalette::HueRadToHue(double angle) const {
    const int r = WheelSide() / 2;
    // The angle is cut to a whole pixel offset at the wheel's radius and turned back, so nearby
    // angles share a hue: with r = 100, angle 0.005 gives (99, 0), which is pure red.
    return HueOfAngle(Atan3(TruncToInt(r * std::sin(angle)), TruncToInt(r * std::cos(angle))));
}

void CColorPalette::RefreshView(bool redrawField) {
    const bool bar = m_type == kTypeBar;
    const int slot = m_active;
    if (redrawField || m_dragHue)
        DrawGrad(bar ? m_hueStrip.PixelGet(0, m_hueRow[slot]) : HueRadToHue(m_hueAngle[slot]), &m_field);
    // Copying the clean field wipes the cursor drawn last time.
    m_fieldCursor.Copy(m_field);
    DrawCurrent(&m_fieldCursor, m_fieldX[slot], m_fieldY[slot]);
    if (!bar) return;
    m_hueStripCursor.Copy(m_hueStrip);
    DrawCurrent(&m_hueStripCursor, m_hueStrip.width / 2, m_hueRow[slot]);
}

void CColorPalette::UpdateView(TBpp32 background) {
    m_surface.Fill(background);
    if (m_type == kTypeBar) {
        m_surface.Blt(m_fieldRect.x, m_fieldRect.y, &m_fieldCursor);
        m_surface.Blt(m_hueRect.x, m_hueRect.y, &m_hueStripCursor);
        return;
    }
    const int s = WheelSide(), half = s / 2;
    CBltInfo<TBpp32> over;
    over.op = BltNormal;
    m_surface.Blt(&over, 0, 0, &m_ring);
    m_surface.Blt(half - m_fieldCursor.width / 2, half - m_fieldCursor.height / 2, &m_fieldCursor);
    // The ring's cursor sits mid-ring and shows the ring's colour under it.
    const double q = half - (s < 180 ? 9 : s / 20);
    const double a = m_hueAngle[m_active];
    DrawCurrent(&m_surface, half + TruncToInt(q * std::cos(a)), half + TruncToInt(q * std::sin(a)));
}

void CColorPalette::OnMouseDown(int x, int y, TButtonType button) {
    m_cursorsPlaced = true;
    // What the press hits decides what is dragged until release, so a drag may leave its area;
    // OnMouseMove clamps the position.
    m_dragField = m_fieldRect.Inside(x, y);
    if (m_type == kTypeBar) {
        m_dragHue = m_hueRect.Inside(x, y);
    } else {
        const int half = WheelSide() / 2;
        const double d = Distance(x - half, y - m_ringMask.height / 2);
        // With a side of 200 the ring takes distances strictly between 81 and 101.
        m_dragHue = half - CHW() + 1 < d && d < half + 1;
    }
    OnMouseMove(x, y, button);
}

void CColorPalette::OnMouseMove(int x, int y, TButtonType) {
    const int slot = m_active;
    // The inner max keeps the upper bound from falling below 0 for an empty rectangle, which
    // std::clamp does not allow.
    const int fx = std::clamp(x - m_fieldRect.x, 0, std::max(m_fieldRect.width - 1, 0));
    const int fy = std::clamp(y - m_fieldRect.y, 0, std::max(m_fieldRect.height - 1, 0));
    if (m_type == kTypeWheel && m_dragHue) {
        m_hueAngle[slot] = PosToCircleRad(x, y);
        RefreshView(true);
    }
    if (m_dragField) {
        m_fieldX[slot] = fx;
        m_fieldY[slot] = fy;
        RefreshView(false);
    }
    if (m_type == kTypeBar && m_dragHue) {
        m_hueRow[slot] = fy; // the strip has the field's rows
        RefreshView(true);
    }
}

void CColorPalette::OnMouseUp(int, int, TButtonType) {
    m_dragField = m_dragHue = false;
}

// best, bx and by carry over between calls, so several hues can compete; a tie keeps the earlier
// find. It draws into m_scratch, which the caller must have sized like the field.
void CColorPalette::NearestInField(TBpp32 hue, TBpp32 colour, int& best, int& bx, int& by) {
    DrawGrad(hue, &m_scratch);
    for (int y = 0; y < m_scratch.height; ++y)
        for (int x = 0; x < m_scratch.width; ++x) {
            const int d = Distance(m_scratch.PixelGetNC(x, y), colour);
            if (d < best) best = d, bx = x, by = y;
        }
}

void CColorPalette::OnSpoit(TBpp32 colour) {
    m_cursorsPlaced = true;
    m_scratch.Resize(m_field.width, m_field.height);
    double h = 0, s = 0, v = 0;
    RGB2HSV(colour, &h, &s, &v);
    const int slot = m_active;
    int best = INT_MAX, bx = 0, by = 0;
    if (m_type == kTypeBar) {
        const int rows = m_hueStrip.height;
        // An estimate that the search of two rows either way corrects. With 360 rows, hue 120
        // gives 239 while the strip holds it at 240; hue 0 gives 359, and one step further wraps
        // to the red row 0.
        const int r0 = rows - 1 - int(rows * h / 360);
        int bestRow = 0;
        for (int g = -2; g <= 2; ++g) {
            const int row = int(IMod(r0 + g, uint32_t(rows)));
            const int before = best;
            NearestInField(m_hueStrip.PixelGet(1, row), colour, best, bx, by);
            if (best < before) bestRow = row;
        }
        m_hueRow[slot] = bestRow;
    } else {
        // A hue of -1 stands for no hue and falls back to angle 0; greys are found in the field's
        // left column under any hue.
        m_hueAngle[slot] = h == -1 ? 0.0 : Rad(h);
        NearestInField(HueRadToHue(m_hueAngle[slot]), colour, best, bx, by);
    }
    m_fieldX[slot] = bx;
    m_fieldY[slot] = by;
    RefreshView(true);
}

void CColorPalette::DrawGrad(TBpp32 hue, CImage32* image) {
    if (!image) return;
    const int w = image->width, h = image->height;
    image->Fill(kWhite);
    const auto level = [h](int i) { return uint8_t(int(double(i) / (h - 1) * 255.0)); };
    // Starting at 1 keeps level from dividing by zero in a field one row high; the loop below
    // likewise skips it for row 0.
    for (int i = 1; i < h; ++i) image->PixelSetNC(0, i, Darkened(kWhite, level(i)));
    for (int i = 0; i < h; ++i) image->PixelSetNC(w - 1, i, i >= 1 ? Darkened(hue, level(i)) : hue);
    image->Fill(0, h - 1, w, 1, kBlack);
    // Restores the white corner, which the black bottom row has just covered when h is 1.
    image->PixelSetNC(0, 0, kWhite);
    for (int i = 0; i < h; ++i) {
        const TBpp32 left = image->PixelGetNC(0, i), right = image->PixelGetNC(w - 1, i);
        TBpp32* row = image->PixelAddressNC(0, i);
        for (int x = 1; x < w - 1; ++x) {
            row[x] = left;
            // The share of the right edge grows with x: for w = 100, column 50 gets 127 and column
            // 98 gets 249.
            PixelSet(&row[x], &right, uint8_t((int64_t(x) * 255 / w) & 0xFF));
        }
    }
}

void CColorPalette::DrawCurrent(CImage32* image, int x, int y) {
    if (!image) return;
    // Sampled before the discs cover it, as the innermost disc shows this colour.
    const TBpp32 p = image->PixelGet(x, y);
    TBpp32 rim = Bpp32(0xFFD0D0D0);
    const int luma = ARGB2Y(p);
    if (luma >= 160) {
        const TBpp32 grey = Bpp32(0xFF808080);
        // Darkens the rim on light colours so it stays visible: 40800 is 160 * 255 and 95 is 255 -
        // 160, so luma 160 gives 0, 200 gives 107 and 255 gives 255.
        PixelSet(&rim, &grey, uint8_t(((luma * 255 - 40800) / 95) & 0xFF));
    }
    FillDisc(image, x, y, 7.0, rim);
    FillDisc(image, x, y, 6.0, kWhite);
    FillDisc(image, x, y, 4.0, p);
}

void CColorPalette::DrawForeBG(CImage32* surface, TBpp32 fore, TBpp32 back, int n, int s, bool framed) {
    if (!surface) return;
    // The back square sits at the lower right and is drawn first, so the fore square covers the
    // overlap: n = 32 and s = 20 put it at 12 to 31.
    const int b = n - s;
    surface->Fill(b, b, s, s, back, 255);
    SquareFrame(surface, b, b, s, kBlack, 128);
    surface->Fill(0, 0, s, s, fore, 255);
    if (framed) {
        SquareFrame(surface, 0, 0, s, kRed, 255);
        InnerSquareFrame(surface, 0, 0, s, kRed);
    } else {
        SquareFrame(surface, 0, 0, s, kBlack, 128);
    }
}

void CColorPalette::DrawToumei(CImage32* surface, int inset, bool framed) {
    if (!surface) return;
    const int w = surface->width, h = surface->height;
    surface->FillChecker(inset, inset, w - 2 * inset, h - 2 * inset, kWhite, Bpp32(0xFFE0E0E0), 8, inset,
                         inset);
    DrawFrameEdges(surface, inset, inset, w - inset - 1, h - inset - 1, Bpp32(0xFF808080));
    if (framed) {
        // Two nested frames make a red border two pixels thick; an inset below 2 lets it cover the
        // grey frame.
        DrawFrameEdges(surface, 0, 0, w - 1, h - 1, kRed);
        DrawFrameEdges(surface, 1, 1, w - 2, h - 2, kRed);
    }
}

} // namespace kiln
