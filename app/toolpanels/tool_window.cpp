#include "app/toolpanels/tool_window.h"

#include "app/document/document.h"
#include "app/document/input_router.h"
#include "app/docwindow/key_front.h"
#include "app/i18n/first_activation.h"
#include "core/base/config_file.h"
#include "core/control/main_config.h"
#include "platform/hook_message.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <optional>

namespace {

std::optional<int> StoredNum(kiln::CConfigFile& file, const std::string& folder, const char* key) {
    int value = 0;
    if (!kiln::ConfigGetNum(file, folder, key, value)) return std::nullopt;
    return value;
}

// A control the artist types, picks or scrolls in, or one inside it (a combo box's line edit).
bool InField(const QWidget* widget, const QWidget* window) {
    for (; widget && widget != window; widget = widget->parentWidget())
        if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
            qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
            qobject_cast<const QAbstractScrollArea*>(widget))
            return true;
    return false;
}

} // namespace

TToolWindow::TToolWindow(kiln::CPanelHost& host, std::string folder, bool storesSize)
    : QWidget(host.MainWidget(), Qt::Tool), m_host(host), m_folder(std::move(folder)),
      m_storesSize(storesSize) {
    setObjectName(QString::fromStdString(m_folder));
    // Panels take no text input; keys go on to the document.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

kiln::CConfigFile& TToolWindow::Config() {
    return m_host.DocHost().window.Config().config;
}

namespace kiln {

// Qt counts a made window's place from its client, less the frame it knows of: none until the window
// manager has framed the window, and meanwhile the frame it will add is reckoned in.
QPoint UnknownFrameOffset(const QWidget& window, const TFrameExtents& frame) {
    const bool unknown =
        window.testAttribute(Qt::WA_WState_Created) && window.frameGeometry() == window.geometry();
    return unknown ? QPoint(frame.left, frame.top) : QPoint();
}

TPanelRect WindowOuterRect(const QWidget& window, const TFrameExtents& frame) {
    const QPoint at = window.pos() - UnknownFrameOffset(window, frame);
    return OuterRect(at.x(), at.y(), window.width(), window.height(), frame);
}

} // namespace kiln

// A window's position is its frame's; its size, the client's. The window is made first: Qt puts a
// window not yet made with its frame at the place only until something resizes it before the window
// manager has framed it, and then with its client there.
void TToolWindow::Place(const kiln::TPanelRect& rect) {
    winId();
    move(QPoint(rect.left, rect.top) + kiln::UnknownFrameOffset(*this, m_host.LayoutFrame().frame));
    if (m_storesSize) resize(rect.width, rect.height);
}

kiln::TPanelRect TToolWindow::OuterRect() const {
    return kiln::WindowOuterRect(*this, m_host.LayoutFrame().frame);
}

void TToolWindow::InitWindowPos() {
    Place(kiln::ClientPlace(LayoutRect(), m_host.LayoutFrame().frame));
    Shown = true;
    if (!isVisible()) show();
}

bool TToolWindow::RestoreWindow() {
    kiln::CConfigFile& file = Config();
    const std::optional<int> left = StoredNum(file, m_folder, "Left");
    if (!left) {
        InitWindowPos();
        return false;
    }
    Shown = true;
    const kiln::TPanelRect layout = kiln::ClientPlace(LayoutRect(), m_host.LayoutFrame().frame);
    kiln::TPanelRect rect{*left, StoredNum(file, m_folder, "Top").value_or(layout.top), layout.width,
                          layout.height};
    if (m_storesSize) {
        // A size below one pixel would leave a window nobody can find or grab.
        rect.width = kiln::StoredSide(StoredNum(file, m_folder, "Width"), layout.width);
        rect.height = kiln::StoredSide(StoredNum(file, m_folder, "Height"), layout.height);
    }
    Place(rect);
    kiln::ConfigGetBool(file, m_folder, "Visible", Shown);
    if (Shown) show();
    return true;
}

void TToolWindow::SaveWindowKeys() {
    kiln::CConfigFile& file = Config();
    const QPoint place = pos();
    kiln::ConfigSetNum(file, m_folder, "Left", place.x());
    kiln::ConfigSetNum(file, m_folder, "Top", place.y());
    if (m_storesSize) {
        kiln::ConfigSetNum(file, m_folder, "Width", width());
        kiln::ConfigSetNum(file, m_folder, "Height", height());
    }
    kiln::ConfigSetBool(file, m_folder, "Visible", Shown);
}

bool TToolWindow::event(QEvent* event) {
    kiln::TranslateAtFirstActivation(*this, *event, FirstActivate);
    return QWidget::event(event);
}

void TToolWindow::closeEvent(QCloseEvent* event) {
    Shown = false;
    QWidget::closeEvent(event);
}

// Keys a hooked list hands over go on to the document, as they are meant to.
bool TToolWindow::FieldKey(const QKeyEvent& event) const {
    const QWidget* focus = QApplication::focusWidget();
    const int kind =
        event.type() == QEvent::KeyPress ? kiln::CHookMessage::HM_KeyDown : kiln::CHookMessage::HM_KeyUp;
    return focus && isAncestorOf(focus) && InField(focus, this) &&
           !kiln::CHookMessage::Redirects(focus, kind);
}

// Enter in a number box commits it there; going on, it would reach the document as a canvas key.
void TToolWindow::keyPressEvent(QKeyEvent* event) {
    if (FieldKey(*event)) return event->accept();
    if (!kiln::OnKeyEvent(m_host.DocHost().input, m_host.DocHost().active.AC(), *event))
        QWidget::keyPressEvent(event);
}

void TToolWindow::keyReleaseEvent(QKeyEvent* event) {
    if (FieldKey(*event)) return event->accept();
    if (!kiln::OnKeyEvent(m_host.DocHost().input, m_host.DocHost().active.AC(), *event))
        QWidget::keyReleaseEvent(event);
}

QScrollBar* TToolWindow::ListAt(const QPoint&) const {
    return nullptr;
}

void TToolWindow::wheelEvent(QWheelEvent* event) {
    // Hooked controls hand their wheel over in their own coordinates: the place comes from the screen.
    const QPoint at = mapFromGlobal(event->globalPosition()).toPoint();
    // A list or field keeps its wheel, also one it leaves at the end of its range.
    if (InField(childAt(at), this)) return event->accept();
    if (QScrollBar* list = ListAt(at)) {
        QCoreApplication::sendEvent(list, event);
        return event->accept();
    }
    if (!m_forwardWheel) return QWidget::wheelEvent(event);
    if (QWidget* window = m_host.ActiveDocumentWidget()) QCoreApplication::sendEvent(window, event);
    event->accept();
}
