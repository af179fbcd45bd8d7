/*
 * Ties the mouse, the panel view and the stroke's brush together. Mouse events reach the FormMouse
 * methods, which hand them to m_view and redraw through UpdateView; PressButton carries the
 * pressed button over to the later moves and the release. FormCreate has to run before the view is
 * used, since it gives the view its pictures and the control. When the brush changes by another
 * way than the sliders, LoadSliders must follow, or they show the old values. CaptionRow and
 * ResetTick decide what the status bar says between presses.
 */
#include "app/toolpanels/form_brush_control.h"

#include "app/document/document.h"
#include "app/docwindow/doc_canvas.h"
#include "app/i18n/message_tables.h"
#include "app/toolpanels/brush_control_rules.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_brush_size.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/init_brush.h"
#include "app/toolpanels/panel_mouse_button.h"
#include "app/toolpanels/panel_pixels.h"
#include "core/base/config_file.h"
#include "core/base/tick.h"
#include "core/base/ui_services.h"
#include "core/brush/brush_info.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/view/manga_view.h"
#include "platform/image_view.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>

#include <algorithm>

namespace {

// The view's own backdrop, under which the pictures are laid so that it copies them as they are.
constexpr kiln::TBpp32 kViewGrey = kiln::Bpp32(0xFF808080);

// In the order of m_pictures, whose elements FormCreate passes to the view by position. Changing
// the order here changes which icon the view draws where.
constexpr const char* kPictureNames[5] = {"ImageBrushSize", "ImageBrushRate", "ImageBrushTrans",
                                          "ImageBrushUnchecked", "ImageBrushChecked"};

} // namespace

TFormBrushControl::TFormBrushControl(kiln::CPanelHost& host, const kiln::TFormResource& pictures,
                                     TFormBrush& brushPanel, TFormBrushSize& picker,
                                     const kiln::TDrawingState& drawing)
    : TToolWindow(host, "BrushControlWindow", false), m_control(drawing.control), m_tool(drawing.tool),
      m_brushPanel(brushPanel), m_picker(picker) {
    setWindowTitle(QStringLiteral("ブラシコントロール"));
    // Without tracking, Qt sends moves only while a button is held, and the captions and corner
    // hints shown on hovering would not appear.
    setMouseTracking(true);
    ForwardWheel(true);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setFixedHeight(kStatusBarHeight);
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        kiln::CImage32 picture = pictures.Picture(kPictureNames[i]);
        kiln::MakeAlphaImage(picture);
        // The target takes the picture's size before it is filled with grey and blended over, so
        // the view gets a picture with the backdrop already in it.
        m_pictures[i].Resize(picture.width, picture.height);
        m_pictures[i].Fill(kViewGrey);
        kiln::BlendImage(m_pictures[i], picture, 0, 0);
    }
}

// Second step of construction: connects the view, sizes the window from the brush, then restores
// its place.
void TFormBrushControl::FormCreate() {
    CaptionRow = 0;
    ResetTick = 0;
    m_view.Initialize(&m_pictures[0], &m_pictures[1], &m_pictures[2], &m_pictures[3], &m_pictures[4],
                      &m_control);
    // The layout's place depends on the height, which follows the brush.
    ApplySizeRule();
    RestoreWindow();
}

// Can be null; the methods here that read or write through it check first.
kiln::CBrushInfo* TFormBrushControl::Brush() const {
    return m_control.stroke.Info();
}

// Above the brush panel, with room to grow down to the tallest brush's height without covering the
// panel's menu bar.
kiln::TPanelRect TFormBrushControl::LayoutRect() const {
    const kiln::TFrameExtents frame = m_host.LayoutFrame().frame;
    const kiln::TPanelRect brush = m_brushPanel.OuterRect();
    const kiln::TPanelRect tallest = m_brushPanel.TallestBrushControl();
    // The top is reckoned from the tallest brush's outer height, while the returned height is the
    // current one. With the brush panel at 500 and a tallest outer height of 300, the window's top
    // is 200 however short it is now.
    const int top = brush.top - kiln::OuterRect(0, 0, tallest.width, tallest.height, frame).height;
    return kiln::OuterRect(brush.left, top, width(), height(), frame);
}

void TFormBrushControl::SaveConfig() {
    SaveWindowKeys();
    kiln::CConfigFile& file = Config();
    kiln::ConfigSetNum(file, Folder(), "ClientWidth", width());
    kiln::ConfigSetNum(file, Folder(), "ClientHeight", height());
}

void TFormBrushControl::ApplySizeRule() {
    // The width is constant and only the height follows the brush. A real change of size comes
    // back through resizeEvent, which lays out the view and the status bar.
    setFixedSize(kClientWidth, kiln::BrushControlClientHeight(Brush(), kStatusBarHeight));
}

void TFormBrushControl::InitBrush() {
    // Must come first: it gives the stroke the tool's brush, which the sliders and the height are
    // then read from.
    kiln::InitBrush(m_control, m_tool);
    m_view.LoadSliders();
    ApplySizeRule();
}

void TFormBrushControl::UpdateBrushSize() {
    m_view.LoadSliders();
    FormResize();
    // Makes the size row the current caption, so later calls of UpdateCaption without a row keep
    // showing it.
    UpdateCaption(kiln::kCaptionSize);
}

void TFormBrushControl::FormResize() {
    StatusBar->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
    // The view gets the client area above the status bar, and at least one pixel each way: a
    // height of 100 leaves 81 rows, and a height of 19 or less gives 1.
    m_view.OnResize(std::max(1, width()), std::max(1, height() - kStatusBarHeight));
    UpdateView();
}

void TFormBrushControl::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    FormResize();
}

void TFormBrushControl::UpdateView() {
    // While a slider is dragged its row becomes the caption, so the value in the status bar
    // follows the pointer. With no drag the caption is left alone.
    if (m_view.SizeSlider().Dragging())
        UpdateCaption(kiln::kCaptionSize);
    else if (m_view.RatioSlider().Dragging())
        UpdateCaption(kiln::kCaptionMinWidth);
    else if (m_view.OpacitySlider().Dragging())
        UpdateCaption(kiln::kCaptionOpacity);
    kiln::CDocument* child = m_host.DocHost().active.AC();
    m_view.UpdateView(this, child ? child->View().Info().Zoom() : 1.0);
}

void TFormBrushControl::UpdateCaption(int row) {
    // Kept even when there is no brush, so the next caption without a row uses the latest choice.
    CaptionRow = row;
    const kiln::CBrushInfo* brush = Brush();
    if (!brush) return;
    kiln::CDocument* child = m_host.DocHost().active.AC();
    ShowStatus(kiln::BrushControlCaption(row, *brush,
                                         child ? std::optional<int>(child->Page().Dpi()) : std::nullopt));
}

void TFormBrushControl::ShowStatus(const std::wstring& text) {
    const QString shown = QString::fromStdWString(text);
    // Empty text keeps the last message, and an unchanged text is not shown again, which matters
    // as this runs on every mouse move.
    if (!shown.isEmpty() && shown != StatusBar->currentMessage()) StatusBar->showMessage(shown);
}

// The arguments are not used: a paint is only requested, and paintEvent draws the view's whole
// surface.
void TFormBrushControl::Present(const kiln::TWindowPixels&, const kiln::NRECT&) {
    update();
}

void TFormBrushControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, kiln::OpaqueImage(m_view.Surface()));
}

void TFormBrushControl::FormMouseDown(Qt::MouseButton button, int x, int y) {
    // Remembered because FormMouseMove and FormMouseUp are not told the button.
    PressButton = kiln::PanelButton(button);
    m_view.OnMouseDown(x, y, PressButton);
    // In the corner the size is reset before the redraw, so the view shows the new value, and the
    // picker opens last.
    const bool resetRegion = kiln::InResetRegion(x, y);
    if (resetRegion) ResetSize();
    UpdateView();
    if (resetRegion) ShowPicker();
}

void TFormBrushControl::ResetSize() {
    kiln::CBrushInfo* brush = Brush();
    // The exact comparison is enough, since a reset assigns this very value: a second press finds
    // both equal and does nothing.
    if (!brush || brush->size == brush->registeredSize) return;
    const kiln::TCursor previous = kiln::BeginWaitCursor();
    brush->size = brush->registeredSize;
    m_view.LoadSliders();
    ShowStatus(kiln::BrushControlStr(0));
    // Read by FormMouseMove, where the time since the reset helps choose the corner's hint.
    ResetTick = kiln::NTick();
    m_brushPanel.FormResize();
    kiln::EndWaitCursor(previous);
}

void TFormBrushControl::ShowPicker() {
    // The picker's size has to be settled before its width and height are used for placing it.
    m_picker.DoResize();
    const QRect own = frameGeometry();
    const kiln::TPanelRect place = kiln::PickerPlace({own.x(), own.y(), own.width(), own.height()},
                                                     {0, 0, m_picker.width(), m_picker.height()});
    m_picker.move(place.left, place.top);
    m_picker.show();
}

void TFormBrushControl::FormMouseMove(int x, int y) {
    m_view.OnMouseMove(x, y, PressButton);
    UpdateView();
    const kiln::CSingleTrackBar& size = m_view.SizeSlider();
    // The outline is shown only during a drag of the size slider with a document open, and its
    // size is capped at kBrushMaxSize.
    if (kiln::CDocument* child = m_host.DocHost().active.AC(); child && size.Dragging())
        child->View().DisplayBrushSize(child->ViewWindow(), std::min(kiln::kBrushMaxSize, size.GetValue()));
    if (!kiln::InResetRegion(x, y)) {
        UpdateCaption();
        return;
    }
    const kiln::CBrushInfo* brush = Brush();
    if (!brush) return;
    // A negative hint means there is nothing to say, and the status bar keeps its text.
    const int hint = kiln::ResetRegionHint(brush->size != brush->registeredSize, kiln::NTick(), ResetTick);
    if (hint >= 0) ShowStatus(kiln::BrushControlStr(hint));
}

void TFormBrushControl::FormMouseUp(int x, int y) {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    // The canvas drawn again has no outline.
    if (child && m_view.SizeSlider().Dragging()) child->View().DisplayView(child->ViewWindow());
    // Follows the test for a size drag above, which needs the drag still to be on.
    m_view.OnMouseUp(x, y, PressButton);
    UpdateView();
    const kiln::TCursor previous = kiln::BeginWaitCursor();
    m_brushPanel.FormResize();
    kiln::EndWaitCursor(previous);
    // Must come before hiding the picker, because PickSize does nothing when it is not visible.
    PickSize();
    if (m_picker.isVisible()) m_picker.hide();
}

// The size under the pointer in the picker, when there is one, becomes the brush's current size;
// its registered size stays, so a press on the corner brings it back.
void TFormBrushControl::PickSize() {
    if (!m_picker.isVisible()) return;
    // Where the pointer is now, not at the picker's last look.
    m_picker.TimerTimer();
    const int index = m_picker.HoverIndex();
    const std::vector<double>& sizes = m_brushPanel.SizeList();
    kiln::CBrushInfo* brush = Brush();
    // The sign is tested before the cast, so a pointer over no size (a negative index) cannot
    // become a large one. The upper bound is checked against the brush panel's list.
    if (index < 0 || size_t(index) >= sizes.size() || !brush) return;
    brush->size = sizes[size_t(index)];
    m_brushPanel.UpdateView();
    m_view.LoadSliders();
    UpdateView();
}

void TFormBrushControl::FormMouseEnter() {
    TrackCursorInside();
}

void TFormBrushControl::FormMouseLeave() {
    TrackCursorInside();
}

// Leaving the view clears its hover marks; a held button keeps them with the drag.
void TFormBrushControl::TrackCursorInside() {
    // Entering and leaving both end up here, and the real pointer position decides, not which
    // event came.
    if (m_view.Pressing()) return;
    const kiln::CImage32& surface = m_view.Surface();
    // Measured against the view's surface, so the status bar below it counts as outside.
    const bool inside = QRect(0, 0, surface.width, surface.height).contains(mapFromGlobal(QCursor::pos()));
    // True only on the step from inside to outside, so the hover marks are cleared once and not on
    // every event.
    if (inside != CursorInside && !inside) {
        // A move to a point off the surface leaves nothing under the pointer.
        m_view.OnMouseMove(-1, -1, kiln::ButtonLeft);
        UpdateView();
        UpdateCaption();
    }
    CursorInside = inside;
}

void TFormBrushControl::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    FormMouseDown(event->button(), at.x(), at.y());
}

void TFormBrushControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    FormMouseMove(at.x(), at.y());
}

void TFormBrushControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    FormMouseUp(at.x(), at.y());
}

void TFormBrushControl::enterEvent(QEnterEvent* event) {
    FormMouseEnter();
    TToolWindow::enterEvent(event);
}

void TFormBrushControl::leaveEvent(QEvent* event) {
    FormMouseLeave();
    TToolWindow::leaveEvent(event);
}
