// TMainForm: the first activation. Every window made at start takes its captions in the interface
// language before the main window first paints; the document named on the command line and the
// recovery of what a run that did not end left behind follow once the window is on the screen, so
// their questions come over a translated window.
#include "app/mainwindow/main_form.h"

#include "app/i18n/menu_translate.h"
#include "app/mainwindow/menus/main_menu_builder.h"
#include "app/mainwindow/startup_timeline.h"

#include <QTimer>

void TMainForm::showEvent(QShowEvent* event) {
    if (m_firstActivate) {
        m_firstActivate = false;
        kiln::TolvexMenuTranslate(MainMenuCaptions());
        QTimer::singleShot(0, this, [this] { m_restOfStart.Then([this] { FormActivate(); }); });
    }
    QMainWindow::showEvent(event);
}

void TMainForm::FormActivate() {
    if (!m_startupFile.empty()) m_openRoad.OpenProject(m_startupFile, true, false);
    AutoSaveRecover();
    // Posted behind the repaints the open asked for: once it is noted, the start is over.
    QTimer::singleShot(0, this, [this] { kiln::MarkAfterFirstPaint(L"files opened", m_debugLog); });
}
