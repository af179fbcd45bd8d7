#pragma once
// The brush size window: sliders for the size, minimum width and opacity of the brush the
// current tool draws with, and a row per parameter of that brush, all drawn by the panel view,
// which writes into the brush itself. The window spells the value being changed out in its
// status bar, resets the size to the brush's registered one on a press in its top-left corner,
// opens the size picker there while the button is held (releasing over a size picks it) and
// shows the brush outline on the canvas while the size slider is dragged.
#include "app/document/drawing_state.h"
#include "app/document/panels.h"
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/toolpanels/tool_window.h"
#include "core/base/view_window.h"
#include "core/control/button_type.h"
#include "core/image/image32.h"
#include "core/panelviews/manga_brush_control_view.h"

#include <array>
#include <cstdint>

class QStatusBar;
class TFormBrush;
class TFormBrushSize;

namespace kiln {
class CBrushInfo;
class TFormResource;
} // namespace kiln

class TFormBrushControl : public TToolWindow,
                          public kiln::CBrushControlPanel,
                          public kiln::CToolWindowConfig,
                          public kiln::CViewWindow,
                          public kiln::MessageTableOwner<kiln::BrushControlStr> {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 212;
    static constexpr int kStatusBarHeight = 19;

    TFormBrushControl(kiln::CPanelHost& host, const kiln::TFormResource& pictures, TFormBrush& brushPanel,
                      TFormBrushSize& picker, const kiln::TDrawingState& drawing);

    void FormCreate();
    // The stroke takes the brush of the current tool; the sliders and the height follow it.
    void InitBrush() override;
    void UpdateView() override;
    void UpdateCaption(int row) override;
    void UpdateCaption() override { UpdateCaption(CaptionRow); }
    // The size slider takes the brush's size (changed elsewhere).
    void UpdateBrushSize() override;
    void FormResize();

    // Client positions.
    void FormMouseDown(Qt::MouseButton button, int x, int y);
    void FormMouseMove(int x, int y);
    void FormMouseUp(int x, int y);
    void FormMouseEnter();
    void FormMouseLeave();

    const kiln::CMangaBrushControlView& View() const { return m_view; }

    // CToolWindowConfig.
    void SaveConfig() override;
    void HideWindow() override { hide(); }
    kiln::TPanelRect LayoutRect() const override;

    // CViewWindow: the view shows at the next paint.
    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

    QStatusBar* StatusBar = nullptr;
    kiln::TButtonType PressButton = kiln::ButtonLeft;
    // The row the status bar last spelled out: 0 size, 1 minimum width, 2 opacity.
    int CaptionRow = 0;
    // When the size was last reset (the program's tick).
    uint32_t ResetTick = 0;
    bool CursorInside = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The brush the window edits: the stroke's.
    kiln::CBrushInfo* Brush() const;
    void ShowStatus(const std::wstring& text);
    void ApplySizeRule();
    void ResetSize();
    void ShowPicker();
    void PickSize();
    void TrackCursorInside();

    kiln::CMangaControl& m_control;
    const kiln::CMangaTool& m_tool;
    TFormBrush& m_brushPanel;
    TFormBrushSize& m_picker;
    // Size, minimum width and opacity icons, then the unticked and ticked boxes.
    std::array<kiln::CImage32, 5> m_pictures;
    kiln::CMangaBrushControlView m_view;
};
