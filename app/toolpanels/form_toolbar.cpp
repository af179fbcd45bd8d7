/*
 * Draws the tool buttons into an off-screen surface and turns clicks on them into tool changes.
 * FormCreate loads the icons and sizes the surface, so it has to run before anything is drawn. A
 * click or another caller ends in SetActiveTool, which changes the shared CMangaTool and then
 * refreshes the panels that depend on it. UpdateView redraws the surface, and paintEvent merely
 * copies it to the window. Mouse moves only change HoverIndex, which dims the button under the
 * pointer.
 */
#include "app/toolpanels/form_toolbar.h"

#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/init_brush.h"
#include "app/toolpanels/panel_pixels.h"
#include "core/base/ui_services.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_select.h"
#include "platform/image_view.h"

#include <QAction>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolTip>

namespace {

constexpr int kHalfOpacity = 128;

} // namespace

// The system, control and tool are kept as references to the caller's objects, so a change made
// here is seen by whoever else uses them, and they must outlive this window.
TFormToolbar::TFormToolbar(kiln::CPanelHost& host, const kiln::TFormResource& pictures,
                           const kiln::TDrawingState& drawing)
    : TToolWindow(host, "ToolWindow", false), m_pictures(pictures), m_system(drawing.system),
      m_control(drawing.control), m_tool(drawing.tool) {
    setWindowTitle(QString::fromWCharArray(L"ツール"));
    // Without tracking, Qt sends moves only while a button is held, and hovering would not be
    // noticed.
    setMouseTracking(true);
    ForwardWheel(true);
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
}

void TFormToolbar::FormCreate() {
    CursorInside = false;
    HoverIndex = -1;
    for (int i = 0; i < kiln::kToolCount; ++i) {
        m_icons[size_t(i)] = m_pictures.Picture(kiln::ToolPictureName(i));
        kiln::MakeAlphaImage(m_icons[size_t(i)]);
    }
    const int height = kiln::ToolbarClientHeight(kStatusHeight);
    setFixedSize(kiln::ToolbarClientWidth(), height);
    m_status->setGeometry(0, height - kStatusHeight, kiln::ToolbarClientWidth(), kStatusHeight);
    // The surface leaves out the strip at the bottom that the status bar covers.
    m_surface.Resize(kiln::ToolbarClientWidth(), height - kStatusHeight);
    RestoreWindow();
}

kiln::TPanelRect TFormToolbar::LayoutRect() const {
    kiln::TLayoutSizes sizes;
    sizes.toolbar = {0, 0, width(), height()};
    return kiln::DefaultLayout(m_host.LayoutFrame(), sizes).toolbar;
}

void TFormToolbar::SetActiveTool(int index, bool automatic) {
    // Also catches the overloads without an index when the current tool has no button and
    // ToolIndex gives a value out of range; nothing is changed then.
    if (index < 0 || index >= kiln::kToolCount) return;
    // What is still floating or being clicked together ends by the tool that made it.
    m_host.EndFloating();
    const bool wasPen = m_system.selectPenActive;
    // The flag is cleared first and set again only for the selection pen, so choosing any other
    // tool leaves that mode. The old value is kept so SelectPenChanged can tell a real change from
    // choosing the same tool twice.
    m_system.selectPenActive = false;
    kiln::ApplyToolButton(m_tool, index);
    if (index == kiln::kToolSelectPen) m_system.selectPenActive = true;
    SelectPenChanged(wasPen, m_system.selectPenActive);
    UpdateControlToolImage(index);

    kiln::TPanels& panels = m_host.Panels();
    if (panels.FormBrush) panels.FormBrush->ChangeMode();
    if (m_snap) m_snap->UpdateSnapView();
    if (panels.FormControl) {
        panels.FormControl->EnableDisable();
        panels.FormControl->UpdatePanel();
        panels.FormControl->UpdateView();
    }
    kiln::InitBrush(m_control, m_tool);
    if (panels.FormBrushControl) {
        panels.FormBrushControl->InitBrush();
        panels.FormBrushControl->UpdateView();
        panels.FormBrushControl->UpdateCaption();
    }
    UpdateView();
    UpdateCaption();
    // An automatic change leaves ManualTool alone, which is what lets RestoreManualTool go back to
    // the tool chosen by hand.
    if (!automatic) ManualTool.Copy(&m_tool);
}

void TFormToolbar::RestoreManualTool() {
    m_tool.Copy(&ManualTool);
    SetActiveTool();
}

void TFormToolbar::SelectPenChanged(bool wasOn, bool isOn) {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    // Nothing to do without an open document or when the pen's state stayed the same.
    if (!child || wasOn == isOn) return;
    if (wasOn) {
        const kiln::TCursor previous = kiln::BeginWaitCursor();
        if (kiln::CMangaSelect* select = child->Page().ActiveSelect()) {
            const kiln::NRECT all(0, 0, select->m_image.Width(), select->m_image.Height());
            // The rectangle covers the whole mask. The mask is optimised before GetRegion reads
            // it, so the outline is built from the final mask.
            select->m_image.Optimize(&all);
            select->m_ants.GetRegion(&select->m_image);
        }
        kiln::EndWaitCursor(previous);
    }
    child->UpdateViewDirty();
}

void TFormToolbar::UpdateControlToolImage(int index) {
    constexpr int kWidth = 24;
    constexpr int kHeight = 22;
    constexpr int kBorderOpacity = 64;
    m_toolImage.Resize(kWidth, kHeight);
    m_toolImage.Fill(kiln::Bpp32(0xFFFFFFFF));
    kiln::BlendImage(m_toolImage, m_icons[size_t(index)], 0, 0);
    const kiln::TBpp32 black = kiln::Bpp32(0xFF000000);
    kiln::BlendLine(m_toolImage, 0, 0, kWidth - 1, 0, black, kBorderOpacity);
    kiln::BlendLine(m_toolImage, 0, kHeight - 1, kWidth - 1, kHeight - 1, black, kBorderOpacity);
    // The side lines run from row 1 to row 20 because the top and bottom lines already cover the
    // corners. Blending a corner twice at this opacity would make it darker than the rest of the
    // border.
    kiln::BlendLine(m_toolImage, 0, 1, 0, kHeight - 2, black, kBorderOpacity);
    kiln::BlendLine(m_toolImage, kWidth - 1, 1, kWidth - 1, kHeight - 2, black, kBorderOpacity);
    if (kiln::CToolControlPanel* options = m_host.Panels().FormControl) options->UpdateToolView();
}

void TFormToolbar::UpdateCaption() {
    const int index = kiln::ToolCaptionIndex(m_tool);
    m_toolCaption = index < 0 ? std::wstring() : kiln::ToolbarStr(index);
    if (kiln::CToolControlPanel* options = m_host.Panels().FormControl)
        options->SetToolCaption(m_toolCaption);
}

// Draws a 24 x 24 frame with softened corners. The edges run only from 2 to 21, and each corner
// gets three half-opaque pixels: at the top left these are (1, 0), (0, 1) and (1, 1), while (0, 0)
// itself stays untouched.
void TFormToolbar::DrawFocusFrame(int x, int y) {
    const kiln::TBpp32 c = kiln::Bpp32(kFocusColour);
    kiln::BlendLine(m_surface, x + 2, y, x + 21, y, c);
    kiln::BlendLine(m_surface, x + 2, y + 23, x + 21, y + 23, c);
    kiln::BlendLine(m_surface, x, y + 2, x, y + 21, c);
    kiln::BlendLine(m_surface, x + 23, y + 2, x + 23, y + 21, c);
    const int corners[12][2] = {{1, 0},  {0, 1},  {1, 1},  {22, 0},  {23, 1},  {22, 1},
                                {1, 23}, {0, 22}, {1, 22}, {22, 23}, {23, 22}, {22, 22}};
    for (const auto& corner : corners)
        kiln::BlendPixel(m_surface, x + corner[0], y + corner[1], c, kHalfOpacity);
}

void TFormToolbar::UpdateView() {
    m_surface.Fill(m_system.FormColor());
    const int current = kiln::ToolIndex(m_tool);
    for (int i = 0; i < kiln::kToolCount; ++i) {
        // The current tool is drawn at full strength even under the pointer, since its frame
        // already marks it.
        const int opacity = i == HoverIndex && i != current ? kHalfOpacity : 255;
        kiln::BlendImage(m_surface, m_icons[size_t(i)], kiln::ToolButtonX(i), kiln::ToolButtonY(i), opacity);
    }
    DrawFocusFrame(kiln::ToolButtonX(current), kiln::ToolButtonY(current));
    update();
}

void TFormToolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, kiln::OpaqueImage(m_surface));
}

void TFormToolbar::mousePressEvent(QMouseEvent* event) {
    // Runs for every mouse button, before the button is checked. If EndFloating returns false the
    // click is dropped and the tool stays as it is.
    const bool settled = m_host.EndFloating();
    if (event->button() != Qt::LeftButton || !settled) return;
    const QPoint at = event->position().toPoint();
    const int hit = OnIndex(at.x(), at.y());
    if (hit >= 0) SetActiveTool(hit, false);
}

void TFormToolbar::mouseMoveEvent(QMouseEvent* event) {
    CursorInside = true;
    const QPoint at = event->position().toPoint();
    const int hit = OnIndex(at.x(), at.y());
    // Redraws only when the pointer crosses to another button or off the buttons, not on each move
    // within one.
    if (hit == HoverIndex) return;
    HoverIndex = hit;
    UpdateView();
}

QString TFormToolbar::ToolTipText(int index) const {
    const QString name = QString::fromStdWString(kiln::ToolbarStr(index));
    const QWidget* main = m_host.MainWidget();
    // Looks for the menu action by its object name among the main window's direct children and
    // reads its shortcut at that moment, so a changed key shows up in the next tip. With no main
    // window, action or shortcut, the tip is the bare name.
    const QAction* command = main ? main->findChild<QAction*>(QLatin1String(kiln::ToolCommandId(index)),
                                                              Qt::FindDirectChildrenOnly)
                                  : nullptr;
    const QString keys = command ? command->shortcut().toString(QKeySequence::NativeText) : QString();
    return keys.isEmpty() ? name : name + QStringLiteral(" (") + keys + QLatin1Char(')');
}

bool TFormToolbar::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return TToolWindow::event(event);
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    const int index = OnIndex(at.x(), at.y());
    if (index < 0)
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToolTipText(index), this);
    // Tells Qt that the tip request was handled, also between buttons, where the old tip is taken
    // away.
    return true;
}

void TFormToolbar::leaveEvent(QEvent* event) {
    // CursorInside is set by the first move, so a leave with no move before it skips the redraw.
    if (CursorInside) {
        HoverIndex = -1;
        UpdateView();
    }
    CursorInside = false;
    TToolWindow::leaveEvent(event);
}
