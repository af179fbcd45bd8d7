#pragma once
// The plain half of the layer property dialog: what its controls hold for the layer being edited,
// the engine-drawn sliders, colour picker and preview, the texts of its value labels, and the
// properties the controls stand for. The dialog edits the active layer live; the caller keeps the
// properties it had before, to record them on OK or put them back on Cancel.
#include "core/engine/manga_layer_prop.h"
#include "core/image/image32.h"
#include "core/panelviews/color_palette.h"
#include "core/panelviews/multi_track_bar.h"
#include "core/panelviews/step_track_bar.h"

#include <string>

namespace kiln {

class CMangaEngine;
class CMangaLayer;

// The controls the dialog's own widgets show.
struct TLayerPropertyControls {
    std::wstring name;
    int modeIndex = 0;
    bool folder = false;
    bool colorApplies = false; // 1- and 8-bit layers: the picker and swatch set the layer colour
    bool aaEnabled = false;    // vector layers
    int aaIndex = 0;           // -1: nothing selected, the layer keeps its mode
    bool draft = false;
    bool halftoneEnabled = false; // 8-bit layers
    bool halftoneChecked = false;
    std::wstring halftoneLines = L"60";
    int halftoneTypeIndex = 0;
    bool effectEnabled = false; // 32-bit layers
    int effectIndex = 0;
    std::wstring status; // the layer's offset, when it has one
};

struct TColorLabels {
    std::wstring red, green, blue, density;
};

class CLayerPropertyForm {
public:
    CLayerPropertyForm();

    // Loads the layer of the page into the controls, the sliders and the preview image.
    void Initialize(CMangaLayer& layer, const CMangaEngine& page);
    // The opacity, blend mode, anti-alias, draft, effect and edge values into prop; name, colour
    // and screen tone are the caller's.
    void ControlToProp(TMangaLayerProp& prop, bool folder) const;
    // The screen tone the controls ask for; false when the line count is not a positive number.
    bool HalftoneFromControls(THalftoneType* type, int* lines) const;

    std::wstring AlphaLabel() const;
    // "-" while the layer has no effect.
    std::wstring EdgeWidthLabel(const TMangaLayerProp& prop) const;
    std::wstring EdgeAlphaLabel(const TMangaLayerProp& prop) const;
    static TColorLabels ColorLabels(TBpp32 color, bool applies);
    // Whether the edge sliders take the mouse.
    bool EdgeEnabled() const { return m_controls.effectEnabled && m_controls.effectIndex > 0; }

    // The swatch: the colour framed twice in red when it applies to the layer, else the checker.
    static void DrawSwatch(CImage32& swatch, TBpp32 color, bool applies);
    // The preview surface: the checker, the fitted layer picture and its outline; origin is where
    // the picture's corner lies in it.
    void DrawPreview(CImage32& surface) const;
    // The page point a press at (x, y) of the preview surface centres in the view.
    void PreviewToPage(int x, int y, int pageWidth, int* pageX, int* pageY) const;

    TLayerPropertyControls& Controls() { return m_controls; }
    const TLayerPropertyControls& Controls() const { return m_controls; }
    CMultiTrackBar& Alpha() { return m_alpha; }
    CStepTrackBar& EdgeWidth() { return m_edgeWidth; }
    CMultiTrackBar& EdgeAlpha() { return m_edgeAlpha; }
    CColorPalette& Picker() { return m_picker; }
    const CImage32& PreviewImage() const { return m_preview; }
    void SetPreviewSize(int w, int h) { m_previewW = w, m_previewH = h; }

    // The layer's properties as they were when the dialog opened (kept by the caller).
    TMangaLayerProp saved;

private:
    TLayerPropertyControls m_controls;
    CMultiTrackBar m_alpha;
    CStepTrackBar m_edgeWidth;
    CMultiTrackBar m_edgeAlpha;
    CColorPalette m_picker;
    CImage32 m_preview;
    mutable int m_originX = 0; // the preview picture's corner in the surface, as last drawn
    mutable int m_originY = 0;
    int m_previewW = 199;
    int m_previewH = 216;
};

} // namespace kiln
