/*
 * Shows the active layer's objects in a tool window and passes mouse input to m_view, which
 * hit-tests, handles drags and draws into its own surface. The constructor builds menus, icons and
 * scroll bar, but m_view exists only after FormCreate, so the handlers test for it first. Present
 * marks an area for repainting and paintEvent copies the surface below the menu bar. Menu entries
 * come from a shared table and are enabled afresh when a menu opens. The last part edits the
 * output rule's halftone, by presets or by dialog.
 */
#include "app/layerpanels/form_object.h"

#include "app/document/canvas_popup_rules.h"
#include "app/document/doc_input_rules.h"
#include "app/document/document.h"
#include "app/layerpanels/form_object3d.h"
#include "app/layerpanels/form_object_add.h"
#include "app/layerpanels/form_object_add_polygon.h"
#include "app/layerpanels/form_object_comic.h"
#include "app/layerpanels/form_object_img.h"
#include "app/layerpanels/form_object_property.h"
#include "app/layerpanels/form_object_rules.h"
#include "app/projects/form_dither.h"
#include "app/projects/form_move_zoom.h"
#include "core/base/key_state.h"
#include "core/control/manga_system.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/engine/manga_vector.h"
#include "core/filters/dither.h"
#include "core/panelviews/scroll_bar_fit.h"
#include "core/view/manga_view.h"
#include "platform/image_view.h"
#include "platform/scroll_bar_adapter.h"

#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// In the view's slot order.
constexpr const char* kIconNames[kiln::CMangaViewObject::kIconSlots] = {
    "ImageObjectText",  "ImageObjectRect",   "ImageObjectPolygon",  "ImageObjectCircle",
    "ImageObjectImg",   "ImageObjectStroke", "ImageObjectFrame",    "ImageObjectLine",
    "ImageObjectComic", "ImageObject3D",     "ImageObjectFrameRect"};
constexpr int kIconSide = 12;

// The drawing on white, as the rows show it.
kiln::CImage32 IconPicture(const char* name) {
    // Renders one SVG resource into a 12 by 12 picture. If the resource cannot be read, the white
    // fill remains and the row shows a blank square.
    QImage drawn(kIconSide, kIconSide, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    QSvgRenderer svg(QStringLiteral(":/objects/%1.svg").arg(QLatin1String(name)));
    QPainter painter(&drawn);
    if (svg.isValid()) svg.render(&painter);
    // Painting must be finished before the pixels are read below.
    painter.end();
    kiln::CImage32 icon(kIconSide, kIconSide);
    // Pixels are copied one by one because the two image types order their channels differently:
    // blue, green, red here, with alpha fixed at 255 so that icons are opaque.
    for (int y = 0; y < kIconSide; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < kIconSide; ++x)
            *icon.PixelAddressNC(x, y) = {uint8_t(qBlue(row[x])), uint8_t(qGreen(row[x])),
                                          uint8_t(qRed(row[x])), 255};
    }
    return icon;
}

} // namespace

TFormObject::TFormObject(kiln::CPanelHost& host, const kiln::TDrawingState& drawing)
    : TToolWindow(host, "ObjectWindow", true), m_system(drawing.system), m_control(drawing.control) {
    setWindowTitle(NStr(0));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    ForwardWheel(true);
    ScrollBarY = new QScrollBar(Qt::Vertical, this);
    ScrollBarY->setObjectName(QStringLiteral("ScrollBarY"));
    ScrollBarY->setEnabled(false);
    ScrollBarY->setFocusPolicy(Qt::NoFocus);
    m_scrollAdapter = std::make_unique<kiln::CScrollBarAdapter>(ScrollBarY);
    // Two signals with separate jobs: valueChanged redraws the list for any change, while
    // actionTriggered reports the user's own scrolling, which is what gets remembered on the
    // layer.
    connect(ScrollBarY, &QScrollBar::valueChanged, this, [this] { UpdateView(); });
    connect(ScrollBarY, &QScrollBar::actionTriggered, this, [this] { StoreScrollPos(); });
    m_autoScroll = new QTimer(this);
    // At 50 ms a tick and 20 units a step, a drag held outside the list scrolls by up to 400 units
    // a second.
    m_autoScroll->setInterval(50);
    connect(m_autoScroll, &QTimer::timeout, this, [this] { AutoScroll(); });
    BuildMenus();
    BuildPopup();
    BuildIcons();
    resize(204, 350);
}

// Defaulted here, where the types behind the unique_ptr members are complete, as their deletion
// requires.
TFormObject::~TFormObject() = default;

void TFormObject::BuildIcons() {
    for (size_t i = 0; i < m_icons.size(); ++i) m_icons[i] = IconPicture(kIconNames[i]);
}

// Builds both menus from one flat table in which nesting is given by each entry's level. With
// levels 1, 2, 2, 1 the first entry sees a deeper one after it and opens a submenu, the next two
// go inside, and the last returns to the top menu.
void TFormObject::BuildMenus() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    ObjectItem = MainMenu->addMenu(QStringLiteral("オブジェクト(&O)"));
    ObjectItem->setObjectName(QStringLiteral("ObjectItem"));
    SelectItem = MainMenu->addMenu(QStringLiteral("選択(&S)"));
    SelectItem->setObjectName(QStringLiteral("SelectItem"));
    connect(ObjectItem, &QMenu::aboutToShow, this, [this] { ObjectItemClick(); });
    connect(SelectItem, &QMenu::aboutToShow, this, [this] { SelectItemClick(); });
    // Must come before the loop, which looks up each entry's command in m_commands.
    BuildCommands();
    // Indexed by the entry's menu value, so the order has to match TObjectMenu.
    QMenu* menus[] = {ObjectItem, SelectItem};
    QMenu* submenu = nullptr;
    const std::span<const kiln::TObjectMenuEntry> table = kiln::ObjectMenuTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const kiln::TObjectMenuEntry& entry = table[i];
        QMenu* top = menus[int(entry.menu)];
        // A first-level entry closes the open submenu; otherwise later second-level entries could
        // land under the wrong parent.
        if (entry.level == 1) submenu = nullptr;
        QMenu* into = entry.level == 2 && submenu ? submenu : top;
        if (!entry.name) {
            into->addSeparator();
            continue;
        }
        const QString caption = QString::fromWCharArray(entry.caption);
        QAction* action = nullptr;
        // The look ahead to the next entry is what tells a submenu from a plain item, as the table
        // has no separate mark for it.
        if (i + 1 < table.size() && table[i + 1].level > entry.level) {
            submenu = into->addMenu(caption);
            submenu->setObjectName(QLatin1String(entry.name));
            action = submenu->menuAction();
        } else {
            action = into->addAction(caption);
            const auto command = m_commands.find(entry.name);
            if (command != m_commands.end())
                connect(action, &QAction::triggered, this, command->second);
            else
                action->setEnabled(false);
        }
        action->setObjectName(QLatin1String(entry.name));
        m_items.emplace(entry.name, action);
    }
}

// Builds the checkable preset menu. A preset of 60 would get the caption 60L and the name L60Item;
// PreparePresets builds the same names to find the items again, so both must change together.
void TFormObject::BuildPopup() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    for (int lines : kiln::kHalftonePresets) {
        const QString name = QStringLiteral("L%1Item").arg(lines);
        QAction* item = PopupMenu->addAction(QStringLiteral("%1L").arg(lines));
        item->setObjectName(name);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, lines] { SetHalftoneLine(lines); });
        m_items.emplace(name.toStdString(), item);
    }
}

QAction* TFormObject::MenuItem(const char* name) const {
    const auto found = m_items.find(name);
    return found == m_items.end() ? nullptr : found->second;
}

// Separate from the constructor, and needed before the list can show anything. The view gets its
// scroll bar adapter first and its icons before FormResize lays out and sizes the list.
void TFormObject::FormCreate() {
    m_view = std::make_unique<kiln::CMangaViewObject>();
    m_view->Initialize(m_scrollAdapter.get());
    RestoreWindow();
    for (size_t i = 0; i < m_icons.size(); ++i) m_view->SetLayerIcon(&m_icons[i], int(i));
    FormResize();
}

kiln::TPanelRect TFormObject::LayoutRect() const {
    return kiln::DefaultLayout(m_host.LayoutFrame(), kiln::TLayoutSizes{}).object;
}

kiln::CMangaView* TFormObject::ActView() const {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    return child ? &child->View() : nullptr;
}

kiln::CMangaEngine* TFormObject::ActPage() const {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    return child ? &child->Page() : nullptr;
}

// The view's origin lies under the menu bar, so mouse positions subtract this height and painting
// adds it.
int TFormObject::ViewTop() const {
    return MainMenu ? MainMenu->height() : 0;
}

QScrollBar* TFormObject::ListAt(const QPoint& at) const {
    return at.y() >= ViewTop() ? ScrollBarY : nullptr;
}

// Rounds down and not towards zero: an x of -0.5 becomes -1 and stays outside the view, where a
// plain cast would give column 0.
QPoint TFormObject::ViewPos(const QPointF& widgetPos) const {
    return {int(std::floor(widgetPos.x())), int(std::floor(widgetPos.y())) - ViewTop()};
}

void TFormObject::LayOut() {
    const int menu = MainMenu->sizeHint().height();
    MainMenu->setGeometry(0, 0, width(), menu);
    ScrollBarY->setGeometry(width() - kScrollBarWidth, menu, kScrollBarWidth, std::max(0, height() - menu));
}

void TFormObject::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    FormResize();
}

void TFormObject::FormResize() {
    // Laid out before the view is measured, because ViewTop reads the height the menu bar is given
    // here.
    LayOut();
    if (!m_view) return;
    // Both sizes are held at 1 or more, so a very small window cannot give the view an empty or
    // negative surface.
    const int w = std::max(1, width() - 1 - kScrollBarWidth);
    const int h = std::max(1, height() - ViewTop());
    kiln::ForceScrollBar(m_scrollAdapter.get());
    m_view->OnResize(this, ActView(), w, h);
    UpdateControl();
}

void TFormObject::UpdateView() {
    if (!m_view || !isVisible()) return;
    m_view->UpdateView(this, ActView());
    UpdateControl();
}

// Matches the title and the two menus to the view's mode; the menus are usable in mode 1 and no
// other. FormResize and UpdateView both end here, so a change of mode shows with the next redraw.
void TFormObject::UpdateControl() {
    if (!m_view) return;
    const int mode = m_view->ViewMode();
    const QString caption = NStr(kiln::ObjectCaptionId(mode));
    if (windowTitle() != caption) setWindowTitle(caption);
    ObjectItem->setEnabled(mode == 1);
    SelectItem->setEnabled(mode == 1);
    ObjectItem->menuAction()->setEnabled(mode == 1);
    SelectItem->menuAction()->setEnabled(mode == 1);
}

// Works out which entries of one menu can run, just before it opens. A floating layer move is
// ended first so that the state is read from the settled page.
void TFormObject::EnableMenu(kiln::TObjectMenu menu) {
    m_host.DocHost().active.EndFloatingLayerMove();
    const kiln::TObjectMenuState state = kiln::ObjectMenuState(ActPage());
    for (const kiln::TObjectMenuEntry& entry : kiln::ObjectMenuTable()) {
        if (!entry.name || entry.menu != menu) continue;
        // BuildMenus registered an action for each named entry of this same table, so the lookup
        // finds one.
        QAction* action = MenuItem(entry.name);
        // An entry that opens a submenu has no command of its own but must still be reachable.
        bool runs = m_commands.count(entry.name) != 0 || action->menu();
        // 3D scenes wait for their dialog, texts for the main window's.
        if (std::string_view(entry.name) == "ObjectPropertyItem") {
            const kiln::CMangaEngine* page = ActPage();
            const kiln::CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
            const kiln::CMangaVector* active = layer ? layer->vectors.active_item() : nullptr;
            // Properties need an active object that has a dialog, and a selection made up entirely
            // of texts also needs the text dialog to be present.
            runs = active && CanPopupProp(*active) && (!state.allText || m_textDialog);
        } else if (std::string_view(entry.name) == "ObjectAddTextItem") {
            runs = m_textDialog != nullptr;
        }
        action->setEnabled(runs && state.vector && kiln::ObjectItemEnabled(entry, state));
    }
}

void TFormObject::ObjectItemClick() {
    EnableMenu(kiln::TObjectMenu::Object);
}

void TFormObject::SelectItemClick() {
    EnableMenu(kiln::TObjectMenu::Select);
}

void TFormObject::Present(const kiln::TWindowPixels&, const kiln::NRECT& area) {
    update(area.x, ViewTop() + area.y, area.width, area.height);
}

void TFormObject::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(m_system.FormColor().Word()));
    if (m_view) painter.drawImage(0, ViewTop(), kiln::OpaqueImage(m_view->Surface()));
}

// At the time actionTriggered fires, sliderPosition already holds the new place while value is
// still the old one, so reading value here would store the previous position.
void TFormObject::StoreScrollPos() {
    kiln::CMangaEngine* page = ActPage();
    if (kiln::CMangaLayer* layer = page ? page->ActiveLayer() : nullptr)
        layer->objectScroll = ScrollBarY->sliderPosition();
}

// Pointer input ----------------------------------------------------------------------------

void TFormObject::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(ViewPos(event->position()));
}

void TFormObject::FormMouseDown(const QPoint& at) {
    // EndFloating can refuse, and then the press is dropped before the view sees it.
    if (!m_view || !m_host.EndFloating()) return;
    kiln::CMangaView* view = ActView();
    // The view hit-tests the position of the last move.
    m_view->OnMouseMove(this, view, at.x(), at.y());
    const int bits = m_view->OnMouseDown(this, view, at.x(), at.y());
    // The timer runs only for a press the view accepted; mouseReleaseEvent stops it.
    if (m_view->Pressed()) m_autoScroll->start();
    m_host.DocHost().status.FormUpdate(bits);
}

void TFormObject::mouseMoveEvent(QMouseEvent* event) {
    if (!m_view) return;
    const QPoint at = ViewPos(event->position());
    m_host.DocHost().status.FormUpdate(m_view->OnMouseMove(this, ActView(), at.x(), at.y()));
    m_cursorInside = true;
}

void TFormObject::mouseReleaseEvent(QMouseEvent* event) {
    m_autoScroll->stop();
    if (!m_view) return;
    kiln::CDocument* child = m_host.DocHost().active.AC();
    // The view gets the document's history to record what the drag did, or null when no document
    // is open. The undo list is refreshed after each release, whatever the view reports.
    const int bits = m_view->OnMouseUp(this, ActView(), child ? &child->History() : nullptr);
    m_host.DocHost().status.FormUpdate(bits | kiln::muUndoList);
    const bool rightOrCtrl = event->button() == Qt::RightButton || kiln::IsKeydown(kiln::MK_Ctrl);
    if (PreparePresets(rightOrCtrl)) PopupMenu->popup(event->globalPosition().toPoint());
}

void TFormObject::mouseDoubleClickEvent(QMouseEvent* event) {
    // The view swallows the press that follows a double click on a row.
    if (m_view) {
        const int index = m_view->OnDoubleClick(this, ActView());
        const kiln::CMangaEngine* page = ActPage();
        const kiln::CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
        // A double click that hits no row is ignored on a vector layer, but on other layer types
        // it still opens a dialog, with the index the view returned.
        if (layer && (index >= 0 || layer->type != kiln::LayerVector)) {
            const kiln::CWaitCursor wait;
            PopupProp(index);
        }
    }
    FormMouseDown(ViewPos(event->position()));
}

void TFormObject::keyPressEvent(QKeyEvent* event) {
    TToolWindow::keyPressEvent(event);
    UpdateView();
}

void TFormObject::keyReleaseEvent(QKeyEvent* event) {
    TToolWindow::keyReleaseEvent(event);
    UpdateView();
}

// Clears the row highlight when the cursor has left the list, by sending the view one move to -1,
// -1. During a press it does nothing, so a drag can go on outside the window.
void TFormObject::CheckCursorInside() {
    if (!m_view || m_view->Pressed()) return;
    const QPoint at = mapFromGlobal(QCursor::pos()) - QPoint(0, ViewTop());
    const kiln::CImage32& surface = m_view->Surface();
    const bool inside = kiln::CursorInsideView(at.x(), at.y(), surface.width, surface.height, 0);
    if (m_cursorInside && !inside) m_view->OnMouseMove(this, ActView(), -1, -1);
    m_cursorInside = inside;
}

void TFormObject::enterEvent(QEnterEvent* event) {
    CheckCursorInside();
    TToolWindow::enterEvent(event);
}

void TFormObject::leaveEvent(QEvent* event) {
    CheckCursorInside();
    TToolWindow::leaveEvent(event);
}

// Scrolls while an object is dragged above or below the list. With a surface 300 high and the bar
// at 100, a cursor at y -5 gives 80 and one at 310 gives 120; from 0 to 300 nothing moves.
void TFormObject::AutoScroll() {
    if (!isVisible() || !m_view || !m_view->Pressed() || m_view->DragSource() == -1 ||
        !ScrollBarY->isEnabled())
        return;
    const int y = mapFromGlobal(QCursor::pos()).y() - ViewTop();
    int position = ScrollBarY->value();
    if (y < 0)
        position -= 20;
    else if (y > m_view->Surface().height)
        position += 20;
    else
        return;
    kiln::ForceSetScrollBar(m_scrollAdapter.get(), position);
    // Stored by hand, since the actionTriggered handler is meant for the user's own use of the
    // bar.
    StoreScrollPos();
    UpdateView();
}

// The 1-bit output rule's presets -----------------------------------------------------------

bool TFormObject::PreparePresets(bool rightOrCtrl) {
    const kiln::CDither* rule = kiln::OutputRule(m_system);
    if (!rule || !m_host.DocHost().active.AC() || !kiln::HalftonePresetsShown(rightOrCtrl, ActPage(), *rule))
        return false;
    for (int lines : kiln::kHalftonePresets)
        MenuItem(QStringLiteral("L%1Item").arg(lines).toStdString().c_str())
            ->setChecked(rule->Lines() == lines);
    return true;
}

void TFormObject::PopupDither() {
    kiln::CDither* rule = kiln::OutputRule(m_system);
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!rule || !child) return;
    // Created at first use and kept, so later calls reuse the same dialog.
    if (!m_ditherDialog) m_ditherDialog = std::make_unique<TFormDither>(this);
    const std::optional<TDitherAnswer> answer = m_ditherDialog->Ask(int(rule->Type()), rule->Lines());
    if (!answer) return;
    const int dpi = child->Page().Dpi();
    // A line count that is no whole number above 0 keeps the one the rule has.
    const std::optional<int> lines = kiln::WholeNumber(answer->lines);
    if (lines && *lines > 0) rule->SetHalftoneInfo(*lines, dpi);
    // The style is applied even when the typed line count was refused, so the two answers do not
    // depend on each other.
    kiln::DitherUpdate(*rule, answer->style, dpi, true);
    if (isVisible()) UpdateView();
}

void TFormObject::SetHalftoneLine(int lines) {
    kiln::CDither* rule = kiln::OutputRule(m_system);
    if (!rule) return;
    {
        const kiln::CWaitCursor wait;
        // The inner scope ends the wait cursor before the list is redrawn.
        kiln::SetHalftoneLine(*rule, lines, ActPage());
    }
    UpdateView();
}
