#include "app/dialogs/kept_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

// The toolkit's own road for a key press to reach the shortcut map, which only keys from the
// display take; its test library types through it too.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace {

QWidget* KeyboardOwner(QWidget* home) {
    if (!QApplication::activeWindow() && home && home->isVisible()) {
        QWidget* window = home->window();
        window->activateWindow();
        // The display hands the keyboard over later; the keys are due now.
        QApplication::setActiveWindow(window);
    }
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

void Deliver(QWidget& owner, QKeyEvent& key) {
    if (key.type() == QEvent::KeyPress &&
        qt_sendShortcutOverrideEvent(&owner, key.timestamp(), key.key(), key.modifiers(), key.text(),
                                     key.isAutoRepeat(), key.count()))
        return;
    QApplication::sendEvent(&owner, &key);
}

} // namespace

TKeptKeys::TKeptKeys() {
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

bool TKeptKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) return false;
    m_keys.push_back(std::unique_ptr<QKeyEvent>(key->clone()));
    return true;
}
