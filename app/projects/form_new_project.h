#pragma once
// The new-project dialog: File > New Project collects a new project's settings with it, and the
// project window's Properties edits the open project's (its page count then stays). Made once;
// its values stay from one showing to the next.
#include "app/i18n/message_owner.h"
#include "app/projects/new_project_model.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>

namespace kiln {
class CMangaProjectView;
class CPageSizeWidgets;
} // namespace kiln

class TFormNewProject : public CFixedDialog, public kiln::MessageTableOwner<kiln::NewProjectStr> {
    Q_OBJECT
public:
    explicit TFormNewProject(QWidget* parent = nullptr);

    kiln::CNewProjectModel& Model() { return m_model; }
    // File > New Project: the page count open, the professional format entered; true on OK.
    bool AskNew();
    // Properties: the project's settings, its page count shown but closed; true on OK.
    bool AskProperties(const kiln::CMangaProjectView& project);

    QGroupBox* GroupBoxProject;
    QLabel* LabelPageNum;
    QComboBox* ComboBoxPageNum;
    QLabel* LabelPageBegin;
    QComboBox* ComboBoxPageBegin;
    QComboBox* ComboBoxFeed;
    QCheckBox* CheckBoxNombre;
    QGroupBox* GroupBoxPage;
    kiln::CPageSizeWidgets* Size;
    QStatusBar* StatusBar;

protected:
    // The page count takes the first keys of a new project, the first page those of its settings.
    void showEvent(QShowEvent* event) override;

private:
    // The rules' values into the widgets.
    void ShowModel();
    bool Run(const QString& caption);

    kiln::CNewProjectModel m_model;
};
