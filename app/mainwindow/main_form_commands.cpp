// TMainForm: new document windows in the workspace, and the first view that makes one ready.
#include "app/mainwindow/main_form.h"

#include "core/control/manga_system.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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
