// TMDIChild: construction, the creation steps, the page it is given and the first view.
#include "app/docwindow/mdi_child.h"

#include "app/document/doc_placement.h"
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/material_icons.h"
#include "app/widgets/status_panels.h"
#include "core/control/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/image/image32.h"
#include "core/view/manga_view.h"
#include "platform/scroll_bar_adapter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>

#include <chrono>
#include <vector>

TMDIChild::TMDIChild(kiln::CDocument& document, const kiln::TDocHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_document(document) {
    m_document.ShowIn(this);
    setObjectName(QStringLiteral("MDIChild"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The canvas and the other controls leave drops to the window.
    setAcceptDrops(true);
    BuildControls();
}

// The document outlives its window: its view lets go of the scroll bars and it of the window.
TMDIChild::~TMDIChild() {
    // The history's compression thread calls back into this window.
    m_document.History().StopBackgroundCompression();
    View().SetScrollBar(nullptr, nullptr);
    m_document.ShowIn(nullptr);
}

void TMDIChild::BuildControls() {
    m_canvas = new TDocCanvas(*this);
    m_scrollBarX = new QScrollBar(Qt::Horizontal, this);
    m_scrollBarX->setObjectName(QStringLiteral("ScrollBarX"));
    m_scrollBarY = new QScrollBar(Qt::Vertical, this);
    m_scrollBarY->setObjectName(QStringLiteral("ScrollBarY"));
    // The view sets their ranges and shows them but never enables them: they work from the start.
    for (QScrollBar* bar : {m_scrollBarX, m_scrollBarY}) bar->setFocusPolicy(Qt::NoFocus);
    m_scrollX = std::make_unique<kiln::CScrollBarAdapter>(m_scrollBarX);
    m_scrollY = std::make_unique<kiln::CScrollBarAdapter>(m_scrollBarY);
    // Only the user's moves of a bar move the view: the view sets the bars itself after every
    // zoom and pan, and a position read back from a bar would round the offset to its step.
    // An action is seen before the bar takes its new value, so it is handled once it has.
    connect(m_scrollBarX, &QAbstractSlider::actionTriggered, this, &TMDIChild::ScrollBarXScroll,
            Qt::QueuedConnection);
    connect(m_scrollBarY, &QAbstractSlider::actionTriggered, this, &TMDIChild::ScrollBarYScroll,
            Qt::QueuedConnection);
    m_statusBar = new CStatusPanels(kiln::kDocStatusPanelWidths, this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    setFocusProxy(m_canvas);
}

void TMDIChild::FormCreate() {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    m_cursorInside = false;
    m_document.SetNeedsSave(false);
    View().SetScrollBar(m_scrollX.get(), m_scrollY.get());
    m_document.SetTablet(m_host.window.Tablet());
    for (int i = 0; i < kMaterialOpIconCount; ++i) {
        kiln::CImage32 icon;
        if (LoadMaterialOpIcon(i, &icon)) View().Aux().SetMaterialOpIcon(i, icon);
    }
    const kiln::NRECT rect = kiln::NewDocWindowRect(m_host.window.Config(), m_host.window.PlacementArea(),
                                                    m_host.window.DocumentWindowCount());
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : this;
    frame->setGeometry(rect.x, rect.y, rect.width, rect.height);
    // The frame's menu would claim Ctrl+W beside File > Close, and Qt runs neither of two
    // actions on one key: the program's key table decides what the keys do.
    if (sub && sub->systemMenu())
        for (QAction* action : sub->systemMenu()->actions()) action->setShortcuts({});
    DoResize(true);
    m_document.NewAutoSaveId(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

void TMDIChild::FirstView(bool fitZoom) {
    kiln::CMangaView& view = View();
    const int pageWidth = view.PageWidth();
    const int pageHeight = view.PageHeight();
    if (fitZoom && pageWidth > 0 && pageHeight > 0) {
        const double ratio =
            std::min(double(view.ClientWidth()) / pageWidth, double(view.ClientHeight()) / pageHeight);
        // A page larger than the window opens a step below the fit, so its edges show.
        if (ratio < 1.0) {
            view.Info().SetZoom(ratio);
            view.Info().ZoomOut();
        }
    }
    view.SetViewCenter();
    view.ResizeScrollBar();
    UpdateViewDirty();
}
