/*
 * Runs pending Qt events on request and pushes or pops the wait cursor; each BeginWaitCursor needs
 * one EndWaitCursor, which ignores the handle.
 */
#include "platform/qt_ui_services.h"

#include <QCursor>
#include <QGuiApplication>

namespace kiln {

void CQtUiServices::ProcessMessages() {
    QCoreApplication::processEvents();
}

TCursor CQtUiServices::BeginWaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return 0;
}

void CQtUiServices::EndWaitCursor(TCursor) {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace kiln
