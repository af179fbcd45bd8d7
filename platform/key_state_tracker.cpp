/*
 * Turns application-wide events into calls on the core's key table, with two maps beside it: scan
 * code to key code, and key code to window. Presses fill them and releases empty them. The other
 * paths stand in for releases that don't arrive: pointer events, a hidden window, an unblocked
 * window and loss of focus. Lift takes one key out of all three, while Clear empties them.
 */
#include "platform/key_state_tracker.h"

#include "core/base/key_state.h"
#include "platform/virtual_keys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QWidget>

#include <utility>
#include <vector>

namespace kiln {

CKeyStateTracker::CKeyStateTracker() {
    QCoreApplication::instance()->installEventFilter(this);
}

CKeyStateTracker::~CKeyStateTracker() {
    KeyEventClear();
}

void CKeyStateTracker::Clear() {
    m_downByScanCode.clear();
    m_pressedIn.clear();
    KeyEventClear();
    // Emitted last, so that a directly connected slot finds the tables already empty.
    emit Cleared();
}

void CKeyStateTracker::Lift(uint16_t key) {
    KeyEventUp(key);
    // Two physical keys can share one code, such as both Shift keys, so all matching entries go.
    std::erase_if(m_downByScanCode, [key](const auto& entry) { return entry.second == key; });
    m_pressedIn.erase(key);
}

void CKeyStateTracker::LiftKeysPressedIn(const QObject* window) {
    // Collected first, because Lift erases from m_pressedIn and would invalidate the loop's
    // iterator.
    std::vector<uint16_t> keys;
    for (const auto& [key, pressedIn] : m_pressedIn)
        if (pressedIn == window) keys.push_back(key);
    for (uint16_t key : keys) Lift(key);
}

void CKeyStateTracker::LiftModifiersNotIn(Qt::KeyboardModifiers held) {
    const std::pair<Qt::KeyboardModifier, TModifierKey> modifiers[] = {
        {Qt::ShiftModifier, MK_Shift}, {Qt::ControlModifier, MK_Ctrl}, {Qt::AltModifier, MK_Alt}};
    // Only lifts: with Ctrl and Shift in the table, a mouse move reporting Shift alone takes Ctrl
    // out and leaves Shift.
    for (const auto& [flag, key] : modifiers)
        if (!held.testFlag(flag) && IsKeydown(key)) Lift(key);
}

void CKeyStateTracker::LiftSpaceAfterModal(QObject* unblocked) {
    const uint16_t space = VirtualKeyFromQt(Qt::Key_Space, Qt::NoModifier);
    auto* window = qobject_cast<QWidget*>(unblocked);
    if (!window || !window->isWindow() || !IsKeydown(space)) return;
    Lift(space);
    // The widget that heard the press hears the release, once the window has its focus back.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // Posted, so that it is delivered from the event loop and not inside this filter. It passes
    // eventFilter too, but without a scan code, so it matches no stored press and goes by its key
    // code.
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, QGuiApplication::queryKeyboardModifiers()));
}

bool CKeyStateTracker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        LiftModifiersNotIn(static_cast<QInputEvent*>(event)->modifiers());
        break;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: { // a key taken by a shortcut sends no KeyPress
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) break;
        if (uint16_t vk = VirtualKeyFromQt(key->key(), key->modifiers())) {
            KeyEventDown(vk);
            // Zero means no scan code; stored, it would make unrelated keys share one entry.
            if (key->nativeScanCode()) m_downByScanCode[key->nativeScanCode()] = vk;
            // Every widget on the key's road names the same window; its QWindow, heard first, none.
            const bool modifier = vk == MK_Shift || vk == MK_Ctrl || vk == MK_Alt;
            if (!modifier && watched->isWidgetType())
                m_pressedIn[vk] = static_cast<QWidget*>(watched)->window();
        }
        break;
    }
    case QEvent::KeyRelease: {
        // Auto-repeat on X11 also sends releases; only the last one is real.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) break;
        uint16_t vk = VirtualKeyFromQt(key->key(), key->modifiers());
        // The code stored at the press wins over the release's own, which serves only when no
        // press was recorded under this scan code.
        if (auto held = m_downByScanCode.find(key->nativeScanCode()); held != m_downByScanCode.end()) {
            vk = held->second;
            m_downByScanCode.erase(held);
        }
        if (vk) {
            KeyEventUp(vk);
            m_pressedIn.erase(vk);
        }
        break;
    }
    case QEvent::Hide:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) LiftKeysPressedIn(watched);
        break;
    case QEvent::WindowUnblocked:
        LiftSpaceAfterModal(watched);
        break;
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
