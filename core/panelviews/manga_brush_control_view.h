#pragma once
// The brush control window's content, drawn by the engine: a 64 x 64 preview of the current
// brush's largest and smallest dab at the canvas zoom, three fixed slider rows (size, minimum
// width ratio, opacity) and one row per parameter of the brush, shown as a slider, a row of
// cells or a check box by its range. Every change is written straight into the current brush,
// which the view reaches through the program's drawing state; it owns its surfaces and sliders
// and nothing else. Sizes are plain pixels (no magnification); there is no scroll bar. The host
// forwards its client mouse positions and shows what UpdateView draws. User-interface thread only.
#include "core/base/nrect.h"
#include "core/base/view_window.h"
#include "core/brush/brush_info.h"
#include "core/control/button_type.h"
#include "core/image/image32.h"
#include "core/panelviews/multi_track_bar.h"
#include "core/panelviews/single_track_bar.h"
#include "core/panelviews/text_stamps.h"

namespace kiln {

class CMangaControl;

class CMangaBrushControlView {
public:
    // Kinds of parameter row.
    static constexpr int kOptionSlider = 0;
    static constexpr int kOptionCheck = 1;
    static constexpr int kOptionStep = 2;
    static constexpr int kPreviewSide = 64;

    CMangaBrushControlView();
    CMangaBrushControlView(const CMangaBrushControlView&) = delete;
    CMangaBrushControlView& operator=(const CMangaBrushControlView&) = delete;

    // Binds the 15 x 15 icons of the fixed rows, the 22 x 15 check-box pictures (none owned)
    // and the drawing state, sets the sliders up and loads them from the current brush.
    void Initialize(const CImage32* sizeIcon, const CImage32* ratioIcon, const CImage32* opacityIcon,
                    const CImage32* uncheckedIcon, const CImage32* checkedIcon, CMangaControl* control);
    // Loads the three sliders from the current brush (the host calls it when another brush
    // becomes current): the size no lower than 0.1, the ratio's lower limit 0.
    void LoadSliders();
    // The client height the window needs for the brush's parameter rows.
    static int ClientHeight(const CBrushInfo* brush);

    void OnResize(int w, int h) { m_view.Resize(w, h); }
    // Draws everything at the canvas zoom (1.0 without a document) and shows it at the window's
    // origin. Outside Japanese the brush's parameter names are first rewritten in the language.
    void UpdateView(CViewWindow* window, double zoom);
    const CImage32& Surface() const { return m_view; }

    // Client positions of the window; the button is not looked at. A press on a slider or a row
    // sets its value at once.
    void OnMouseDown(int x, int y, TButtonType button);
    void OnMouseMove(int x, int y, TButtonType button);
    void OnMouseUp(int x, int y, TButtonType button);
    void OnDoubleClick() {}
    // A press is under way: the host then skips its leave handling.
    bool Pressing() const { return m_pressing; }

    // The sliders, whose values the host shows in its caption while one is dragged.
    const CSingleTrackBar& SizeSlider() const { return m_size; }
    const CMultiTrackBar& RatioSlider() const { return m_ratio; }
    const CMultiTrackBar& OpacitySlider() const { return m_opacity; }

    // Check box for a 0..1 range, a row of cells for a range of less than 11, else a slider.
    static int OptionType(const CBrushInfo& brush, int i);
    // The slider or cells of parameter row i, and its check box.
    static NRECT OptionTrackRect(int i);
    NRECT OptionCheckRect(int i) const;
    static int OptionTop(int i) { return 65 + 16 * i; }

private:
    CBrushInfo* Brush() const;
    // Parameter i's enabling check box is off.
    static bool LinkOff(const CBrushInfo& brush, int i);
    // Greyed: its check box is off, or it needs several tips and the brush has at most one.
    static bool Disabled(const CBrushInfo& brush, int i);
    void DrawPreview(const CBrushInfo& brush, double zoom);
    void DrawParameter(const CBrushInfo& brush, int i);
    void DrawValueText(int value, int y);
    // The sliders' values into the brush, for those being dragged.
    void TakeSliders(CBrushInfo& brush);

    CImage32 m_view;
    CImage32 m_preview;
    CImage32 m_label;
    CSingleTrackBar m_size;
    CMultiTrackBar m_ratio;
    CMultiTrackBar m_opacity;
    const CImage32* m_sizeIcon = nullptr;
    const CImage32* m_ratioIcon = nullptr;
    const CImage32* m_opacityIcon = nullptr;
    const CImage32* m_uncheckedIcon = nullptr;
    const CImage32* m_checkedIcon = nullptr;
    CMangaControl* m_control = nullptr;
    CTextStamps m_text;
    bool m_pressing = false;
    int m_hoverX = -1;
    int m_hoverY = -1;
    int m_editRow = 0;
    bool m_rowDrag = false;
};

} // namespace kiln
