// TMainForm: what the project window and the tool windows are placed by, and the project window's
// pages as the document windows' saves ask about them.
#include "app/mainwindow/main_form.h"

#include "app/mainwindow/main_dialogs.h"

#include <QMenuBar>

#include <algorithm>

int TMainForm::MaxTop(int y) const {
    // The caption and border above the client area, then the menu bar, then a small gap.
    const int decoration = geometry().top() - frameGeometry().top();
    return std::max(y, frameGeometry().top() + decoration + menuBar()->height() + 8);
}

bool TMainForm::ProjectPageIncluded(const std::wstring& path) const {
    return m_dialogs->ProjectPageIncluded(path);
}

void TMainForm::UpdateProjectThumb(const std::wstring& path) {
    m_dialogs->UpdateProjectThumb(path);
}
