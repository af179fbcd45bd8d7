/*
 * Holds back key events across the whole application while installed, until Replay posts them to a
 * target in their original order. The application object must exist first.
 */
#include "app/docwindow/kept_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

TKeptKeys::TKeptKeys() {
    QCoreApplication::instance()->installEventFilter(this);
}

TKeptKeys::~TKeptKeys() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void TKeptKeys::Replay(QObject* target) {
    // The filter goes first, or it would catch the replayed keys again.
    QCoreApplication::instance()->removeEventFilter(this);
    // postEvent takes ownership of the event, hence the release.
    for (auto& key : m_keys) QCoreApplication::postEvent(target, key.release());
    m_keys.clear();
}

bool TKeptKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Escape is let through at once and isn't kept.
    if (key->key() == Qt::Key_Escape) return false;
    // The event belongs to its sender and may be gone after this call, so a copy is kept.
    m_keys.push_back(std::unique_ptr<QKeyEvent>(key->clone()));
    return true;
}
