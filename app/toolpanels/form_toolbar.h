#pragma once
// The tool bar: one 24 x 24 button per tool in two columns, drawn by the program on its own
// surface. It is the one place where the current tool changes: its buttons, the Tool menu, the
// tool keys, start-up and the pen's eraser end all go through SetActiveTool, which sets the tool
// and then refreshes, in this order, the brush panel's list, the snap window's strip, the tool
// options and the brush the next stroke takes.
#include "app/document/drawing_state.h"
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/toolpanels/tool_buttons.h"
#include "app/toolpanels/tool_window.h"
#include "core/control/manga_tool.h"
#include "core/image/image32.h"

#include <array>
#include <string>

class QStatusBar;

namespace kiln {
class TFormResource;

// The snap window's strip follows the tool.
class CSnapView {
public:
    virtual ~CSnapView() = default;
    virtual void UpdateSnapView() = 0;
};
} // namespace kiln

class TFormToolbar : public TToolWindow,
                     public kiln::CToolbarPanel,
                     public kiln::CToolWindowConfig,
                     public kiln::MessageTableOwner<kiln::ToolbarStr> {
    Q_OBJECT
public:
    static constexpr int kStatusHeight = 20;
    static constexpr uint32_t kFocusColour = 0xFF316AC5;

    TFormToolbar(kiln::CPanelHost& host, const kiln::TFormResource& pictures,
                 const kiln::TDrawingState& drawing);

    void SetSnapView(kiln::CSnapView* snap) { m_snap = snap; }
    // The icons, the size and the window's place.
    void FormCreate();

    void SetActiveTool(int index, bool automatic);
    // The current tool again, as a manual or (pen's eraser end) automatic choice.
    void SetActiveTool() override { SetActiveTool(kiln::ToolIndex(m_tool), false); }
    void SetActiveToolAuto() override { SetActiveTool(kiln::ToolIndex(m_tool), true); }
    int FormWidth() const override { return frameGeometry().width(); }
    void UpdateView() override;
    // The tool options label's text: the current tool's name, empty for a tool without a button.
    void UpdateCaption();
    const std::wstring& ToolCaption() const { return m_toolCaption; }
    // The current tool's icon as the tool options panel shows it (24 x 22 on white).
    void UpdateControlToolImage(int index);
    const kiln::CImage32& ToolImage() const { return m_toolImage; }
    const kiln::CImage32& Surface() const { return m_surface; }
    int OnIndex(int x, int y) const { return kiln::ToolButtonAt(x, y); }
    // The tool's name with the key that chooses it, as its tip shows them.
    QString ToolTipText(int index) const;
    // The tool chosen by hand becomes the current tool again, as after the pen's eraser end.
    void RestoreManualTool() override;

    int HoverIndex = -1;
    bool CursorInside = false;
    // The tool last chosen by hand, which the pen's eraser end returns to.
    kiln::CMangaTool ManualTool;

    // CToolWindowConfig.
    void SaveConfig() override { SaveWindowKeys(); }
    void HideWindow() override { hide(); }
    kiln::TPanelRect LayoutRect() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The tool's name and its key under the pointer.
    bool event(QEvent* event) override;

private:
    // Leaving the selection pen optimises the mask and rebuilds its outline; either change of
    // the pen repaints the document, whose display of the selection changes with it.
    void SelectPenChanged(bool wasOn, bool isOn);
    void DrawFocusFrame(int x, int y);

    const kiln::TFormResource& m_pictures;
    kiln::CMangaSystem& m_system;
    kiln::CMangaControl& m_control;
    kiln::CMangaTool& m_tool;
    kiln::CSnapView* m_snap = nullptr;
    std::array<kiln::CImage32, kiln::kToolCount> m_icons;
    kiln::CImage32 m_toolImage;
    kiln::CImage32 m_surface;
    std::wstring m_toolCaption;
    QStatusBar* m_status = nullptr;
};
