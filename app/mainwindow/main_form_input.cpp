// TMainForm: keys pressed while the main window itself has the focus, on the input router's road
// to the active document.
#include "app/mainwindow/main_form.h"

#include <QKeyEvent>

void TMainForm::keyPressEvent(QKeyEvent* event) {
    m_input.OnKeyEvent(ActiveChild(), *event);
}

void TMainForm::keyReleaseEvent(QKeyEvent* event) {
    m_input.OnKeyEvent(ActiveChild(), *event);
}
