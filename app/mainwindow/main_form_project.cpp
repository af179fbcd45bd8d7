// TMainForm: the project window's pages as the document windows' saves ask about them.
#include "app/mainwindow/main_form.h"

#include "app/mainwindow/main_dialogs.h"

bool TMainForm::ProjectPageIncluded(const std::wstring& path) const {
    return m_dialogs->ProjectPageIncluded(path);
}

void TMainForm::UpdateProjectThumb(const std::wstring& path) {
    m_dialogs->UpdateProjectThumb(path);
}
