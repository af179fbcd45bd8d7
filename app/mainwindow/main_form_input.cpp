// TMainForm: keys pressed while the main window itself has the focus, on the input router's road
// to the active document.
#include "app/mainwindow/main_form.h"

#include "platform/virtual_keys.h"

#include <QKeyEvent>

void TMainForm::keyPressEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    if (const uint16_t key = kiln::VirtualKeyFromQt(event->key(), event->modifiers()))
        m_input.OnWheneverKeydown(ActiveChild(), key);
}

void TMainForm::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    if (const uint16_t key = kiln::VirtualKeyFromQt(event->key(), event->modifiers()))
        m_input.OnWheneverKeyup(ActiveChild(), key);
}
