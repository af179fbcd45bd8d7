/*
 * Draws the brush controls and turns mouse positions into brush settings. Initialize binds the
 * drawing state and loads the sliders; after that the brush is looked up afresh in each handler,
 * so a change of current brush needs no new binding, just LoadSliders. A press goes to the three
 * sliders, then to the parameter rows, and ends in OnMouseMove, which does the actual value
 * setting for row drags. The handlers change state without drawing; UpdateView repaints the whole
 * surface from the brush, the sliders and the stored hover position.
 */
#include "core/panelviews/manga_brush_control_view.h"

#include "core/brush/brush_stroke.h"
#include "core/control/manga_control.h"
#include "core/image/blend_normal.h"
#include "core/image/color_helpers.h"
#include "core/image/fill_circle_aa.h"
#include "core/image/opaque_colours.h"
#include "core/panelviews/brush_param_names.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/track_bar_draw.h"
#include "core/text/language_index.h"

#include <algorithm>

namespace kiln {

namespace {

// A slider row takes its value as the pointer's distance from kTrackX in pixels, so moving or
// scaling the track changes what a drag means.
constexpr int kTrackX = 83;
constexpr int kTrackW = 100;
constexpr int kTrackH = 14;

// The loops over parameters stop at this bound, so a count below 0 or above kMax does not become
// an index.
int ParameterCount(const CBrushInfo& brush) {
    return std::clamp(brush.property.count, 0, CBrushProperty::kMax);
}

// The preview filled with the colour at the opacity when the disc would not fit, else the disc.
void DrawDab(CImage32& preview, double r, TBpp32 colour, uint8_t opacity) {
    // The farthest corner lies about 45 pixels from the centre (32, 32), so a disc of radius above
    // 64 would cover the whole preview anyway.
    if (r > 64) {
        preview.Fill(colour, opacity);
        return;
    }
    CCircleInfo<TBpp32> disc;
    disc.color = colour;
    disc.opacity = opacity;
    FillCircleAA(&preview, 32, 32, r, &disc);
}

} // namespace

// The view is a placeholder until OnResize gives it the client size. The label, drawn at x = 1 and
// 80 wide, ends short of the tracks at 83.
CMangaBrushControlView::CMangaBrushControlView()
    : m_view(8, 8), m_preview(kPreviewSide, kPreviewSide), m_label(80, 14) {}

void CMangaBrushControlView::Initialize(const CImage32* sizeIcon, const CImage32* ratioIcon,
                                        const CImage32* opacityIcon, const CImage32* uncheckedIcon,
                                        const CImage32* checkedIcon, CMangaControl* control) {
    m_sizeIcon = sizeIcon;
    m_ratioIcon = ratioIcon;
    m_opacityIcon = opacityIcon;
    m_uncheckedIcon = uncheckedIcon;
    m_checkedIcon = checkedIcon;
    // Must be set before LoadSliders below, which finds the brush through it.
    m_control = control;
    // Fractions past 1 lie beyond the bar's right end: sizes above 100 need a drag past it, up
    // to 2000 at twice its width.
    m_size.InitPos(kTrackX, 4, 120, 15);
    m_size.ClearPosValue();
    for (const auto& [position, value] :
         {std::pair{0.0, 0.0}, std::pair{0.5, 25.0}, std::pair{0.75, 50.0}, std::pair{1.0, 100.0},
          std::pair{1.5, 500.0}, std::pair{2.0, 2000.0}})
        m_size.AddPosValue(position, value);
    m_ratio.InitPos(kTrackX, 24, 120, 15);
    m_ratio.InitRange(0, 1, 1);
    m_ratio.AddPos(0);
    m_opacity.InitPos(kTrackX, 44, 120, 15);
    m_opacity.InitRange(0, 1, 1);
    m_opacity.AddPos(1);
    LoadSliders();
}

void CMangaBrushControlView::LoadSliders() {
    const CBrushInfo* brush = Brush();
    // Without a brush the sliders keep their former positions.
    if (!brush) return;
    m_size.SetMinValue(kBrushMinSize);
    m_size.SetValue(brush->size);
    m_ratio.SetMinOp(0);
    m_ratio.SetPos(0, brush->minRatio);
    m_opacity.SetPos(0, brush->opacity);
}

// Three parameters need 65 + 48 = 113 pixels; none need 65 - 1 = 64, just the height of the
// preview.
int CMangaBrushControlView::ClientHeight(const CBrushInfo* brush) {
    const int count = brush ? ParameterCount(*brush) : 0;
    return OptionTop(count) - (count == 0 ? 1 : 0);
}

CBrushInfo* CMangaBrushControlView::Brush() const {
    return m_control ? m_control->stroke.Info() : nullptr;
}

// The exact 0..1 test comes first, since that range would also pass as a step row. A range of
// 0..10 gives cells, 0..11 a slider. The difference is taken in 64 bits because extreme limits
// could overflow an int.
int CMangaBrushControlView::OptionType(const CBrushInfo& brush, int i) {
    const CBrushProperty& p = brush.property;
    if (i < 0 || i >= CBrushProperty::kMax) return kOptionSlider;
    if (p.minimums[i] == 0 && p.maximums[i] == 1) return kOptionCheck;
    return int64_t(p.maximums[i]) - p.minimums[i] < 11 ? kOptionStep : kOptionSlider;
}

NRECT CMangaBrushControlView::OptionTrackRect(int i) {
    return NRECT(kTrackX, OptionTop(i), kTrackW, kTrackH);
}

// The box has a size even without a picture, so the row can still be clicked.
NRECT CMangaBrushControlView::OptionCheckRect(int i) const {
    const int w = m_uncheckedIcon ? m_uncheckedIcon->width : 22,
              h = m_uncheckedIcon ? m_uncheckedIcon->height : 15;
    return NRECT(kTrackX, OptionTop(i), w, h);
}

// A link that names no parameter of the brush enables nothing and disables nothing.
bool CMangaBrushControlView::LinkOff(const CBrushInfo& brush, int i) {
    const CBrushProperty& p = brush.property;
    const int link = p.enablers[i];
    return link >= 0 && link < ParameterCount(brush) && p.values[link] != 1;
}

bool CMangaBrushControlView::Disabled(const CBrushInfo& brush, int i) {
    return LinkOff(brush, i) || (brush.property.needsTips[i] && brush.MaterialNum() <= 1);
}

void CMangaBrushControlView::UpdateView(CViewWindow* window, double zoom) {
    m_view.Fill(kGrey);
    m_preview.Fill(kWhite);
    CBrushInfo* brush = Brush();
    if (brush) {
        // Must come before the rows are drawn, as DrawParameter reads the names from the brush.
        TranslateBrushParamNames(*brush, SLocale());
        DrawPreview(*brush, zoom);
    }
    DrawFrameEdges(&m_preview, 0, 0, 63, 63, kBlack, 128);
    if (m_hoverX >= 0 && m_hoverX <= 63 && m_hoverY <= 63) {
        DrawFrameEdges(&m_preview, 0, 0, 63, 63, Bpp32(0xFFFF0000), 96);
        DrawFrameEdges(&m_preview, 1, 1, 62, 62, Bpp32(0xFFFF0000), 96);
    }
    // The frames go onto the preview before this copy; anything drawn on it later would not reach
    // the view.
    m_view.Blt(0, 0, &m_preview);
    const CImage32* icons[] = {m_sizeIcon, m_ratioIcon, m_opacityIcon};
    for (int k = 0; k < 3; ++k)
        if (icons[k]) m_view.Blt(66, 4 + 20 * k, icons[k]);
    m_size.Blt(&m_view);
    m_ratio.Blt(&m_view);
    m_opacity.Blt(&m_view);
    if (brush)
        for (int i = 0; i < ParameterCount(*brush); ++i) DrawParameter(*brush, i);
    DisplaySurface(window, m_view, 0, 0);
}

void CMangaBrushControlView::DrawPreview(const CBrushInfo& brush, double zoom) {
    // The size is a diameter: size 40 at zoom 2 gives a radius of 40, and a minimum ratio of 0.25
    // an inner disc of 10. The grey disc goes first so that the black one stays visible on top.
    const double r = zoom * brush.size * 0.5;
    const uint8_t opacity = uint8_t(std::clamp(int(brush.opacity * 255), 0, 255));
    DrawDab(m_preview, r, kGrey, opacity);
    DrawDab(m_preview, r * brush.minRatio, kBlack, opacity);
    // The star marks a size that differs from the registered one.
    if (brush.size != brush.registeredSize) {
        m_text.Draw(&m_preview, L"*", 3, 2, 12, false, Bpp32(0xFF404040));
    }
}

void CMangaBrushControlView::DrawParameter(const CBrushInfo& brush, int i) {
    const CBrushProperty& p = brush.property;
    const int y = OptionTop(i);
    const bool disabled = Disabled(brush, i);
    m_label.Fill(Bpp32(0xFFF0F0F0));
    m_text.Draw(&m_label, p.names[i], 3, 1, 12, false, disabled ? Bpp32(0xFFB0B0B0) : kBlack);
    m_view.Blt(1, y, &m_label);
    // A row switched off by its link shows its label without a control. One greyed for lack of
    // tips goes on to draw its control.
    if (LinkOff(brush, i)) return;

    const int value = p.values[i];
    switch (OptionType(brush, i)) {
    case kOptionSlider:
        // One pixel per unit of the raw value: the built-in ranges lie within 0..100, a script's
        // wider range draws past the box.
        m_view.Fill(kTrackX, y, kTrackW, kTrackH, kWhite);
        DrawTrackbarGrad(m_view, kTrackX, y, kTrackW, kTrackH, value);
        DrawFrameEdges(&m_view, kTrackX - 1, y - 1, kTrackX + kTrackW, y + kTrackH, Bpp32(0xFF606060));
        // The offset affects the shown number alone: a raw value of 30 with an offset of -50 draws
        // a bar for 30 and reads "-20".
        DrawValueText(value + p.offsets[i], y);
        break;
    case kOptionCheck:
        if (m_uncheckedIcon) m_view.Blt(kTrackX, y, m_uncheckedIcon);
        if (value == 1 && m_checkedIcon) m_view.Blt(kTrackX, y, m_checkedIcon, disabled ? 64 : 255);
        break;
    default: {
        TBpp32 filled = UIColorHighlight2();
        const TBpp32 toward = UIColorHighlight();
        PixelSet(&filled, &toward, 128);
        // There is one cell fewer than there are values, as the minimum fills none: a range of
        // 1..5 has 4 cells, and the value 3 fills two.
        const int64_t cells = int64_t(p.maximums[i]) - p.minimums[i];
        for (int k = 0; k < cells; ++k)
            m_view.Fill(kTrackX + 10 * k, y, 8, 13, k < int64_t(value) - p.minimums[i] ? filled : kWhite,
                        255);
        DrawValueText(value + p.offsets[i], y);
    }
    }
}

// White on a black box, as text drawn with an opaque background.
void CMangaBrushControlView::DrawValueText(int value, int y) {
    const std::wstring text = std::to_wstring(value);
    // Measured with the same position and size as the text below, so that the box lies exactly
    // behind it.
    const NRECT box = m_text.Measure(text, 187, y + 2, 12, false);
    m_view.Fill(box.x, box.y, box.width, box.height, kBlack);
    m_text.Draw(&m_view, text, 187, y + 2, 12, false, kWhite);
}

// Sliders at rest are not read back, so the brush keeps values that were set elsewhere since
// LoadSliders.
void CMangaBrushControlView::TakeSliders(CBrushInfo& brush) {
    if (m_size.Dragging()) brush.SetR(m_size.GetValue());
    if (m_ratio.Dragging()) brush.minRatio = m_ratio.Pos(0);
    if (m_opacity.Dragging()) brush.opacity = m_opacity.Pos(0);
}

void CMangaBrushControlView::OnMouseDown(int x, int y, TButtonType button) {
    m_pressing = true;
    m_size.OnMouseDown(x, y);
    m_ratio.OnMouseDown(x, y);
    m_opacity.OnMouseDown(x, y);
    CBrushInfo* brush = Brush();
    if (brush) {
        TakeSliders(*brush);
        CBrushProperty& p = brush->property;
        for (int i = 0; i < ParameterCount(*brush); ++i) {
            // Matches the drawing: a row whose control is hidden takes no press. Rows are 16
            // pixels apart and their tracks 14 high, so a press starts at most one row drag.
            if (LinkOff(*brush, i)) continue;
            if (OptionType(*brush, i) == kOptionCheck) {
                if (OptionCheckRect(i).Inside(x, y)) p.values[i] = p.values[i] == 0 ? 1 : 0;
            } else if (OptionTrackRect(i).Inside(x, y)) {
                m_editRow = i;
                m_rowDrag = true;
            }
        }
    }
    // Applies the pressed position at once, so a click without movement also sets a row's value.
    OnMouseMove(x, y, button);
}

void CMangaBrushControlView::OnMouseMove(int x, int y, TButtonType) {
    m_size.OnMouseMove(x, y);
    m_ratio.OnMouseMove(x, y);
    m_opacity.OnMouseMove(x, y);
    m_hoverX = x;
    m_hoverY = y;
    CBrushInfo* brush = Brush();
    if (!brush) return;
    TakeSliders(*brush);
    // The current brush may change during a drag, so the row is checked against the new brush's
    // parameter count.
    if (!m_rowDrag || m_editRow >= ParameterCount(*brush)) return;
    CBrushProperty& p = brush->property;
    const int d = x - kTrackX;
    // Counted in the 10-pixel pitch of the cells: 25 pixels in with a minimum of 1 gives int(3.5)
    // = 3.
    if (OptionType(*brush, m_editRow) == kOptionStep)
        p.values[m_editRow] = int(p.minimums[m_editRow] + d / 10.0);
    else if (OptionType(*brush, m_editRow) == kOptionSlider)
        p.values[m_editRow] = d;
    // The distance is not bounded above: left of the track it is negative, and a drag may run past
    // the right end.
    p.ForceValue();
}

void CMangaBrushControlView::OnMouseUp(int x, int y, TButtonType) {
    m_size.OnMouseUp(x, y);
    m_ratio.OnMouseUp(x, y);
    m_opacity.OnMouseUp(x, y);
    m_pressing = false;
    // m_editRow keeps its old number; m_rowDrag alone tells whether it counts.
    m_rowDrag = false;
}

} // namespace kiln
