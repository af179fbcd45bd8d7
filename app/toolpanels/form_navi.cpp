/*
 * Shows a small picture of the active document and turns mouse drags and tool bar buttons into
 * changes of that document's view. The active document is fetched anew from the host in each
 * handler that needs it, and may be null. m_view holds the picture: Present notes its vertical
 * offset and asks for a repaint, and paintEvent draws the surface there. The status bar shows the
 * undo and redo texts, which a frame rate message covers during a drag.
 */
#include "app/toolpanels/form_navi.h"

#include "app/document/debug_log.h"
#include "app/document/document.h"
#include "app/docwindow/doc_canvas.h"
#include "app/i18n/message_table.h"
#include "app/toolpanels/panel_mouse_button.h"
#include "app/widgets/screen_cursors.h"
#include "core/base/key_state.h"
#include "core/base/manga_bench.h"
#include "core/base/tick.h"
#include "core/control/main_config.h"
#include "core/control/manga_system.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_merged.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/view/manga_view.h"
#include "platform/image_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>

namespace {

// The screen cursor of a drag that zooms.
constexpr int kZoomCursor = 15;
constexpr int kButtonWidth = 24;
constexpr int kSeparatorWidth = 6;

// The number of a row is the hint that BuildToolBar passes for a button, so the two have to be
// changed together.
constexpr kiln::MessageRow kHints[] = {
    {0, {L"表示の拡大", L"Zoom In", L"放大显示"}},
    {1, {L"表示の縮小", L"Zoom Out", L"缩小显示"}},
    {2, {L"100%表示", L"100% Display", L"100%显示"}},
    {3, {L"左回転", L"Rotate Left", L"向左旋转"}},
    {4, {L"右回転", L"Rotate Right", L"向右旋转"}},
    {5, {L"左右反転", L"Flip (Mirror)", L"水平翻转"}},
    {6, {L"回転・反転の終了", L"Reset Rotation/Flip", L"重置旋转/翻转"}},
};

// Null passes through here and in DispatcherOf, so the mouse handlers can call m_view without a
// document.
kiln::CViewWindow* CanvasOf(kiln::CDocument* child) {
    return child ? child->ViewWindow() : nullptr;
}

kiln::CMangaEvent* DispatcherOf(kiln::CDocument* child) {
    return child ? &child->Dispatcher() : nullptr;
}

} // namespace

TFormNavi::TFormNavi(kiln::CPanelHost& host, const kiln::CMangaSystem& system)
    : TToolWindow(host, "NaviWindow", true), m_system(system) {
    setObjectName(QStringLiteral("FormNavi"));
    setWindowTitle(QString::fromStdWString(kiln::InterfaceText({L"ナビゲータ", L"Navigator", L"导航器"})));
    setCursor(Qt::PointingHandCursor);
    ForwardWheel(true);
    BuildToolBar();
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_undoPanel = new QLabel(m_statusBar);
    m_redoPanel = new QLabel(m_statusBar);
    m_statusBar->addWidget(m_undoPanel);
    // The redo label stretches over what the undo label leaves; DoResize fixes the undo label at
    // half the width.
    m_statusBar->addWidget(m_redoPanel, 1);
    // The size comes after both bars are made, because resizeEvent places them.
    resize(kClientWidth, kClientHeight);
}

void TFormNavi::BuildToolBar() {
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    int x = 0;
    // Makes one button at x and moves x on by its width. With widths of 24 and a separator of 6
    // the first three stand at 0, 24 and 48, and the next group starts at 78.
    const auto button = [this, &x](const char* name, int hint, const wchar_t* glyph, auto run) {
        auto* b = new QToolButton(m_toolBar);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromWCharArray(glyph));
        b->setToolTip(QString::fromStdWString(kiln::LookupMessage(kHints, hint)));
        b->setGeometry(x, 0, kButtonWidth, kToolBarHeight);
        b->setAutoRaise(true);
        // Bound to pressed and not clicked, so the action runs as the button goes down.
        connect(b, &QToolButton::pressed, this, run);
        x += kButtonWidth;
        return b;
    };
    ToolButtonZoomIn = button("ToolButtonZoomIn", 0, L"+", [this] { ZoomStep(true); });
    ToolButtonZoomOut = button("ToolButtonZoomOut", 1, L"\u2212", [this] { ZoomStep(false); });
    ToolButtonZoomDefault = button("ToolButtonZoomDefault", 2, L"1:1", [this] { ZoomDefault(); });
    x += kSeparatorWidth;
    ToolButtonLeft = button("ToolButtonLeft", 3, L"\u21ba", [this] { Rotate(false); });
    ToolButtonRight = button("ToolButtonRight", 4, L"\u21bb", [this] { Rotate(true); });
    ToolButtonFlip = button("ToolButtonFlip", 5, L"\u21c4", [this] { Turn(0); });
    ToolButtonDefault = button("ToolButtonDefault", 6, L"\u25a1", [this] { Turn(2); });
    // Hidden until UpdateToolbar finds an active document.
    m_toolBar->hide();
}

kiln::TPanelRect TFormNavi::LayoutRect() const {
    return kiln::DefaultLayout(m_host.LayoutFrame(), kiln::TLayoutSizes{}).navigator;
}

// The view learns the tool bar's height and the background colour before DoResize gives it its
// first size.
void TFormNavi::FormCreate() {
    m_frames.Clear();
    m_view.Initialize(kToolBarHeight);
    m_view.SetBGColor(m_system.FormColor());
    RestoreWindow();
    DoResize(false);
}

void TFormNavi::DoResize(bool full) {
    const int w = width();
    // The status bar's height is taken off here; the tool bar's is not, as the view was told of it
    // in Initialize.
    const int h = height() - m_statusBar->sizeHint().height();
    kiln::CDocument* child = m_host.DocHost().active.AC();
    // Without a document the view still gets the new size, with a null view and revision 0.
    m_view.OnResize(child ? &child->View() : nullptr, w, h, m_host.DocHost().window.Config().NaviHQ,
                    child ? child->History().m_revision : 0, full);
    if (isVisible()) UpdateView();
    UpdateControl();
    m_undoPanel->setFixedWidth(w / 2);
}

void TFormNavi::UpdateView() {
    // A hidden window skips the drawing; showEvent makes up for it.
    if (!isVisible()) return;
    kiln::CDocument* child = m_host.DocHost().active.AC();
    m_view.UpdateView(this, child ? &child->View() : nullptr);
}

void TFormNavi::UpdateControl() {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    // Without a document the same path runs on a null history, zoom 1.0 and no rotation, so the
    // buttons and texts do not keep the state of a closed document.
    const kiln::TNaviControls c =
        child ? kiln::NaviControls(&child->History(), child->View().Zoom(), child->View().UseRM())
              : kiln::NaviControls(nullptr, 1.0, false);
    ToolButtonZoomDefault->setEnabled(c.zoomDefault);
    ToolButtonDefault->setEnabled(c.rotationDefault);
    m_undoPanel->setText(QString::fromStdWString(c.undoText));
    m_redoPanel->setText(QString::fromStdWString(c.redoText));
}

void TFormNavi::UpdateToolbar() {
    m_toolBar->setVisible(m_host.DocHost().active.AC() != nullptr);
    UpdateControl();
}

// Gathers the page's state, lets NaviTakesChanges decide whether the picture may follow it now,
// and if so renders and shows it again.
void TFormNavi::CheckDirty() {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    kiln::TNaviDirtyState state;
    if (child) {
        const kiln::CMangaEngine& page = child->Page();
        state.document = true;
        state.busy = page.busy;
        state.transformFloating = child->TransformMode();
        // A page without a merged part counts as unchanged.
        state.dirty = page.mergedPart && !page.mergedPart->DirtyRect()->IsNull();
    }
    // Past this line child is used without a test of its own, so NaviTakesChanges has to refuse a
    // state in which document was not set.
    if (!kiln::NaviTakesChanges(state)) return;
    kiln::CMangaLayer* layer = child->Page().ActiveLayer();
    // A vector layer is brought up to date before Rerender reads the view. The wait cursor lasts
    // for this block alone.
    if (layer && layer->type == kiln::LayerVector) {
        const kiln::CWaitCursor wait;
        layer->UpdateNavi();
        layer->OnUpdate();
    }
    m_view.Rerender(&child->View(), m_host.DocHost().window.Config().NaviHQ);
    UpdateView();
}

void TFormNavi::FpsCaption(unsigned long long ms) {
    if (!m_host.DocHost().active.AC()) return;
    const std::wstring text = m_frames.Add(ms);
    // An empty text means there is nothing new to show, and the former message stays. It has no
    // timeout, so it remains until ClearCaption.
    if (!text.empty()) m_statusBar->showMessage(QString::fromStdWString(text));
}

void TFormNavi::ClearCaption() {
    m_statusBar->clearMessage();
}

QString TFormNavi::StatusText(int panel) const {
    // A message hides the two labels in the status bar, so it comes first here too. Otherwise
    // panel 0 is the undo text and any other number the redo text.
    if (!m_statusBar->currentMessage().isEmpty()) return m_statusBar->currentMessage();
    return (panel == 0 ? m_undoPanel : m_redoPanel)->text();
}

// Reads m_dragButton, so the mouse handlers set it before they call this.
void TFormNavi::UpdateCursor() {
    const bool zoomKeys = kiln::IsKeydown(kiln::MK_Ctrl) && kiln::IsKeydown(kiln::kSpaceKey);
    if (zoomKeys || m_dragButton == kiln::ButtonRight)
        setCursor(ScreenCursor(kZoomCursor));
    else
        setCursor(Qt::PointingHandCursor);
}

void TFormNavi::AddHandLog() {
    // The lines are taken before the log is tested, so with a hidden log they are dropped.
    const std::vector<std::wstring> lines = kiln::TakeHandLog(kiln::MangaBench());
    const kiln::CDebugLog& log = m_host.DocHost().status.DebugLog();
    if (!log.Visible()) return;
    for (const std::wstring& line : lines) log.PushString(line);
}

void TFormNavi::ZoomStep(bool in) {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child) return;
    if (in)
        child->ZoomIn(true);
    else
        child->ZoomOut(true);
    UpdateView();
    UpdateControl();
}

void TFormNavi::ZoomDefault() {
    if (kiln::CDocument* child = m_host.DocHost().active.AC()) child->Zoom(1.0);
    UpdateView();
    UpdateControl();
}

void TFormNavi::Rotate(bool right) {
    if (kiln::CDocument* child = m_host.DocHost().active.AC())
        child->TurnView(right ? kiln::TViewTurn::Right : kiln::TViewTurn::Left);
    UpdateView();
    UpdateControl();
}

// 0 toggles the mirror, 2 clears rotation and mirror.
void TFormNavi::Turn(int kind) {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child) return;
    {
        // The wait cursor covers the turn and the redrawing, and is gone before the controls are
        // updated.
        const kiln::CWaitCursor wait;
        child->TurnView(kind == 0 ? kiln::TViewTurn::Mirror : kiln::TViewTurn::ClearRotMirror);
        UpdateView();
    }
    UpdateControl();
}

// Keeps just the vertical offset; the pixels are read from m_view when paintEvent runs. The whole
// window is repainted, whatever rectangle is passed.
void TFormNavi::Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT&) {
    m_surfaceY = bitmap.clientY;
    update();
}

void TFormNavi::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is filled first, for the parts that the surface does not cover.
    painter.fillRect(rect(), QColor::fromRgb(m_system.FormColor().Word()));
    painter.drawImage(0, m_surfaceY, kiln::OpaqueImage(m_view.Surface()));
}

// While hidden the picture was not kept up: shown again, it is drawn anew.
void TFormNavi::showEvent(QShowEvent* event) {
    TToolWindow::showEvent(event);
    UpdateView();
}

void TFormNavi::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    m_toolBar->setGeometry(0, 0, width(), kToolBarHeight);
    const int statusHeight = m_statusBar->sizeHint().height();
    // Both bars are placed by hand: in a window 300 high, a status bar of 20 starts at 280.
    m_statusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    FormResize();
}

void TFormNavi::mousePressEvent(QMouseEvent* event) {
    // The button is remembered for the whole drag, because a move event does not name the button
    // that began it.
    m_dragButton = kiln::PanelButton(event->button());
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (child) UpdateCursor();
    const QPoint at = event->position().toPoint();
    m_view.OnMouseDown(this, CanvasOf(child), DispatcherOf(child), at.x(), at.y(), m_dragButton);
}

void TFormNavi::mouseMoveEvent(QMouseEvent* event) {
    if (!m_view.Dragging()) return;
    kiln::CDocument* child = m_host.DocHost().active.AC();
    const uint32_t start = kiln::NTick();
    const QPoint at = event->position().toPoint();
    m_view.OnMouseMove(this, CanvasOf(child), DispatcherOf(child), at.x(), at.y(), m_dragButton);
    if (!child) return;
    // A left drag shows the rate worked out from the time OnMouseMove took; a right drag refreshes
    // the document's caption instead. With both buttons held, both happen.
    if (event->buttons() & Qt::LeftButton) FpsCaption(kiln::NTick() - start);
    if (event->buttons() & Qt::RightButton) child->UpdateCaption();
}

void TFormNavi::mouseReleaseEvent(QMouseEvent* event) {
    // The button is saved for OnMouseUp and the field reset before UpdateCursor, which would
    // otherwise keep the zoom cursor after a right drag.
    const kiln::TButtonType button = m_dragButton;
    m_dragButton = kiln::ButtonLeft;
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (child) UpdateCursor();
    const QPoint at = event->position().toPoint();
    m_view.OnMouseUp(this, CanvasOf(child), DispatcherOf(child), at.x(), at.y(), button);
    {
        // The brush panels show sizes at the new zoom.
        const kiln::CWaitCursor wait;
        kiln::TPanels& panels = m_host.Panels();
        // Either panel may be absent.
        if (panels.FormBrush) panels.FormBrush->UpdateView();
        if (panels.FormBrushControl) panels.FormBrushControl->UpdateView();
    }
    // Takes away the frame rate message, so the undo and redo texts updated next can be seen
    // again.
    ClearCaption();
    UpdateControl();
    AddHandLog();
}

void TFormNavi::mouseDoubleClickEvent(QMouseEvent* event) {
    // Clears rotation and mirror. Qt sends the second press here and not to mousePressEvent, so
    // m_view gets no OnMouseDown for it, though the release that follows still reaches
    // mouseReleaseEvent.
    Turn(2);
    event->accept();
}
