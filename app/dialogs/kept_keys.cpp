#include "app/dialogs/kept_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

// The toolkit's own road for a key press to reach the shortcut map, which only keys from the
// display take; its test library types through it too.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace {

QWidget* KeyboardOwner(QWidget* home) {
    // The progress window may still count as active for a moment after it went.
    QWidget* active = QApplication::activeWindow();
    if ((!active || !active->isVisible()) && home && home->isVisible()) {
        active = home->window();
        active->activateWindow();
        // The display hands the keyboard over later; the keys are due now.
        QApplication::setActiveWindow(active);
    }
    if (!active || !active->isVisible()) return nullptr;
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->isVisible() ? focus : active;
}

void Deliver(QWidget& owner, QKeyEvent& key) {
    if (key.type() == QEvent::KeyPress &&
        qt_sendShortcutOverrideEvent(&owner, key.timestamp(), key.key(), key.modifiers(), key.text(),
                                     key.isAutoRepeat(), key.count()))
        return;
    QApplication::sendEvent(&owner, &key);
}

} // namespace

TKeptKeys::TKeptKeys(QWidget& over, std::function<bool()> cancellable)
    : m_over(&over), m_cancellable(std::move(cancellable)) {
    QCoreApplication::instance()->installEventFilter(this);
}

TKeptKeys::~TKeptKeys() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void TKeptKeys::Replay(QWidget* home) {
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_keys.empty()) return;
    auto keys = std::make_shared<std::vector<std::unique_ptr<QKeyEvent>>>(std::move(m_keys));
    m_keys.clear();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [keys, home = QPointer<QWidget>(home)] {
            // Each key may move the keyboard (a shortcut opening a dialog): ask for its owner anew.
            for (auto& key : *keys)
                if (QWidget* owner = KeyboardOwner(home)) Deliver(*owner, *key);
        },
        Qt::QueuedConnection);
}

TKeptKeys::TPlace TKeptKeys::PlaceOf(QObject* receiver) const {
    if (const auto* widget = qobject_cast<const QWidget*>(receiver)) {
        const QWidget* window = widget->window();
        if (window == m_over) return TPlace::Progress;
        return window->isModal() || window->windowType() == Qt::Popup ? TPlace::OverTheWork : TPlace::Under;
    }
    if (const auto* window = qobject_cast<const QWindow*>(receiver)) {
        if (m_over && window == m_over->windowHandle()) return TPlace::Progress;
        return window->modality() != Qt::NonModal || window->type() == Qt::Popup ? TPlace::OverTheWork
                                                                                 : TPlace::Under;
    }
    return TPlace::OverTheWork;
}

bool TKeptKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const TPlace place = PlaceOf(watched);
        if (place == TPlace::OverTheWork) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && m_cancellable()) {
            if (place == TPlace::Progress || !m_over) return false;
            // Escape is the progress window's Cancel wherever the keyboard is.
            const std::unique_ptr<QEvent> escape(key->clone());
            QCoreApplication::sendEvent(m_over, escape.get());
            return true;
        }
        // The progress window's own keys too: Space would press its Cancel. So is an Escape that
        // cannot stop the work (an auto-save, which the artist did not start): it was meant for
        // what the artist was doing, a line waiting for its next point, say.
        m_keys.push_back(std::unique_ptr<QKeyEvent>(key->clone()));
        return true;
    }
    case QEvent::ShortcutOverride:
        if (PlaceOf(watched) == TPlace::OverTheWork) return false;
        // Taken here, no shortcut of the windows under it fires (Escape would end the work's own
        // transform): the key comes next as a key press, kept or the progress window's Cancel.
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Taken at the widget, not at its window on the display, which still follows the pointer
        // in and out of its buttons; taken as handled, so that none is made into another kind.
        if (!watched->isWidgetType() || PlaceOf(watched) != TPlace::Under) return false;
        event->accept();
        return true;
    case QEvent::Close:
        if (!watched->isWidgetType() || PlaceOf(watched) != TPlace::Under) return false;
        event->ignore();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
