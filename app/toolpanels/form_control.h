#pragma once
// The tool options window: under a header with the current tool's icon and name, the page of
// options of the current tool. A timer copies every control of every page into the drawing state
// four times a second, so a change reaches the tools even where its handler does nothing; the
// controls are kept in the settings folder "ControlWindow". Keys and the wheel over the check
// boxes and lists go to the window and on to the active document, so tool keys work while it has
// the focus. What each control is, keeps and feeds is one table (tool_option_table.h).
#include "app/document/drawing_state.h"
#include "app/document/panels.h"
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/toolpanels/option_page.h"
#include "app/toolpanels/tool_option_pages.h"
#include "app/toolpanels/tool_window.h"
#include "core/base/unit_size_manager.h"
#include "core/panelviews/tool_option_binding.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class CBrushOptionPages;
class CFillOptionPages;
class QLabel;
class QTimer;
class TFormBrush;

namespace kiln {
class CHookMessage;
class CImage32;
class CMangaControl;
} // namespace kiln

class TFormControl : public TToolWindow,
                     public kiln::CToolControlPanel,
                     public kiln::CToolWindowConfig,
                     public kiln::MessageTableOwner<kiln::ControlStr> {
    Q_OBJECT
public:
    static constexpr int kTimerInterval = 250;
    static constexpr int kDefaultDpi = 600;

    // toolImage: the tool bar's picture of the current tool; snap: the window this one is placed
    // under by default.
    TFormControl(kiln::CPanelHost& host, const kiln::CImage32& toolImage, const QWidget& snap,
                 const kiln::TDrawingState& drawing);
    ~TFormControl() override;

    void FormCreate();
    void UpdatePanel() override;
    void EnableDisable() override;
    void UpdateView() override;
    void UpdateToolView() override { update(0, 0, kiln::kOptionPageWidth, kiln::kOptionHeaderHeight); }
    void SetToolCaption(const std::wstring& caption) override;
    void SetFillWidth() override;
    // Without a pen reader the pressure boxes start unticked.
    void UntickPressure() override;
    void StartTimer() override;
    // Copies every control of every page into the drawing state.
    void UpdateTimer();
    void TimerUpdateTimer() { UpdateTimer(); }

    QWidget* Page(kiln::TOptionPage page) const { return m_pages[size_t(page)]; }
    CBrushOptionPages& BrushPages() const { return *m_brushPages; }
    CFillOptionPages& FillPages() const { return *m_fillPages; }
    kiln::TOptionPageChoice ShownPage() const { return m_shown; }
    kiln::CToolOptionControl* Option(const char* name) const { return m_binding->Control(name); }
    // Enables or disables the window's controls of these names.
    void EnableControls(std::initializer_list<const char*> names, bool enabled);
    // A page's own value for a row whose control is more than one widget.
    void AddOption(const char* name, std::unique_ptr<kiln::CToolOptionControl> control);
    kiln::CMangaControl& State() const { return m_control; }
    kiln::CMangaTool& Tool() const { return m_tool; }
    kiln::CMangaSystem& System() const { return m_system; }
    // The brush panel, made after this window: its pattern list feeds the stamp.
    void SetBrushWindow(TFormBrush* brush) { m_brush = brush; }
    TFormBrush* BrushWindow() const { return m_brush; }
    kiln::CPanelHost& Host() const { return m_host; }
    // The active document's resolution, 600 without one.
    int Dpi() const;
    // The fill width in pixels, bound to the fill page's box and unit list.
    kiln::CUnitSizeManager& FillWidthConverter() { return m_fillWidth; }

    // CToolWindowConfig.
    void SaveConfig() override;
    void HideWindow() override { hide(); }
    kiln::TPanelRect LayoutRect() const override;

    QWidget* PaintBoxTool = nullptr;
    QLabel* LabelTool = nullptr;
    QTimer* TimerUpdate = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kiln::CToolOptionControl* FindControl(const kiln::TOptionRow& row);
    void BindHooks();

    kiln::CMangaControl& m_control;
    kiln::CMangaTool& m_tool;
    kiln::CMangaSystem& m_system;
    const kiln::CImage32& m_toolImage;
    const QWidget& m_snap;
    TFormBrush* m_brush = nullptr;
    kiln::CUnitSizeManager m_fillWidth;
    std::array<QWidget*, kiln::kOptionPageCount> m_pages{};
    kiln::TOptionPageChoice m_shown;
    std::vector<std::unique_ptr<CToolOptionPage>> m_families;
    CBrushOptionPages* m_brushPages = nullptr;
    CFillOptionPages* m_fillPages = nullptr;
    std::vector<std::pair<const char*, std::unique_ptr<kiln::CToolOptionControl>>> m_pageOptions;
    std::vector<std::unique_ptr<kiln::CToolOptionControl>> m_controls;
    std::unique_ptr<kiln::CToolOptionBinding> m_binding;
    std::vector<std::unique_ptr<kiln::CHookMessage>> m_hooks;
};
