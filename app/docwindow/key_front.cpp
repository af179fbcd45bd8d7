/*
 * Passes the router a Qt key event as a virtual key with its press and auto-repeat flags, and
 * returns the router's answer.
 */
#include "app/docwindow/key_front.h"

#include "app/document/input_router.h"
#include "platform/virtual_keys.h"

#include <QKeyEvent>

namespace kiln {

bool OnKeyEvent(CInputRouter& router, CDocument* document, const QKeyEvent& event) {
    return router.OnKey(document, VirtualKeyFromQt(event.key(), event.modifiers()),
                        event.type() == QEvent::KeyPress, event.isAutoRepeat());
}

} // namespace kiln
