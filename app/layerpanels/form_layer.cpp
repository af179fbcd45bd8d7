/*
 * Runs the layer window: a menu and strip on top, a scrolled list of layers, a row of buttons and
 * a status line. The list is no widget of its own; m_listView renders it to a surface that
 * paintEvent() draws, and pointer positions are shifted into its coordinates before they are
 * passed on. The view answers input with update bits, which go to FormUpdate(), and with events,
 * which are applied to the active document. FormCreate() has to run after the constructor, since
 * it makes m_listView; until then most handlers return early. The document is looked up anew in
 * each handler and may be null.
 */
#include "app/layerpanels/form_layer.h"
#include "app/document/doc_input_rules.h"
#include "app/layerpanels/form_homo.h"
#include "app/layerpanels/form_layer_halftone.h"
#include "app/layerpanels/form_layer_property.h"
#include "app/projects/form_canvas_reso.h"
#include "app/projects/form_select_amount.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"

#include "app/document/debug_log.h"
#include "app/document/document.h"
#include "app/layerpanels/layer_strip.h"
#include "app/toolpanels/panel_mouse_button.h"
#include "core/base/config_file.h"
#include "core/base/tick.h"
#include "core/commands/select_commands.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/panelviews/scroll_bar_fit.h"
#include "core/view/manga_view.h"
#include "platform/image_view.h"
#include "platform/qt_paths.h"
#include "platform/scroll_bar_adapter.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The size before any stored window placement; FormCreate() restores that later.
constexpr int kDefaultWidth = 230;
constexpr int kDefaultHeight = 390;

} // namespace

// Builds the widgets but not the list view. The menus have to exist before the first layout,
// because LayOut() uses MainMenu without a null check. m_clock is the one time source for both the
// press tick and the hover tick, so the two can be compared.
TFormLayer::TFormLayer(kiln::CPanelHost& host, const kiln::TFormResource& pictures,
                       const kiln::TDrawingState& drawing)
    : TToolWindow(host, "LayerWindow", true), m_system(drawing.system), m_control(drawing.control),
      m_presets(host.DocHost(), &host.Panels()), m_icons(pictures),
      m_clock([] { return uint64_t(kiln::NTick()); }) {
    setWindowTitle(QStringLiteral("レイヤー"));
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    BuildControls();
    BuildMenus();
    BuildPopup();
    resize(kDefaultWidth, kDefaultHeight);
}

TFormLayer::~TFormLayer() = default;

void TFormLayer::BuildControls() {
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    // The strip's widgets live in Panel, which LayOut() places directly below the menu.
    m_strip = std::make_unique<CLayerStrip>(Panel, m_host.DocHost(), m_control, &m_host.Panels());
    ScrollBarY = new QScrollBar(Qt::Vertical, this);
    ScrollBarY->setObjectName(QStringLiteral("ScrollBarY"));
    ScrollBarY->setEnabled(false);
    ScrollBarY->setFocusPolicy(Qt::NoFocus);
    m_scrollAdapter = std::make_unique<kiln::CScrollBarAdapter>(ScrollBarY);
    connect(ScrollBarY, &QScrollBar::valueChanged, this, [this] { UpdateView(); });
    // Only a move of the artist's is kept for the page; the wheel and the drag's edge scroll are not.
    connect(ScrollBarY, &QScrollBar::actionTriggered, this, [this] {
        // Qt emits actionTriggered before value() follows the move, so sliderPosition() is the one
        // that already holds the new place.
        if (kiln::CMangaEngine* page = ActPage()) page->layerScroll = ScrollBarY->sliderPosition();
    });
    PanelLayerOp = new QWidget(this);
    PanelLayerOp->setObjectName(QStringLiteral("PanelLayerOp"));
    // NoFocus on each button keeps the keyboard focus where it was when a button is clicked.
    const auto button = [this](const char* name, const QString& icon, const QString& hint) {
        auto* speed = new QToolButton(PanelLayerOp);
        speed->setObjectName(QLatin1String(name));
        speed->setAutoRaise(true);
        speed->setFocusPolicy(Qt::NoFocus);
        speed->setIcon(QIcon(icon));
        speed->setToolTip(hint);
        speed->resize(kButtonSide, kButtonSide);
        return speed;
    };
    SpeedButtonAdd1 = button("SpeedButtonAdd1", QStringLiteral(":/layers/ImageLayerMono.svg"),
                             QStringLiteral("1 bpp レイヤーを追加"));
    SpeedButtonAdd8 = button("SpeedButtonAdd8", QStringLiteral(":/layers/ImageLayerGray.svg"),
                             QStringLiteral("8 bpp レイヤーを追加"));
    SpeedButtonAdd32 = button("SpeedButtonAdd32", QStringLiteral(":/layers/ImageLayerColor.svg"),
                              QStringLiteral("32 bpp レイヤーを追加"));
    SpeedButtonAddVector = button("SpeedButtonAddVector", QStringLiteral(":/layers/ImageLayerVector.svg"),
                                  QStringLiteral("ベクターレイヤーを追加"));
    SpeedButtonAddCustom = button("SpeedButtonAddCustom", QStringLiteral(":/layers/ButtonAddCustom.svg"),
                                  QStringLiteral("カスタムレイヤーを追加"));
    SpeedButtonAddFolder = button("SpeedButtonAddFolder", QStringLiteral(":/layers/ImageFolderClose.svg"),
                                  QStringLiteral("フォルダーを追加"));
    SpeedButtonRemove = button("SpeedButtonRemove", QStringLiteral(":/layers/ButtonRemove.svg"),
                               QStringLiteral("レイヤーを削除"));
    // The argument is the bit depth for pixel layers, with two special values: -1 adds a vector
    // layer and 0 a folder.
    connect(SpeedButtonAdd1, &QToolButton::clicked, this, [this] { AddLayer(1); });
    connect(SpeedButtonAdd8, &QToolButton::clicked, this, [this] { AddLayer(8); });
    connect(SpeedButtonAdd32, &QToolButton::clicked, this, [this] { AddLayer(32); });
    connect(SpeedButtonAddVector, &QToolButton::clicked, this, [this] { AddLayer(-1); });
    connect(SpeedButtonAddFolder, &QToolButton::clicked, this, [this] { AddLayer(0); });
    connect(SpeedButtonRemove, &QToolButton::clicked, this, [this] { RemoveLayer(true); });
    PopupMenuCustom = new QMenu(this);
    PopupMenuCustom->setObjectName(QStringLiteral("PopupMenuCustom"));
    m_presets.BuildMenu(PopupMenuCustom, "Custom");
    connect(SpeedButtonAddCustom, &QToolButton::clicked, this,
            [this] { m_presets.SpeedButtonAddCustomClick(PopupMenuCustom); });
    m_autoScroll = new QTimer(this);
    // At 50 ms a tick and half a row a tick, a held drag scrolls about ten rows a second.
    m_autoScroll->setInterval(50);
    connect(m_autoScroll, &QTimer::timeout, this, [this] { AutoScroll(); });
    m_statusTimer = new QTimer(this);
    m_statusTimer->setInterval(500);
    connect(m_statusTimer, &QTimer::timeout, this, [this] {
        kiln::CDocument* child = m_host.DocHost().active.AC();
        // Skips the tick when nothing changed since UpdateStatus() last ran. With revision 7
        // recorded, an edit that makes it 8 gets through at the next tick. m_statusDocument is
        // only compared, not followed, so it may point to a document that has since closed.
        if (child == m_statusDocument && (!child || child->History().m_revision == m_statusRevision)) return;
        // The counts walk the page and its history: not under the pen, but at the first tick after.
        if (child && child->ButtonPressed()) return;
        UpdateStatus();
    });
    m_statusTimer->start();
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFrameShape(QFrame::StyledPanel);
}

// Order matters here: the view is created and initialised first, then given its stored detail
// setting and icons, and only then does FormResize() size it and draw.
void TFormLayer::FormCreate() {
    m_preview.Clear();
    m_pressTick = 0;
    m_listView = std::make_unique<kiln::CMangaViewLayer>();
    m_listView->Initialize(m_scrollAdapter.get(), kPanelHeight);
    if (RestoreWindow()) {
        bool detail = true;
        // The stored value is taken only if the read succeeds; otherwise the view keeps the
        // setting it started with.
        if (kiln::ConfigGetBool(Config(), Folder(), "DetailView", detail)) m_listView->detailView = detail;
    }
    m_icons.HandTo(*m_listView);
    m_presets.LoadConfig();
    FormResize();
    UpdateControl();
}

kiln::TPanelRect TFormLayer::LayoutRect() const {
    return kiln::DefaultLayout(m_host.LayoutFrame(), kiln::TLayoutSizes{}).layer;
}

void TFormLayer::SaveConfig() {
    SaveWindowKeys();
    // The view is missing if FormCreate() has not run, and then the stored DetailView key stays as
    // it is.
    if (m_listView) kiln::ConfigSetBool(Config(), Folder(), "DetailView", m_listView->detailView);
    m_presets.SaveConfig();
}

kiln::CMangaView* TFormLayer::ActView() const {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    return child ? &child->View() : nullptr;
}

kiln::CMangaEngine* TFormLayer::ActPage() const {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    return child ? &child->Page() : nullptr;
}

bool TFormLayer::TransformOpen() const {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    return child && child->View().Floating().TransformMode();
}

// Height of what lies above the list, and so the offset between widget and list coordinates.
// Without a menu only the strip counts.
int TFormLayer::ListTop() const {
    return (MainMenu ? MainMenu->height() : 0) + kPanelHeight;
}

// Rounds down, not towards zero: x = -0.5 becomes -1 and stays outside the list, where a plain
// cast would give 0, its first column. A negative y means the menu or the strip.
QPoint TFormLayer::ListPos(const QPointF& widgetPos) const {
    return {int(std::floor(widgetPos.x())), int(std::floor(widgetPos.y())) - ListTop()};
}

// Stacks the menu and strip from the top and the status line and buttons from the bottom; the list
// gets what remains between them. It has to run before ListTop() is used for a new size, because
// ListTop() reads the menu height set here.
void TFormLayer::LayOut() {
    const int menu = MainMenu->sizeHint().height();
    MainMenu->setGeometry(0, 0, width(), menu);
    const int statusTop = height() - kStatusHeight;
    const int opTop = statusTop - kLayerOpHeight;
    const int listTop = menu + kPanelHeight;
    Panel->setGeometry(0, menu, width(), kPanelHeight);
    // In a very low window the button row can rise above the list's top, so the height is held at
    // zero instead of going negative.
    ScrollBarY->setGeometry(width() - kScrollBarWidth, listTop, kScrollBarWidth,
                            std::max(0, opTop - listTop));
    PanelLayerOp->setGeometry(0, opTop, width(), kLayerOpHeight);
    StatusBar->setGeometry(0, statusTop, width(), kStatusHeight);
    int x = 1;
    for (QToolButton* add : {SpeedButtonAdd1, SpeedButtonAdd8, SpeedButtonAdd32, SpeedButtonAddVector,
                             SpeedButtonAddCustom, SpeedButtonAddFolder}) {
        add->move(x, 1);
        x += kButtonSide + 1;
    }
    SpeedButtonRemove->move(width() - kButtonSide - 2, 1);
}

void TFormLayer::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    FormResize();
}

// The child widgets are placed even while the window is hidden, but the list is resized only when
// it exists and can be seen.
void TFormLayer::FormResize() {
    LayOut();
    if (!m_listView || !isVisible()) return;
    // At least one pixel each way, so the view is not asked for an empty or negative surface.
    const int listWidth = std::max(1, width() - kScrollBarWidth);
    const int listHeight = std::max(1, height() - ListTop() - kLayerOpHeight - kStatusHeight);
    m_listView->OnResize(this, ActView(), listWidth, listHeight);
    kiln::CMangaEngine* page = ActPage();
    // The stored scroll position is put back only when the active page has changed; a plain resize
    // leaves the bar to the view. m_scrollPage serves only for this comparison.
    if (page != m_scrollPage) {
        m_scrollPage = page;
        if (page) kiln::ForceSetScrollBar(m_scrollAdapter.get(), page->layerScroll);
    }
    UpdateView();
}

void TFormLayer::UpdateView() {
    if (!m_listView || !isVisible()) return;
    m_listView->UpdateView(this, ActView());
    m_strip->UpdateView();
}

// Takes an area in list coordinates and queues a repaint of the matching window area. The pixels
// passed in are not needed, since paintEvent() reads the view's surface itself.
void TFormLayer::Present(const kiln::TWindowPixels&, const kiln::NRECT& area) {
    update(area.x, ListTop() + area.y, area.width, area.height);
}

void TFormLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(m_system.FormColor().Word()));
    if (m_listView) painter.drawImage(0, ListTop(), kiln::OpaqueImage(m_listView->Surface()));
}

// Scrolls so that the active layer's row comes to the top of the list. If the bar is disabled, or
// the layer is not shown or not found, the list is just redrawn where it stands.
void TFormLayer::ShowActiveTop() {
    kiln::CMangaView* view = ActView();
    if (!m_listView || !view) return;
    const kiln::CMangaEngine* page = view->Page();
    if (ScrollBarY->isEnabled() && page->LayerVisibleUI(page->ActiveIndex())) {
        std::vector<kiln::CMangaLayer*> layers;
        std::vector<int> indexes;
        kiln::CMangaViewLayer::LayerList(view, layers, indexes);
        const int position = kiln::CMangaViewLayer::UIIndex(indexes, page->ActiveIndex());
        // The list shows the newest layer at the top; the bar clamps what lies past its end.
        if (position >= 0 && position < int(indexes.size())) {
            // Turns a bottom-up position into a top-down offset: with 10 rows of 40 pixels,
            // position 7 is the third row from the top, so (10 - 1 - 7) * 40 = 80.
            ScrollTo((int(indexes.size()) - 1 - position) * m_listView->H());
            return;
        }
    }
    UpdateView();
}

void TFormLayer::ScrollTo(int position) {
    kiln::ForceSetScrollBar(m_scrollAdapter.get(), position);
    // A bar set to the value it already has emits no valueChanged, so the redraw is requested here
    // as well.
    UpdateView();
}

// Without a page every button here is disabled. With one, adding depends on room for another layer
// and removing on the page's own rule.
void TFormLayer::UpdateControl() {
    kiln::CMangaEngine* page = ActPage();
    const bool room = page && page->CanAddLayer();
    for (QToolButton* add :
         {SpeedButtonAdd1, SpeedButtonAdd8, SpeedButtonAdd32, SpeedButtonAddVector, SpeedButtonAddFolder})
        add->setEnabled(room);
    SpeedButtonAddCustom->setEnabled(room);
    SpeedButtonRemove->setEnabled(page && page->CanRemoveLayer());
    m_strip->UpdateControl();
}

void TFormLayer::UpdateStatus() {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    m_statusDocument = child;
    // The revision is recorded together with the document, which is what lets the status timer
    // skip its next ticks.
    if (child) m_statusRevision = child->History().m_revision;
    const QString text = child ? QString::fromStdWString(kiln::LayerStatusText(
                                     child->History().Size(), child->Page().Size(), child->View().Size()))
                               : QString();
    if (StatusBar->text() != text) StatusBar->setText(text);
}

// Common ending for a command: the undo list bit is added to whatever the caller passes, then the
// buttons and the status line follow the changed page.
void TFormLayer::AfterCommand(int bits) {
    m_host.DocHost().status.FormUpdate(bits | kiln::muUndoList);
    UpdateControl();
    UpdateStatus();
}

// Pointer input on the list -----------------------------------------------------------------

void TFormLayer::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(event->button(), ListPos(event->position()));
}

// Handles a press in list coordinates. The view first reports what was hit as bits and an event,
// the event is then applied to the document, and the update goes out last, so that it shows the
// finished change.
void TFormLayer::FormMouseDown(Qt::MouseButton button, const QPoint& at) {
    m_pressTick = m_clock();
    // EndFloating() can refuse, and then the press does nothing. The tick above is taken even so.
    // Presses above the list are dropped here.
    if (!m_listView || at.y() < 0 || !m_host.EndFloating()) return;
    // Kept for the release, which passes this button to the view and not the one in its own event.
    m_pressButton = kiln::PanelButton(button);
    kiln::CDocument* child = m_host.DocHost().active.AC();
    kiln::CMangaView* view = ActView();
    kiln::CDebugLog& log = m_host.DocHost().status.DebugLog();
    log.BeginProc();
    // The view hit-tests the position of the last move.
    m_listView->OnMouseMove(view, at.x(), at.y());
    kiln::CMangaViewLayerEvent event;
    int bits = m_listView->OnMouseDown(this, view, at.x(), at.y(), m_pressButton, &event);
    log.EndProc(L"Layer Mouse Down: ");
    if (child) {
        // Adjusted before the event is applied, while m_preview still tells whether a preview was
        // showing at the press.
        bits = kiln::PressUpdateBits(bits, m_preview.Showing(), m_listView->CurrentRegion(view),
                                     child->NoKeyHeld());
        if (event.index != -1) kiln::ApplyLayerEvent(child->Page(), child->History(), event);
        // An event can carry a layer index, an import index or both, with -1 for none. Kinds 6 and
        // 7 both run the import selection and differ only in the flag, true for 7. The wait cursor
        // lasts until the end of this block.
        if (event.importIndex != -1 && (event.kind == 6 || event.kind == 7)) {
            const kiln::CWaitCursor wait;
            child->Run(kiln::EventSelectImportLayer, event.importIndex, 0, event.kind == 7, nullptr);
        }
    }
    // Started for any held press; AutoScroll() itself ignores the ticks until a row is being
    // dragged.
    if (m_listView->Pressed()) m_autoScroll->start();
    log.BeginProc();
    m_host.DocHost().status.FormUpdate(bits);
    log.EndProc(L"Form Update: ");
    log.PushString(L"");
}

void TFormLayer::mouseMoveEvent(QMouseEvent* event) {
    Hover(ListPos(event->position()));
}

// Passes the move to the view, refreshes the list and cursor, then lets m_preview decide whether
// the hovered layer's preview appears, goes or stays.
void TFormLayer::Hover(const QPoint& at) {
    if (!m_listView) return;
    kiln::CMangaView* view = ActView();
    m_host.DocHost().status.FormUpdate(m_listView->OnMouseMove(view, at.x(), at.y()));
    UpdateView();
    CursorRule();
    kiln::CDocument* child = m_host.DocHost().active.AC();
    // Set before the early return, so that CheckCursorInside() notices the pointer leaving even
    // when previews are off.
    m_cursorInside = true;
    if (!child || !m_system.layerPreview) return;
    kiln::THoverInput input;
    input.region = m_listView->CurrentRegion(view);
    input.dragSource = m_listView->DragSource();
    const int row = m_listView->CurrentPos(view);
    input.hoveredRow = row != -1;
    // The row is a place in the shown list; AbsIndex() turns it into the layer's index on the
    // page. No row gives -1 for both.
    input.layer = row != -1 ? kiln::CMangaViewLayer::AbsIndex(view, row) : -1;
    input.pressed = m_listView->Pressed();
    input.now = m_clock();
    input.pressTick = m_pressTick;
    switch (m_preview.Move(input)) {
    case kiln::THoverAction::Remove:
        child->UpdateView();
        break;
    case kiln::THoverAction::Show:
        child->DisplayLayerPreview(m_preview.Layer());
        break;
    case kiln::THoverAction::None:
        break;
    }
}

void TFormLayer::RemovePreview() {
    if (!m_preview.Showing()) return;
    // Cleared before the redraw, so the state already says that no preview is showing when the
    // document view updates.
    m_preview.Clear();
    if (kiln::CDocument* child = m_host.DocHost().active.AC()) child->UpdateView();
}

void TFormLayer::mouseReleaseEvent(QMouseEvent* event) {
    // Comes before the null check, so a release ends the edge scroll in every case.
    m_autoScroll->stop();
    if (!m_listView) return;
    const QPoint at = ListPos(event->position());
    kiln::CDocument* child = m_host.DocHost().active.AC();
    kiln::CMangaView* view = ActView();
    kiln::CMangaViewLayerEvent result;
    const int bits = m_listView->OnMouseUp(this, view, child ? &child->History() : nullptr, at.x(), at.y(),
                                           m_pressButton, &result);
    m_host.DocHost().status.FormUpdate(bits | kiln::muUndoList);
    UpdateControl();
    if (view && event->button() == Qt::RightButton) ShowPopup(event->globalPosition().toPoint());
    UpdateStatus();
    // A release on a row's gear opens its properties.
    if (result.kind == 3 && result.index >= 0) PopupProp(result.index);
}

// Qt delivers the second press of a double click as this event and not as a mousePressEvent, so
// the press has to be passed on from here to match the release that follows.
void TFormLayer::mouseDoubleClickEvent(QMouseEvent* event) {
    FormDblClick(event->modifiers());
    // The second press, which the view swallows after a double click on a row body.
    FormMouseDown(event->button(), ListPos(event->position()));
}

void TFormLayer::FormDblClick(Qt::KeyboardModifiers modifiers) {
    // With Shift, Alt or Ctrl held, the double click opens no properties, though the caller still
    // handles the press.
    if (!m_listView || (modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier))) return;
    const int index = m_listView->OnDoubleClick(this, ActView());
    if (index >= 0) PopupProp(index);
}

void TFormLayer::wheelEvent(QWheelEvent* event) {
    // Accepted before any check, so a wheel turn that cannot scroll the list does not go on to the
    // parent widget.
    event->accept();
    if (!m_listView || !m_host.DocHost().active.AC() || !ScrollBarY->isEnabled()) return;
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    // Clamped to the bar's maximum, then pulled back to where the bottom row meets the bottom.
    ScrollTo(kiln::WheelScrollPosition(ScrollBarY->value(), m_scrollAdapter->Maximum(), m_listView->H(),
                                       delta < 0));
}

void TFormLayer::keyPressEvent(QKeyEvent* event) {
    TToolWindow::keyPressEvent(event);
    if (!m_listView) return;
    m_listView->OnKeyDown(ActView());
    UpdateView();
    CursorRule();
}

void TFormLayer::keyReleaseEvent(QKeyEvent* event) {
    TToolWindow::keyReleaseEvent(event);
    if (!m_listView) return;
    m_listView->OnKeyUp();
    UpdateView();
    CursorRule();
}

// Reads the drop state from the view, so callers update the view first. The cursor is touched only
// when the state flips; m_dragCursor remembers the last one.
void TFormLayer::CursorRule() {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    const bool drag = child && child->Ready() && m_listView && m_listView->DropAllowed();
    if (drag == m_dragCursor) return;
    m_dragCursor = drag;
    if (drag)
        setCursor(Qt::DragMoveCursor);
    else
        unsetCursor();
}

bool TFormLayer::CursorIsInsideView() const {
    if (!m_listView) return false;
    const QPoint at = mapFromGlobal(QCursor::pos()) - QPoint(0, ListTop());
    const kiln::CImage32& surface = m_listView->Surface();
    return kiln::CursorInsideView(at.x(), at.y(), surface.width, surface.height, 0);
}

// Acts on the step from inside the list to outside it. During a press it does nothing, so a drag
// may leave the window without losing its state.
void TFormLayer::CheckCursorInside() {
    if (!m_listView || m_listView->Pressed()) return;
    CursorRule();
    const bool inside = CursorIsInsideView();
    if (m_cursorInside && !inside) {
        // The position (-1, -1) lies outside the list, which tells the view that no row is under
        // the pointer.
        m_listView->OnMouseMove(ActView(), -1, -1);
        UpdateView();
        RemovePreview();
    }
    m_cursorInside = inside;
}

void TFormLayer::enterEvent(QEnterEvent* event) {
    // Entering the window is not the same as entering the list, as the pointer may be over the
    // menu or buttons, so both events run the same position check.
    CheckCursorInside();
    TToolWindow::enterEvent(event);
}

void TFormLayer::leaveEvent(QEvent* event) {
    CheckCursorInside();
    TToolWindow::leaveEvent(event);
}

// Runs on the timer during a press and scrolls only while a row is dragged past the list's top or
// bottom edge.
void TFormLayer::AutoScroll() {
    if (!isVisible() || !m_listView || !m_listView->Pressed() || m_listView->DragSource() == -1 ||
        !ScrollBarY->isEnabled())
        return;
    // A timer tick brings no mouse event, so the pointer is read from the system, which also works
    // outside the window.
    const int y = mapFromGlobal(QCursor::pos()).y() - ListTop();
    const int step = m_listView->H() / 2;
    if (y < 0)
        ScrollTo(ScrollBarY->value() - step);
    else if (y > m_listView->Surface().height)
        ScrollTo(ScrollBarY->value() + step);
}

// Drops -------------------------------------------------------------------------------------

void TFormLayer::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends no drop to a widget that did not accept the drag, so anything without URLs is
    // turned away here.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFormLayer::dropEvent(QDropEvent* event) {
    std::vector<std::wstring> paths = kiln::DroppedPaths(*event->mimeData());
    event->acceptProposedAction();
    DropFiles(paths);
}

void TFormLayer::DropFiles(const std::vector<std::wstring>& paths) {
    // Floating content has to be settled before layers are added; if that is refused, none of the
    // files is loaded. The files are then added one by one in the order given.
    if (!m_host.DocHost().active.AC() || !m_host.EndFloating()) return;
    for (const std::wstring& path : paths) AddLayerFile(path);
}
