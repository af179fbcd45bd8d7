#pragma once
// The add-page dialog ("Add Page"): what an empty page of a project receives: a new blank page,
// a copy of a template, or a ".wqm" already in the project folder, with the new file's name.
// Made once; the project window prepares it for every empty page it opens.
#include "app/projects/page_add_model.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>

#include <filesystem>

class CImagePaintBox;

namespace kiln {
class CMangaProjectView;
class CPageSizeWidgets;
} // namespace kiln

class TFormPageAdd : public CFixedDialog {
    Q_OBJECT
public:
    TFormPageAdd(const std::filesystem::path& templateFolder, QWidget* parent = nullptr);

    // The project's folder listed and its settings taken, the file stem preset; true on OK, when
    // Model() holds the choice.
    bool Ask(const std::wstring& projectFolder, const kiln::CMangaProjectView& project,
             const std::wstring& stem);
    const kiln::CPageAddModel& Model() const { return m_model; }

    QTabWidget* PageControl;
    QWidget* TabSheetNew;
    QWidget* TabSheetTemplate;
    QWidget* TabSheetFile;
    QCheckBox* CheckBoxProject;
    QGroupBox* GroupBoxPage;
    kiln::CPageSizeWidgets* Size;
    QListWidget* ListBoxTemplate;
    QListWidget* ListBox;
    QLabel* LabelFilename;
    QLineEdit* EditFilename;
    QLabel* LabelExt;
    QStatusBar* StatusBar;

private:
    void ShowModel();

    kiln::CPageAddModel m_model;
    const kiln::CMangaProjectView* m_project = nullptr;
    kiln::CImage32 m_preview;
    CImagePaintBox* m_templateBox;
    CImagePaintBox* m_fileBox;
};
