// TMainForm: keys pressed while the main window itself has the focus, on the input router's road
// to the active document.
#include "app/docwindow/key_front.h"
#include "app/mainwindow/main_form.h"

#include <QKeyEvent>

void TMainForm::keyPressEvent(QKeyEvent* event) {
    kiln::OnKeyEvent(m_input, AC(), *event);
}

void TMainForm::keyReleaseEvent(QKeyEvent* event) {
    kiln::OnKeyEvent(m_input, AC(), *event);
}
