/*
 * Builds the tool options window and joins its widgets to the drawing state. The constructor makes
 * one hidden widget per option page; FormCreate then makes the page families and a binding that
 * finds the control of a table row by its object name. From then on UpdatePanel shows the page for
 * the current tool, and UpdateTimer carries the values over to the state. FormCreate has to run
 * before the timer starts or the settings are saved, since both go through m_binding.
 */
#include "app/toolpanels/form_control.h"

#include "app/document/document.h"
#include "app/toolpanels/option_controls.h"
#include "app/toolpanels/option_page_brush.h"
#include "app/toolpanels/option_page_fill.h"
#include "app/toolpanels/option_page_grad.h"
#include "app/toolpanels/option_page_select.h"
#include "app/toolpanels/option_page_tools.h"
#include "app/widgets/named.h"
#include "core/base/config_file.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/panelviews/tool_option_table.h"
#include "platform/hook_message.h"
#include "platform/image_view.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>

#include <cstring>

namespace {

using kiln::TOptionPage;

constexpr int kHookAll =
    kiln::CHookMessage::HM_Wheel | kiln::CHookMessage::HM_KeyDown | kiln::CHookMessage::HM_KeyUp;
// Tool names may be Japanese; the label takes the rest of the header's width.
constexpr QRect kLabelTool{36, 8, 145, 16};
constexpr QRect kPaintBoxTool{4, 4, 24, 22};

} // namespace

// The tool picture and the snap window are kept as references, so both must outlive this window.
TFormControl::TFormControl(kiln::CPanelHost& host, const kiln::CImage32& toolImage, const QWidget& snap,
                           const kiln::TDrawingState& drawing)
    : TToolWindow(host, "ControlWindow", false), m_control(drawing.control), m_tool(drawing.tool),
      m_system(drawing.system), m_toolImage(toolImage), m_snap(snap) {
    setWindowTitle(QStringLiteral("ツールオプション"));
    PaintBoxTool = Placed(new QWidget(this), "PaintBoxTool", kPaintBoxTool);
    // The box stays hidden: it just marks the place where paintEvent draws the tool's picture.
    PaintBoxTool->hide();
    LabelTool = Placed(new QLabel(this), "LabelTool", kLabelTool);
    TimerUpdate = Named(new QTimer(this), "TimerUpdate");
    TimerUpdate->setInterval(kTimerInterval);
    connect(TimerUpdate, &QTimer::timeout, this, &TFormControl::TimerUpdateTimer);
    // The index in m_pages is the TOptionPage value, which Page() relies on. The pages stay hidden
    // and disabled until UpdatePanel picks from them.
    for (int i = 0; i < kiln::kOptionPageCount; ++i) {
        const auto page = TOptionPage(i);
        m_pages[size_t(i)] =
            Placed(new QWidget(this), kiln::OptionPageName(page),
                   QRect(0, kiln::OptionPageTop(page), kiln::kOptionPageWidth, kiln::OptionPageHeight(page)));
        m_pages[size_t(i)]->hide();
        m_pages[size_t(i)]->setEnabled(false);
    }
    auto* none = Placed(new QLabel(Page(TOptionPage::None)), "LabelNoToolOption", QRect(8, 8, 170, 16));
    none->setText(QStringLiteral("ツール設定はありません"));
}

TFormControl::~TFormControl() {
    // The hooks let go of their controls before the controls go.
    m_hooks.clear();
}

int TFormControl::Dpi() const {
    const kiln::CDocument* child = m_host.DocHost().active.AC();
    return child ? child->Page().Dpi() : kDefaultDpi;
}

// The search covers the pages that are not shown too, and a name without a widget is skipped.
void TFormControl::EnableControls(std::initializer_list<const char*> names, bool enabled) {
    for (const char* name : names)
        if (QWidget* control = findChild<QWidget*>(QLatin1String(name))) control->setEnabled(enabled);
}

// The name is kept as a pointer and not copied, so it has to live as long as the window, as a
// string literal does.
void TFormControl::AddOption(const char* name, std::unique_ptr<kiln::CToolOptionControl> control) {
    m_pageOptions.emplace_back(name, std::move(control));
}

// Gives the binding the control for a row. A control added through AddOption wins over one built
// here from the widget's class and the row's kind; nullptr comes back when there is no widget or
// the two do not fit together. The window keeps ownership: the pointer stays good when the vectors
// grow, because they move the unique_ptr and not the control.
kiln::CToolOptionControl* TFormControl::FindControl(const kiln::TOptionRow& row) {
    for (auto& [name, control] : m_pageOptions)
        if (std::strcmp(name, row.name) == 0) return control.get();
    QWidget* widget = findChild<QWidget*>(QLatin1String(row.name));
    std::unique_ptr<kiln::CToolOptionControl> control;
    if (row.kind == kiln::TOptionKind::Width && widget) {
        // The width is read and written through the unit converter instead of the widget. Writing
        // keeps the unit now chosen and takes the resolution at that moment, so a change of
        // document is followed.
        control = std::make_unique<kiln::CFunctionOption>(
            [this] { return m_fillWidth.Width(); },
            [this](double pixels) { m_fillWidth.SetX(m_fillWidth.UnitX(), pixels, Dpi()); });
    } else if (auto* box = qobject_cast<QAbstractButton*>(widget);
               box && row.kind == kiln::TOptionKind::Check) {
        control = std::make_unique<kiln::CCheckOption>(box);
    } else if (auto* list = qobject_cast<QComboBox*>(widget); list && row.kind == kiln::TOptionKind::List) {
        control = std::make_unique<kiln::CListOption>(list);
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget); spin && row.kind == kiln::TOptionKind::Spin) {
        // The range is set before the control is used, because a spin box clamps what it is given
        // and by default stops at 99.
        spin->setRange(row.low, row.high);
        control = std::make_unique<kiln::CSpinOption>(spin);
    }
    if (!control) return nullptr;
    m_controls.push_back(std::move(control));
    return m_controls.back().get();
}

// Gives each hooked row that has a widget its own hook, with this window as the receiver. The
// widgets are found by name, so the families must have been made before.
void TFormControl::BindHooks() {
    for (const kiln::TOptionRow& row : kiln::ToolOptionRows()) {
        if (!row.hooked) continue;
        QWidget* widget = findChild<QWidget*>(QLatin1String(row.name));
        if (!widget) continue;
        m_hooks.push_back(std::make_unique<kiln::CHookMessage>());
        m_hooks.back()->Set(this, widget, kHookAll);
    }
}

// The order matters here: the families come first, since the hooks and the binding look widgets up
// by name; the defaults are set before the saved values are read over them; Created() runs last,
// when the values and the page are in place.
void TFormControl::FormCreate() {
    auto brush = std::make_unique<CBrushOptionPages>(*this);
    // A borrowed pointer for BrushPages(); m_families owns the object.
    m_brushPages = brush.get();
    m_families.push_back(std::move(brush));
    auto fill = std::make_unique<CFillOptionPages>(*this);
    m_fillPages = fill.get();
    m_families.push_back(std::move(fill));
    m_families.push_back(std::make_unique<CSelectOptionPages>(*this));
    m_families.push_back(std::make_unique<CGradOptionPage>(*this));
    m_families.push_back(std::make_unique<CToolsOptionPages>(*this));
    BindHooks();
    m_binding = std::make_unique<kiln::CToolOptionBinding>(
        kiln::ToolOptionRows(), State(), [this](const kiln::TOptionRow& row) { return FindControl(row); });
    m_binding->SetDefaults();
    // A first size, which UpdatePanel below replaces with the one for the current tool.
    setFixedSize(kiln::kOptionPageWidth, kiln::OptionPageHeight(TOptionPage::Brush));
    RestoreWindow();
    m_binding->Read(Config(), Folder());
    UpdatePanel();
    UpdateToolView();
    for (auto& family : m_families) family->Created();
}

// Takes the left edge and the bottom of the snap window's outer rectangle: an outer top of 100 and
// height of 300 put this window at 400.
kiln::TPanelRect TFormControl::LayoutRect() const {
    const kiln::TFrameExtents frame = m_host.LayoutFrame().frame;
    const kiln::TPanelRect snap = kiln::WindowOuterRect(m_snap, frame);
    return kiln::OuterRect(snap.left, snap.top + snap.height, width(), height(), frame);
}

void TFormControl::UpdatePanel() {
    // Everything is put away first, so nothing of the former tool's choice stays. Up to two pages
    // then come back: the brush type page, if the choice asks for it, and the tool's own.
    for (QWidget* page : m_pages) {
        page->setEnabled(false);
        page->hide();
    }
    m_shown = kiln::ChooseOptionPage(m_tool);
    if (m_shown.brushType) {
        Page(TOptionPage::BrushType)->setEnabled(true);
        Page(TOptionPage::BrushType)->show();
    }
    Page(m_shown.page)->setEnabled(true);
    Page(m_shown.page)->show();
    const kiln::TOptionClientSize size = kiln::OptionClientSize(m_shown);
    setFixedSize(size.width, size.height);
}

void TFormControl::EnableDisable() {
    // The controls are copied first, so that the families decide on the current values and not on
    // those of the last tick.
    UpdateTimer();
    for (auto& family : m_families) family->EnableDisable();
}

void TFormControl::UpdateView() {
    for (auto& family : m_families) family->UpdateView();
}

void TFormControl::UpdateTimer() {
    // The families get their turn before the binding copies, so what they change in BeforeCopy is
    // part of the same pass.
    for (auto& family : m_families) family->BeforeCopy();
    m_binding->UpdateTimer();
}

void TFormControl::SetToolCaption(const std::wstring& caption) {
    LabelTool->setText(QString::fromStdWString(caption));
}

void TFormControl::SetFillWidth() {
    m_fillWidth.OnWidthKeyUp(Dpi());
}

// Changes the boxes alone; the drawing state follows at the latest with the next UpdateTimer.
void TFormControl::UntickPressure() {
    for (const char* name : {"CheckBoxBrushPress", "CheckBoxErasePressureSize", "CheckBoxErasePressureTrans"})
        if (auto* box = findChild<QAbstractButton*>(QLatin1String(name))) box->setChecked(false);
}

void TFormControl::StartTimer() {
    TimerUpdate->start();
}

void TFormControl::SaveConfig() {
    SaveWindowKeys();
    m_binding->Save(Config(), Folder(), kiln::ControlWindowKeys());
}

void TFormControl::paintEvent(QPaintEvent* event) {
    TToolWindow::paintEvent(event);
    QPainter painter(this);
    // The picture is read from the reference at each paint, so after it changes UpdateToolView has
    // to ask for a repaint of the header.
    painter.drawImage(PaintBoxTool->pos(), kiln::OpaqueImage(m_toolImage));
}
