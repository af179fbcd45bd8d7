/*
 * Builds three popup menus once from a single item table and brings the chosen one up to date each
 * time it is wanted. Popup calls Prepare, which stores the mouse positions, gathers the facts,
 * lets CanvasPopupState choose the menu and has Fill write its captions, checks and enabled
 * states. A triggered item later runs its click method with the table's argument. Those methods
 * act on the stored positions, so Prepare has to come first. They change the shared ruler state or
 * run a panel division on the document, then refresh what shows the result.
 */
#include "app/docwindow/canvas_popups.h"

#include "app/document/doc_dialogs.h"
#include "app/document/input_router.h"
#include "app/document/panel_division_dialog.h"
#include "app/document/panels.h"
#include "app/document/window_services.h"
#include "app/docwindow/mdi_child.h"
#include "app/i18n/message_tables.h"
#include "core/commands/panel_division_commands.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/wait_cursor.h"

#include <QAction>
#include <QMenu>

using kiln::TCanvasPopupMenu;
using kiln::TCanvasPopupState;

namespace {

// Tells Fill where an item's check mark comes from: Snap compares the item's argument with
// checkedSnap, Fixed takes curveFixedChecked, and None makes the action not checkable at all.
enum class TCheck { None, Snap, Fixed };

// One table row, read by Build to create the action and by Fill to refresh it. The name links the
// two, so it must be unique within its menu.
struct TPopupItem {
    TCanvasPopupMenu menu;
    // Null: a separator.
    const char* name;
    // ChildStr id of the caption.
    int caption;
    // One signature for all items lets the table hold any of them; methods that need no argument
    // ignore it.
    void (TCanvasPopups::*click)(int);
    // For a Snap item this is both the mode handed to the click method and the value matched
    // against checkedSnap, so the two can't drift apart.
    int argument;
    // Null: always enabled.
    bool TCanvasPopupState::*enabled;
    TCheck check;
};

constexpr TCanvasPopupMenu kBrush = TCanvasPopupMenu::Brush;
constexpr TCanvasPopupMenu kShape = TCanvasPopupMenu::Shape;
constexpr TCanvasPopupMenu kDiv = TCanvasPopupMenu::Div;
using P = TCanvasPopups;
using S = TCanvasPopupState;

// The three menus' items in menu order.
const TPopupItem kItems[] = {
    {kBrush, "ItemSnapNone", 10, &P::ItemSnapBrushClick, kiln::AlignBrushNone, nullptr, TCheck::Snap},
    {kBrush, "ItemSnapPara", 11, &P::ItemSnapBrushClick, kiln::AlignBrushPara, nullptr, TCheck::Snap},
    {kBrush, "ItemSnapXY", 12, &P::ItemSnapBrushClick, kiln::AlignBrushCross, nullptr, TCheck::Snap},
    {kBrush, "ItemSnapFour", 13, &P::ItemSnapBrushClick, kiln::AlignBrushVanish, nullptr, TCheck::Snap},
    {kBrush, "ItemSnapRad", 14, &P::ItemSnapBrushClick, kiln::AlignBrushRadial, nullptr, TCheck::Snap},
    {kBrush, "ItemSnapCircle", 15, &P::ItemSnapBrushClick, kiln::AlignBrushCircle, nullptr, TCheck::Snap},
    {kBrush, "ItemSnapCurve", 16, &P::ItemSnapBrushClick, kiln::AlignBrushCurve, nullptr, TCheck::Snap},
    {kBrush, "ItemSnap3D", 17, &P::ItemSnapBrushClick, kiln::AlignBrush3D, nullptr, TCheck::Snap},
    {kBrush, nullptr, 0, nullptr, 0, nullptr, TCheck::None},
    {kBrush, "ItemSnapCenter", 19, &P::ItemSnapCenterClick, 0, &S::snapCenter, TCheck::None},
    {kBrush, "ItemSnapWay", 18, &P::ItemSnapWayClick, 0, &S::snapWay, TCheck::None},
    {kBrush, nullptr, 0, nullptr, 0, nullptr, TCheck::None},
    {kBrush, "ItemCurveSnapCenter", 24, &P::ItemCurveSnapCenterClick, 0, &S::curveCenter, TCheck::None},
    {kBrush, "ItemCurveSnapCenterEnd", 25, &P::ItemCurveSnapCenterEndClick, 0, &S::curveCenterEnd,
     TCheck::None},
    {kBrush, "ItemCurveSnapFixed", 26, &P::ItemCurveSnapFixedClick, 0, &S::curveFixed, TCheck::Fixed},
    {kBrush, nullptr, 0, nullptr, 0, nullptr, TCheck::None},
    {kBrush, "RowDivItem2", 27, &P::DivItemClick, 1, &S::division, TCheck::None},
    {kBrush, "ColumnDivItem2", 28, &P::DivItemClick, 0, &S::division, TCheck::None},
    {kBrush, "KomaDivItem2", 29, &P::KomaDivItemClick, 0, &S::divisionDialog, TCheck::None},
    {kShape, "ItemShapeNone", 20, &P::ItemShapeClick, kiln::AlignShapeNone, nullptr, TCheck::Snap},
    {kShape, "ItemShapeGrid", 21, &P::ItemShapeClick, kiln::AlignShapeGrid, nullptr, TCheck::Snap},
    {kShape, "ItemShapeRuler", 22, &P::ItemShapeClick, kiln::AlignShapeRulerCm, nullptr, TCheck::Snap},
    {kShape, "ItemShapeRuler2", 23, &P::ItemShapeClick, kiln::AlignShapeRulerMm, nullptr, TCheck::Snap},
    {kShape, nullptr, 0, nullptr, 0, nullptr, TCheck::None},
    {kShape, "RowDivItem", 27, &P::DivItemClick, 1, &S::division, TCheck::None},
    {kShape, "ColumnDivItem", 28, &P::DivItemClick, 0, &S::division, TCheck::None},
    {kShape, "KomaDivItem", 29, &P::KomaDivItemClick, 0, &S::divisionDialog, TCheck::None},
    {kDiv, "RowDivItem3", 27, &P::DivItemClick, 1, &S::division, TCheck::None},
    {kDiv, "ColumnDivItem3", 28, &P::DivItemClick, 0, &S::division, TCheck::None},
    {kDiv, "KomaDivItem3", 29, &P::KomaDivItemClick, 0, &S::divisionDialog, TCheck::None},
};

} // namespace

// The window is the QObject parent and so deletes this object. Build needs m_window already bound,
// since it makes the menus children of the window.
TCanvasPopups::TCanvasPopups(TMDIChild& window, kiln::CDocDialogs& dialogs, kiln::CWindowServices& services)
    : QObject(&window), m_window(window), m_dialogs(dialogs), m_services(services) {
    Build();
}

kiln::CMangaAlign& TCanvasPopups::Align() const {
    return m_window.Document().Drawing().align;
}

// None gives null, which Popup relies on to open nothing.
QMenu* TCanvasPopups::Menu(TCanvasPopupMenu menu) const {
    switch (menu) {
    case TCanvasPopupMenu::Brush:
        return PopupMenuBrush;
    case TCanvasPopupMenu::Shape:
        return PopupMenuShape;
    case TCanvasPopupMenu::Div:
        return PopupMenuDiv;
    case TCanvasPopupMenu::None:
        break;
    }
    return nullptr;
}

void TCanvasPopups::Build() {
    // The addresses of the members are listed so that the loop can fill them; this must be done
    // before the items are added, because Menu reads those members.
    const std::pair<QMenu**, const char*> menus[] = {{&PopupMenuBrush, "PopupMenuBrush"},
                                                     {&PopupMenuShape, "PopupMenuShape"},
                                                     {&PopupMenuDiv, "PopupMenuDiv"}};
    for (const auto& [menu, name] : menus) {
        *menu = new QMenu(&m_window);
        (*menu)->setObjectName(name);
        // The popup's window name, by which a window list or a test driving the screen finds it.
        (*menu)->setWindowTitle(name);
    }
    for (const TPopupItem& item : kItems) {
        QMenu* menu = Menu(item.menu);
        // A separator has no click method either, so it must not reach the connect below.
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        // The caption stays empty until Fill sets it, so it follows the language in use when the
        // menu opens.
        QAction* action = menu->addAction(QString());
        action->setObjectName(item.name);
        // Qt flips a checkable action by itself when it is clicked, even a snap that was already
        // checked. The next Fill sets the mark from the real state again.
        action->setCheckable(item.check != TCheck::None);
        const auto click = item.click;
        const int argument = item.argument;
        // The method and argument are captured by value, and this as the context object ends the
        // connection when the object is destroyed.
        connect(action, &QAction::triggered, this, [this, click, argument] { (this->*click)(argument); });
    }
}

TCanvasPopupMenu TCanvasPopups::Prepare() {
    const kiln::CDocument& document = m_window.Document();
    const kiln::CMangaEventMouse& mouse = document.Mouse();
    // The menu opens without blocking, so the mouse state may have changed before an item is
    // triggered; the items use these copies instead.
    m_pressX = mouse.pressImageX;
    m_pressY = mouse.pressImageY;
    m_snapX = mouse.snapImageX;
    m_snapY = mouse.snapImageY;
    const kiln::CMangaAlign& align = Align();
    kiln::TCanvasPopupFacts facts;
    facts.brushDrawMode = int(m_window.Document().Drawing().control.brushShape);
    facts.brushSnap = align.Brush();
    facts.shapeSnap = align.Shape();
    facts.rulerSetting = align.setting;
    facts.curveCenterSet = align.curveFixedCenter;
    facts.curveFixedLength = align.curveKeepSize;
    // The query needs somewhere to put an index, but only its yes or no is used here.
    int index = -1;
    // The snapped point is cut to whole pixels just as in DivItemClick, so the test and the
    // division use the same point: 120.7 becomes 120 in both.
    facts.divisionAvailable = document.Run(kiln::CanEventDivFrameRect, int(m_snapX), int(m_snapY), &index);
    // Without a dialog the item that needs it can be disabled; KomaDivItemClick still checks for
    // itself.
    facts.divisionDialog = m_dialogs.PanelDivisionDialog() != nullptr;
    const TCanvasPopupState state = kiln::CanvasPopupState(m_window.Document().Drawing().tool, facts);
    Fill(state.menu, state);
    return state.menu;
}

void TCanvasPopups::Fill(TCanvasPopupMenu menu, const TCanvasPopupState& state) {
    if (menu == TCanvasPopupMenu::None) return;
    for (const TPopupItem& item : kItems) {
        if (item.menu != menu || !item.name) continue;
        // Build gave each named row an action whose parent is the menu, so the search among direct
        // children finds it.
        QAction* action = Menu(menu)->findChild<QAction*>(item.name, Qt::FindDirectChildrenOnly);
        action->setText(QString::fromStdWString(kiln::ChildStr(item.caption)));
        // The row names a flag of the state through a member pointer: RowDivItem2 reads
        // state.division, while ItemSnapPara has none and stays enabled.
        action->setEnabled(!item.enabled || state.*item.enabled);
        // Each snap item is set on its own, which makes them act like radio buttons: if
        // checkedSnap is AlignBrushPara, ItemSnapPara is checked and the other brush snaps are
        // cleared. setChecked doesn't emit triggered, so no click method runs.
        if (item.check == TCheck::Snap) action->setChecked(item.argument == state.checkedSnap);
        if (item.check == TCheck::Fixed) action->setChecked(state.curveFixedChecked);
    }
}

QMenu* TCanvasPopups::Popup(const QPoint& global) {
    QMenu* menu = Menu(Prepare());
    if (menu) menu->popup(global);
    return menu;
}

void TCanvasPopups::Repaint() {
    // The window's repaint skips a busy page and brings the caption up to date.
    m_window.UpdateView();
}

void TCanvasPopups::ItemSnapBrushClick(int mode) {
    // The mode is set before the repaint and the panel refresh, so both run with the new one in
    // place.
    Align().SetBrush(kiln::TMangaAlignBrush(mode));
    Repaint();
    kiln::CAlignPanel* panel = m_services.Panels().FormAlign;
    if (!panel) return;
    // The parallel ruler keeps the window's controls; only its strips change.
    if (mode == kiln::AlignBrushPara)
        panel->UpdateView();
    else
        panel->UpdateControl();
}

// Unlike a brush snap, this doesn't repaint the canvas; only the align panel is refreshed, if
// there is one.
void TCanvasPopups::ItemShapeClick(int mode) {
    Align().SetShape(kiln::TMangaAlignShape(mode));
    if (kiln::CAlignPanel* panel = m_services.Panels().FormAlign) panel->UpdateControl();
}

// The centre is the press point, not the snapped one, cut to whole pixels: 40.9 is stored as 40.
void TCanvasPopups::ItemSnapCenterClick(int) {
    Align().centerX = int(m_pressX);
    Align().centerY = int(m_pressY);
    Repaint();
}

void TCanvasPopups::ItemSnapWayClick(int) {
    m_window.StartRulerDirection(int(m_pressX), int(m_pressY));
}

// The curve centre keeps the fraction of the press point, unlike the centre set by
// ItemSnapCenterClick. Prepare reports the flag as curveCenterSet at the next opening.
void TCanvasPopups::ItemCurveSnapCenterClick(int) {
    Align().curveFixedCenter = true;
    Align().curveCenter = kiln::CVector2<double>(m_pressX, m_pressY);
    Repaint();
}

// Only the flag is cleared; curveCenter keeps its last point.
void TCanvasPopups::ItemCurveSnapCenterEndClick(int) {
    Align().curveFixedCenter = false;
    Repaint();
}

// Flips the stored setting and not the action's own check state; the mark is set from it when the
// menu is next filled.
void TCanvasPopups::ItemCurveSnapFixedClick(int) {
    Align().curveKeepSize = !Align().curveKeepSize;
}

// The table passes 1 for the row items and 0 for the column items.
void TCanvasPopups::DivItemClick(int row) {
    {
        // The inner block ends the wait cursor's life before AfterDivision lays the window and
        // panels out.
        const kiln::CWaitCursor wait;
        m_window.Document().Run(kiln::EventDivFrameRect, int(m_snapX), int(m_snapY), row != 0);
    }
    AfterDivision();
}

void TCanvasPopups::KomaDivItemClick(int) {
    kiln::CPanelDivisionDialog* dialog = m_dialogs.PanelDivisionDialog();
    kiln::TPanelDivisionChoice choice;
    // The dialog runs before the wait cursor exists, so the user answers it with the normal
    // cursor. If it isn't accepted, the document and the layout stay as they are.
    if (!dialog || !dialog->Execute(choice)) return;
    {
        const kiln::CWaitCursor wait;
        const kiln::TDivisionMargins margins = kiln::DivisionMargins(choice.marginX, choice.marginY);
        m_window.Document().Run(kiln::EventDivFrameRectN, int(m_snapX), int(m_snapY), choice.rows,
                                choice.columns, margins.x, margins.y, choice.unit);
    }
    AfterDivision();
}

// The window is resized before the panels, and each panel may be absent.
void TCanvasPopups::AfterDivision() {
    m_window.DoResize(true);
    const kiln::TPanels& panels = m_services.Panels();
    if (panels.FormObject) panels.FormObject->FormResize();
    if (panels.FormLayer) panels.FormLayer->FormResize();
    if (panels.FormNavi) panels.FormNavi->FormResize();
}
