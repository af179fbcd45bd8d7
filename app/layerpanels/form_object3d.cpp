/*
 * Runs a modal window around a 3D scene editor object that holds the scene, the view and the
 * object list. Mouse, wheel and key events are turned into view coordinates, button kinds and key
 * codes and passed to the editor, after which the status line, caption and pages are refreshed
 * from what it answers. Drawing goes the other way: Redraw has the view and the list update their
 * pictures, Present marks the changed area, and paintEvent copies the pictures to the screen.
 * Layout has to succeed once before any picture is painted, and it needs an active page.
 */
#include "app/layerpanels/form_object3d.h"

#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"
#include "app/i18n/message_tables.h"
#include "app/layerpanels/form_object3d_property.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/screen_cursors.h"
#include "core/base/system_dialogs.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "platform/hook_message.h"
#include "platform/image_view.h"
#include "platform/scroll_bar_adapter.h"
#include "platform/virtual_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>

namespace {

// Set at the end of the constructor and cleared by the destructor, so Instance answers the window
// created last.
TFormObject3D* g_instance = nullptr;

// One of our pictures at its own size, as the engine draws with it.
kiln::CImage32 Picture(const char* name, int w, int h) {
    QImage drawn(w, h, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Clearing it first also means that a picture that fails
    // to load comes out fully transparent.
    drawn.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/scene3d/%1.svg").arg(QLatin1String(name)));
    QPainter painter(&drawn);
    if (svg.isValid()) svg.render(&painter);
    painter.end();
    kiln::CImage32 picture(w, h);
    for (int y = 0; y < h; ++y) {
        // Format_ARGB32 rows are arrays of QRgb; the engine pixel is filled in the order blue,
        // green, red, alpha. A QRgb of 0x80FF4020 becomes {0x20, 0x40, 0xFF, 0x80}.
        const QRgb* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < w; ++x)
            *picture.PixelAddressNC(x, y) = {uint8_t(qBlue(row[x])), uint8_t(qGreen(row[x])),
                                             uint8_t(qRed(row[x])), uint8_t(qAlpha(row[x]))};
    }
    return picture;
}

// Side buttons and other extra buttons come out as ButtonNone, so the editor still gets the event
// but with no button.
kiln::TButtonType ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return kiln::ButtonLeft;
    case Qt::RightButton:
        return kiln::ButtonRight;
    case Qt::MiddleButton:
        return kiln::ButtonMiddle;
    default:
        return kiln::ButtonNone;
    }
}

// The screen cursor table's ids for the editor's cursors.
int CursorId(kiln::TObject3DCursor c) {
    switch (c) {
    case kiln::Cursor3DSizeAll:
        return -22;
    case kiln::Cursor3DNo:
        return -18;
    case kiln::Cursor3DHand:
        return -21;
    case kiln::Cursor3DZoomIn:
        return 15;
    default:
        return 0;
    }
}

} // namespace

// Menus and pages are built first because later steps use their controls: the hooks collect the
// edits, sliders and check boxes, whose pointers have no initialisers, and resize needs the menu
// bar's height. Captions are translated last, when the named controls exist.
TFormObject3D::TFormObject3D(QWidget* parent, std::function<kiln::CMangaEngine*()> activePage,
                             const kiln::CMangaSystem& system)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_activePage(std::move(activePage)), m_system(system) {
    setObjectName(QStringLiteral("FormObject3D"));
    setModal(true);
    // Without tracking, Qt sends move events only while a button is held, and the status line
    // would not follow a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    BuildMenus();
    BuildPages();
    ScrollBar = new QScrollBar(Qt::Vertical, this);
    ScrollBar->setObjectName(QStringLiteral("ScrollBar"));
    m_scrollAdapter = std::make_unique<kiln::CScrollBarAdapter>(ScrollBar);
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { Redraw(); });
    BitBtnOk = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    // Push buttons in a QDialog are auto-default unless told otherwise. With this off, showEvent
    // can give OK the focus without making it the dialog's Enter button.
    BitBtnOk->setAutoDefault(false);
    // The editor takes over the edit before accept() ends exec(), so the caller of ShowModal finds
    // it finished.
    connect(BitBtnOk, &QPushButton::clicked, this, [this] {
        m_editor.Accept();
        accept();
    });
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFrameShape(QFrame::Panel);
    StatusBar->setFrameShadow(QFrame::Sunken);

    m_axes = {Picture("ImageX", 16, 15), Picture("ImageY", 15, 20), Picture("ImageZ", 13, 15)};
    // The order must match the values of the view's mode, since paintEvent compares the index with
    // it to find the current tool.
    m_tools = {Picture("ImageToolSelect", 24, 20), Picture("ImageToolMove", 24, 20),
               Picture("ImageToolRot", 24, 20)};
    kiln::CScene3D& scene = m_editor.scene;
    // The scene keeps plain pointers into m_axes, so the array must stay in place while the scene
    // is drawn.
    scene.labelX = &m_axes[0];
    scene.labelY = &m_axes[1];
    scene.labelZ = &m_axes[2];
    // The offset is the list's top below the menu bar, the same sum as listTop in resizeEvent; the
    // two must change together.
    m_editor.listView.Initialize(m_scrollAdapter.get(), kPageHeight + kiln::CObject3DEditor::kStripHeight);

    // The wheel over these zooms the view instead of changing them; OK also passes keys on.
    std::vector<QWidget*> hooked(edits.begin(), edits.end());
    hooked.insert(hooked.end(), m_wheelSteppers.begin(), m_wheelSteppers.end());
    for (QWidget* w :
         std::initializer_list<QWidget*>{TrackBarCameraAngle, TrackBarRoofCenter, ComboBoxPlaneTemplate,
                                         CheckBoxObjAspect, CheckBoxDefaultCamera})
        hooked.push_back(w);
    for (QWidget* w : hooked) {
        m_hooks.push_back(std::make_unique<kiln::CHookMessage>());
        m_hooks.back()->Set(this, w, kiln::CHookMessage::HM_Wheel);
    }
    m_hooks.push_back(std::make_unique<kiln::CHookMessage>());
    m_hooks.back()->Set(this, BitBtnOk,
                        kiln::CHookMessage::HM_Wheel | kiln::CHookMessage::HM_KeyDown |
                            kiln::CHookMessage::HM_KeyUp);

    // Polling 20 times a second catches cursor changes that come without a mouse move, for
    // instance from a key. The timer runs on while the window is hidden, hence the visibility
    // check.
    m_timer = new QTimer(this);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (isVisible()) UpdateCursor();
    });
    m_timer->start();
    // The menu bar's height is added so that it takes nothing from the view: 681 - 196 leaves a
    // view 485 wide, and 486 - 19 one 467 high.
    resize(681, 486 + MainMenu->sizeHint().height());
    ShowStatus();
    g_instance = this;
    const kiln::TCaptionTable& captions = kiln::Object3DDialogCaptions();
    kiln::Translate(*this, captions);
    // The pages' labels and check boxes were sized to their Japanese texts.
    for (const kiln::TCaptionRow& row : captions.rows) {
        // findChild answers null for a name that is no widget, and qobject_cast passes null
        // through, so such rows are skipped.
        auto* control = findChild<QWidget*>(QLatin1String(row.object));
        if (qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control)) control->adjustSize();
    }
}

TFormObject3D::~TFormObject3D() {
    if (g_instance == this) g_instance = nullptr;
}

TFormObject3D* TFormObject3D::Instance() {
    return g_instance;
}

bool TFormObject3D::IgnoreKeyMessage(int qtKey) const {
    if (!isVisible() || qtKey != Qt::Key_Space) return false;
    // A name or number being typed keeps its spaces.
    return !qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

bool TFormObject3D::ShowModal() {
    kiln::CentreOnScreen(this);
    return exec() == QDialog::Accepted;
}

int TFormObject3D::Top() const {
    return MainMenu->height();
}

// Points over the menu bar get a negative y: with a bar 22 high, y = 20 becomes -2.
QPoint TFormObject3D::Client(const QPointF& p) const {
    return QPoint(int(p.x()), int(p.y()) - Top());
}

int TFormObject3D::ViewW() const {
    return width() - kPanelWidth;
}

int TFormObject3D::ViewH() const {
    return height() - Top() - kStatusHeight;
}

// Both pictures are brought up to date before the repaint is queued. While hidden nothing is
// drawn; showEvent catches up.
void TFormObject3D::Redraw() {
    if (!isVisible()) return;
    m_editor.view.UpdateView(this);
    RedrawList();
    update();
}

void TFormObject3D::RedrawList() {
    m_editor.listView.UpdateView(this);
}

// The page is asked for anew each time, as the active document can change. Without one the
// backdrop stays as it was.
void TFormObject3D::FillBackdrop(const kiln::NRECT& r) {
    kiln::CMangaEngine* page = m_activePage ? m_activePage() : nullptr;
    if (page) page->GetOverlay3D(m_editor.pageRect, r, m_editor.backdrop);
}

void TFormObject3D::Layout() {
    kiln::CMangaEngine* page = m_activePage ? m_activePage() : nullptr;
    if (!page) return;
    const int W = ViewW(), H = ViewH();
    // In overlay mode the page shows behind the scene, so the backdrop is fetched for the new size
    // before the view is resized. An empty page rectangle stops the layout here.
    if (m_editor.overlay) {
        if (m_editor.pageRect.width == 0 || m_editor.pageRect.height == 0) return;
        const kiln::CWaitCursor wait;
        FillBackdrop(m_editor.view.ImgRect(W, H));
    }
    m_editor.view.OnResize(this, W, H);
    m_editor.listView.SetLeft(W);
    // The list is 196 - 17 = 179 wide, leaving room for the scroll bar, and takes the height left
    // between the property page and the OK panel.
    m_editor.listView.OnResize(kPanelWidth - kScrollBarWidth,
                               H - kiln::CObject3DEditor::kStripHeight - kPageHeight - kOkPanelHeight);
    m_layoutDone = true;
    RedrawList();
    update();
}

void TFormObject3D::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The menu bar comes first because Top() and ViewH() read its height, and all the other
    // positions follow from them.
    MainMenu->setGeometry(0, 0, width(), MainMenu->sizeHint().height());
    const int W = ViewW(), H = ViewH(), top = Top();
    PageControl->setGeometry(W, top + kiln::CObject3DEditor::kStripHeight, kPanelWidth, kPageHeight);
    const int listTop = kiln::CObject3DEditor::kStripHeight + kPageHeight;
    ScrollBar->setGeometry(width() - kScrollBarWidth, top + listTop, kScrollBarWidth,
                           H - listTop - kOkPanelHeight);
    BitBtnOk->setGeometry(W + 108, top + H - kOkPanelHeight + 4, 85, 25);
    StatusBar->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
    if (isVisible()) Layout();
}

void TFormObject3D::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Layout();
    Redraw();
    m_editor.UpdateCaption();
    setWindowTitle(QString::fromStdWString(m_editor.Caption()));
    PagesChanged();
    BitBtnOk->setFocus();
}

void TFormObject3D::Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) {
    update(bitmap.clientX + area.x, Top() + bitmap.clientY + area.y, area.width, area.height);
}

void TFormObject3D::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Until a first layout has gone through, only the window background is painted.
    if (!m_layoutDone) return;
    const int top = Top(), W = ViewW();
    painter.drawImage(0, top, kiln::OpaqueImage(m_editor.view.picture));
    const kiln::CImage32& list = m_editor.listView.Surface();
    painter.drawImage(W, top + kiln::CObject3DEditor::kStripHeight + kPageHeight, kiln::OpaqueImage(list));
    // The tool strip: the current tool bright, the other two dimmed.
    kiln::CImage32 strip(kPanelWidth, kiln::CObject3DEditor::kStripHeight);
    strip.FillChecker(kiln::Bpp32(0xFFFFFFFF), kiln::Bpp32(0xFFE8E8E8), 5);
    for (int i = 0; i < 3; ++i) {
        strip.Blt(i * kiln::CObject3DEditor::kToolWidth, 0, &m_tools[size_t(i)], 255);
        if (i != m_editor.view.mode)
            strip.Fill(i * kiln::CObject3DEditor::kToolWidth, 0, kiln::CObject3DEditor::kToolWidth,
                       kiln::CObject3DEditor::kStripHeight, kiln::Bpp32(0xFF000000), 64);
    }
    painter.drawImage(W, top, kiln::OpaqueImage(strip));
}

void TFormObject3D::ShowStatus() {
    const QString text = QString::fromStdWString(m_editor.Status());
    if (StatusBar->text() != text) StatusBar->setText(text);
}

// m_cursor starts at -1, an id CursorId never gives, so the first call always sets a cursor; later
// calls act only on a change.
void TFormObject3D::UpdateCursor() {
    const int id = CursorId(m_editor.Cursor());
    if (id == m_cursor) return;
    m_cursor = id;
    setCursor(ScreenCursor(id));
}

void TFormObject3D::mousePressEvent(QMouseEvent* event) {
    const QPoint p = Client(event->position());
    if (p.y() < 0) return;
    m_editor.MouseDown(p.x(), p.y(), ButtonOf(event->button()));
    PagesChanged();
    setWindowTitle(QString::fromStdWString(m_editor.Caption()));
    ShowStatus();
    update();
}

// Unlike a press, a move above the view is passed on with its negative y, so a drag can leave the
// view at the top.
void TFormObject3D::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = Client(event->position());
    UpdateCursor();
    m_editor.MouseMove(p.x(), p.y());
    ShowStatus();
}

void TFormObject3D::mouseReleaseEvent(QMouseEvent* event) {
    const kiln::CWaitCursor wait;
    const QPoint p = Client(event->position());
    m_editor.MouseUp(p.x(), p.y(), ButtonOf(event->button()));
    ShowStatus();
    update();
}

void TFormObject3D::mouseDoubleClickEvent(QMouseEvent* event) {
    // The list swallows the press that follows a double click on a row.
    const int index = m_editor.DoubleClick();
    // Qt sends the double click in place of the second press, so the event is also handed to
    // mousePressEvent and the editor sees a press before the release. The property dialog comes
    // first.
    if (index != -1) Prop(index);
    mousePressEvent(event);
}

void TFormObject3D::wheelEvent(QWheelEvent* event) {
    const int dy = event->angleDelta().y();
    if (dy == 0) return;
    m_editor.Wheel(dy < 0);
    ShowStatus();
    update();
}

void TFormObject3D::keyPressEvent(QKeyEvent* event) {
    // Escape does not close the editor: only OK or the title bar's close button do.
    if (event->key() == Qt::Key_Escape) return;
    m_editor.KeyDown(kiln::VirtualKeyFromQt(event->key(), event->modifiers()));
    setWindowTitle(windowTitle());
    ShowStatus();
    UpdateCursor();
    update();
}

// The title bar's close button arrives here through QDialog's close handling. Returning without
// the base call keeps the window open; OK goes through accept() and is not asked.
void TFormObject3D::reject() {
    if (m_editor.CloseNeedsQuestion() &&
        kiln::ShowDialog(kiln::Object3DStr(22), kiln::DT_Information, kiln::DB_YesNo) != kiln::DA_Yes)
        return;
    QDialog::reject();
}

void TFormObject3D::Prop(int index) {
    kiln::CObject3D* object = m_editor.list.get(index);
    if (!object) return;
    // Created on first use and kept. The callback redraws the scene while the dialog is working on
    // the object, and the Redraw after it shows the final state.
    if (!m_property) m_property = std::make_unique<TFormObject3DProperty>(m_system, this);
    m_property->Exchange(*object, m_editor.newColor, [this] { Redraw(); });
    Redraw();
}
