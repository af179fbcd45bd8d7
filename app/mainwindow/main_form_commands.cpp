// TMainForm: the commands of the File, Edit and View menus that exist so far. Each acts on the
// active document window and does nothing without one, except New and Quit.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_paths.h"
#include "app/i18n/message_tables.h"
#include "core/base/key_state.h"
#include "core/base/system_dialogs.h"
#include "core/control/manga_system.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

constexpr unsigned short kVirtualKeySpace = 0x20;

} // namespace

kiln::CDocWindow* TMainForm::AddDocWindow() {
    QWidget* widget = m_makeDocWindow ? m_makeDocWindow(*this) : nullptr;
    auto* document = dynamic_cast<kiln::CDocWindow*>(widget);
    if (!document) {
        delete widget;
        return nullptr;
    }
    QMdiSubWindow* sub = m_mdi->addSubWindow(widget);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    document->FormCreate();
    return document;
}

void TMainForm::RemoveDocWindow(kiln::CDocWindow* document) {
    // The document window's widget lives in the sub-window the workspace made for it.
    if (auto* widget = dynamic_cast<QWidget*>(document)) delete widget->parentWidget();
}

void TMainForm::CreateDocument(const kiln::TNewDocument& page) {
    kiln::CDocWindow* document = AddDocWindow();
    if (!document) return;
    // Without memory for the page the window is of no use.
    if (!document->InitializePage(page)) {
        RemoveDocWindow(document);
        return;
    }
    SetChildViewSetting(document);
    document->FormResize();
}

void TMainForm::SetChildViewSetting(kiln::CDocWindow* window) {
    window->FirstView(m_system->fitZoom);
    window->SetReady();
}

void TMainForm::UndoRedo(int mode) {
    kiln::CDocWindow* document = AC();
    if (!document) return;
    // Space pans the view; a step taken under the hand would move the page away from it.
    if (kiln::IsKeydown(kVirtualKeySpace) || document->InHandMode() || !EndFloating()) return;
    FormUpdate(document->UndoRedoAct(mode));
    if (m_panels.FormUndo) m_panels.FormUndo->UpdateControl();
    AfterSelectMenu();
}

void TMainForm::ActionFileCloseExecute() {
    if (QMdiSubWindow* sub = m_mdi->currentSubWindow()) sub->close();
}

// A page with a file is saved there, and only a page of the open project stays out of the recent
// lists; an "Untitled" one asks for its name as Save As does.
void TMainForm::ActionFileSaveExecute() {
    kiln::CDocWindow* document = AC();
    if (!document) return;
    const std::wstring title = document->Title();
    if (title == kiln::kUntitled) {
        document->SaveProject();
        AfterSelectMenu();
        return;
    }
    const bool saved = document->SaveProject(title, !document->ProjectManaged());
    AfterSelectMenu();
    if (!saved) kiln::ShowDialog(kiln::MainStr(46), kiln::DT_Warning, kiln::DB_OK);
}

void TMainForm::ActionFileSaveAsExecute() {
    if (kiln::CDocWindow* document = AC()) document->SaveProject();
    AfterSelectMenu();
}

void TMainForm::ActionFileQuitExecute() {
    close();
}

void TMainForm::ActionEditUndoExecute() {
    UndoRedo(0);
}

void TMainForm::ActionEditRedoExecute() {
    UndoRedo(1);
}

void TMainForm::ActionViewZoomInExecute() {
    if (kiln::CDocWindow* document = AC()) document->ZoomIn(true);
    AfterSelectMenu();
}

void TMainForm::ActionViewZoomOutExecute() {
    if (kiln::CDocWindow* document = AC()) document->ZoomOut(true);
    AfterSelectMenu();
}

void TMainForm::ActionViewFitExecute() {
    if (kiln::CDocWindow* document = AC()) document->FitWindow();
    AfterSelectMenu();
}

void TMainForm::ZoomTo(double zoom) {
    if (kiln::CDocWindow* document = AC()) document->Zoom(zoom);
    AfterSelectMenu();
}

void TMainForm::ActionViewConst12Execute() {
    ZoomTo(0.125);
}

void TMainForm::ActionViewConst25Execute() {
    ZoomTo(0.25);
}

void TMainForm::ActionViewConst33Execute() {
    ZoomTo(1.0 / 3.0);
}

void TMainForm::ActionViewConst50Execute() {
    ZoomTo(0.5);
}

void TMainForm::ActionViewConst66Execute() {
    ZoomTo(2.0 / 3.0);
}

void TMainForm::ActionViewConst100Execute() {
    ZoomTo(1.0);
}

void TMainForm::ActionViewConst150Execute() {
    ZoomTo(1.5);
}

void TMainForm::ActionViewConst200Execute() {
    ZoomTo(2.0);
}

void TMainForm::ActionViewConst300Execute() {
    ZoomTo(3.0);
}
