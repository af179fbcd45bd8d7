#include "platform/key_state_tracker.h"

#include "core/base/key_state.h"
#include "platform/virtual_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kiln {

CKeyStateTracker::CKeyStateTracker() {
    QCoreApplication::instance()->installEventFilter(this);
}

CKeyStateTracker::~CKeyStateTracker() {
    KeyEventClear();
}

void CKeyStateTracker::Clear() {
    m_downByScanCode.clear();
    KeyEventClear();
    emit Cleared();
}

bool CKeyStateTracker::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: { // a key taken by a shortcut sends no KeyPress
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) break;
        if (uint16_t vk = VirtualKeyFromQt(key->key(), key->modifiers())) {
            KeyEventDown(vk);
            if (key->nativeScanCode()) m_downByScanCode[key->nativeScanCode()] = vk;
        }
        break;
    }
    case QEvent::KeyRelease: {
        // Auto-repeat on X11 also sends releases; only the last one is real.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) break;
        uint16_t vk = VirtualKeyFromQt(key->key(), key->modifiers());
        if (auto held = m_downByScanCode.find(key->nativeScanCode()); held != m_downByScanCode.end()) {
            vk = held->second;
            m_downByScanCode.erase(held);
        }
        if (vk) KeyEventUp(vk);
        break;
    }
    case QEvent::ApplicationStateChange:
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
            Clear();
        break;
    case QEvent::ApplicationDeactivate:
        Clear();
        break;
    default:
        break;
    }
    return false;
}

} // namespace kiln
