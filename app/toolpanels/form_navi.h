#pragma once
// The navigator: the active page in small with a frame around what the document window shows.
// Dragging in it pans the document view (left button) or zooms it (right or middle button, or
// the left one with Ctrl+Space); its strip zooms, turns, mirrors and resets the view; its status
// bar names the next undo and redo steps and, while a drag pans the view, the time a repaint
// takes. The drawing and the drag geometry are CMangaNaviView's; the window keeps the picture
// fresh from the page's dirty rectangle.
#include "app/document/drawing_state.h"
#include "app/document/panels.h"
#include "app/document/tool_window_config.h"
#include "app/toolpanels/navi_panel_rules.h"
#include "app/toolpanels/tool_window.h"
#include "core/base/view_window.h"
#include "core/control/button_type.h"
#include "core/panelviews/manga_navi_view.h"

class QLabel;
class QStatusBar;
class QToolButton;

class TFormNavi : public TToolWindow,
                  public kiln::CNaviPanel,
                  public kiln::CToolWindowConfig,
                  public kiln::CViewWindow {
    Q_OBJECT
public:
    static constexpr int kToolBarHeight = 22;
    static constexpr int kClientWidth = 219;
    static constexpr int kClientHeight = 205;

    TFormNavi(kiln::CPanelHost& host, const kiln::CMangaSystem& system);

    void FormCreate();
    // CNaviPanel.
    void UpdateView() override;
    void UpdateControl() override;
    void FormResize() override { DoResize(false); }
    void DoResize(bool full) override;
    void CheckDirty() override;

    void UpdateToolbar() override;
    // One repaint of a view drag; the mean of the last eight replaces the status panels.
    void FpsCaption(unsigned long long ms) override;
    void ClearCaption() override;
    // The zoom cursor while Ctrl and Space are held or a right drag runs, else the hand.
    void UpdateCursor();
    // The view's repaint timings to the debug log (when it shows); their slots cleared.
    void AddHandLog();

    const kiln::CMangaNaviView& View() const { return m_view; }
    QStatusBar* StatusBar() const { return m_statusBar; }
    QString StatusText(int panel) const;

    QToolButton* ToolButtonZoomIn = nullptr;
    QToolButton* ToolButtonZoomOut = nullptr;
    QToolButton* ToolButtonZoomDefault = nullptr;
    QToolButton* ToolButtonLeft = nullptr;
    QToolButton* ToolButtonRight = nullptr;
    QToolButton* ToolButtonFlip = nullptr;
    QToolButton* ToolButtonDefault = nullptr;

    // CToolWindowConfig.
    void SaveConfig() override { SaveWindowKeys(); }
    void HideWindow() override { hide(); }
    kiln::TPanelRect LayoutRect() const override;

    // CViewWindow: the navigator view shows its surface.
    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void BuildToolBar();
    // The strip's buttons act on the press.
    void ZoomStep(bool in);
    void ZoomDefault();
    void Rotate(bool right);
    void Turn(int kind);

    const kiln::CMangaSystem& m_system;
    kiln::CMangaNaviView m_view;
    kiln::CNaviFrameRing m_frames;
    kiln::TButtonType m_dragButton = kiln::ButtonLeft;
    QWidget* m_toolBar = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_undoPanel = nullptr;
    QLabel* m_redoPanel = nullptr;
    // Where the surface was last presented in the client area.
    int m_surfaceY = 0;
};
