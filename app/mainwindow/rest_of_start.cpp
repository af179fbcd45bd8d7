#include "app/mainwindow/rest_of_start.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kiln {

namespace {

// The events by which the artist acts on any window of the program: each one may need a tool
// window, so the start finishes before it is handled.
bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

void CRestOfStart::Defer(const QWidget& window, std::function<void()> rest) {
    m_window = &window;
    m_rest = std::move(rest);
    m_state = TState::Waiting;
    m_painted = false;
    qApp->installEventFilter(this);
}

void CRestOfStart::Finish() {
    if (m_state != TState::Waiting) return;
    m_state = TState::Running;
    qApp->removeEventFilter(this);
    m_rest();
    m_state = TState::Finished;
    // Work queued while the rest ran (a question it asked lets events through) runs too.
    for (size_t i = 0; i < m_then.size(); ++i) {
        std::function<void()> work = std::move(m_then[i]);
        work();
    }
    m_then.clear();
}

void CRestOfStart::Then(std::function<void()> work) {
    if (Finished())
        work();
    else
        m_then.push_back(std::move(work));
}

bool CRestOfStart::eventFilter(QObject* watched, QEvent* event) {
    if (IsInput(event->type())) {
        Finish();
    } else if (event->type() == QEvent::Paint && !m_painted) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Any widget of the window painting counts: one paint pass paints them all before control
        // returns to the event loop, where the rest waits; the screen shows the window meanwhile.
        if (widget && widget->window() == m_window) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] { Finish(); });
        }
    }
    return false;
}

} // namespace kiln
