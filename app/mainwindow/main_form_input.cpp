// TMainForm: input that reaches the active document from outside its window. Keys pressed while
// the main window itself has the focus, on the input router's road; the program losing the focus
// or coming back from minimised, after which the document forgets held buttons, keys and strokes;
// and the pen reader opened afresh.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/main_hook.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/wait_cursor.h"
#include "platform/qt_tablet.h"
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

void TMainForm::AppDeactivate() {
    TMDIChild* child = ActiveChild();
    if (!child) return;
    EndFloatingLayerMove();
    child->Dispatcher().InitStates(true);
}

void TMainForm::AppRestore() {
    ResetTablet();
    if (TMDIChild* child = ActiveChild()) child->Dispatcher().InitStates(true);
}

bool TMainForm::ResetTablet() {
    if (!m_tablet) return false;
    const TMDIChild* child = ActiveChild();
    // Not under a running stroke.
    if (child && child->Dispatcher().brush && child->Dispatcher().brush->drawing) return false;
    const kiln::CWaitCursor wait;
    m_tablet->Reset(m_config.TabletMode, m_config.TabletHQ);
    return true;
}
