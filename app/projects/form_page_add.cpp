/*
 * Asks how to add a page: blank with a chosen size, from a template, or from an existing file.
 * Each tab, list, tick or filename event is passed to m_model, and ShowModel then brings the
 * widgets, the status text and the preview into line with it. Which controls are enabled, OK among
 * them, is the model's decision. Ask loads the lists and settings, runs the dialog modally and
 * reports whether OK was pressed; the choices themselves remain in the model. The project is
 * borrowed through m_project for the length of that call.
 */
#include "app/projects/form_page_add.h"

#include "app/i18n/message_tables.h"
#include "app/projects/page_size_widgets.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/image_paint_box.h"
#include "app/widgets/named.h"
#include "app/widgets/wide_text.h"

#include <QGridLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The signals are blocked because clearing and filling a list can change its current row, which
// would run the selection handlers on a half-filled list.
void ShowItems(QListWidget* list, const std::vector<std::wstring>& items) {
    const QSignalBlocker block(list);
    list->clear();
    for (const std::wstring& item : items) list->addItem(Wide(item));
}

} // namespace

TFormPageAdd::TFormPageAdd(const std::filesystem::path& templateFolder, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormPageAdd"), QStringLiteral("ページの追加"), parent),
      m_model(templateFolder, QLocale().decimalPoint().at(0).unicode()) {
    // The preview is drawn before the two paint boxes are built on it, so they start with a
    // finished picture.
    m_model.DrawPreview(&m_preview);
    PageControl = Named(new QTabWidget(this), "PageControl");

    TabSheetNew = Named(new QWidget(PageControl), "TabSheetNew");
    CheckBoxProject =
        Named(new QCheckBox(QStringLiteral("プロジェクトの設定を使用"), TabSheetNew), "CheckBoxProject");
    GroupBoxPage = Named(new QGroupBox(QStringLiteral("ページ設定"), TabSheetNew), "GroupBoxPage");
    Size = new kiln::CPageSizeWidgets(m_model.size, kiln::AddPageFormatItems(),
                                      kiln::NewProjectItems({4, 5, 6, 7}),
                                      kiln::CPageSizeWidgets::DpiChosenKeepsPixels, GroupBoxPage);
    auto* grid = new QGridLayout(GroupBoxPage);
    Size->AddTo(grid, 0);
    auto* newLayout = new QVBoxLayout(TabSheetNew);
    newLayout->addWidget(CheckBoxProject);
    newLayout->addWidget(GroupBoxPage);

    TabSheetTemplate = Named(new QWidget(PageControl), "TabSheetTemplate");
    ListBoxTemplate = Named(new QListWidget(TabSheetTemplate), "ListBoxTemplate");
    m_templateBox = new CImagePaintBox(TabSheetTemplate, "PaintBoxTemplate", m_preview);
    // The box has the size of the model's preview, and so has the one on the file tab.
    m_templateBox->setFixedSize(kiln::CPageAddModel::kPreviewWidth, kiln::CPageAddModel::kPreviewHeight);
    auto* templateList = new QVBoxLayout;
    templateList->addWidget(
        Named(new QLabel(QStringLiteral("テンプレート"), TabSheetTemplate), "LabelTemplate"));
    templateList->addWidget(ListBoxTemplate, 1);
    auto* templateLayout = new QHBoxLayout(TabSheetTemplate);
    templateLayout->addLayout(templateList, 1);
    templateLayout->addWidget(m_templateBox);

    TabSheetFile = Named(new QWidget(PageControl), "TabSheetFile");
    ListBox = Named(new QListWidget(TabSheetFile), "ListBox");
    m_fileBox = new CImagePaintBox(TabSheetFile, "PaintBox", m_preview);
    m_fileBox->setFixedSize(kiln::CPageAddModel::kPreviewWidth, kiln::CPageAddModel::kPreviewHeight);
    auto* fileList = new QVBoxLayout;
    fileList->addWidget(Named(new QLabel(QStringLiteral("*.wqm files"), TabSheetFile), "LabelWqm"));
    fileList->addWidget(ListBox, 1);
    auto* fileLayout = new QHBoxLayout(TabSheetFile);
    fileLayout->addLayout(fileList, 1);
    fileLayout->addWidget(m_fileBox);

    PageControl->addTab(TabSheetNew, QStringLiteral("新規"));
    PageControl->addTab(TabSheetTemplate, QStringLiteral("新規 (テンプレートから)"));
    PageControl->addTab(TabSheetFile, QStringLiteral("新規 (ファイルから)"));

    LabelFilename = Named(new QLabel(QStringLiteral("ファイル名"), this), "LabelFilename");
    EditFilename = Named(new QLineEdit(this), "EditFilename");
    LabelExt = Named(new QLabel(QStringLiteral(".wqm"), this), "LabelExt");
    StatusBar = Named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(LabelFilename);
    nameRow->addWidget(EditFilename, 1);
    nameRow->addWidget(LabelExt);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(nameRow);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();

    // The tabs were added before this connection, so building them did not call the model.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int tab) {
        m_model.SelectTab(tab);
        ShowModel();
    });
    // Only a click of the artist's reloads the project's size; the box is ticked again at every
    // showing without one.
    connect(CheckBoxProject, &QCheckBox::clicked, this, [this](bool on) {
        // m_project is null except while Ask runs, hence the test.
        if (m_project) m_model.SetUseProject(on, *m_project);
        ShowModel();
    });
    // Only typing fires textEdited. The setText in Ask does not, so a proposed name is not
    // reported to the model as the user's own.
    connect(EditFilename, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.FilenameChanged(text.toStdWString());
        ShowModel();
    });
    // Qt passes -1 when the list has no current row, so the model's SelectFile must accept that;
    // the same holds for SelectTemplate below.
    connect(ListBox, &QListWidget::currentRowChanged, this, [this](int row) {
        m_model.SelectFile(row);
        ShowModel();
    });
    connect(ListBoxTemplate, &QListWidget::currentRowChanged, this, [this](int row) {
        m_model.SelectTemplate(row);
        ShowModel();
    });
}

// The stem is the filename proposed at first, without the ".wqm" that the label beside the field
// shows.
bool TFormPageAdd::Ask(const std::wstring& projectFolder, const kiln::CMangaProjectView& project,
                       const std::wstring& stem) {
    m_project = &project;
    m_model.UpdateList(projectFolder);
    // The lists show the model's vectors in the same order, so a row number is also an index into
    // them.
    ShowItems(ListBox, m_model.files);
    ShowItems(ListBoxTemplate, m_model.templates);
    m_model.GetSetting(project);
    m_model.filename = stem;
    EditFilename->setText(Wide(stem));
    // The tab widget keeps its page from the last showing and sends no signal for it now, so the
    // model is told directly.
    m_model.tab = PageControl->currentIndex();
    // This runs once the lists, settings, filename and tab are in the model, and before ShowModel
    // displays the result.
    m_model.FormActivate();
    ShowModel();
    kiln::CentreOnScreen(this);
    const bool ok = exec() == QDialog::Accepted;
    // The pointer is dropped because the project belongs to the caller and may not outlive this
    // call.
    m_project = nullptr;
    return ok;
}

void TFormPageAdd::ShowModel() {
    // setChecked does not fire clicked, so this refresh does not start another one.
    CheckBoxProject->setChecked(m_model.useProject);
    GroupBoxPage->setEnabled(m_model.pageControlsEnabled);
    Size->SetEnabled(m_model.pageControlsEnabled);
    Size->Show();
    for (QWidget* widget : std::initializer_list<QWidget*>{LabelFilename, EditFilename, LabelExt})
        widget->setEnabled(m_model.filenameEnabled);
    BitBtnOk->setEnabled(m_model.okEnabled);
    StatusBar->showMessage(Wide(m_model.status));
    // Both boxes share one picture, so it is redrawn for the current choice and both are told to
    // repaint. Only the box on the visible tab is seen.
    m_model.DrawPreview(&m_preview);
    m_templateBox->update();
    m_fileBox->update();
}
