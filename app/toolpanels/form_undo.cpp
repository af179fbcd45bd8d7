#include "app/toolpanels/form_undo.h"

#include "app/document/document.h"
#include "core/commands/command_ids.h"
#include "core/text/language_index.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

namespace {

// The sky blue of the bar's body.
constexpr QRgb kSkyBlue = 0xFFA6CAF0;

QToolButton* BarButton(QWidget* parent, const char* name, const char* icon, int x) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(x, 0, 23, TFormUndo::kClientHeight);
    // A press on a button, even a greyed one, never drags the bar.
    button->setAttribute(Qt::WA_NoMousePropagation);
    return button;
}

} // namespace

TFormUndo::TFormUndo(kiln::CPanelHost& host) : TToolWindow(host, "UndoWindow", false) {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(kSkyBlue));
    setPalette(colours);
    setAutoFillBackground(true);
    m_undo = BarButton(this, "ToolButtonUndo", ":/icons/UndoBarUndo.svg", kGripWidth);
    m_redo = BarButton(this, "ToolButtonRedo", ":/icons/UndoBarRedo.svg", kGripWidth + 24);
    m_menuButton = BarButton(this, "ToolButtonMenu", ":/icons/UndoBarMenu.svg", kGripWidth + 48);
    m_undo->setEnabled(false);
    m_redo->setEnabled(false);
    m_undo->installEventFilter(this);
    m_redo->installEventFilter(this);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu"));
    m_clear = m_menu->addAction(QString::fromWCharArray(L"レイヤーをクリア"));
    m_clear->setObjectName(QStringLiteral("ItemClearLayer"));
    connect(m_clear, &QAction::triggered, this, &TFormUndo::ItemClearLayerClick);
    connect(m_menuButton, &QToolButton::clicked, this, &TFormUndo::ToolButtonMenuClick);
    setFixedSize(kClientWidth, kClientHeight);
}

kiln::TPanelRect TFormUndo::LayoutRect() const {
    kiln::TLayoutSizes sizes;
    sizes.undo = {0, 0, kClientWidth, kClientHeight};
    return kiln::DefaultLayout(m_host.LayoutFrame(), sizes).undo;
}

void TFormUndo::FormCreate() {
    RestoreWindow();
    UpdateControl();
}

void TFormUndo::UpdateControl() {
    const kiln::CDocument* child = m_host.DocHost().active.AC();
    m_undo->setEnabled(child && child->CanUndo());
    m_redo->setEnabled(child && child->CanRedo());
}

void TFormUndo::PrepareMenu() {
    const kiln::CDocument* child = m_host.DocHost().active.AC();
    m_clear->setEnabled(child && !child->TransformMode());
    if (kiln::SLocale() != kiln::kLanguageJapanese) m_clear->setText(QStringLiteral("Clear Layer"));
}

void TFormUndo::ToolButtonMenuClick() {
    const QPoint at = QCursor::pos();
    PrepareMenu();
    m_menu->popup(at);
}

void TFormUndo::ItemClearLayerClick() {
    // A floating layer move is committed first, so the clear acts on the layer where it now lies.
    m_host.DocHost().active.EndFloatingLayerMove();
    m_host.RunCommand(kiln::kActionEditClear);
}

bool TFormUndo::eventFilter(QObject* watched, QEvent* event) {
    // The buttons act on the press, not the click, and for any button, as a pen's barrel button
    // presses them.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_undo && m_undo->isEnabled()) {
            m_host.RunCommand(kiln::kActionEditUndo);
            return true;
        }
        if (watched == m_redo && m_redo->isEnabled()) {
            m_host.RunCommand(kiln::kActionEditRedo);
            return true;
        }
    }
    return TToolWindow::eventFilter(watched, event);
}

void TFormUndo::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return TToolWindow::mousePressEvent(event);
    // The window system drags the borderless bar as by a caption; where it will not (no window
    // manager), the bar follows the pointer until the release.
    QWindow* window = windowHandle();
    if (window && window->startSystemMove()) return;
    m_grab = event->globalPosition().toPoint() - pos();
}

void TFormUndo::mouseMoveEvent(QMouseEvent* event) {
    if (!m_grab) return TToolWindow::mouseMoveEvent(event);
    move(event->globalPosition().toPoint() - *m_grab);
}

void TFormUndo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_grab.reset();
    TToolWindow::mouseReleaseEvent(event);
}
