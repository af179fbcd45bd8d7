#include "platform/hook_message.h"

#include <QCoreApplication>
#include <QEvent>

namespace kiln {

void CHookMessage::Set(QWidget* owner, QWidget* control, int mask) {
    if (m_control) m_control->removeEventFilter(this);
    m_owner = owner;
    m_control = control;
    m_mask = mask;
    if (control) control->installEventFilter(this);
}

bool CHookMessage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_control || !m_owner) return false;
    const int bit = event->type() == QEvent::KeyPress     ? HM_KeyDown
                    : event->type() == QEvent::KeyRelease ? HM_KeyUp
                    : event->type() == QEvent::Wheel      ? HM_Wheel
                                                          : 0;
    if (!(bit & m_mask)) return false;
    QCoreApplication::sendEvent(m_owner, event);
    return true;
}

} // namespace kiln
