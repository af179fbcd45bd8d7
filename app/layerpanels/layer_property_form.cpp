/*
 * Translates between a layer's properties and the values behind the dialog's widgets, and draws
 * the swatch and the preview. Initialize fills m_controls, the sliders and m_preview from a layer;
 * ControlToProp writes the edited values back. DrawPreview must run after Initialize and before
 * PreviewToPage, because it stores the origin that turns a press into a page point.
 */
#include "app/layerpanels/layer_property_form.h"

#include "app/layerpanels/halftone_controls.h"
#include "core/base/opacity_percent.h"
#include "core/base/rect_fit.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"
#include "core/image/draw_line.h"
#include "core/panelviews/colour_texts.h"
#include "core/panelviews/layer_blend_list.h"

#include <algorithm>
#include <string>

namespace kiln {

namespace {

constexpr TBpp32 kCheckerLight = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kCheckerDark = Bpp32(0xFFE0E0E0);
constexpr int kCheckerCell = 6;

// The four lines of a rectangle's outline.
void Outline(CImage32& image, int x, int y, int w, int h, TBpp32 color, uint8_t alpha) {
    // The far edge is inclusive: w = 10 at x = 0 ends at 9. The sides start and stop one pixel
    // inside the top and bottom lines, so a translucent corner is not blended twice.
    const int r = std::max(w - 1, 1), b = std::max(h - 1, 1);
    DrawLine(&image, x, y, x + r, y, color, alpha);
    DrawLine(&image, x, y + b, x + r, y + b, color, alpha);
    DrawLine(&image, x, y + 1, x, y + b - 1, color, alpha);
    DrawLine(&image, x + r, y + 1, x + r, y + b - 1, color, alpha);
}

// Converts with OpacityAt first, as ControlToProp does, so the label describes the opacity that
// gets stored.
std::wstring Percent(double value, const wchar_t* sign) {
    return std::to_wstring(OpacityPercent(OpacityAt(value))) + sign;
}

} // namespace

CLayerPropertyForm::CLayerPropertyForm() {
    m_alpha.InitPos(0, 0, 145, 21);
    m_alpha.InitRange(0, 255, 255);
    // AddPos makes the knob that SetPos(0, ...) and Pos(0) address later.
    m_alpha.AddPos(0);
    m_edgeWidth.InitPos(0, 0, 120, 20);
    m_edgeWidth.InitRange(1, 10, 10);
    m_edgeAlpha.InitPos(0, 0, 120, 20);
    m_edgeAlpha.InitRange(0, 255, 255);
    m_edgeAlpha.AddPos(0);
    m_picker.OnResize(145, 128);
    m_picker.Initialize();
}

void CLayerPropertyForm::Initialize(CMangaLayer& layer, const CMangaEngine& page) {
    const TMangaLayerProp& prop = layer.prop;
    TLayerPropertyControls& c = m_controls;
    c = TLayerPropertyControls{};
    c.name = prop.name;
    m_alpha.SetPos(0, prop.alpha);
    m_edgeWidth.SetValue(prop.wcEdgePx);
    m_edgeAlpha.SetPos(0, prop.wcEdgeAlpha);
    c.colorApplies = layer.type == Layer1bpp || layer.type == Layer8bpp;
    c.aaEnabled = layer.type == LayerVector;
    // ControlToProp casts this index straight back to TLayerAA, so 1 and 2 must match AAOn and
    // AAOff.
    c.aaIndex = prop.aa == AAOn ? 1 : prop.aa == AAOff ? 2 : 0;
    c.folder = layer.type == LayerFolder;
    c.modeIndex = LayerMode2Index(layer.type, prop.mode);
    c.draft = prop.draft;
    c.halftoneEnabled = layer.type == Layer8bpp;
    const THalftoneControls tone = HalftoneControlsOf(prop);
    c.halftoneChecked = c.halftoneEnabled && tone.checked;
    c.halftoneLines = tone.lines;
    c.halftoneTypeIndex = c.halftoneEnabled ? tone.typeIndex : 0;
    c.effectEnabled = layer.type == Layer32bpp;
    // For other layer types this is 0, and ControlToProp then writes effect 0 to them.
    c.effectIndex = c.effectEnabled ? prop.effect : 0;

    // Sizes are held at 1 or more: lw and lh are divisors below, and a very thin layer could fit
    // to zero pixels.
    const int lw = std::max(layer.Width(), 1), lh = std::max(layer.Height(), 1);
    const NRECT fit = FitRect(m_previewW, m_previewH, lw, lh);
    const int fw = std::max(fit.width, 1), fh = std::max(fit.height, 1);
    CImage32 thumb32;
    CImage8 thumb8;
    thumb32.Resize(fw, fh);
    thumb8.Resize(fw, fh);
    m_preview.Resize(fw, fh);
    switch (layer.type) {
    case Layer1bpp:
    case Layer8bpp: {
        layer.UpdateThumb(&thumb32, &thumb8);
        m_preview.Fill(kCheckerLight);
        CBltInfo<TBpp32> info;
        info.op = BltNormal;
        info.opacity = 255;
        // The 8-bit thumb is painted in black on white whatever the layer's colour, which goes to
        // the picker instead.
        info.paintColor = Bpp32(0xFF000000);
        BltRect(&info, m_preview, 0, 0, thumb8, 0, 0, fw, fh);
        m_picker.OnSpoit(prop.color);
        break;
    }
    case Layer32bpp:
    case LayerVector:
        layer.UpdateThumb(&thumb32, &thumb8);
        m_preview.Blt(0, 0, &thumb32);
        break;
    case LayerFolder:
        m_preview.Fill(kCheckerLight);
        break;
    default:
        break;
    }
    const int ox = layer.OfsX(), oy = layer.OfsY();
    if (ox != 0 || oy != 0 || layer.Width() != page.width || layer.Height() != page.height) {
        const double sx = double(fw) / lw, sy = double(fh) / lh;
        // The page's frame in preview pixels, measured from the layer's corner. A layer 800 wide
        // fitted to 100 has sx = 0.125; with ofsx -200 and a page 400 wide, the frame starts at 25
        // and is 50 wide.
        const int x = int(-ox * sx), y = int(-oy * sy), w = int(page.width * sx), h = int(page.height * sy);
        Outline(m_preview, x, y, w, h, Bpp32(0xFFFF0000), 192);
        Outline(m_preview, x + 1, y + 1, w - 2, h - 2, Bpp32(0xFFFFFFFF), 192);
    }
    c.status = ox != 0 || oy != 0 ? L"ofsx:" + std::to_wstring(ox) + L" ofsy:" + std::to_wstring(oy) : L"";
}

void CLayerPropertyForm::ControlToProp(TMangaLayerProp& prop, bool folder) const {
    prop.alpha = uint8_t(OpacityAt(m_alpha.Pos(0)));
    prop.mode = Index2LayerMode(m_controls.modeIndex, folder);
    if (m_controls.aaIndex >= 0 && m_controls.aaIndex <= 2) prop.aa = TLayerAA(m_controls.aaIndex);
    prop.draft = m_controls.draft;
    prop.effect = m_controls.effectIndex;
    prop.wcEdgePx = int(m_edgeWidth.value);
    prop.wcEdgeAlpha = OpacityAt(m_edgeAlpha.Pos(0));
}

bool CLayerPropertyForm::HalftoneFromControls(THalftoneType* type, int* lines) const {
    // The qualifier picks the free function, which the member of the same name would hide.
    return kiln::HalftoneFromControls(
        {m_controls.halftoneChecked, m_controls.halftoneLines, m_controls.halftoneTypeIndex}, type, lines);
}

std::wstring CLayerPropertyForm::AlphaLabel() const {
    return Percent(m_alpha.Pos(0), L"%");
}

std::wstring CLayerPropertyForm::EdgeWidthLabel(const TMangaLayerProp& prop) const {
    // Tests the effect in prop, not the one in the controls, so prop must be updated before the
    // label is asked for.
    return prop.effect > 0 ? std::to_wstring(int(m_edgeWidth.value)) + L" px" : L"-";
}

std::wstring CLayerPropertyForm::EdgeAlphaLabel(const TMangaLayerProp& prop) const {
    return prop.effect > 0 ? Percent(m_edgeAlpha.Pos(0), L" %") : L"-";
}

TColorLabels CLayerPropertyForm::ColorLabels(TBpp32 color, bool applies) {
    if (!applies) return {L"R : ---", L"G : ---", L"B : ---", L""};
    return {L"R : " + std::to_wstring(color.r), L"G : " + std::to_wstring(color.g),
            L"B : " + std::to_wstring(color.b), DensityLabel(color)};
}

void CLayerPropertyForm::DrawSwatch(CImage32& swatch, TBpp32 color, bool applies) {
    if (!applies) {
        swatch.FillChecker(kCheckerLight, kCheckerDark, kCheckerCell);
        return;
    }
    swatch.Fill(color);
    Outline(swatch, 0, 0, swatch.width, swatch.height, Bpp32(0xFFFF0000), 255);
    Outline(swatch, 1, 1, swatch.width - 2, swatch.height - 2, Bpp32(0xFFFF0000), 255);
}

void CLayerPropertyForm::DrawPreview(CImage32& surface) const {
    surface.FillChecker(kCheckerLight, kCheckerDark, kCheckerCell);
    // Kept for PreviewToPage. A surface 199 wide with a picture 108 wide gives 99 - 54 = 45.
    m_originX = surface.width / 2 - m_preview.width / 2;
    m_originY = surface.height / 2 - m_preview.height / 2;
    CBltInfo<TBpp32> info;
    info.op = BltNormal;
    info.opacity = 255;
    surface.Blt(&info, m_originX, m_originY, &m_preview);
    Outline(surface, m_originX, m_originY, m_preview.width, m_preview.height, Bpp32(0xFF000000), 128);
}

void CLayerPropertyForm::PreviewToPage(int x, int y, int pageWidth, int* pageX, int* pageY) const {
    // One scale, from the widths, serves both axes. With the origin at 45, a picture 100 wide and
    // a page 800 wide, x = 70 gives (70 - 45) * 8 = 200. Presses outside the picture are not
    // clamped, so a result can be negative or past the page.
    const double s = double(pageWidth) / std::max(m_preview.width, 1);
    *pageX = int((x - m_originX) * s);
    *pageY = int((y - m_originY) * s);
}

} // namespace kiln
