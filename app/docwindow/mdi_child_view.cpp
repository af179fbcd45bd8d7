// TMDIChild: repaints, the layout of canvas, scroll bars and status bar, zoom and fit, the
// scroll bars' moves, undo and redo, and the caption with the status panels.
#include "app/document/doc_paths.h"
#include "app/docwindow/mdi_child.h"
#include "core/engine/manga_engine_cms.h"

#include "app/document/doc_fit.h"
#include "app/docwindow/doc_canvas.h"
#include "app/widgets/status_panels.h"
#include "core/control/main_config.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/view/layer_preview.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_event.h"

#include <QResizeEvent>
#include <QScrollBar>

namespace {

constexpr int kUpdateNavigator = 0x10;

} // namespace

bool TMDIChild::PageBusy() const {
    return PageRef().busy;
}

// An edit's repaint: the raw record of a page-sized edit is compressed in the background.
void TMDIChild::UpdateView() {
    // A busy page skips the caption and the history compression as well as the painting. Nothing
    // is queued here, so a later call has to do the repaint.
    if (PageBusy()) return;
    View().UpdateView(m_canvas);
    UpdateCaption();
    CompressHistoryInBackground();
}

// Same guard and follow-up steps as UpdateView, but the view is asked for its dirty update
// instead, so changed areas must be marked beforehand, as CancelTransform does with AddDirty.
void TMDIChild::UpdateViewDirty() {
    if (PageBusy()) return;
    View().UpdateViewDirty(m_canvas);
    UpdateCaption();
    CompressHistoryInBackground();
}

kiln::CMangaViewFilter& TMDIChild::ViewFilter() {
    return View().Filter();
}

void TMDIChild::DisplayLayerPreview(int layer) {
    if (PageBusy()) return;
    // Without a layer to show the card goes and the canvas shows the page again.
    if (!kiln::DisplayLayerPreview(m_canvas, &View(), layer)) View().DisplayView(m_canvas);
}

void TMDIChild::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TMDIChild::LayOut() {
    const int statusHeight = m_statusBar->sizeHint().height();
    // The canvas size is computed first because everything but the status bar is placed from it:
    // the horizontal bar starts at canvas.height, the vertical one at canvas.width, and the
    // transform panels cover the canvas's foot.
    const kiln::TCanvasSize canvas =
        kiln::CanvasSize(width(), height(), kScrollBarYWidth, kScrollBarXHeight, statusHeight);
    m_canvas->setGeometry(0, 0, canvas.width, canvas.height);
    m_scrollBarX->setGeometry(0, canvas.height, canvas.width, kScrollBarXHeight);
    m_scrollBarY->setGeometry(canvas.width, 0, kScrollBarYWidth, canvas.height);
    m_statusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // Does nothing until the first transform has made the panels, so this layout also works
    // without them.
    LayOutTransformPanels(canvas.width, canvas.height);
}

void TMDIChild::DoResize(bool notify) {
    if (PageBusy()) return;
    // Must come before OnResize, which is given the canvas's device size: read earlier, that would
    // still be the size from before the layout.
    LayOut();
    View().OnResize(m_canvas->DeviceWidth(), m_canvas->DeviceHeight());
    // Before its first view the window holds no page the artist asked for: the first view
    // draws it.
    if (!PageBusy() && m_document.Ready()) UpdateView();
    // Sent even when the document is not ready and nothing was repainted; a busy page has already
    // returned above.
    if (notify) Apply(kUpdateNavigator);
}

void TMDIChild::FitScrollBars() {
    // The bars are resized to the view before their positions are corrected, so the correction
    // works with the new ranges.
    View().ResizeScrollBar();
    View().CorrectScrollBar();
}

void TMDIChild::ScrollBarXScroll() {
    // The bars' new positions are carried into the view first; the repaint then shows the moved
    // page.
    View().EffectScrollBar();
    UpdateView();
}

void TMDIChild::ScrollBarYScroll() {
    View().EffectScrollBar();
    UpdateView();
}

// The zoom has already happened when this runs, because the callers' dispatcher call is evaluated
// as its argument. The caption therefore shows the new zoom.
void TMDIChild::AfterZoom(int bits) {
    UpdateCaption();
    Apply(bits);
}

void TMDIChild::ZoomIn(bool centred) {
    const kiln::TCursor cursor = kiln::BeginWaitCursor();
    // Zooming in goes through the wheel-down handlers and zooming out through the wheel-up ones,
    // so commands and the mouse wheel share one path.
    AfterZoom(centred ? m_dispatcher.OnWheelDownCenter(m_canvas) : m_dispatcher.OnWheelDown(m_canvas));
    kiln::EndWaitCursor(cursor);
}

void TMDIChild::ZoomOut(bool centred) {
    const kiln::TCursor cursor = kiln::BeginWaitCursor();
    AfterZoom(centred ? m_dispatcher.OnWheelUpCenter(m_canvas) : m_dispatcher.OnWheelUp(m_canvas));
    kiln::EndWaitCursor(cursor);
}

void TMDIChild::Zoom(double zoom) {
    const kiln::TCursor cursor = kiln::BeginWaitCursor();
    AfterZoom(m_dispatcher.OnSetZoom(m_canvas, zoom));
    kiln::EndWaitCursor(cursor);
}

void TMDIChild::TurnView(kiln::TViewTurn turn) {
    kiln::CMangaViewEvent& event = View().Event();
    switch (turn) {
    case kiln::TViewTurn::Mirror:
        event.OnReverse(m_canvas);
        break;
    case kiln::TViewTurn::Upright:
        event.OnSetRot(m_canvas, 0.0, true);
        break;
    case kiln::TViewTurn::ClearRotMirror:
        event.OnClearRotMirror(m_canvas);
        break;
    case kiln::TViewTurn::Left:
    case kiln::TViewTurn::Right:
        // Both turns share one call: Right passes true and Left false, with the step in degrees
        // taken from the system settings.
        m_dispatcher.OnViewRotate(m_canvas, turn == kiln::TViewTurn::Right, View().System().viewRotDeg);
        break;
    }
    UpdateCaption();
}

void TMDIChild::FitWindow() {
    const kiln::TCursor cursor = kiln::BeginWaitCursor();
    kiln::CMangaView& view = View();
    kiln::TFitRequest request;
    request.clientWidth = view.ClientWidth();
    request.clientHeight = view.ClientHeight();
    request.rulerShow = view.System().rulerShow;
    request.pageWidth = view.PageWidth();
    request.pageHeight = view.PageHeight();
    request.rotation = view.Rot();
    const kiln::TFitResult fit = kiln::FitWindowZoom(request);
    // When no fit is found, the zoom and position stay as they were and only the cursor is
    // restored.
    if (fit.fits) {
        // Order matters: the zoom is set, then the view is centred, and the offset is added last,
        // since centring afterwards would discard it. DoResize then lays out, repaints and
        // notifies.
        view.Info().SetZoom(fit.zoom);
        view.SetViewCenter();
        view.Info().AddView(fit.offsetX, fit.offsetY);
        DoResize(true);
    }
    kiln::EndWaitCursor(cursor);
}

// Mode 0 undoes and any other value redoes. The update bits go back to the caller unapplied, while
// the caption is refreshed here.
int TMDIChild::UndoRedoAct(int mode) {
    int kind = -1;
    const int bits = mode == 0 ? Child().OnUndo(m_canvas, &kind) : Child().OnRedo(m_canvas, &kind);
    UpdateCaption();
    return bits;
}

// Caption and status bar ---------------------------------------------------------------------------

void TMDIChild::UpdateCaption() {
    const kiln::CMangaEngine& page = PageRef();
    const kiln::CMangaView& view = View();
    const kiln::CMangaEvent& dispatcher = m_dispatcher;
    kiln::TDocCaptionState state;
    state.title = page.title;
    // The shown name is filled in just for a page whose title is still the untitled marker;
    // otherwise untitledName keeps its default.
    if (page.title == kiln::kUntitled) state.untitledName = m_document.ShownTitle();
    state.zoom = view.Zoom();
    state.mirror = view.UseMirror();
    state.width = page.width;
    state.height = page.height;
    state.dpi = page.Dpi();
    kiln::CMangaEngineCMS& cms = *page.cmsPart;
    state.cmsEnabled = cms.Enabled();
    // With colour management off, the profile names and transform flags keep their defaults and
    // the profiles are not queried.
    if (state.cmsEnabled) {
        state.canTransformDisp = cms.CanTransformDisp();
        state.softProof = cms.CMYKSoftProof();
        // The CMYK transform is asked about only while soft proofing is on: with softProof false
        // the result is false without the call.
        state.canTransformCMYK = state.softProof && cms.CanTransformCMYK();
        const std::string rgb = cms.ProfileNameRGB();
        const std::string cmyk = cms.ProfileNameCMYK();
        state.rgbProfileName = QString::fromStdString(rgb).toStdWString();
        state.cmykProfileName = QString::fromStdString(cmyk).toStdWString();
    }
    state.pointerCaption = dispatcher.CaptionCoord();
    state.info = dispatcher.CaptionTemp();
    state.hint = dispatcher.CaptionDefault();
    state.displayFullPath = m_host.window.Config().DisplayFullPath;
    // The namespace is required: inside this class a plain UpdateCaption would name the member
    // function, which takes no arguments.
    kiln::UpdateCaption(state, *this, m_host.status);
}

std::wstring TMDIChild::Caption() const {
    return windowTitle().toStdWString();
}

void TMDIChild::SetCaption(const std::wstring& text) {
    setWindowTitle(QString::fromStdWString(text));
}

std::wstring TMDIChild::PanelText(int panel) const {
    // Panel texts cross between std::wstring at this interface and QString in the widget, here and
    // in SetPanelText.
    return m_statusBar->PanelText(panel).toStdWString();
}

void TMDIChild::SetPanelText(int panel, const std::wstring& text) {
    m_statusBar->SetPanelText(panel, QString::fromStdWString(text));
}
