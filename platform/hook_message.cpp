/*
 * Filters one control's events and resends those in the mask to the owner. The mask is held twice:
 * in m_mask for the filter, and as a property on the control, so that the static Redirects can
 * read it without the hook.
 */
#include "platform/hook_message.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>

namespace kiln {

namespace {

// The hooked control carries its mask, so that its form can tell the keys the hook hands it.
constexpr const char* kHookMask = "kilnHookMask";

} // namespace

CHookMessage::~CHookMessage() {
    if (m_control) m_control->setProperty(kHookMask, QVariant());
}

void CHookMessage::Set(QWidget* owner, QWidget* control, int mask) {
    if (m_control) {
        m_control->removeEventFilter(this);
        m_control->setProperty(kHookMask, QVariant());
    }
    m_owner = owner;
    m_control = control;
    // Comes after m_control is set, since SetMask writes the property there.
    SetMask(mask);
    if (control) control->installEventFilter(this);
}

void CHookMessage::SetMask(int mask) {
    m_mask = mask;
    if (m_control) m_control->setProperty(kHookMask, mask);
}

bool CHookMessage::Redirects(const QWidget* control, int kinds) {
    return control && (control->property(kHookMask).toInt() & kinds);
}

bool CHookMessage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_control || !m_owner) return false;
    const int bit = event->type() == QEvent::KeyPress     ? HM_KeyDown
                    : event->type() == QEvent::KeyRelease ? HM_KeyUp
                    : event->type() == QEvent::Wheel      ? HM_Wheel
                                                          : 0;
    if (!(bit & m_mask)) return false;
    QCoreApplication::sendEvent(m_owner, event);
    // Ends the event here even if the owner ignored it, so the control doesn't handle it too.
    return true;
}

} // namespace kiln
