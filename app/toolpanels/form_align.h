#pragma once
// The snap window: a strip of ruler modes (the brush rulers, or the shape snaps for tools that
// snap shapes), the off box, and the button that starts placing the ruler on the canvas. The
// modes are the program-wide ruler state's; the window shows the current one unveiled and names
// it in its caption.
#include "app/document/drawing_state.h"
#include "app/document/panels.h"
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/toolpanels/form_toolbar.h"
#include "app/toolpanels/tool_window.h"
#include "core/image/image32.h"

#include <QRect>

#include <array>

class QToolButton;

class TFormAlign : public TToolWindow,
                   public kiln::CAlignPanel,
                   public kiln::CSnapView,
                   public kiln::CToolWindowConfig,
                   public kiln::MessageTableOwner<kiln::AlignStr> {
    Q_OBJECT
public:
    static constexpr QRect kOffBox{4, 6, 18, 18};
    static constexpr QRect kStrip{26, 6, 126, 18};

    TFormAlign(kiln::CPanelHost& host, const kiln::TFormResource& pictures,
               const kiln::TDrawingState& drawing);

    void FormCreate();
    void UpdateControl() override;
    void UpdateView() override;
    void UpdateSnapView() override;
    void BeginSetting();
    int StripMode() const { return m_stripMode; }
    QToolButton* SpeedButtonBrush() const { return m_button; }
    const kiln::CImage32& StripSurface() const { return m_strip; }

    // The presses of the off box and of the strip, at x within the strip.
    void PressOff();
    void PressStrip(int x);

    // CToolWindowConfig.
    void SaveConfig() override { SaveWindowKeys(); }
    void HideWindow() override { hide(); }
    kiln::TPanelRect LayoutRect() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    kiln::CMangaAlign& m_align;
    const kiln::CMangaSystem& m_system;
    const kiln::CMangaTool& m_tool;
    // 0 the off box, 1..7 the brush strip, 8 the shape off box, 9..11 the shape strip.
    std::array<kiln::CImage32, 12> m_icons;
    kiln::CImage32 m_off;
    kiln::CImage32 m_strip;
    QToolButton* m_button = nullptr;
    int m_stripMode = 0;
};
