/*
 * Edits a project's settings, either for a new project or for an open one. The values live in
 * m_model: the widgets' handlers write each change into it, and ShowModel pushes it back out to
 * the widgets. AskNew and AskProperties first prepare the model, then share Run, which sets the
 * title, refreshes the widgets and waits for the answer. Because the model is edited live, a
 * cancel does not restore it, so a caller should use its values only after a true result.
 */
#include "app/projects/form_new_project.h"

#include "app/i18n/message_tables.h"
#include "app/projects/editable_combo.h"
#include "app/projects/page_size_widgets.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "app/widgets/wide_text.h"
#include "core/project/manga_project_view.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The model gets the first character of the locale's decimal separator, for example a comma under
// a German locale.
TFormNewProject::TFormNewProject(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormNewProject"), Wide(kiln::MainStr(35)), parent),
      m_model(QLocale().decimalPoint().at(0).unicode()) {
    GroupBoxProject = Named(new QGroupBox(QStringLiteral("プロジェクト設定"), this), "GroupBoxProject");
    LabelPageNum = Named(new QLabel(QStringLiteral("ページ数"), GroupBoxProject), "LabelPageNum");
    ComboBoxPageNum = EditableCombo("ComboBoxPageNum", {"15", "19", "31"}, GroupBoxProject);
    // No handler is connected yet, so this text does not reach the model. The ShowModel call that
    // ends the constructor replaces it if the model holds another.
    ComboBoxPageNum->setEditText(QStringLiteral("8"));
    LabelPageBegin = Named(new QLabel(QStringLiteral("開始ページ"), GroupBoxProject), "LabelPageBegin");
    ComboBoxPageBegin = EditableCombo("ComboBoxPageBegin", {"1", "2", "3", "4", "5"}, GroupBoxProject);
    ComboBoxPageBegin->setEditText(QStringLiteral("1"));
    ComboBoxFeed = Named(new QComboBox(GroupBoxProject), "ComboBoxFeed");
    ComboBoxFeed->addItems(kiln::NewProjectItems({0, 1}));
    CheckBoxNombre =
        Named(new QCheckBox(QStringLiteral("ノンブルを表示"), GroupBoxProject), "CheckBoxNombre");
    auto* project = new QGridLayout(GroupBoxProject);
    project->addWidget(LabelPageNum, 0, 0);
    project->addWidget(ComboBoxPageNum, 0, 1);
    project->addWidget(LabelPageBegin, 1, 0);
    project->addWidget(ComboBoxPageBegin, 1, 1);
    project->addWidget(ComboBoxFeed, 2, 0, 1, 2);
    project->addWidget(CheckBoxNombre, 3, 0, 1, 2);

    GroupBoxPage = Named(new QGroupBox(QStringLiteral("ページ設定"), this), "GroupBoxPage");
    Size = new kiln::CPageSizeWidgets(m_model.size, kiln::NewProjectItems({2, 3}),
                                      kiln::NewProjectItems({4, 5, 6, 7}),
                                      kiln::CPageSizeWidgets::DpiKeepsPhysicalSize, GroupBoxPage);
    auto* page = new QGridLayout(GroupBoxPage);
    Size->AddTo(page, 0);
    QWidget* order[] = {ComboBoxPageNum, ComboBoxPageBegin, ComboBoxFeed, CheckBoxNombre, Size->EditWidth};
    // Each call links one neighbouring pair, so the five widgets need four calls. The chain runs
    // from the page count to the page width, across both group boxes.
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    StatusBar = Named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBoxProject);
    layout->addWidget(GroupBoxPage);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();

    // This signal fires for typing, for a pick from the list and for setEditText, so OK follows
    // the page count however it changes.
    connect(ComboBoxPageNum, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_model.pageNumText = text.toStdWString();
        BitBtnOk->setEnabled(m_model.CanAccept());
    });
    connect(ComboBoxPageBegin, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_model.pageBeginText = text.toStdWString(); });
    // Only the user's choice fires activated; setting the index from ShowModel does not.
    connect(ComboBoxFeed, &QComboBox::activated, this, [this](int index) { m_model.feedIndex = index; });
    connect(CheckBoxNombre, &QCheckBox::toggled, this, [this](bool on) { m_model.nombre = on; });
    Size->SetChanged([this] { StatusBar->showMessage(Wide(m_model.size.StatusText())); });
    ShowModel();
}

void TFormNewProject::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    // A disabled box cannot take the focus, so when the page count is closed the first page gets
    // it instead.
    QComboBox* first = m_model.pageNumEnabled ? ComboBoxPageNum : ComboBoxPageBegin;
    first->setFocus();
    first->lineEdit()->selectAll();
}

// Call this after any change made to the model directly, since the model does not notify the
// widgets.
void TFormNewProject::ShowModel() {
    LabelPageNum->setEnabled(m_model.pageNumEnabled);
    ComboBoxPageNum->setEnabled(m_model.pageNumEnabled);
    // Setting the text would fire editTextChanged and move the cursor, so a box that already shows
    // the right text is left alone.
    if (ComboBoxPageNum->currentText() != Wide(m_model.pageNumText))
        ComboBoxPageNum->setEditText(Wide(m_model.pageNumText));
    if (ComboBoxPageBegin->currentText() != Wide(m_model.pageBeginText))
        ComboBoxPageBegin->setEditText(Wide(m_model.pageBeginText));
    {
        const QSignalBlocker block(ComboBoxFeed);
        ComboBoxFeed->setCurrentIndex(m_model.feedIndex);
    }
    CheckBoxNombre->setChecked(m_model.nombre);
    BitBtnOk->setEnabled(m_model.CanAccept());
    Size->Show();
    StatusBar->showMessage(Wide(m_model.size.StatusText()));
}

// The title is set at every run because one dialog serves both uses.
bool TFormNewProject::Run(const QString& caption) {
    setWindowTitle(caption);
    ShowModel();
    kiln::CentreOnScreen(this);
    return exec() == QDialog::Accepted;
}

bool TFormNewProject::AskNew() {
    // The flag is set in both directions, since a Properties run before this one leaves it false.
    m_model.pageNumEnabled = true;
    m_model.InitTemplate();
    return Run(Wide(kiln::MainStr(35)));
}

bool TFormNewProject::AskProperties(const kiln::CMangaProjectView& project) {
    m_model.pageNumEnabled = false;
    m_model.GetSetting(project);
    // These two texts are set after GetSetting, so they stand whatever it stored. A project of 12
    // pages that begins at 3 shows "12" and "3".
    m_model.pageNumText = std::to_wstring(project.Count());
    m_model.pageBeginText = std::to_wstring(project.begin);
    return Run(Wide(kiln::ProjectStr(3)));
}
